#pragma once

#include <QString>

class TWdDictionary;
class TWdIsoLanguageCodes;
class TWdWritingSystem;
enum class TWdMarkerType : quint8;

/// A marker such as "ps_Eng" or "xv_Nen": a default marker, "_", and a name or code of a language.
struct TWdSuffixedMarker {
    QString Base;
    QString Suffix;
    TWdMarkerType Type{};
    /// The field type has a marker in each writing system ("ps_en" is the English part of speech);
    /// otherwise it is a field of the lexicon language, whose marker names no writing system ("xv_Nen").
    bool PerLanguage = false;
};

/// Splits at the last "_"; false when the part before it is no default marker of a field type that says
/// what its text is, or nothing follows the "_".
bool SplitSuffixedMarker(const QString& marker, TWdSuffixedMarker* parts);

/// The writing system of the lexicon that a marker suffix names: the one with that name, code or marker
/// character ("_Eng"), else the main one when the record marker occurs with that suffix ("lx_Kar": the
/// headword again, in its own language); null for none.
TWdWritingSystem* FindSuffixWritingSystem(TWdDictionary& dictionary, const QString& suffix,
                                          const QString& recordMarker);

/// Gives the markers of the database that the default markers leave unmapped a field type where one
/// plainly fits: a default marker with a writing system's suffix ("ps_en", "re_Eng", "xv_Nen"), a gloss
/// language's default marker under the letter its language usually has when it was given another ("le"
/// for English written "_en"), and the examples "ex" with their translations "ex" + marker character
/// ("exe") in a lexicon without "xv". A marker keeps the codes it had only when the database uses them.
/// Call after the default markers are in place.
void MapFirstTimeMarkers(TWdDictionary& dictionary, const QString& recordMarker);
