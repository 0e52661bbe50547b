#pragma once

#include <QString>
#include <QUuid>
#include <vector>

class TWdEntry;
class TWdLexicon;

/// The entries of the sub-entry fields of `entry`, of its senses and of their sub-senses, in field order.
std::vector<TWdEntry*> KovaSubEntries(const TWdEntry& entry);

/// Gives every entry and sense of a lexicon that has none its Kova id, and every entry without one its
/// GUID; ids already there (a lexicon read from a Kova file, an earlier export) stay. New GUIDs are
/// name-based, made from the database's file name and the entry's place by name, homonym number and
/// parentage, so exporting the same lexicon again, also in another run of the program, repeats them.
class TWdKovaIds {
public:
    explicit TWdKovaIds(const TWdLexicon& lexicon);

    /// Fills the missing ids of every record's entry, of the sub-entries below them and of their senses.
    void Prepare(TWdLexicon& lexicon);
    /// A GUID for anything else the file names (range elements), stable for the same `key`.
    QUuid Guid(const QString& key) const;
    /// Registry text form without braces, lower case.
    static QString GuidText(const QUuid& guid);

private:
    void PrepareEntry(TWdEntry& entry, const QString& key);

    QUuid FNamespace;
};
