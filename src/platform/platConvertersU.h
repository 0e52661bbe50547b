#pragma once

#include <QString>
#include <memory>

/// Converts text stored in a legacy 8-bit font encoding to Unicode through a mapping file.
class TPlTextConverter {
public:
    virtual ~TPlTextConverter() = default;
    virtual bool IsAvailable() const = 0;
    /// False when the conversion cannot be done; the caller then keeps the text unchanged.
    virtual bool Convert(const QString& mappingFile, const QString& input, QString* output) const = 0;
};

/// Rewrites a whole file or a text by a change table.
class TPlChangeTable {
public:
    virtual ~TPlChangeTable() = default;
    virtual bool LoadTable(const QString& tableFile, bool isUtf8) = 0;
    virtual bool HasTable() const = 0;
    virtual bool ProcessFile(const QString& inputFile, const QString& outputFile) = 0;
    virtual bool ProcessText(const QString& input, QString* output) = 0;
    /// Why the last call failed, in the engine's words; empty when it does not say.
    virtual QString ErrorString() const { return QString(); }
};

class TPlChangeTableEngine {
public:
    virtual ~TPlChangeTableEngine() = default;
    virtual bool IsAvailable() const = 0;
    virtual std::unique_ptr<TPlChangeTable> CreateTable() const = 0;
};

/// No conversion engine on this machine: every text stays as it is, and loading goes on unchanged.
class TPlNullTextConverter : public TPlTextConverter {
public:
    bool IsAvailable() const override { return false; }
    bool Convert(const QString&, const QString&, QString*) const override { return false; }
};

/// No change-table engine: lexicons that name a change table load their database lines directly.
class TPlNullChangeTableEngine : public TPlChangeTableEngine {
public:
    bool IsAvailable() const override { return false; }
    std::unique_ptr<TPlChangeTable> CreateTable() const override { return nullptr; }
};
