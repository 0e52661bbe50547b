/*
 * Keeps the ordered list of field markers that ties codes to a marker type and a writing system.
 * Lookups walk the list from the front and return the first match, so order decides which marker
 * wins when a code or type repeats. AddDefaultMarkers runs a fixed sequence of steps through
 * TDefaultPlacer, which finds or adds each default marker and swaps it to the next front place.
 * Other methods rewrite or drop markers when a writing system changes its name or marker character
 * or goes away. A marker refers to its writing system by name; the pointer beside the name can be
 * cleared without losing that link.
 */
#include "core/dictMarkersU.h"

#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>
#include <array>

using enum TWdMarkerType;

namespace {
// Depends on sfmNotesGeneral having the highest value: a type after it gets an empty description.
// A type inserted before it needs its text at the same position in the table, because a table that
// is too short still compiles and ends in null pointers.
constexpr int kTypeCount = static_cast<int>(sfmNotesGeneral) + 1;

// Indexed by the type's value.
const std::array<const char*, kTypeCount> kDescriptions = {
    "",
    "Lexeme",
    "Citation Form",
    "Homonym Number",
    "Sub Entry",
    "Part Of Speech",
    "Sense Number",
    "Main Entry Cross Reference",
    "Gloss",
    "Definition",
    "Reversal",
    "Morphology",
    "Antonym",
    "Synonym",
    "Semantic Domain",
    "Index of Semantics",
    "Academic Domain",
    "Cross Reference",
    "Cross Reference Gloss",
    "Example",
    "Example Reference",
    "Example Gloss",
    "Literal Meaning",
    "Sound (in context)",
    "Date",
    "Picture",
    "Sound (main word)",
    "Paradigm Label",
    "Paradigm Form",
    "Paradigm Gloss",
    "Paradigm User-Defined",
    "Borrowed Word",
    "Etymology",
    "Etymology Gloss",
    "Plural Form",
    "Singular Form",
    "Scientific Name",
    "Lexical Function",
    "Lexical Function Value",
    "Lexical Function Gloss",
    "Encyclopedic Information",
    "Bibliography",
    "Phonetic Form",
    "CV Pattern",
    "Usage",
    "Only/Restrictions",
    "Variant Form",
    "Variant Comment",
    "First dual",
    "First plural exclusive",
    "First plural inclusive",
    "First plural",
    "First singular",
    "Second dual",
    "Second plural",
    "Second singular",
    "Third dual",
    "Third plural",
    "Third singular",
    "Non-animate dual",
    "Non-animate plural",
    "Non-animate singular",
    "Attached File",
    "Attached File Caption",
    "Attached File Picture",
    "Notes (anthropology)",
    "Notes (discourse)",
    "Notes (grammar)",
    "Notes (phonology)",
    "Notes (questions)",
    "Notes (sociolinguistics)",
    "Notes (general)",
};

// Serves both the list order and IsParadigmMarker. AddDefaultMarkers names the same fourteen types
// again with their codes, so a change here usually needs one there.
constexpr std::array kPersonTypes = {sfm1d, sfm1e, sfm1i, sfm1p, sfm1s, sfm2d, sfm2p,
                                     sfm2s, sfm3d, sfm3p, sfm3s, sfm4d, sfm4p, sfm4s};
constexpr std::array kNoteTypes = {sfmNotesAnthro,    sfmNotesDiscourse, sfmNotesGrammar, sfmNotesPhonology,
                                   sfmNotesQuestions, sfmNotesSocioling, sfmNotesGeneral};

template <size_t N> bool IsOneOf(TWdMarkerType type, const std::array<TWdMarkerType, N>& types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Takes the braced lists at the call sites, from which the array template above cannot deduce its
// size.
bool IsOneOf(TWdMarkerType type, std::initializer_list<TWdMarkerType> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The result has at least one element: an empty text gives one empty code, and "lx," gives "lx"
// and an empty code. Trimming happens only when there is a comma, so "lx, le" gives "lx" and "le".
QStringList SplitCodes(const QString& text) {
    if (!text.contains(QLatin1Char(',')))
        return {text};
    QStringList codes = text.split(QLatin1Char(','));
    for (QString& code : codes)
        code = code.trimmed();
    return codes;
}

// An empty name is how a marker says it belongs to no writing system, and FindMarkerOfType looks
// for exactly that when it is given null.
QString OutputNameOf(const TWdWritingSystem* ws) {
    return ws ? ws->GetOutputName() : QString();
}

// A configuration may name a marker's writing system by its code ("en") as well as by its name.
bool IsInLanguage(const TWdMarker& marker, const TWdWritingSystem& ws) {
    return marker.LanguageName().compare(ws.GetOutputName(), Qt::CaseInsensitive) == 0 ||
           ws.HasName(marker.LanguageName());
}

// A language-specific default code: the prefix with the writing system's marker character, else with its
// language code; nothing at all when it has neither.
QString LanguageCode(const QString& prefix, const TWdWritingSystem* ws) {
    // With prefix "d", a marker character "n" gives "dn"; without one, a language code "fr" gives
    // "d_fr". When the result is empty, Place still adds the marker, with a single empty code. The
    // writing system must not be null.
    if (!ws->MarkerChar().isEmpty())
        return prefix + ws->MarkerChar();
    const QString code = ws->GetCode();
    return code.isEmpty() ? QString() : prefix + QLatin1Char('_') + code;
}
} // namespace

QString GetMarkerTypeDescription(TWdMarkerType type) {
    const int i = static_cast<int>(type);
    return i < kTypeCount ? QString::fromLatin1(kDescriptions[static_cast<size_t>(i)]) : QString();
}

const std::vector<TWdMarkerType>& MarkerTypesInListOrder() {
    // Built once, on the first call, and shared afterwards. The order is not that of the type
    // values: the homonym number comes before the citation form here. GetMarkerTypeFromDescription
    // tries the types in this order, and sfmNone is left out so that it can only be the answer for
    // no match.
    static const std::vector<TWdMarkerType> order = [] {
        std::vector<TWdMarkerType> list = {sfmLexeme,
                                           sfmHomonymNumber,
                                           sfmCitationForm,
                                           sfmPhoneticForm,
                                           sfmCVPattern,
                                           sfmSubEntry,
                                           sfmPartOfSpeech,
                                           sfmSenseNumber,
                                           sfmGloss,
                                           sfmDefinition,
                                           sfmReversal,
                                           sfmMorphology,
                                           sfmAntonym,
                                           sfmSynonym,
                                           sfmSemanticDomain,
                                           sfmSemanticIndex,
                                           sfmAcademicDomain,
                                           sfmCrossRef,
                                           sfmCrossRefGloss,
                                           sfmExample,
                                           sfmExampleRef,
                                           sfmExampleGloss,
                                           sfmDate,
                                           sfmPicture,
                                           sfmSound,
                                           sfmContextSound,
                                           sfmParadigmLabel,
                                           sfmParadigmForm,
                                           sfmParadigmGloss,
                                           sfmParadigmUserDefined,
                                           sfmBorrowedWord,
                                           sfmEtymology,
                                           sfmEtymologyGloss,
                                           sfmPluralForm,
                                           sfmSingularForm,
                                           sfmScientificName,
                                           sfmLiteralMeaning,
                                           sfmLexFunction,
                                           sfmLexFunctionValue,
                                           sfmLexFunctionGloss,
                                           sfmUsage,
                                           sfmEncyclopedicInfo,
                                           sfmRestrictions,
                                           sfmMainEntryCrossRef,
                                           sfmVariantForm,
                                           sfmVariantComment,
                                           sfmBibliography,
                                           sfmFile,
                                           sfmFileCaption,
                                           sfmFileImage};
        list.insert(list.end(), kPersonTypes.begin(), kPersonTypes.end());
        list.insert(list.end(), kNoteTypes.begin(), kNoteTypes.end());
        return list;
    }();
    return order;
}

bool IsMarkerTypeShownWithLanguage(TWdMarkerType type) {
    return IsOneOf(type, {sfmGloss, sfmDefinition, sfmReversal, sfmCrossRefGloss, sfmExampleGloss,
                          sfmParadigmGloss, sfmEtymologyGloss, sfmLexFunctionGloss, sfmEncyclopedicInfo});
}

// ---------------------------------------------------------------------------------------------------------

void TWdMarker::SetSfmCodesCommaSeparated(const QString& text) {
    FSfmCodes = SplitCodes(text);
}

// Whole codes are compared without regard to case: "LX" finds "lx", but "l" does not.
bool TWdMarker::HasSfmCode(const QString& code) const {
    return FSfmCodes.contains(code, Qt::CaseInsensitive);
}

void TWdMarker::Assign(const TWdMarker& source) {
    FType = source.FType;
    FLang = source.FLang;
    FLabel = source.FLabel;
    FEnabled = source.FEnabled;
    FSfmCodes = source.FSfmCodes;
    // The name is copied but the pointer is not, so the copy does not borrow a writing system
    // object through the source marker.
    FLanguage = nullptr;
}

bool TWdMarker::Equals(const TWdMarker& other) const {
    // The writing system pointer is left out, so a marker equals its copy whether or not the
    // pointer is set. Codes are compared exactly and in order: "lx,le" differs from "le,lx", and
    // "LX" from "lx", although HasSfmCode ignores case.
    return FType == other.FType && FLang == other.FLang && FSfmCodes == other.FSfmCodes &&
           FEnabled == other.FEnabled && FLabel == other.FLabel;
}

// ---------------------------------------------------------------------------------------------------------

TWdMarkers::TWdMarkers() = default;
TWdMarkers::~TWdMarkers() = default;

int TWdMarkers::IndexOf(const TWdMarker* marker) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i) == marker)
            return i;
    return -1;
}

void TWdMarkers::Exchange(int i, int j) {
    if (i < 0 || j < 0 || i >= Count() || j >= Count())
        return;
    // Only the owning pointers trade places. Marker addresses handed out earlier stay valid, while
    // positions obtained from IndexOf may not.
    std::swap(FList[static_cast<size_t>(i)], FList[static_cast<size_t>(j)]);
}

void TWdMarkers::Assign(const TWdMarkers& source) {
    // Without this check, Clear would empty the source before anything was copied from it.
    if (&source == this)
        return;
    Clear();
    for (const auto& original : source.FList) {
        FList.push_back(std::make_unique<TWdMarker>());
        FList.back()->Assign(*original);
    }
}

bool TWdMarkers::Equals(const TWdMarkers& other) const {
    // Compares position by position, so the same markers in another order are not equal. Passing
    // both end iterators makes lists of different length unequal instead of reading past the
    // shorter one.
    return std::equal(FList.begin(), FList.end(), other.FList.begin(), other.FList.end(),
                      [](const auto& a, const auto& b) { return a->Equals(*b); });
}

// Appends without looking for a marker of the same type and writing system. The list owns the
// result; its address stays the same while the list grows or is reordered, and ends with the
// marker's removal.
TWdMarker* TWdMarkers::Add(TWdMarkerType type, const QString& codeText, const TWdWritingSystem* ws) {
    auto marker = std::make_unique<TWdMarker>();
    marker->SetMarkerType(type);
    marker->SetSfmCodesCommaSeparated(codeText);
    marker->SetLanguageName(OutputNameOf(ws));
    FList.push_back(std::move(marker));
    return FList.back().get();
}

// An unknown description adds nothing and returns null, so the result has to be tested before use.
TWdMarker* TWdMarkers::Add(const QString& description, const QString& codeText, const TWdWritingSystem* ws) {
    const TWdMarkerType type = GetMarkerTypeFromDescription(description);
    return type == sfmNone ? nullptr : Add(type, codeText, ws);
}

// Null here means the marker was already present, not that adding failed. The existing marker can
// be had from FindMarkerOfType.
TWdMarker* TWdMarkers::AddMarkerIfDoesNotExist(TWdMarkerType type, const TWdWritingSystem* ws,
                                               const QString& code) {
    return HasMarker(type, ws) ? nullptr : Add(type, code, ws);
}

// Destroys the marker as well, so the caller's pointer is dead afterwards. A pointer that is not
// in the list changes nothing.
void TWdMarkers::Remove(TWdMarker* marker) {
    std::erase_if(FList, [marker](const auto& item) { return item.get() == marker; });
}

// A marker's alternative codes count as much as its first one, and the enabled flag is not
// consulted.
TWdMarker* TWdMarkers::GetMarkerFromSfmCode(const QString& code) const {
    for (const auto& marker : FList)
        if (marker->HasSfmCode(code))
            return marker.get();
    return nullptr;
}

TWdMarker* TWdMarkers::FindMarkerOfType(TWdMarkerType type, const TWdWritingSystem* ws) const {
    for (const auto& marker : FList) {
        if (marker->MarkerType() != type)
            continue;
        // A null writing system does not mean "any": it matches only markers without a language
        // name. With a writing system, a marker without a name is not accepted as a substitute.
        if (ws ? IsInLanguage(*marker, *ws) : marker->LanguageName().isEmpty())
            return marker.get();
    }
    return nullptr;
}

// Returns the code of the first marker of the type whatever its writing system, unlike the
// overload below, where a null writing system restricts the search to markers without a language.
QString TWdMarkers::GetSfmCodeFromMarkerType(TWdMarkerType type) const {
    for (const auto& marker : FList)
        if (marker->MarkerType() == type)
            return marker->FirstSfmCode();
    return QString();
}

QString TWdMarkers::GetSfmCodeFromMarkerType(TWdMarkerType type, const TWdWritingSystem* ws) const {
    const TWdMarker* marker = FindMarkerOfType(type, ws);
    return marker ? marker->FirstSfmCode() : QString();
}

TWdMarkerType TWdMarkers::GetMarkerTypeFromDescription(const QString& text) {
    for (TWdMarkerType type : MarkerTypesInListOrder()) {
        const QString description = GetMarkerTypeDescription(type);
        // Accepts a description as it stands or with all its spaces taken out, in any case: both
        // "Part Of Speech" and "partofspeech" give sfmPartOfSpeech.
        if (text.compare(description, Qt::CaseInsensitive) == 0 ||
            text.compare(QString(description).remove(QLatin1Char(' ')), Qt::CaseInsensitive) == 0)
            return type;
    }
    // These two short names equal no description in the table, which has "Sound (main word)" and
    // "Sound (in context)", so the loop above cannot find them.
    if (text.compare(QLatin1String("Sound"), Qt::CaseInsensitive) == 0)
        return sfmSound;
    if (text.compare(QLatin1String("Example Sound"), Qt::CaseInsensitive) == 0)
        return sfmContextSound;
    return sfmNone;
}

// The nine types of IsMarkerTypeShownWithLanguage plus usage, restrictions, variant comment and
// file caption. Those four need a writing system too, but GetMarkerDisplayName shows them without
// its name.
bool TWdMarkers::MustHaveLanguage(TWdMarkerType type) {
    return IsOneOf(type, {sfmGloss, sfmDefinition, sfmReversal, sfmCrossRefGloss, sfmExampleGloss,
                          sfmParadigmGloss, sfmEtymologyGloss, sfmLexFunctionGloss, sfmEncyclopedicInfo,
                          sfmUsage, sfmRestrictions, sfmVariantComment, sfmFileCaption});
}

// Covers the types that each stand for one form of a paradigm. The paradigm label, form and gloss
// types are not among them.
bool TWdMarkers::IsParadigmMarker(TWdMarkerType type) {
    return IsOneOf(type, {sfmParadigmUserDefined, sfmPluralForm, sfmSingularForm}) ||
           IsOneOf(type, kPersonTypes);
}

// ---------------------------------------------------------------------------------------------------------

/// Walks the default marker set, moving each marker to the next free place at the front of the list.
class TWdMarkers::TDefaultPlacer {
public:
    TDefaultPlacer(TWdMarkers& markers, const TWdWritingSystem* mainWs, const TWdWritingSystems& all)
        : FMarkers(markers), FMain(mainWs), FAll(all) {}

    // The code is used only when a marker has to be added; one that is found keeps its own codes.
    // That lets the defaults run over an existing configuration without overwriting its choices.
    void Place(TWdMarkerType type, const QString& code, const TWdWritingSystem* ws = nullptr) {
        TWdMarker* marker = FMarkers.FindMarkerOfType(type, ws);
        if (!marker)
            marker = FMarkers.Add(type, code, ws);
        const int index = FMarkers.IndexOf(marker);
        // A marker an earlier step placed already stays where it is.
        if (index < FNext)
            return;
        // The marker that stood at FNext moves to the vacated place. With the list "dt", "lx" and
        // FNext 0, placing "lx" gives "lx", "dt" and FNext 1. A marker already at FNext swaps with
        // itself, and the count still advances.
        FMarkers.Exchange(index, FNext++);
    }

    void PlaceMain(TWdMarkerType type, const QString& code) {
        if (FMain)
            Place(type, code, FMain);
    }

    /// One marker per writing system of `types`, with the prefix and that writing system's code.
    void PlaceEach(TWdMarkerType type, const QString& prefix, TWdWritingSystemTypes types) {
        // Markers of one type follow the order of the writing systems in the set.
        for (int i = 0; i < FAll.Count(); ++i)
            if (types.Contains(FAll[i]->LanguageType()))
                Place(type, LanguageCode(prefix, FAll[i]), FAll[i]);
    }

    void PlaceEachOther(TWdMarkerType type, const QString& prefix) { PlaceEach(type, prefix, kOther); }

    void PlacePartOfSpeech() {
        const TWdWritingSystem* first = FAll.GetFirstGlossLanguage();
        // A part of speech marker without a language is given to the first gloss language, codes
        // included, so that no second marker is added beside it. When there is no gloss language,
        // first is null, and Place settles the marker without a language or adds one with "ps".
        TWdMarker* neutral = FMarkers.FindMarkerOfType(sfmPartOfSpeech, nullptr);
        if (neutral && first)
            neutral->SetLanguageName(first->GetOutputName());
        else
            Place(sfmPartOfSpeech, QStringLiteral("ps"), first);
        const TWdWritingSystem* national = FAll.GetLanguageFromMarkerChar(QStringLiteral("n"));
        const TWdWritingSystem* regional = FAll.GetLanguageFromMarkerChar(QStringLiteral("r"));
        // The writing systems with marker characters "n" and "r" have the fixed codes "pn" and
        // "pr". One that is also the first gloss language was served above and must not be handled
        // twice.
        if (national && national != first)
            Place(sfmPartOfSpeech, QStringLiteral("pn"), national);
        if (regional && regional != first)
            Place(sfmPartOfSpeech, QStringLiteral("pr"), regional);
        for (int i = 0; i < FAll.Count(); ++i) {
            const TWdWritingSystem* ws = FAll[i];
            // The remaining gloss languages build their code from "ps", so a marker character "x"
            // gives "psx".
            if (ws->GetIsGlossLanguage() && ws != first && ws != national && ws != regional)
                Place(sfmPartOfSpeech, LanguageCode(QStringLiteral("ps"), ws), ws);
        }
    }

    void PlaceLiteralMeaning() {
        bool first = true;
        for (int i = 0; i < FAll.Count(); ++i) {
            if (!FAll[i]->GetIsGlossLanguage())
                continue;
            // The flag follows gloss languages, not loop passes: the first one gets the plain "lt"
            // even when other writing systems precede it, and a later one with marker character
            // "r" gets "ltr".
            Place(sfmLiteralMeaning,
                  first ? QStringLiteral("lt") : LanguageCode(QStringLiteral("lt"), FAll[i]), FAll[i]);
            first = false;
        }
    }

    const TWdWritingSystems& All() const { return FAll; }

    static constexpr TWdWritingSystemTypes kAlternative{TWdWritingSystemType::ltLexiconAlternative};
    static constexpr TWdWritingSystemTypes kGloss{TWdWritingSystemType::ltGloss};
    // Used for types that also have a PlaceMain step: for usage, the main writing system gets
    // "uv", and a writing system of these types with marker character "n" gets "un".
    static constexpr TWdWritingSystemTypes kOther{TWdWritingSystemType::ltNone,
                                                  TWdWritingSystemType::ltLexiconAlternative,
                                                  TWdWritingSystemType::ltGloss};

private:
    TWdMarkers& FMarkers;
    const TWdWritingSystem* FMain;
    const TWdWritingSystems& FAll;
    // Places below this index are settled by earlier steps. Place swaps only at or beyond it, so a
    // later step cannot disturb them.
    int FNext = 0;
};

void TWdMarkers::AddDefaultMarkers(const TWdWritingSystem* mainWs, const TWdWritingSystems& writingSystems) {
    // Has to be read before the first step, which puts a marker into an empty list.
    const bool wasEmpty = FList.empty();
    TDefaultPlacer p(*this, mainWs, writingSystems);
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    const auto places = [&](std::initializer_list<std::pair<TWdMarkerType, const char*>> steps) {
        for (const auto& [type, code] : steps)
            p.Place(type, s(code));
    };

    // The sequence of steps from here on sets the order at the front of the list, so moving a step
    // moves its markers. Markers that no step asks for are kept and drift behind the placed ones,
    // in no particular order because of the swaps.
    p.Place(sfmLexeme, s("lx"));
    // Searches by writing system, so it does not find the plain "lx" marker placed just before. An
    // alternative writing system with marker character "a" gets "lxa".
    p.PlaceEach(sfmLexeme, s("lx"), TDefaultPlacer::kAlternative);
    p.Place(sfmHomonymNumber, s("hm"));
    p.Place(sfmCitationForm, s("lc"));
    p.PlaceEach(sfmCitationForm, s("lc"), TDefaultPlacer::kAlternative);
    places({{sfmPhoneticForm, "ph"}, {sfmCVPattern, "cv"}, {sfmSubEntry, "se"}});
    p.PlaceEach(sfmSubEntry, s("se"), TDefaultPlacer::kAlternative);
    p.PlacePartOfSpeech();
    p.Place(sfmSenseNumber, s("sn"));
    p.PlaceEach(sfmGloss, s("g"), TDefaultPlacer::kGloss);
    p.PlaceMain(sfmGloss, s("gv"));
    p.PlaceEach(sfmDefinition, s("d"), TDefaultPlacer::kGloss);
    p.PlaceMain(sfmDefinition, s("dv"));
    p.PlaceEach(sfmReversal, s("r"), TDefaultPlacer::kGloss);
    places({{sfmExample, "xv"}, {sfmExampleRef, "rf"}});
    p.PlaceEachOther(sfmExampleGloss, s("x"));
    places({{sfmParadigmLabel, "pdl"}, {sfmParadigmForm, "pdv"}});
    p.PlaceEachOther(sfmParadigmGloss, s("pd"));
    places({{sfmPluralForm, "pl"}, {sfmSingularForm, "sg"}});
    p.PlaceLiteralMeaning();
    places({{sfmScientificName, "sc"}, {sfmLexFunction, "lf"}, {sfmLexFunctionValue, "lv"}});
    p.PlaceEachOther(sfmLexFunctionGloss, s("l"));
    p.PlaceMain(sfmUsage, s("uv"));
    p.PlaceEachOther(sfmUsage, s("u"));
    p.PlaceMain(sfmEncyclopedicInfo, s("ev"));
    p.PlaceEachOther(sfmEncyclopedicInfo, s("e"));
    p.PlaceMain(sfmRestrictions, s("ov"));
    p.PlaceEachOther(sfmRestrictions, s("o"));
    places({{sfmSynonym, "sy"}, {sfmAntonym, "an"}, {sfmMorphology, "mr"}, {sfmCrossRef, "cf"}});
    p.PlaceEachOther(sfmCrossRefGloss, s("c"));
    places({{sfmMainEntryCrossRef, "mn"}, {sfmVariantForm, "va"}});
    p.PlaceEachOther(sfmVariantComment, s("v"));
    places({{sfmBorrowedWord, "bw"}, {sfmEtymology, "et"}});
    // The etymology gloss goes to the first writing system in the set, whatever its type; the
    // count is tested because an empty set has no first element.
    if (writingSystems.Count() > 0)
        p.Place(sfmEtymologyGloss, s("eg"), writingSystems[0]);
    places({{sfmSemanticDomain, "sd"},
            {sfmSemanticIndex, "is"},
            {sfmAcademicDomain, "ac"},
            {sfmBibliography, "bb"},
            {sfmPicture, "pc"},
            {sfmSound, "sf"},
            {sfmContextSound, "sfx"},
            {sfmFile, "ff"}});
    p.PlaceMain(sfmFileCaption, s("fv"));
    p.PlaceEachOther(sfmFileCaption, s("f"));
    p.Place(sfmFileImage, s("fp"));
    // Person markers would clutter a configuration that already had its own markers.
    if (wasEmpty)
        places({{sfm1d, "1d"},
                {sfm1e, "1e"},
                {sfm1i, "1i"},
                {sfm1p, "1p"},
                {sfm1s, "1s"},
                {sfm2d, "2d"},
                {sfm2p, "2p"},
                {sfm2s, "2s"},
                {sfm3d, "3d"},
                {sfm3p, "3p"},
                {sfm3s, "3s"},
                {sfm4d, "4d"},
                {sfm4p, "4p"},
                {sfm4s, "4s"}});
    places({{sfmNotesAnthro, "na"},
            {sfmNotesDiscourse, "nd"},
            {sfmNotesGrammar, "ng"},
            {sfmNotesPhonology, "np"},
            {sfmNotesQuestions, "nq"},
            {sfmNotesSocioling, "ns"},
            {sfmNotesGeneral, "nt"}});
    p.Place(sfmDate, s("dt"));
}

void TWdMarkers::ChangeMarkerChar(const TWdWritingSystem* ws) {
    if (!ws)
        return;
    // The prefixes repeat those AddDefaultMarkers uses for the same types and have to stay in step
    // with them. Types that are not listed keep their codes.
    static const std::pair<TWdMarkerType, const char*> prefixes[] = {
        {sfmGloss, "g"},
        {sfmDefinition, "d"},
        {sfmReversal, "r"},
        {sfmCrossRefGloss, "c"},
        {sfmExampleGloss, "x"},
        {sfmParadigmGloss, "pd"},
        {sfmLexFunctionGloss, "l"},
        {sfmEncyclopedicInfo, "e"},
    };
    for (const auto& marker : FList) {
        if (!IsInLanguage(*marker, *ws))
            continue;
        for (const auto& [type, prefix] : prefixes) {
            if (marker->MarkerType() != type)
                continue;
            // All codes of the marker are replaced, alternatives included: with the new marker
            // character "f", a definition marker with "de" and "def" is left with "df". An empty
            // marker character leaves no code at all, since there is no fallback to the language
            // code as in LanguageCode.
            marker->SfmCodes().clear();
            if (!ws->MarkerChar().isEmpty())
                marker->SfmCodes() << QString::fromLatin1(prefix) + ws->MarkerChar();
        }
    }
}

void TWdMarkers::ChangeVernacularLanguageName(const QString& oldName, const QString& newName) {
    // This comparison is exact while the one below ignores case, so a rename that changes only
    // capitals still goes through. An empty oldName matches the markers without a language and
    // gives them newName.
    if (oldName == newName)
        return;
    for (const auto& marker : FList)
        if (marker->LanguageName().compare(oldName, Qt::CaseInsensitive) == 0)
            marker->SetLanguageName(newName);
}

void TWdMarkers::RemoveLanguage(const QString& languageName) {
    // Destroys the matching markers, so pointers to them die. Only the name is compared, not a
    // language code, and an empty languageName removes the markers that belong to no writing
    // system.
    std::erase_if(FList, [&](const auto& marker) {
        return marker->LanguageName().compare(languageName, Qt::CaseInsensitive) == 0;
    });
}

void TWdMarkers::ChangeMarkerSfmCode(TWdMarkerType type, const QString& codeText) {
    for (const auto& marker : FList) {
        // Changes the first marker of the type, whichever writing system it has, and stops. When
        // there is none, nothing is added.
        if (marker->MarkerType() == type) {
            marker->SetSfmCodesCommaSeparated(codeText);
            return;
        }
    }
}

// The names stay, so each marker still says which writing system it belongs to after the objects
// behind the pointers have been replaced.
void TWdMarkers::ResetLanguagePointers() {
    for (const auto& marker : FList)
        marker->SetLanguage(nullptr);
}

QString TWdMarkers::GetMarkerDisplayName(const QString& code, const QString& fieldDataName) const {
    if (code.isEmpty())
        return QString();
    // A name from the field data wins over the marker's description, except "*", which counts as
    // no name. It is not used when the code is empty, because that case has already returned.
    if (!fieldDataName.isEmpty() && fieldDataName != QLatin1String("*"))
        return fieldDataName;
    const TWdMarker* marker = GetMarkerFromSfmCode(code);
    if (!marker)
        return QString();
    // A gloss marker with the language name "French" gives "Gloss (French)"; a lexeme marker gives
    // just "Lexeme".
    if (IsMarkerTypeShownWithLanguage(marker->MarkerType()))
        return marker->Description() + QStringLiteral(" (") + marker->LanguageName() + QLatin1Char(')');
    return marker->Description();
}
