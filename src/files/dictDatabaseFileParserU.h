#pragma once

#include <QString>
#include <QStringList>

class TWdLexicon;
class TWdProgress;

/// Base of every file reader: what it reads, where, for which interface language, and what went wrong.
class TWdFileParser {
public:
    virtual ~TWdFileParser() = default;

    /// Reads the file; false when it could not be read (the reasons are in Errors).
    virtual bool Execute(TWdProgress* progress) = 0;

    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& fileName) { FFilename = fileName; }
    QStringList& Errors() { return FErrors; }
    const QStringList& Errors() const { return FErrors; }
    const QString& InterfaceLanguage() const { return FInterfaceLanguage; }
    void SetInterfaceLanguage(const QString& language) { FInterfaceLanguage = language; }
    const QString& DatabasePath() const { return FDatabasePath; }
    void SetDatabasePath(const QString& path) { FDatabasePath = path; }

private:
    QString FFilename;
    QStringList FErrors;
    QString FInterfaceLanguage = QStringLiteral("en");
    QString FDatabasePath;
};

/// A reader of a lexicon database into a document.
class TWdDatabaseFileParser : public TWdFileParser {
public:
    explicit TWdDatabaseFileParser(TWdLexicon* dictionary);

    TWdLexicon* Dictionary() const { return FDictionary; }

private:
    TWdLexicon* FDictionary;
};
