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
    explicit TWdWordTargets(const TWdLexicon& lexicon);

    /// The entry for the word: exactly by name (with a trailing homonym number), else an affix written
    /// with or without its hyphen, else by lookup key; null when none.
    TWdEntry* Find(const QString& word) const;

private:
    TWdEntry* FindOne(const QString& word) const;

    const TWdLexicon& FLexicon;
    QHash<QString, TWdEntry*> FExact;
    QHash<QString, TWdEntry*> FLoose;
};
