#pragma once

#include <QHash>
#include <QString>

class TWdEntry;
class TWdLexicon;

/// The entries a word on a page can lead to, found by hashing: the entry's name as written, with its
/// homonym number ("ba2"), and by the lookup box's key. Pages link a cross-reference, morpheme or form
/// only when it leads somewhere, so a link never does nothing. Built for one state of the lexicon: whoever
/// changes its records makes a new one.
class TWdWordTargets {
public:
    /// Built at once unless `buildNow` is false: then Build() takes the entries a slice at a time, so a
    /// window can build them while nobody waits, and Find() finishes what is left.
    explicit TWdWordTargets(const TWdLexicon& lexicon, bool buildNow = true);

    /// Takes up to `count` more entries; true while some are left.
    bool Build(int count);
    bool IsBuilt() const;

    /// The entry for the word: exactly by name (with a trailing homonym number), else an affix written
    /// with or without its hyphen, else by lookup key; null when none.
    TWdEntry* Find(const QString& word) const;

private:
    TWdEntry* FindOne(const QString& word) const;
    void Add(TWdEntry* entry);

    const TWdLexicon& FLexicon;
    QHash<QString, TWdEntry*> FExact;
    QHash<QString, TWdEntry*> FLoose;
    size_t FNext = 0;
};
