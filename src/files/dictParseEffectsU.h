#pragma once

#include "core/dictLangTextListU.h"

#include <QString>
#include <deque>

class TWdEntryRecord;
class TWdLexicon;
class TWdSense;

/// What parsing a record changes outside the record: the lexicon's affixes and gloss indexes. A parser
/// working on a share of the records beside others keeps these here, and the loading thread carries
/// them out afterwards share by share, so the lexicon ends as a parse of one record after another
/// leaves it.
class TWdDeferredParseEffects {
public:
    TWdDeferredParseEffects();
    ~TWdDeferredParseEffects();
    TWdDeferredParseEffects(const TWdDeferredParseEffects&) = delete;
    TWdDeferredParseEffects& operator=(const TWdDeferredParseEffects&) = delete;

    void FileAffix(const QString& lexicalForm);
    void RemoveFromIndexes(TWdEntryRecord* record);
    /// Takes the sense's index keys (and empties `glosses`, as filing them does).
    void AddToIndexes(TWdLangTextList& glosses, TWdEntryRecord* record, TWdSense* sense);

    /// Carries everything out on `lexicon` in the order it was kept, and forgets it.
    void Replay(TWdLexicon& lexicon);

private:
    enum class TKind { Affix, Remove, Index };
    // Whole here: a deque, unlike a vector, may not be declared with its element type incomplete.
    // A large lexicon keeps one per sense: an affix's form is the one text of its list rather than a
    // string of its own in every effect.
    struct TEffect {
        TKind Kind;
        TWdEntryRecord* Record = nullptr;
        TWdSense* Sense = nullptr;
        TWdLangTextList Texts;
    };
    // In chunks: a vector grown by doubling would hold up to twice the room, at the load's peak.
    std::deque<TEffect> FEffects;
};
