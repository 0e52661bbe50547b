#pragma once

#include <QString>
#include <vector>

class TWdDictionary;
class TWdIsoLanguageCodes;

/// A language that the gloss-languages step offers with a check box.
struct TWdGlossChoice {
    QString Name;
    QString Code;
};

/// The languages offered as gloss languages, in the order they are shown.
const std::vector<TWdGlossChoice>& GlossLanguageChoices();

/// Proposes the gloss languages of a lexicon that has none configured, from what the database and the
/// field-data program's settings say: the languages of the database type's gloss markers, markers such
/// as "g_Eng" or "ps_Eng" whose suffix is a language code (not one naming the lexicon language, which
/// the record marker with that suffix also names), and markers such as "ge" (or "dn", "xn") whose marker
/// character belongs to the one preset language that fits their text best. English when nothing is
/// found. Afterwards every gloss language without marker characters gets "n", "r" or "_" + its code,
/// whichever is free first. `isoCodes` may be empty; then only the well-known suffixes are recognised.
void AddFirstTimeGlossLanguages(TWdDictionary& dictionary, const TWdIsoLanguageCodes& isoCodes,
                                const QString& recordMarker = QString());
