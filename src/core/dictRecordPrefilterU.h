#pragma once

#include <QByteArray>

class TWdEntryRecord;
class TWdLexicon;
class TWdTextMatcher;

/// Rules records out of a search by their stored lines before their entries are walked. Every text a search
/// compares (names, glosses, definitions, examples, morphology) comes from the record's own lines, so a
/// record whose lines do not hold the word that every match of the pattern contains cannot match. It only
/// rules out where that is certain: the word must be plain ASCII letters and digits; in the lines, letters
/// that may fold into ASCII stand for any letter and combining marks are passed over; a record whose lines
/// hold formatting codes, an edited record, and every record of a lexicon whose texts are converted on
/// reading are always tested.
class TWdRecordPrefilter {
public:
    TWdRecordPrefilter(const TWdLexicon& lexicon, const TWdTextMatcher& matcher);

    /// False only when the record certainly cannot match.
    bool MayMatch(const TWdEntryRecord& record) const;

private:
    const TWdLexicon& FLexicon;
    /// The required word, lower-cased; empty when the filter lets everything through.
    QByteArray FWord;
};
