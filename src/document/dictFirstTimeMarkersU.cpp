#include "document/dictFirstTimeMarkersU.h"

#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "text/dictLanguagePresetsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>

using enum TWdMarkerType;

namespace {
struct TBase {
    const char* Base;
    TWdMarkerType Type;
};

// Field types with a marker in each writing system: the prefix the default markers put before a writing
// system's marker character. The markers with English's "e" are read as bases too ("re_Eng", "ge_fr").
const TBase kLanguagePrefixes[] = {
    {"g", sfmGloss},         {"d", sfmDefinition},       {"r", sfmReversal},
    {"x", sfmExampleGloss},  {"pd", sfmParadigmGloss},   {"l", sfmLexFunctionGloss},
    {"u", sfmUsage},         {"e", sfmEncyclopedicInfo}, {"o", sfmRestrictions},
    {"c", sfmCrossRefGloss}, {"v", sfmVariantComment},   {"f", sfmFileCaption},
};
const TBase kLanguageBases[] = {
    {"ps", sfmPartOfSpeech}, {"lt", sfmLiteralMeaning}, {"eg", sfmEtymologyGloss}};

// Fields of the lexicon language, whose default markers name no writing system. What makes and names
// records stays out (lexeme, citation form, sub-entry, main entry, homonym and sense numbers): a second
// code for those would change which records there are, or what they are called.
const TBase kVernacularBases[] = {
    {"xv", sfmExample},       {"ph", sfmPhoneticForm}, {"mr", sfmMorphology},  {"an", sfmAntonym},
    {"sy", sfmSynonym},       {"cf", sfmCrossRef},     {"va", sfmVariantForm}, {"et", sfmEtymology},
    {"pl", sfmPluralForm},    {"sg", sfmSingularForm}, {"lf", sfmLexFunction}, {"lv", sfmLexFunctionValue},
    {"pdv", sfmParadigmForm},
};

bool FindBase(const QString& base, TWdSuffixedMarker* parts) {
    for (const TBase& entry : kLanguagePrefixes) {
        const QString prefix = QLatin1String(entry.Base);
        if (base == prefix || base == prefix + QLatin1Char('e')) {
            parts->Type = entry.Type;
            parts->PerLanguage = true;
            return true;
        }
    }
    for (const TBase& entry : kLanguageBases)
        if (base == QLatin1String(entry.Base)) {
            parts->Type = entry.Type;
            parts->PerLanguage = true;
            return true;
        }
    for (const TBase& entry : kVernacularBases)
        if (base == QLatin1String(entry.Base)) {
            parts->Type = entry.Type;
            parts->PerLanguage = false;
            return true;
        }
    return false;
}

/// The marker that takes `code`: the field type's marker in that writing system, added for a gloss
/// language that has none; in the lexicon language the marker that names no writing system.
TWdMarker* TargetMarker(TWdMarkers& markers, TWdMarkerType type, bool perLanguage, TWdWritingSystem* ws,
                        TWdWritingSystem* main) {
    if (!perLanguage)
        return ws == main ? markers.FindMarkerOfType(type, nullptr) : nullptr;
    if (TWdMarker* marker = markers.FindMarkerOfType(type, ws))
        return marker;
    return ws->GetIsGlossLanguage() ? markers.Add(type, QString(), ws) : nullptr;
}

/// Adds `code` to the marker. Default codes the database does not use are dropped, so that new records
/// are written with the code the database has.
void GiveCode(TWdDictionary& dictionary, TWdMarker& marker, const QString& code) {
    QStringList used;
    for (const QString& existing : marker.SfmCodes())
        if (!existing.isEmpty() && dictionary.IsSfmMarkerUsed(existing))
            used << existing;
    marker.SfmCodes() = used.isEmpty() ? QStringList{code} : used << code;
}

/// "le" where English writes "_en": a gloss language's default marker under its usual marker character.
bool MapUsualLetterMarker(TWdDictionary& dictionary, const QString& code) {
    TWdWritingSystems& languages = dictionary.Settings().WritingSystems();
    for (int i = 0; i < languages.Count(); ++i) {
        TWdWritingSystem* ws = languages[i];
        const TWdGlossPreset* preset =
            ws->GetIsGlossLanguage() ? FindGlossPreset(ws->GetOutputName()) : nullptr;
        if (!preset || preset->MarkerChar.isEmpty() || preset->MarkerChar == ws->MarkerChar() ||
            languages.IsMarkerCharUsed(preset->MarkerChar))
            continue;
        for (const TBase& entry : kLanguagePrefixes)
            if (code == QLatin1String(entry.Base) + preset->MarkerChar) {
                TWdMarkers& markers = dictionary.Settings().FieldMarkers();
                if (TWdMarker* marker = TargetMarker(markers, entry.Type, true, ws, languages.Main())) {
                    GiveCode(dictionary, *marker, code);
                    return true;
                }
            }
    }
    return false;
}

/// "ex" for the examples and "exe", "exn" ... for their translations, as some lexicons write them; only
/// where the default example marker is not in use.
bool MapExampleMarker(TWdDictionary& dictionary, const QString& code) {
    const QString ex = QStringLiteral("ex");
    if (!code.startsWith(ex) || dictionary.IsSfmMarkerUsed(QStringLiteral("xv")))
        return false;
    TWdMarkers& markers = dictionary.Settings().FieldMarkers();
    TWdWritingSystems& languages = dictionary.Settings().WritingSystems();
    TWdMarker* marker = nullptr;
    if (code == ex) {
        marker = markers.FindMarkerOfType(sfmExample, nullptr);
    } else if (TWdWritingSystem* ws = languages.GetLanguageFromMarkerChar(code.mid(ex.size()))) {
        if (ws->GetIsGlossLanguage())
            marker = TargetMarker(markers, sfmExampleGloss, true, ws, languages.Main());
    }
    if (marker)
        GiveCode(dictionary, *marker, code);
    return marker != nullptr;
}

bool MapSuffixedMarker(TWdDictionary& dictionary, const QString& code, const QString& recordMarker) {
    TWdSuffixedMarker parts;
    if (!SplitSuffixedMarker(code, &parts))
        return false;
    TWdWritingSystem* ws = FindSuffixWritingSystem(dictionary, parts.Suffix, recordMarker);
    if (!ws)
        return false;
    TWdMarker* marker = TargetMarker(dictionary.Settings().FieldMarkers(), parts.Type, parts.PerLanguage, ws,
                                     dictionary.Settings().WritingSystems().Main());
    if (marker)
        GiveCode(dictionary, *marker, code);
    return marker != nullptr;
}
} // namespace

bool SplitSuffixedMarker(const QString& marker, TWdSuffixedMarker* parts) {
    const qsizetype underscore = marker.lastIndexOf(QLatin1Char('_'));
    if (underscore <= 0 || underscore == marker.size() - 1)
        return false;
    parts->Base = marker.left(underscore);
    parts->Suffix = marker.mid(underscore + 1);
    return FindBase(parts->Base, parts);
}

TWdWritingSystem* FindSuffixWritingSystem(TWdDictionary& dictionary, const QString& suffix,
                                          const QString& recordMarker) {
    const TWdWritingSystems& languages = dictionary.Settings().WritingSystems();
    if (TWdWritingSystem* ws = languages.GetLanguageFromName(suffix))
        return ws;
    if (TWdWritingSystem* ws = languages.GetLanguageFromMarkerChar(QLatin1Char('_') + suffix))
        return ws;
    // Only where no writing system answers to the suffix: a stray "lx_en" says nothing against English.
    const bool recordMarkerHasIt =
        !recordMarker.isEmpty() && dictionary.IsSfmMarkerUsed(recordMarker + QLatin1Char('_') + suffix);
    return recordMarkerHasIt ? languages.Main() : nullptr;
}

void MapFirstTimeMarkers(TWdDictionary& dictionary, const QString& recordMarker) {
    QStringList codes = dictionary.Markers();
    // The markers come in no particular order; sorted, the same database is always configured alike.
    std::sort(codes.begin(), codes.end());
    const TWdMarkers& markers = dictionary.Settings().FieldMarkers();
    for (const QString& code : codes) {
        if (markers.GetMarkerFromSfmCode(code))
            continue;
        if (!MapSuffixedMarker(dictionary, code, recordMarker) && !MapUsualLetterMarker(dictionary, code))
            MapExampleMarker(dictionary, code);
    }
}
