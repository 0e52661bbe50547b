#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class TWdLexicon;
class TWdEntry;
class TIntegerList;

/// One record of the database: the lines from its record-marker line to the line before the next,
/// kept as line numbers into the document's line list until the user edits it.
class TWdEntryRecord {
public:
    TWdEntryRecord(TWdLexicon* dictionary, int recordIndex);
    ~TWdEntryRecord();
    TWdEntryRecord(const TWdEntryRecord&) = delete;
    TWdEntryRecord& operator=(const TWdEntryRecord&) = delete;

    int HomonymIndex() const { return FHomonym; }
    void SetHomonymIndex(int homonym) { FHomonym = homonym; }
    bool HasHomonymIndex() const { return FHomonym > 0; }

    TWdEntry* Entry() const { return FEntry.get(); }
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

private:
    int FHomonym = 0;
    std::unique_ptr<TWdEntry> FEntry;
    int FIndex;
    std::unique_ptr<TIntegerList> FSortIndexes;
    int FDataStartLine = -1;
    int FDataEndLine = -1;
    std::unique_ptr<QStringList> FEditedLines;
    bool FIsDisplayed = true;
    TWdLexicon* FDict;
};
