/*
 * Chooses the font and the display name the record editor uses for a marker. A marker type is
 * first mapped to a small description: a fixed font, a format in the marker's language, or a
 * format without language. The font lookup then turns that description into a real style from the
 * lexicon's formats and sets the text direction from the writing system. Markers the lexicon does
 * not configure, and some whose writing system needs Unicode conversion, take their font from the
 * database type instead.
 */
#include "document/dictMarkerFontsU.h"

#include "core/dictMarkersU.h"
#include "core/dictSettingsU.h"
#include "files/dictDatabaseTypeU.h"
#include "style/classStylesU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

namespace {
using M = TWdMarkerType;
using F = TWdFormatType;

/// How the editor shows a field of a marker type: a fixed font, a format in the marker's language, or a
/// format that belongs to no language.
struct TEditorFont {
    // ekUnchanged is the default, so an empty description means that the caller's font is left
    // alone.
    enum TKind { ekUnchanged, ekFixed, ekLanguage, ekNeutral } Kind = ekUnchanged;
    F Format = F::ftNone;
    // Set together with the size for ekFixed only; the other kinds leave it null, so check the
    // kind before reading it.
    const char* FontName = nullptr;
    int Size = 0;
};

constexpr TEditorFont Fixed(const char* name, int size) {
    return {TEditorFont::ekFixed, F::ftNone, name, size};
}
constexpr TEditorFont InLanguage(F format) {
    return {TEditorFont::ekLanguage, format};
}
constexpr TEditorFont Neutral(F format) {
    return {TEditorFont::ekNeutral, format};
}

// Relies on the enum keeping all person types in one unbroken run from sfm1d to sfm4s; a type
// inserted between them would count as a person type too.
bool IsPersonType(M type) {
    return type >= M::sfm1d && type <= M::sfm4s;
}

// `inMainLanguage` matters only for the types that may be written either in the lexicon's own
// language or in a gloss language.
TEditorFont EditorFontFor(M type, bool inMainLanguage) {
    if (IsPersonType(type))
        return InLanguage(F::ftMainEntryCrossRef);
    switch (type) {
    case M::sfmLexeme:
    case M::sfmCitationForm:
        return InLanguage(F::ftEntryName);
    case M::sfmHomonymNumber:
    case M::sfmSenseNumber:
    case M::sfmContextSound:
    case M::sfmPicture:
    case M::sfmSound:
    case M::sfmFile:
    case M::sfmFileImage:
        return Fixed("Times New Roman", 11);
    case M::sfmSubEntry:
        return InLanguage(F::ftSubEntry);
    case M::sfmPartOfSpeech:
        return Neutral(F::ftPartOfSpeech);
    case M::sfmMainEntryCrossRef:
    case M::sfmPluralForm:
    case M::sfmSingularForm:
        return InLanguage(F::ftMainEntryCrossRef);
    case M::sfmMorphology:
        return InLanguage(F::ftMorph);
    case M::sfmAntonym:
    case M::sfmSynonym:
    case M::sfmLexFunction:
    case M::sfmLexFunctionValue:
        return InLanguage(F::ftLexicalFunction);
    case M::sfmSemanticDomain:
    case M::sfmSemanticIndex:
        return Neutral(F::ftCategory);
    case M::sfmCrossRef:
        return Neutral(F::ftCrossRef);
    case M::sfmExample:
        return InLanguage(F::ftExample);
    case M::sfmExampleRef:
    case M::sfmBibliography:
        return Neutral(F::ftExampleReference);
    case M::sfmDate:
        return Fixed("Courier New", 10);
    case M::sfmParadigmLabel:
        return Neutral(F::ftMiniHeading);
    case M::sfmParadigmForm:
    case M::sfmParadigmUserDefined:
        return InLanguage(F::ftParadigm);
    case M::sfmBorrowedWord:
        return Neutral(F::ftBorrowedWord);
    case M::sfmEtymology:
        return Neutral(F::ftEtymology);
    case M::sfmScientificName:
        return Neutral(F::ftScientific);
    case M::sfmEncyclopedicInfo:
        return InLanguage(F::ftEncycInfo);
    case M::sfmPhoneticForm:
        return InLanguage(F::ftPhoneticForm);
    case M::sfmUsage:
    case M::sfmRestrictions:
    case M::sfmFileCaption:
        // A usage note in the main language looks like a cross-reference to a main entry, and one
        // in any other language looks like a gloss.
        return InLanguage(inMainLanguage ? F::ftMainEntryCrossRef : F::ftGloss);
    case M::sfmVariantForm:
        return InLanguage(F::ftVariant);
    case M::sfmVariantComment:
    case M::sfmGloss:
    case M::sfmDefinition:
    case M::sfmReversal:
    case M::sfmCrossRefGloss:
    case M::sfmExampleGloss:
    case M::sfmParadigmGloss:
    case M::sfmEtymologyGloss:
    case M::sfmLexFunctionGloss:
        return InLanguage(F::ftGloss);
    // Types not listed get the ekUnchanged description, which makes the font lookup return false.
    default:
        return {};
    }
}
} // namespace

bool TWdMarkerFonts::GetMarkerFontInfo(const QString& marker, TMzFontStyleInfo& fontInfo) const {
    const TWdMarker* configured = FSettings.FieldMarkers().GetMarkerFromSfmCode(marker);
    TWdWritingSystem* ws =
        configured ? FSettings.WritingSystems().GetLanguageFromName(configured->LanguageName()) : nullptr;
    // A marker that is not configured, or whose language name matches no writing system, is
    // treated as text in the main language.
    if (!ws)
        ws = FSettings.GetLanguage();
    // An unconfigured marker always goes this way, so `configured` is not null below this branch.
    // A configured one does so only when its writing system needs conversion and a database type
    // has been initialised.
    const bool fromFieldData =
        !configured || (ws && ws->NeedsUnicodeConvert() && FDatabaseType.IsInitialised());
    if (fromFieldData) {
        if (FDatabaseType.GetMarkerFontInfo(marker, fontInfo))
            return true;
        // The database type knows no font for the marker, so a plain default is given and the
        // answer is still true.
        fontInfo.SetFontName(QStringLiteral("Times New Roman"));
        fontInfo.SetSize(11);
        return true;
    }
    const TEditorFont font = EditorFontFor(configured->MarkerType(), ws && ws == FSettings.GetLanguage());
    switch (font.Kind) {
    case TEditorFont::ekUnchanged:
        return false;
    case TEditorFont::ekFixed:
        fontInfo.SetFontName(QString::fromLatin1(font.FontName));
        fontInfo.SetSize(font.Size);
        return true;
    case TEditorFont::ekLanguage:
    case TEditorFont::ekNeutral:
        break;
    }
    // Neutral formats are looked up with a null writing system, so the style does not depend on
    // the marker's language.
    const bool inLanguage = font.Kind == TEditorFont::ekLanguage;
    const TMzFontStyleInfo* style = FSettings.Formats().GetFontInfo(
        font.Format, QString(), TWdFormatViewType::fvtSingle, inLanguage ? ws : nullptr);
    // `fontInfo` has not been touched yet, so a false here leaves the caller's font as it was.
    if (!style)
        return false;
    // Assign comes before the direction calls, so that the copied style cannot overwrite the
    // direction they set.
    fontInfo.Assign(*style);
    // Neutral formats keep the direction of the style itself, except cross-references, which
    // follow the writing system although their format has no language.
    if (inLanguage && ws)
        fontInfo.SetBiDiMode(ws->TextDirection());
    else if (configured->MarkerType() == M::sfmCrossRef && ws)
        fontInfo.SetBiDiMode(ws->TextDirection());
    // Must come last: phonetic forms use a language format, so the writing system's direction has
    // just been set and is replaced here by the phonetic setting.
    if (configured->MarkerType() == M::sfmPhoneticForm)
        fontInfo.SetBiDiMode(FSettings.PhoneticBiDiMode());
    return true;
}

QString TWdMarkerFonts::GetMarkerDisplayName(const QString& marker) const {
    if (marker.isEmpty())
        return QString();
    // The marker list and the entry in it may both be null; an empty name is then passed on.
    const TWdFieldkeepMarkers* fieldData = FDatabaseType.Markers();
    const TWdFieldkeepMarker* named = fieldData ? fieldData->GetMarker(marker) : nullptr;
    return FSettings.FieldMarkers().GetMarkerDisplayName(marker, named ? named->Name : QString());
}
