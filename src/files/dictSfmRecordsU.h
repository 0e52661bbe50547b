#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

/// One field of a marker record: the marker without its backslash and the trimmed contents, with
/// continuation lines already joined.
class TSFMField {
public:
    TSFMField(QString marker, QString contents)
        : FMarker(std::move(marker)), FContents(std::move(contents)) {}

    const QString& Marker() const { return FMarker; }
    const QString& Contents() const { return FContents; }
    void SetContents(QString contents) { FContents = std::move(contents); }

private:
    QString FMarker;
    QString FContents;
};

/// The fields of one record in file order; owns them. Markers compare exactly.
class TSFMFields {
public:
    TSFMField* Add(const QString& marker, const QString& contents);
    /// Contents of the first field with exactly that marker; empty when there is none.
    QString GetFieldValue(const QString& marker) const;
    /// Replaces the contents of the first field with that marker; adds nothing when there is none.
    void ChangeFieldValue(const QString& marker, const QString& contents);
    TSFMField* Find(const QString& marker) const;

    int Count() const { return static_cast<int>(FList.size()); }
    TSFMField* Items(int i) const { return FList[size_t(i)].get(); }
    TSFMField* operator[](int i) const { return Items(i); }
    void Clear() { FList.clear(); }

private:
    std::vector<std::unique_ptr<TSFMField>> FList;
};

class TSFMRecord {
public:
    explicit TSFMRecord(QString recName) : FRecName(std::move(recName)) {}

    /// The text of the record-marker line after the marker, continuation lines joined.
    const QString& RecName() const { return FRecName; }
    TSFMFields& Fields() { return FFields; }
    const TSFMFields& Fields() const { return FFields; }
    bool FieldExists(const QString& marker) const { return FFields.Find(marker) != nullptr; }

private:
    QString FRecName;
    TSFMFields FFields;
};

/// A small stand-alone reader of backslash-marker records, for settings files written in the same form
/// as a lexicon. It keeps no line numbers and cannot write back.
class TSFMRecords {
public:
    /// Markers are given without the backslash. With an end marker, a field with that marker (any case)
    /// closes the record, and everything up to the next record start is skipped.
    explicit TSFMRecords(QString recordMarker, QString recordEndMarker = {});

    /// Reads the file in the encoding its byte-order mark announces, else in the system code page.
    /// False when the file cannot be read; the list is then empty.
    bool LoadFromFile(const QString& fileName);
    /// Replaces the records by those found in the lines; lines before the first record are ignored.
    void LoadFromStrings(const QStringList& lines);

    int Count() const { return static_cast<int>(FList.size()); }
    TSFMRecord* Items(int i) const { return FList[size_t(i)].get(); }
    TSFMRecord* operator[](int i) const { return Items(i); }
    /// First record whose name equals the text exactly, or null.
    TSFMRecord* FindRecord(const QString& name) const;
    void Clear() { FList.clear(); }

    const QString& RecordMarker() const { return FRecordMarker; }
    const QString& RecordEndMarker() const { return FRecordEndMarker; }
    const QString& SplitLineJoinStr() const { return FSplitLineJoinStr; }

private:
    void LoadLines(int count, const std::function<QStringView(int)>& lineAt);

    std::vector<std::unique_ptr<TSFMRecord>> FList;
    QString FRecordMarker;
    QString FRecordEndMarker;
    QString FSplitLineJoinStr = QStringLiteral(" ");
};
