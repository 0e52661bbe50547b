#pragma once

#include "text/dictWritingSystemU.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class TWdLexicon;
class TWdEntry;
class TIntegerList;
class TWdTextMatcher;

/// One record of the database: the lines from its record-marker line to the line before the next,
/// kept as line numbers into the document's line list until the user edits it.
class TWdEntryRecord {
public:
    /// `withEntry` false leaves the entry to `MakeEntry`: the load marks out every record first and has
    /// the parse threads make their entries, so that their memory is not all taken on one thread.
    TWdEntryRecord(TWdLexicon* dictionary, int recordIndex, bool withEntry = true);
    ~TWdEntryRecord();
    TWdEntryRecord(const TWdEntryRecord&) = delete;
    TWdEntryRecord& operator=(const TWdEntryRecord&) = delete;

    int HomonymIndex() const { return FHomonym; }
    void SetHomonymIndex(int homonym) { FHomonym = homonym; }
    bool HasHomonymIndex() const { return FHomonym > 0; }

    TWdEntry* Entry() const { return FEntry.get(); }
    /// Makes the entry of a record made without one; nothing otherwise.
    void MakeEntry();
    /// Creation number; the record-order caches store it.
    int RecordIndex() const { return FIndex; }
    TWdLexicon* Dictionary() const { return FDict; }

    const TIntegerList* SortIndexes() const { return FSortIndexes.get(); }
    void SetSortIndexes(std::unique_ptr<TIntegerList> key);
    void ClearSortIndexes();

    int DataStartLine() const { return FDataStartLine; }
    int DataEndLine() const { return FDataEndLine; }
    void SetDataStartLine(int line) { FDataStartLine = line; }
    void SetDataEndLine(int line) { FDataEndLine = line; }

    /// The edited lines, or null while the record still is its line range.
    QStringList* EditedLines() const { return FEditedLines.get(); }
    bool HasEditedLines() const { return FEditedLines != nullptr; }
    void InitEditedLines();

    /// The record's lines: edited ones, else its range of the document's lines.
    QStringList Lines() const;

    bool IsDisplayed() const { return FIsDisplayed; }
    bool IsOmitted() const { return !FIsDisplayed; }
    void SetDisplayed(bool displayed) { FIsDisplayed = displayed; }

    QString RecordName() const;
    void ClearBeforeParsing();

    /// The load kept of the entry only what its later steps and the lists need (names, senses with their
    /// glosses, sub-entries and semantic domains); the other fields are parsed from the record's lines when
    /// something first asks for them (`EnsureFields`). A large lexicon is mostly fields that nobody looks at
    /// in a session.
    bool FieldsDeferred() const { return FFieldsDeferred.load(std::memory_order_acquire); }
    void SetFieldsDeferred(bool deferred) { FFieldsDeferred.store(deferred, std::memory_order_release); }
    /// Parses the deferred fields into the entry, once; safe from any thread.
    void EnsureFields() const {
        if (FieldsDeferred())
            ParseDeferredFields();
    }

    // --- Search (dictEntrySearchU.cpp). `langs` are the writing systems searched; the lexicon's own
    // language among them adds example texts and morphology.
    bool IsRecordNameMatch(const TWdTextMatcher& search, TLingSearchOptions options = {}) const;
    /// The record name or the name of any sub-entry in it.
    bool IsSubEntryNameMatch(const TWdTextMatcher& search, TLingSearchOptions options = {}) const;
    /// Some sense's gloss text for search.
    bool IsSearchMatch(const TWdTextMatcher& search, const std::vector<const TWdWritingSystem*>& langs,
                       TLingSearchOptions options = {}) const;
    bool IsExamplesMatch(const TWdTextMatcher& search, const std::vector<const TWdWritingSystem*>& langs,
                         TLingSearchOptions options = {}) const;
    bool IsMorphologyMatch(const TWdTextMatcher& search, const std::vector<const TWdWritingSystem*>& langs,
                           TLingSearchOptions options = {}) const;

private:
    void ParseDeferredFields() const;

    // Pointers first, then the numbers and flags packed after them: a record per entry of a large lexicon.
    std::unique_ptr<TWdEntry> FEntry;
    std::unique_ptr<TIntegerList> FSortIndexes;
    std::unique_ptr<QStringList> FEditedLines;
    TWdLexicon* FDict;
    int FHomonym = 0;
    int FIndex;
    int FDataStartLine = -1;
    int FDataEndLine = -1;
    std::atomic<bool> FFieldsDeferred{false};
    bool FIsDisplayed = true;
};
