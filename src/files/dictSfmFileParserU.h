#pragma once

#include "core/dictLangTextListU.h"
#include "core/dictLexiconU.h"
#include "files/dictDatabaseFileParserU.h"

#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class TWdEntryRecord;
class TWdRelation;
class TWdSfmMarkerLookup;
class TWdWritingSystem;

/// What one parse run carries from field to field and record to record.
class TWdRecordParseInfo {
public:
    /// The index keys of the current sense, per writing system.
    TWdLangTextList& IndexGlossList() { return FIndexGlossList; }
    /// The relations made from the last cross-reference field; borrowed from the record being parsed.
    std::vector<TWdRelation*>& CurrentCrossRefs() { return FCurrentCrossRefs; }
    /// Backslash, record marker, space.
    const QString& RecMarker() const { return FRecMarker; }
    /// The decoded lines of the record being parsed, and the text they are views of.
    QString& RecordText() { return FRecordText; }
    std::vector<QStringView>& RecordLines() { return FRecordLines; }
    int RecMarkerLen() const { return static_cast<int>(FRecMarker.size()); }
    void SetRecMarker(const QString& prefix) { FRecMarker = prefix; }
    /// One edited record is parsed again, rather than the whole database.
    bool IsSingleRecord() const { return FIsSingleRec; }
    void SetIsSingleRecord(bool value) { FIsSingleRec = value; }
    void ClearBeforeParsingRecord();
    /// The text, shared with an equal one met before in this run: the texts of fields such as parts of
    /// speech and sense numbers come from a few values repeated in thousands of records.
    QString Shared(const QString& text);

private:
    QSet<QString> FShared;
    TWdLangTextList FIndexGlossList;
    std::vector<TWdRelation*> FCurrentCrossRefs;
    QString FRecMarker;
    bool FIsSingleRec = false;
    QString FRecordText;
    std::vector<QStringView> FRecordLines;
};

/// Reads a backslash-marker database: finds the records in the document's lines and parses each.
class TWdSfmFileParser : public TWdDatabaseFileParser {
public:
    explicit TWdSfmFileParser(TWdLexicon* dictionary);
    ~TWdSfmFileParser() override;

    /// Marks record boundaries, then parses every record. Always succeeds.
    bool Execute(TWdProgress* progress) override;

    /// Gives every record its first and last line. Records that exist already are re-used in creation
    /// order, so the document can move between the database lines and a change-table copy of them.
    void MarkStartAndEndOfRecords(const QString& prefix);
    /// Builds the record's entry, senses and fields again; true when the record is displayed and indexed.
    bool ParseRecord(TWdEntryRecord* record, TWdRecordParseInfo& parseInfo);
    /// Parses one edited record on its own.
    bool ParseRecord(TWdEntryRecord* record);
    /// The markers of the last record parsed (record marker first).
    const QStringList& MarkersUsed() const { return FMarkersUsed; }
    /// Whether the last Execute deferred the records' fields (TWdEntryRecord::FieldsDeferred): a first
    /// parse of every record, of a lexicon that defers fields and needs no legacy converter. The lexicon
    /// then needs a TWdSfmDeferredFieldParser before anything asks for those fields.
    bool DeferredFields() const { return FDeferredFields; }

    /// A field of a legacy-encoded writing system converted to Unicode; the text itself when the writing
    /// system needs no conversion or the conversion fails. The file is never converted.
    static QString ConvertIfRequired(const QString& text, const TWdWritingSystem* writingSystem);

private:
    /// How many threads parse `count` records of the lexicon as it is now; 1 when they must go one by one.
    int ParseThreadCount(int count, bool recordsAreNew) const;
    /// Parses the records on `threads` threads, each its share in order, then files what the parses found
    /// into the lexicon share by share.
    void ParseInParallel(int threads, TWdProgress* progress);

    /// The marker table as configured now; built on first use, again by every Execute.
    const TWdSfmMarkerLookup& MarkerLookup();
    /// Every writing system's text is Unicode already: no legacy converter runs.
    bool NeedsNoConverter() const;
    /// Keeps what the load needs of the record's parse and marks the rest for later.
    void DeferFields(TWdEntryRecord* record) const;
    QString RecordPrefix() const;
    friend class TWdSfmDeferredFieldParser;

    std::unique_ptr<TWdSfmMarkerLookup> FMarkerLookup;
    QStringList FMarkersUsed;
    bool FDeferredFields = false;
};

/// Parses a record's deferred fields again from its lines, into an entry of its own, and moves them into
/// the record's entry; nothing of that parse reaches the lexicon's indexes, categories, affixes or field
/// usage, which the load already filled.
class TWdSfmDeferredFieldParser : public TWdDeferredFieldParser {
public:
    explicit TWdSfmDeferredFieldParser(TWdLexicon& dictionary);
    ~TWdSfmDeferredFieldParser() override;
    void ParseFields(TWdEntryRecord* record) override;
    void ParseFieldsOfRecords(const std::vector<TWdEntryRecord*>& records, int threads) override;

private:
    void PrepareMarkers();
    void ParseFields(TWdEntryRecord* record, TWdRecordParseInfo& info) const;

    TWdLexicon& FDict;
    /// Built on first use: a session may ask for no record's fields at all.
    std::unique_ptr<TWdSfmMarkerLookup> FMarkers;
    QString FRecordPrefix;
    /// Kept from record to record, as a load keeps it: its buffers are not made again for each.
    TWdRecordParseInfo FInfo;
};
