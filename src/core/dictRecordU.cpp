/*
 * Reads a record's lines and drops what was derived from them before they are parsed again. The
 * entry may be made after construction, through MakeEntry, but RecordName and ClearBeforeParsing
 * need it to exist. Parsing the deferred fields is handed on to the lexicon.
 */
#include "core/dictRecordU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "text/classIntegerListU.h"

TWdEntryRecord::TWdEntryRecord(TWdLexicon* dictionary, int recordIndex, bool withEntry)
    : FEntry(withEntry ? std::make_unique<TWdEntry>(this) : nullptr), FDict(dictionary), FIndex(recordIndex) {
}

void TWdEntryRecord::MakeEntry() {
    if (!FEntry)
        FEntry = std::make_unique<TWdEntry>(this);
}

TWdEntryRecord::~TWdEntryRecord() = default;

void TWdEntryRecord::SetSortIndexes(std::unique_ptr<TIntegerList> key) {
    FSortIndexes = std::move(key);
}

void TWdEntryRecord::ClearSortIndexes() {
    FSortIndexes.reset();
}

void TWdEntryRecord::InitEditedLines() {
    // An existing list is emptied in place, so pointers obtained from EditedLines stay valid.
    if (FEditedLines)
        FEditedLines->clear();
    else
        FEditedLines = std::make_unique<QStringList>();
}

QStringList TWdEntryRecord::Lines() const {
    if (FEditedLines)
        return *FEditedLines;
    QStringList lines;
    if (!FDict || FDataStartLine < 0)
        return lines;
    const TWdDatabaseLines& fileLines = FDict->FileStrings();
    // A range that runs past the document's end is cut at its last line.
    const int last = std::min(FDataEndLine, fileLines.Count() - 1);
    for (int i = FDataStartLine; i <= last; ++i)
        lines << fileLines.Line(i);
    return lines;
}

QString TWdEntryRecord::RecordName() const {
    return FEntry->Name();
}

void TWdEntryRecord::ParseDeferredFields() const {
    if (FDict)
        FDict->ParseDeferredFields(const_cast<TWdEntryRecord*>(this));
}

void TWdEntryRecord::ClearBeforeParsing() {
    SetFieldsDeferred(false);
    FEntry->Clear();
    // The key was made from the old name and homonym number.
    FSortIndexes.reset();
    FHomonym = 0;
}
