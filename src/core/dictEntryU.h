#pragma once

#include <QString>

class TWdEntryRecord;

/// A parsed lexical entry. Reading a record fills it; the record owns it.
class TWdEntry {
public:
    explicit TWdEntry(TWdEntryRecord* parentRecord) : FParentRecord(parentRecord) {}

    void Clear();

    TWdEntryRecord* ParentRecord() const { return FParentRecord; }
    const QString& LexicalForm() const { return FLexicalForm; }
    void SetLexicalForm(const QString& form) { FLexicalForm = form; }
    /// The name shown for the entry: its lexical form.
    QString Name() const { return FLexicalForm; }

    int MainEntryIndex = -1;
    int EntryIndex = -1;

private:
    TWdEntryRecord* FParentRecord;
    QString FLexicalForm;
};
