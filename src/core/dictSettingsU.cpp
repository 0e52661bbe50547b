/*
 * Keeps the settings of one lexicon: builds the defaults, copies and compares whole
 * configurations, and answers questions that combine several settings. The constructor and Clear
 * share one routine that makes the main writing system and its formats, so a new configuration and
 * a cleared one start with the same language setup. Formats point at writing systems held beside
 * them, which decides the order in Clear, Assign and the destructor: formats are emptied before
 * the writing systems go, and copied formats are pointed at the new ones. The static helpers below
 * turn enum values into stored names or captions and back through tables, several of them indexed
 * by the enum value.
 */
#include "core/dictSettingsU.h"

#include "core/dictCategoryU.h"
#include "style/dictFormatsU.h"
#include "style/dictOmitRulesU.h"
#include "text/dictWritingSystemsU.h"

#include <algorithm>
#include <array>
#include <optional>

using enum TWdMarkerType;
using enum TWdFieldType;

namespace {
// Set on the main writing system before its formats are made, because the default user styles read
// the font name back from it.
const QString kMainFont = QStringLiteral("Lucida Sans Unicode");

// The source text is decoded as UTF-8 and serves as the key that the active translator looks up
// for the given interface language.
QString Translate(const QString& interfaceLang, const char* text) {
    return ActiveTranslator().Translate(interfaceLang, QString::fromUtf8(text));
}

// Both separators count on every platform, so "sub\a.txt" and "sub/a.txt" are each taken to name a
// folder.
bool HasFolder(const QString& name) {
    return name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'));
}

// Decides whether a field holds text of the lexicon's own language. GetLanguageFromMarker uses the
// answer twice: to fall back on the main writing system, and to hold it back from other fields.
bool IsVernacularMarkerType(TWdMarkerType type) {
    static const std::array types = {sfmLexeme,
                                     sfmCitationForm,
                                     sfmSubEntry,
                                     sfmMainEntryCrossRef,
                                     sfmMorphology,
                                     sfmAntonym,
                                     sfmSynonym,
                                     sfmCrossRef,
                                     sfmExample,
                                     sfmParadigmForm,
                                     sfmParadigmUserDefined,
                                     sfmEtymology,
                                     sfmPluralForm,
                                     sfmSingularForm,
                                     sfmLexFunction,
                                     sfmLexFunctionValue,
                                     sfmEncyclopedicInfo,
                                     sfmVariantForm};
    // Tests a span of enum values, so it depends on sfm1d to sfm4s staying together in
    // TWdMarkerType. An enumerator inserted between them would become vernacular without being
    // listed above.
    const bool person = type >= sfm1d && type <= sfm4s;
    return person || std::find(types.begin(), types.end(), type) != types.end();
}

// Sets colour, and the style bits when `style` is given, in every view of `ws`'s formats of `types`.
void ColourFormats(TWdFormats& formats, const TWdWritingSystem* ws,
                   std::initializer_list<TWdFormatType> types, quint32 colour, std::optional<int> style) {
    for (TWdFormatType type : types) {
        // A writing system need not have a format of each requested type; missing ones are
        // skipped, not created. Callers must therefore create the formats before colouring them.
        TWdFormat* format = formats.GetFormat(type, ws);
        if (!format)
            continue;
        for (int i = 0; i < format->Views().Count(); ++i) {
            TMzFontStyleInfo& font = format->Views().Item(i)->Style();
            font.SetColor(colour);
            // An absent style and a style of 0 differ: with no value the present style stays,
            // while 0 is written and replaces it.
            if (style)
                font.SetStyle(*style);
        }
    }
}

// The position is the numeric value of TWdPermission, used in both directions, so the order must
// follow the enum: index 2 is "Edit" and wdEdit. A new permission needs an entry here and in
// AllPermissions.
const char* const kPermissionNames[] = {"ChangeConfig", "Distribute", "Edit",         "Open",
                                        "Close",        "Print",      "ExportToWord", "ExportToWeb"};
// Indexed by TWdCase in the same way: 0 keeps the case, 1 is lower, 2 is upper.
const char* const kCaseNames[] = {"same", "lower", "upper"};

// Pairs a field type with its stored name. The table is searched from the front in both
// directions, so its order is free, unlike the tables indexed by an enum value.
struct TDisplayItemName {
    TWdFieldType Item;
    const char* Name;
};
const TDisplayItemName kDisplayItemNames[] = {
    {wdBorrowedWord, "BorrowedWord"},
    {wdBibliography, "Bibliography"},
    {wdCategory, "Category"},
    {wdEtymology, "Etymology"},
    {wdCrossRef, "CrossRefs"},
    {wdEncycInfo, "EncycInfo"},
    {wdExample, "Examples"},
    {wdExampleRef, "ExampleReferences"},
    {wdGloss, "Gloss"},
    {wdImage, "Images"},
    {wdLexFunction, "LexFunctions"},
    {wdLiteralMeaning, "LiteralMeaning"},
    {wdMainCrossRef, "MainCrossRefs"},
    {wdMorphology, "Morphology"},
    {wdNotes, "Notes"},
    {wdParadigm, "Paradigms"},
    {wdPhoneticForm, "Phonetic"},
    {wdRestrictions, "Restrictions"},
    {wdScientificName, "ScientificName"},
    {wdSubEntry, "SubEntries"},
    {wdUsage, "Usage"},
    {wdVariant, "Variants"},
    {wdVernacularGloss, "VernacularGloss"},
};

// Indexed by the field type; empty where an item has no caption.
const std::array<const char*, kFieldTypeCount> kDisplayItemTexts = {
    "Borrowed words",
    "Bibliography",
    "Categories",
    "Cross references",
    "Custom Fields",
    "Encyclopedic information",
    "Etymology",
    "Examples",
    "Example references",
    "",
    "Gloss/Definition",
    "Images",
    "Lexical functions",
    "Literal meaning",
    "Main cross references",
    "Morphology",
    "Notes",
    "Paradigms",
    "",
    "Phonetic forms",
    "Restrictions",
    "Scientific names",
    "Sub entries",
    "Usage",
    "Variants",
    "Vernacular Gloss",
};

// The starting set for both the constructor and Clear: nothing is forbidden until a permission is
// taken away.
TWdPermissions AllPermissions() {
    using enum TWdPermission;
    return {wdChangeConfig, wdDistribute, wdEdit, wdOpen, wdClose, wdPrint, wdExportToWord, wdExportToWeb};
}
} // namespace

// Members are built in the order the header declares them, not the order written here. The body
// needs both the writing systems and the formats to exist, so it can add the main language only
// once all members are ready. Plain settings take their defaults from the header.
TWdLexiconConfig::TWdLexiconConfig(TMzCollatorFactory* factory, const QStringList& locales)
    : FFieldMarkers(std::make_unique<TWdMarkers>()),
      FWritingSystems(std::make_unique<TWdWritingSystems>(factory, locales)),
      FCategories(std::make_unique<TWdCategories>()), FOmitRules(std::make_unique<TWdOmitRules>()),
      FPermissions(AllPermissions()), FFormats(std::make_unique<TWdFormats>()),
      FCustomFieldSettings(std::make_unique<TWdCustomFieldSettings>()),
      FRanges(std::make_unique<TWdRanges>()) {
    AddMainLanguageAndFormats();
}

// Must be defined here and not in the header, which only forward-declares several of the owned
// types; unique_ptr needs the complete type to delete its object.
TWdLexiconConfig::~TWdLexiconConfig() {
    // Formats point at writing systems: let them go first.
    FFormats.reset();
}

// Expects the writing systems to be empty, as they are after construction or after Clear has
// emptied them, so that the one added here comes first. The language type and font are set before
// the formats are initialised from it.
void TWdLexiconConfig::AddMainLanguageAndFormats() {
    TWdWritingSystem* main = FWritingSystems->Add();
    main->SetLanguageType(TWdWritingSystemType::ltLexiconMain);
    main->SetDefaultFontName(kMainFont);
    const QStringList* locales = &FWritingSystems->Locales();
    FFormats->InitialiseWithLangSpecificFields(main, locales);
    FFormats->InitialiseWithOtherFields(locales);
    // Takes the font from the writing system and not from the constant, so it relies on
    // SetDefaultFontName having been called above.
    FFormats->InitialiseWithDefaultUserStyles(main->GetDefaultFontName());
}

// Restores the starting state in place; the owned objects are emptied, not replaced, so references
// handed out by the accessors still refer to the same objects. The editor's view mode is left as
// it is. A setting added to the class normally needs a line here, in Assign and in Equals.
void TWdLexiconConfig::Clear() {
    // Formats hold pointers to writing systems, so they are dropped before those are cleared. The
    // main language can be added again only after both are empty.
    FFormats->Clear();
    FWritingSystems->Clear();
    AddMainLanguageAndFormats();
    FFieldMarkers->Clear();
    FCustomFieldSettings->Clear();
    FOmitRules->Clear();
    FCategories->Clear();
    FEditTemplate.clear();
    FRanges->Clear();
    FIsCreateShortcut = false;
    FIsCreateQuickLaunch = false;
    FIsUtf8 = false;
    FIsSortNeeded = false;
    FIsFromEndSort = false;
    FHasPartOfSpeechIndex = false;
    FPermissions = AllPermissions();
    // Goes through the setter so that the cached list of pages is emptied along with the folder
    // name.
    SetAboutLangDir(QString());
    FUserSettingsDir.clear();
    FDbTypeFilename.clear();
    FMttFilename.clear();
    // These defaults repeat the initialisers in the header and must be changed together with them.
    // Style 3 is the fourth sample, "[abc]", and style 0 puts no quotation marks around example
    // translations.
    FPhoneticStyle = 3;
    FExampleGlossStyle = 0;
    FExampleRefStyle = 3;
    FPhoneticBiDiMode = Qt::LeftToRight;
    FRefAfterExample = false;
    FPartOfSpeechCase = TWdCase::lcKeepSame;
    FUseLangNameAsTabTitle = true;
    FHomePageSettings.Clear();
    FDisplayItems = TWdFieldTypes();
}

void TWdLexiconConfig::Assign(TWdLexiconConfig& source) {
    // Without this test, assigning a configuration to itself would empty its own formats below
    // before they could be copied.
    if (&source == this)
        return;
    FFieldMarkers->Assign(*source.FFieldMarkers);
    // Formats go before the writing systems they point at are freed.
    FFormats->Clear();
    FWritingSystems->Assign(*source.FWritingSystems);
    FFormats->Assign(*source.FFormats);
    // The copied formats still refer to the source's languages until this call points them at the
    // writing systems owned here. It has to follow both copies.
    FFormats->UpdateLanguagePointers(*FWritingSystems);
    FOmitRules->Assign(*source.FOmitRules);
    FCategories->Assign(*source.FCategories);
    FEditTemplate = source.FEditTemplate;
    FCustomFieldSettings->Assign(*source.FCustomFieldSettings);
    FRanges->Assign(*source.FRanges);
    FHomePageSettings.Assign(source.FHomePageSettings);
    FIsUtf8 = source.FIsUtf8;
    FIsSortNeeded = source.FIsSortNeeded;
    FIsFromEndSort = source.FIsFromEndSort;
    FPermissions = source.FPermissions;
    // The setter empties the page cache here too. The source's list of pages is not copied, so it
    // has to be gathered again for this object.
    SetAboutLangDir(source.FAboutLangDir);
    FUserSettingsDir = source.FUserSettingsDir;
    FDbTypeFilename = source.FDbTypeFilename;
    FMttFilename = source.FMttFilename;
    FPhoneticStyle = source.FPhoneticStyle;
    FPhoneticBiDiMode = source.FPhoneticBiDiMode;
    FExampleRefStyle = source.FExampleRefStyle;
    FExampleGlossStyle = source.FExampleGlossStyle;
    FRefAfterExample = source.FRefAfterExample;
    FUseLangNameAsTabTitle = source.FUseLangNameAsTabTitle;
    FPartOfSpeechCase = source.FPartOfSpeechCase;
    FDisplayItems = source.FDisplayItems;
    FHasPartOfSpeechIndex = source.FHasPartOfSpeechIndex;
}

// Compares owned objects by content, not by address, and stops at the first difference. The
// shortcut switches, the editor's view mode and the cached page list are left out, as they are in
// Assign.
bool TWdLexiconConfig::Equals(const TWdLexiconConfig& other) const {
    return FFieldMarkers->Equals(*other.FFieldMarkers) && FWritingSystems->Equals(*other.FWritingSystems) &&
           FFormats->Equals(*other.FFormats) && FOmitRules->Equals(*other.FOmitRules) &&
           FCategories->Equals(*other.FCategories) && FEditTemplate == other.FEditTemplate &&
           FCustomFieldSettings->Equals(*other.FCustomFieldSettings) && FRanges->Equals(*other.FRanges) &&
           FHomePageSettings.Equals(other.FHomePageSettings) && FIsUtf8 == other.FIsUtf8 &&
           FIsSortNeeded == other.FIsSortNeeded && FIsFromEndSort == other.FIsFromEndSort &&
           FPermissions == other.FPermissions && FAboutLangDir == other.FAboutLangDir &&
           FUserSettingsDir == other.FUserSettingsDir && FDbTypeFilename == other.FDbTypeFilename &&
           FMttFilename == other.FMttFilename && FPhoneticStyle == other.FPhoneticStyle &&
           FPhoneticBiDiMode == other.FPhoneticBiDiMode && FExampleRefStyle == other.FExampleRefStyle &&
           FExampleGlossStyle == other.FExampleGlossStyle && FRefAfterExample == other.FRefAfterExample &&
           FUseLangNameAsTabTitle == other.FUseLangNameAsTabTitle &&
           FPartOfSpeechCase == other.FPartOfSpeechCase && FDisplayItems == other.FDisplayItems &&
           FHasPartOfSpeechIndex == other.FHasPartOfSpeechIndex;
}

// Looks only at settings that affect the loaded records. Differences in categories, formats,
// permissions or display styles, for example, do not ask for a reload by themselves.
bool TWdLexiconConfig::IsChangedEnoughToReload(const TWdLexiconConfig* saved) const {
    if (!saved)
        return true;
    const TWdWritingSystems& mine = *FWritingSystems;
    const TWdWritingSystems& theirs = *saved->FWritingSystems;
    // The count is compared first because the loop at the end indexes both lists with one counter;
    // unequal lengths must have returned before it runs.
    if (mine.Count() != theirs.Count() || !FFieldMarkers->Equals(*saved->FFieldMarkers) ||
        FIsUtf8 != saved->FIsUtf8 || FMttFilename != saved->FMttFilename ||
        FRefAfterExample != saved->FRefAfterExample || FIsSortNeeded != saved->FIsSortNeeded)
        return true;
    // Switching these off only hides what was built; switching them on needs it built.
    if ((FIsFromEndSort && !saved->FIsFromEndSort) ||
        (FHasPartOfSpeechIndex && !saved->FHasPartOfSpeechIndex))
        return true;
    if (!FOmitRules->Equals(*saved->FOmitRules) ||
        !FCustomFieldSettings->Equals(*saved->FCustomFieldSettings))
        return true;
    // Writing systems are paired by position, not by name, so after a reordering each one is
    // compared with whatever stood in its place before.
    for (int i = 0; i < mine.Count(); ++i)
        if (mine[i]->IsChangedEnoughToReload(*theirs[i]))
            return true;
    return false;
}

TWdWritingSystem* TWdLexiconConfig::GetLanguage() const {
    return FWritingSystems->Main();
}

// The formats are made before the colouring, since ColourFormats passes over missing ones. A
// writing system that AddByName does not mark as a gloss language is returned with its formats
// uncoloured.
TWdWritingSystem* TWdLexiconConfig::AddGlossLanguage(const QString& name) {
    TWdWritingSystem* ws = FWritingSystems->AddByName(name);
    FFormats->InitialiseWithLangSpecificFields(ws, &FWritingSystems->Locales());
    if (!ws->GetIsGlossLanguage())
        return ws;
    using namespace TMzColors;
    // Counted after the new language was added, so it is that language's own number. The first is
    // black and plain, the second purple italic, the third navy plain, the fourth green italic,
    // and from the fifth on black and plain again.
    const int count = FWritingSystems->GetGlossLanguageCount();
    const quint32 colour = count == 2 ? clPurple : count == 3 ? clNavy : count == 4 ? clGreen : clBlack;
    const int style = count == 2 || count == 4 ? fsItalic : 0;
    ColourFormats(*FFormats, ws, {TWdFormatType::ftGloss, TWdFormatType::ftEncycInfo}, colour, style);
    return ws;
}

// Works like AddGlossLanguage, but colours entry names and sub-entries and has no early return.
TWdWritingSystem* TWdLexiconConfig::AddAltLanguage(const QString& name) {
    TWdWritingSystem* ws = FWritingSystems->AddAlternative(name);
    FFormats->InitialiseWithLangSpecificFields(ws, &FWritingSystems->Locales());
    using namespace TMzColors;
    // The new language is already counted, and the main one has its own place, so colouring starts
    // at the first alternative: purple, navy, maroon, then black from the fourth on. No style is
    // passed, so the formats keep theirs.
    const int count = FWritingSystems->AlternativeLanguageCount();
    const quint32 colour = count == 1 ? clPurple : count == 2 ? clNavy : count == 3 ? clMaroon : clBlack;
    ColourFormats(*FFormats, ws, {TWdFormatType::ftEntryName, TWdFormatType::ftSubEntry}, colour,
                  std::nullopt);
    return ws;
}

// Const for the configuration, yet it may write to the marker, which keeps the writing system it
// finds. An unknown code gives null.
TWdWritingSystem* TWdLexiconConfig::GetLanguageFromMarker(const QString& code) const {
    TWdMarker* marker = FFieldMarkers->GetMarkerFromSfmCode(code);
    if (!marker)
        return nullptr;
    const bool vernacular = IsVernacularMarkerType(marker->MarkerType());
    if (!marker->Language()) {
        TWdWritingSystem* ws = FWritingSystems->GetLanguageFromName(marker->LanguageName());
        // A vernacular field whose language name finds nothing gets the main writing system.
        // Another field stays unresolved, so its name is looked up again on the next call.
        marker->SetLanguage(ws || !vernacular ? ws : GetLanguage());
    }
    TWdWritingSystem* ws = marker->Language();
    // The main language is withheld from a non-vernacular field even when the marker names it; the
    // caller gets null, the same result as for an unresolved language.
    return ws == GetLanguage() && !vernacular ? nullptr : ws;
}

// The main writing system is asked first and wins if another one answers to the same name. An
// unknown name and an empty display name both give back the name as passed.
QString TWdLexiconConfig::TranslateLanguage(const QString& name, const QString& interfaceLang) const {
    const TWdWritingSystem* main = GetLanguage();
    const TWdWritingSystem* ws =
        main && main->HasName(name) ? main : FWritingSystems->GetLanguageFromName(name);
    const QString translated = ws ? ws->DisplayNames().GetDisplayName(interfaceLang) : QString();
    return translated.isEmpty() ? name : translated;
}

// With no main writing system the language-independent formats are still added. Unlike
// AddMainLanguageAndFormats, this leaves the default user styles alone.
void TWdLexiconConfig::InitialiseFonts() {
    const QStringList* locales = &FWritingSystems->Locales();
    if (TWdWritingSystem* main = GetLanguage())
        FFormats->InitialiseWithLangSpecificFields(main, locales);
    FFormats->InitialiseWithOtherFields(locales);
}

// A name with a folder in it, even a relative one such as "sub/a.txt", is returned unchanged and
// not joined to the database path. An empty name stays empty, so callers can still tell that no
// file is set.
QString TWdLexiconConfig::GetFullMttFilename(const QString& databasePath) const {
    if (FMttFilename.isEmpty() || HasFolder(FMttFilename))
        return FMttFilename;
    // Avoids a doubled or leading separator: "a.txt" with "db/" gives "db/a.txt", with "db" also
    // "db/a.txt", and with an empty path just "a.txt".
    if (databasePath.isEmpty() || databasePath.endsWith(QLatin1Char('/')) ||
        databasePath.endsWith(QLatin1Char('\\')))
        return databasePath + FMttFilename;
    return databasePath + QLatin1Char('/') + FMttFilename;
}

QString TWdLexiconConfig::FormatPartOfSpeech(const QString& text) const {
    // There is no default branch, which lets compilers warn when a new TWdCase value is not
    // handled. Qt's case conversion does not depend on the user's locale.
    switch (FPartOfSpeechCase) {
    case TWdCase::lcLowerCase:
        return text.toLower();
    case TWdCase::lcUpperCase:
        return text.toUpper();
    case TWdCase::lcKeepSame:
        break;
    }
    return text;
}

// Changes one permission and leaves the rest; repeating the same call has no further effect.
void TWdLexiconConfig::SetPermission(TWdPermission permission, bool allowed) {
    if (allowed)
        FPermissions.Include(permission);
    else
        FPermissions.Exclude(permission);
}

void TWdLexiconConfig::SetAboutLangDir(const QString& value) {
    FAboutLangDir = value;
    FAboutLangFiles.clear();
}

// ---------------------------------------------------------------------------------------------------------

QString TWdLexiconConfig::GetPermissionName(TWdPermission permission) {
    // Indexes the table directly, so the argument must be one of the declared enumerators.
    return QString::fromLatin1(kPermissionNames[static_cast<int>(permission)]);
}

// Ignores case and turns the position found into the enum value: "edit" matches index 2 and gives
// wdEdit. Since an unknown name gives the same result as "ChangeConfig", the result alone does not
// show whether the name was known.
TWdPermission TWdLexiconConfig::GetPermissionFromName(const QString& name) {
    for (int i = 0; i < static_cast<int>(std::size(kPermissionNames)); ++i)
        if (name.compare(QLatin1String(kPermissionNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TWdPermission>(i);
    return TWdPermission::wdChangeConfig;
}

QString TWdLexiconConfig::GetPartOfSpeechCaseName(TWdCase value) {
    return QString::fromLatin1(kCaseNames[static_cast<int>(value)]);
}

// Reverse of GetPartOfSpeechCaseName, ignoring case: "UPPER" matches index 2 and gives
// lcUpperCase.
TWdCase TWdLexiconConfig::GetPartOfSpeechCaseFromName(const QString& name) {
    for (int i = 0; i < static_cast<int>(std::size(kCaseNames)); ++i)
        if (name.compare(QLatin1String(kCaseNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TWdCase>(i);
    return TWdCase::lcKeepSame;
}

QString TWdLexiconConfig::GetDisplayItemRegName(TWdFieldType item) {
    for (const TDisplayItemName& entry : kDisplayItemNames)
        if (entry.Item == item)
            return QString::fromLatin1(entry.Name);
    return QString();
}

// Reverse of GetDisplayItemRegName for the items in the table. Items without a stored name cannot
// be reached from here.
TWdFieldType TWdLexiconConfig::GetDisplayItemFromName(const QString& name) {
    for (const TDisplayItemName& entry : kDisplayItemNames)
        if (name.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Item;
    return wdGloss;
}

QString TWdLexiconConfig::GetDisplayItemText(TWdFieldType item, const QString& interfaceLang) {
    // The caption table must have an entry for each field type, in enum order. A type added at the
    // end without one would leave a null pointer, which the test below dereferences; an item
    // without a caption needs an empty string instead.
    const char* text = kDisplayItemTexts[static_cast<size_t>(item)];
    return *text ? Translate(interfaceLang, text) : QString();
}

// ---------------------------------------------------------------------------------------------------------

QString TWdLexiconConfig::GetPhoneticSample(int style) {
    // The index is the stored style number, so the order must not change. The limit of 5 below has
    // to match the number of samples; -1, meaning not shown, gives an empty string.
    static const char* const samples[] = {"abc", "/abc/", "/ abc /", "[abc]", "[ abc ]"};
    return style >= 0 && style < 5 ? QString::fromLatin1(samples[style]) : QString();
}

QString TWdLexiconConfig::GetExampleRefSample(int style) {
    // Uses the same numbering of brackets as the phonetic samples, so 3 means tight square
    // brackets in both.
    static const char* const samples[] = {"My Notebook, p.10", "(My Notebook, p.10)", "( My Notebook, p.10 )",
                                          "[My Notebook, p.10]", "[ My Notebook, p.10 ]"};
    return style >= 0 && style < 5 ? QString::fromLatin1(samples[style]) : QString();
}

QString TWdLexiconConfig::GetExampleGlossSample(const QString& text, int style) {
    // Opening and closing marks by style number. Style 1 turns house into ‘house’, and style 5
    // into « house », with the spaces taken from the marks themselves.
    static const char16_t* const delimiters[][2] = {{u"", u""},
                                                    {u"\u2018", u"\u2019"},
                                                    {u"\u201c", u"\u201d"},
                                                    {u"\u2039", u"\u203a"},
                                                    {u"\u00ab", u"\u00bb"},
                                                    {u"\u00ab ", u" \u00bb"}};
    // An unknown style gives the text without marks, where the other two samples return an empty
    // string. The limit must follow the table's last index.
    if (style < 0 || style > 5)
        return text;
    return QString::fromUtf16(delimiters[style][0]) + text + QString::fromUtf16(delimiters[style][1]);
}

QString TWdLexiconConfig::GetAlphaOnlyTag(const QString& tag) {
    // Just these characters are dropped; letters, digits and other signs such as brackets stay.
    // "e.g. 1" becomes "eg1", so two different tags can end up the same.
    static const QString removed = QStringLiteral(".,;:-_! ");
    QString result;
    for (QChar c : tag)
        if (!removed.contains(c))
            result += c;
    return result;
}

// ---------------------------------------------------------------------------------------------------------

void TWdLexiconConfig::GetDefaultTemplate(QStringList& lines) const {
    // Builds a field marker ready for typing: the code lx becomes "\lx " with the space already in
    // place.
    const auto line = [](const QString& code) { return QLatin1Char('\\') + code + QLatin1Char(' '); };
    const TWdMarkers& markers = *FFieldMarkers;
    // Adds one line per gloss language in the order of the writing systems, so glosses and example
    // translations follow the same language order.
    const auto perGlossLanguage = [&](TWdMarkerType type) {
        for (int i = 0; i < FWritingSystems->Count(); ++i) {
            const TWdWritingSystem* ws = FWritingSystems->Item(i);
            const QString code = markers.GetSfmCodeFromMarkerType(type, ws);
            // A gloss language without a marker has no field to fill in.
            if (ws->GetIsGlossLanguage() && !code.isEmpty())
                lines << line(code);
        }
    };
    // Replaces whatever the caller's list held. Empty strings become blank lines between the
    // groups: with two gloss languages that have both markers, the result is ten lines, two of
    // them blank.
    lines.clear();
    lines << line(markers.GetSfmCodeFromMarkerType(sfmLexeme))
          << line(markers.GetSfmCodeFromMarkerType(sfmPartOfSpeech));
    perGlossLanguage(sfmGloss);
    lines << QString() << line(markers.GetSfmCodeFromMarkerType(sfmExample));
    perGlossLanguage(sfmExampleGloss);
    lines << QString() << line(markers.GetSfmCodeFromMarkerType(sfmDate));
}

bool TWdLexiconConfig::IsTemplateValid(const QStringList& lines) const {
    if (lines.isEmpty())
        return false;
    // With the code lx, a first line of "\lx" or "\lx house" is accepted. The space in the second
    // test keeps out longer markers that merely begin the same way, such as "\lxa".
    const QString lexeme = QLatin1Char('\\') + FFieldMarkers->GetSfmCodeFromMarkerType(sfmLexeme);
    const QString& first = lines.first();
    return first.compare(lexeme, Qt::CaseInsensitive) == 0 || first.startsWith(lexeme + QLatin1Char(' '));
}

// Gives back the caption unchanged at each point where the search ends: no such range, no such
// element, or no label for the language. Both callers pass the caption with its colon, and it is
// looked up in that form. A label found is returned as it stands, with no colon added.
QString TWdLexiconConfig::DefaultCaptionFromRange(const QString& rangeId, const QString& caption,
                                                  const QString& interfaceLang) const {
    const TWdRange* range = FRanges->GetRangeFromId(rangeId);
    const TWdRangeElement* element = range ? range->GetElementFromAbbrev(caption) : nullptr;
    const QString label = element ? element->Labels().GetDisplayName(interfaceLang) : QString();
    return label.isEmpty() ? caption : label;
}

// The order of the tests sets the priority: the minor entry text first, then the lexicon's own
// range, then the two built-in captions, then the bare tag with a colon.
QString TWdLexiconConfig::GetDefaultLexFnCaption(const QString& tag, const QString& interfaceLang) const {
    if (tag.compare(QLatin1String("minorentry"), Qt::CaseInsensitive) == 0)
        return Translate(interfaceLang, "See minor entry:");
    const QString caption = tag + QLatin1Char(':');
    // Once the range exists it has the last word: a tag it does not know comes back as "tag:" and
    // does not go on to the translations below.
    if (FRanges->GetRangeFromId(QStringLiteral("lexical-relations")))
        return DefaultCaptionFromRange(QStringLiteral("lexical-relations"), caption, interfaceLang);
    // Reached only without that range. The match is exact, so "Syn" is translated as "Syn:" while
    // "syn" stays "syn:".
    if (caption == QLatin1String("Syn:") || caption == QLatin1String("Ant:"))
        return ActiveTranslator().Translate(interfaceLang, caption);
    return caption;
}

// Has no built-in captions to translate: without a label in the "paradigm" range, "Pl" simply
// becomes "Pl:".
QString TWdLexiconConfig::GetDefaultParadigmCaption(const QString& tag, const QString& interfaceLang) const {
    return DefaultCaptionFromRange(QStringLiteral("paradigm"), tag + QLatin1Char(':'), interfaceLang);
}
