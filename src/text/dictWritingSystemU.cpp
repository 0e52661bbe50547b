/*
 * Keeps the settings of one writing system: names, case lists, sort order, alphabet, buttons,
 * keyboard and the conversion of legacy text. Many answers fall back in steps, for example from an
 * explicit code to a table keyed by the display name. Blank lists are filled from the defaults of
 * a major language, or input buttons are derived from the alphabet. Conversion to Unicode borrows
 * an engine, saves the original lists once and rebuilds the working lists from them. Two writing
 * systems can be linked as a pair, and each end clears the other's pointer when the link is
 * broken.
 */
#include "text/dictWritingSystemU.h"

#include "platform/platConvertersU.h"
#include "platform/platKeyboardU.h"
#include "text/classCharListU.h"
#include "text/classCollatorU.h"
#include "text/dictLanguagePresetsU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QFileInfo>
#include <array>

/// The lists as they were before conversion to Unicode, so that converting again starts from them.
struct TWdWritingSystem::TSavedLists {
    QStringList LowerCase;
    QStringList UpperCase;
    QStringList IgnoreChars;
    QStringList Alphabet;
    TMzCaseAssociations CaseAssociations;
    TMzSimpleSortOrder SortOrder;
};

namespace {
struct TNameToValue {
    const char16_t* Name;
    const char16_t* Value;
};

// Older configuration files name languages without codes, in English or French.
constexpr std::array kCodesByName = {
    TNameToValue{u"English", u"en"},    TNameToValue{u"Anglais", u"en"},    TNameToValue{u"French", u"fr"},
    TNameToValue{u"Français", u"fr"},   TNameToValue{u"Chinese", u"zh"},    TNameToValue{u"chinois", u"zh"},
    TNameToValue{u"Dutch", u"nl"},      TNameToValue{u"German", u"de"},     TNameToValue{u"Allemand", u"de"},
    TNameToValue{u"Hindi", u"hi"},      TNameToValue{u"Spanish", u"es"},    TNameToValue{u"Espagnol", u"es"},
    TNameToValue{u"Arabic", u"ar"},     TNameToValue{u"Arabe", u"ar"},      TNameToValue{u"Bambara", u"bm"},
    TNameToValue{u"Indonesian", u"id"}, TNameToValue{u"Portuguese", u"pt"}, TNameToValue{u"Russian", u"ru"},
    TNameToValue{u"Russe", u"ru"},      TNameToValue{u"Swahili", u"sw"},    TNameToValue{u"Thai", u"th"},
    TNameToValue{u"Urdu", u"ur"},       TNameToValue{u"Yoruba", u"yo"},
};

struct TNameToRtf {
    const char16_t* Name;
    int Code;
};

constexpr std::array kRtfCodesByName = {
    TNameToRtf{u"English", 2057},  TNameToRtf{u"Anglais", 2057},  TNameToRtf{u"French", 1036},
    TNameToRtf{u"Français", 1036}, TNameToRtf{u"German", 1031},   TNameToRtf{u"Allemand", 1031},
    TNameToRtf{u"Spanish", 1034},  TNameToRtf{u"Espagnol", 1034}, TNameToRtf{u"Arabic", 1025},
    TNameToRtf{u"Arabe", 1025},
};

// The table names are null-terminated literals, which fromUtf16 relies on to find their length.
bool SameIgnoringCase(const QString& a, const char16_t* b) {
    return a.compare(QString::fromUtf16(b), Qt::CaseInsensitive) == 0;
}

// Only single letters count, so a digraph such as "ch" is not treated as plain ASCII.
bool IsAsciiSmallLetter(const QString& item) {
    return item.size() == 1 && item[0] >= QLatin1Char('a') && item[0] <= QLatin1Char('z');
}

// Looks at the first character alone, so "Ch" counts as a capital although "ch" does not count as
// a small letter above.
bool StartsWithAsciiCapital(const QString& item) {
    return !item.isEmpty() && item[0] >= QLatin1Char('A') && item[0] <= QLatin1Char('Z');
}

const QString kUnknownLetter = QStringLiteral("?");
// Serves as two limits in DeriveInputButtons: below it the small letters are added too, and above
// it the buttons are hidden.
constexpr int kInputButtonsShown = 12;
constexpr int kKeyboardNameLength = 64;

// Writes groups in the " | " form in which the case associations are loaded.
QString JoinGroups(const std::vector<QStringList>& groups) {
    QStringList written;
    for (const QStringList& group : groups)
        written.append(CharListToString(group));
    return written.join(QStringLiteral(" | "));
}
} // namespace

TWdWritingSystem::TWdWritingSystem(TWdWritingSystems* parent) : FSorting(this), FParent(parent) {
}

TWdWritingSystem::~TWdWritingSystem() {
    // A copy in another collection points back here; it must not follow a freed link.
    Unlink();
}

void TWdWritingSystem::Unlink() {
    // The partner is cleared only if it still points here, so a link it has made elsewhere
    // survives.
    if (FAssignLink && FAssignLink->FAssignLink == this)
        FAssignLink->FAssignLink = nullptr;
    FAssignLink = nullptr;
}

// Both old links are broken first. If a was paired with c, c is reset to null here and does not
// keep a pointer to a. Neither argument may be null.
void TWdWritingSystem::LinkPair(TWdWritingSystem* a, TWdWritingSystem* b) {
    a->Unlink();
    b->Unlink();
    a->FAssignLink = b;
    b->FAssignLink = a;
}

// Empties names, lists, sorting, keyboard and conversion. The indexed and enabled flags, language
// type, marker, text direction, default font and export label keep their values, and so does the
// link to a paired writing system.
void TWdWritingSystem::Clear() {
    FDisplayNames.Clear();
    FAbbreviations.Clear();
    FCaseInfo.Clear();
    FSorting.Clear();
    FAlphabet.clear();
    FAlphaButtons.Clear();
    FSpCharButtons.Clear();
    FAlphaSelect = TLingAlphaSelect::asLexicalEntryName;
    FAlphabetVisible = true;
    // Goes through the setter so that the flag for pending conversion is reset together with the
    // name.
    SetRecodexMappingFilename(QString());
    FISOLangCode.clear();
    FKeyboardId = 0;
    FKeymanKeyboardName.clear();
    ReleaseRecodexConverter();
    // With the saved originals gone, the next conversion takes the lists of that moment as its
    // starting point.
    FSaved.reset();
}

// Copies the settings only; the parent, the link and the borrowed converter remain those of this
// object. Equals compares the same fields, so a new setting has to be added to both.
void TWdWritingSystem::Assign(const TWdWritingSystem& source) {
    if (&source == this)
        return;
    FDisplayNames.Assign(source.FDisplayNames);
    FAbbreviations.Assign(source.FAbbreviations);
    FIsIndexed = source.FIsIndexed;
    FEnabled = source.FEnabled;
    FIsDisplayedWithLabel = source.FIsDisplayedWithLabel;
    FLanguageType = source.FLanguageType;
    SetRecodexMappingFilename(source.FRecodexMappingFilename);
    FMarkerChar = source.FMarkerChar;
    FTextDirection = source.FTextDirection;
    FDefaultFontName = source.FDefaultFontName;
    FSorting.Assign(source.FSorting);
    FCaseInfo.Assign(source.FCaseInfo);
    FAlphabet = source.FAlphabet;
    FAlphaSelect = source.FAlphaSelect;
    FAlphaButtons.Assign(source.FAlphaButtons);
    FSpCharButtons.Assign(source.FSpCharButtons);
    FAlphabetVisible = source.FAlphabetVisible;
    FISOLangCode = source.FISOLangCode;
    FKeyboardId = source.FKeyboardId;
    FKeymanKeyboardName = source.FKeymanKeyboardName;
    FExportLabel = source.FExportLabel;
}

namespace {
// Compares the settings that define the order; the collator opened from them plays no part.
bool SameSorting(const TMzWritingSystemSorting& a, const TMzWritingSystemSorting& b) {
    return a.SortingStyle() == b.SortingStyle() && a.SortOrder().Equals(b.SortOrder()) &&
           a.Rules() == b.Rules() && a.Ignore() == b.Ignore() && a.IgnoreSpaces() == b.IgnoreSpaces();
}
} // namespace

bool TWdWritingSystem::Equals(const TWdWritingSystem& other) const {
    return FDisplayNames.Equals(other.FDisplayNames) && FAbbreviations.Equals(other.FAbbreviations) &&
           FIsIndexed == other.FIsIndexed && FEnabled == other.FEnabled &&
           FIsDisplayedWithLabel == other.FIsDisplayedWithLabel && FLanguageType == other.FLanguageType &&
           FRecodexMappingFilename == other.FRecodexMappingFilename && FMarkerChar == other.FMarkerChar &&
           FTextDirection == other.FTextDirection && FDefaultFontName == other.FDefaultFontName &&
           SameSorting(FSorting, other.FSorting) && FCaseInfo.Equals(other.FCaseInfo) &&
           FAlphabet == other.FAlphabet && FAlphaSelect == other.FAlphaSelect &&
           FAlphaButtons.Equals(other.FAlphaButtons) && FSpCharButtons.Equals(other.FSpCharButtons) &&
           FAlphabetVisible == other.FAlphabetVisible && FISOLangCode == other.FISOLangCode &&
           FKeyboardId == other.FKeyboardId && FKeymanKeyboardName == other.FKeymanKeyboardName &&
           FExportLabel == other.FExportLabel;
}

// Only the mapping file, the sorting and the indexed flag count. A new font, keyboard or display
// name makes Equals false but leaves this false.
bool TWdWritingSystem::IsChangedEnoughToReload(const TWdWritingSystem& saved) const {
    return FRecodexMappingFilename != saved.FRecodexMappingFilename ||
           !SameSorting(FSorting, saved.FSorting) || FIsIndexed != saved.FIsIndexed;
}

// An explicit code wins. Without one, a writing system whose English name is "Dutch" gives "nl",
// and a name not in the table gives an empty string.
QString TWdWritingSystem::GetCode() const {
    if (!FISOLangCode.isEmpty())
        return FISOLangCode;
    const QString name = GetOutputName();
    for (const TNameToValue& entry : kCodesByName)
        if (SameIgnoringCase(name, entry.Name))
            return QString::fromUtf16(entry.Value);
    return {};
}

// Tries the factory already held, then the parent's, then the shared one, and keeps the result;
// once one is held the parent is not asked again.
TMzCollatorFactory* TWdWritingSystem::GetCollatorFactory() {
    if (!FCollatorFactory && FParent)
        FCollatorFactory = FParent->CollatorFactory();
    // A lexicon's settings are made without a factory of their own: the process's one serves them, or an
    // ICU sort order would never open in a loaded lexicon.
    if (!FCollatorFactory)
        FCollatorFactory = &TMzCollatorFactory::Shared();
    return FCollatorFactory;
}

// English first, then French, then the first name of any language. GetCode and GetRTFCode look
// this name up, which is why their tables list names in both languages.
QString TWdWritingSystem::GetOutputName() const {
    QString name = FDisplayNames.GetDisplayNameOrBlank(QStringLiteral("en"));
    if (name.isEmpty())
        name = FDisplayNames.GetDisplayNameOrBlank(QStringLiteral("fr"));
    return name.isEmpty() ? FDisplayNames.FirstText() : name;
}

bool TWdWritingSystem::HasName(const QString& name) const {
    // Most of all this guards the code test below: an empty name would equal an unset code and
    // match any writing system without one.
    if (name.isEmpty())
        return false;
    if (FISOLangCode.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (int i = 0; i < FDisplayNames.Count(); ++i)
        if (FDisplayNames.Item(i).DisplayName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Here the name table goes before the stored value, the reverse of GetCode; FRTFCode is used only
// for names the table lacks.
int TWdWritingSystem::GetRTFCode() const {
    const QString name = GetOutputName();
    for (const TNameToRtf& entry : kRtfCodesByName)
        if (SameIgnoringCase(name, entry.Name))
            return entry.Code;
    return FRTFCode;
}

QString TWdWritingSystem::GetKeyboardName() const {
    if (!GetHasKeyboard())
        return {};
    return Keyboards().LayoutLanguageName(FKeyboardId).left(kKeyboardNameLength);
}

void TWdWritingSystem::LoadAlphabet(const QString& text) {
    FAlphabet = CharListFromString(text);
}

// Picks the letter that stands for sort group n. In "A a À à" it is "a" when the case lists call
// it small. If they know none of the items, Unicode's own notion of a small letter decides, and a
// group without case gives its first item.
QString TWdWritingSystem::GetFirstLowerCaseChar(int n) const {
    const TMzSimpleSortOrder& order = FSorting.SortOrder();
    // Rejecting an empty group here is what makes the final first() valid.
    if (n < 0 || n >= order.Count() || order[n].isEmpty())
        return {};
    const QStringList& group = order[n];
    for (const QString& item : group)
        if (FCaseInfo.IsLowerCase(item))
            return item;
    for (const QString& item : group)
        if (!item.isEmpty() && item[0].isLower())
            return item;
    return group.first();
}

// ---- Defaults of major languages ----

const QStringList* TWdWritingSystem::Locales() const {
    return FParent ? &FParent->Locales() : nullptr;
}

// HasName is the test, so a code such as "fr" or any display name equal to "French" selects the
// French lists. Each list is filled only where the writing system has none, so lists set by the
// user stay.
void TWdWritingSystem::LoadDefaultCaseAndSortOrderIfBlank() {
    const TWdLanguageDefaults* defaults =
        FindLanguageDefaults([this](const QString& name) { return HasName(name); });
    if (!defaults) {
        // Arabic only receives its translated names and gets no derived buttons; a language
        // unknown to the tables gets buttons from its own alphabet.
        if (HasName(kArabicName) || HasName(kArabicCode))
            FDisplayNames.LoadTranslations(Locales(), kArabicName);
        else
            DeriveInputButtons();
        return;
    }
    FDisplayNames.LoadTranslations(Locales(), defaults->EnglishName);
    FCaseInfo.LoadIfBlank(defaults->LowerCase, defaults->UpperCase(), defaults->CaseAssociations());
    // The default order is written only for the simple custom style and only when it has no groups
    // yet; the other styles do not receive it.
    if (FSorting.SortingStyle() == TMzWritingSystemSortingStyle::ssCustomSimple &&
        FSorting.SortOrder().Count() == 0)
        FSorting.LoadSortOrder(defaults->SortOrder);
    if (FSpCharButtons.Alphabet.isEmpty()) {
        FSpCharButtons.LoadAlphabet(defaults->InputButtons);
        // English has no default input buttons, so an empty row is hidden instead of shown.
        if (FSpCharButtons.Alphabet.isEmpty())
            FSpCharButtons.Visible = false;
    }
}

void TWdWritingSystem::DeriveInputButtons() {
    // Buttons that are already there are kept as they are.
    if (!FSpCharButtons.Alphabet.isEmpty())
        return;
    // Plain ASCII letters are on every keyboard; only the others earn a button.
    QStringList& buttons = FSpCharButtons.Alphabet;
    for (const QString& item : FAlphabet)
        if (item != kUnknownLetter && !IsAsciiSmallLetter(item) && !StartsWithAsciiCapital(item) &&
            !buttons.contains(item))
            buttons.append(item);
    // The count is tested once, before the loop, so the small letters can carry it past the limit.
    // Ten buttons from the alphabet plus five new small letters make fifteen, and the row is
    // hidden below; exactly twelve stay visible.
    if (buttons.size() < kInputButtonsShown)
        for (const QString& item : FCaseInfo.LowerCase())
            if (item != kUnknownLetter && !IsAsciiSmallLetter(item) && !buttons.contains(item))
                buttons.append(item);
    // The list is kept even when the row is hidden, so it is there if the row is shown again.
    if (buttons.size() > kInputButtonsShown)
        FSpCharButtons.Visible = false;
}

// ---- Conversion of legacy text ----

void TWdWritingSystem::SetRecodexMappingFilename(const QString& name) {
    FRecodexMappingFilename = name;
    // The flag follows from the name, so the name must be changed through this setter or
    // conversion would be skipped or tried without a mapping.
    FNeedsUnicodeConvert = !name.isEmpty();
}

QString TWdWritingSystem::GetFullRecodexMappingFilename(const QString& baseDir) const {
    if (FRecodexMappingFilename.isEmpty())
        return {};
    const bool hasFolder = FRecodexMappingFilename.contains(QLatin1Char('/')) ||
                           FRecodexMappingFilename.contains(QLatin1Char('\\'));
    // A name with either kind of slash is used as it stands; a bare "old.map" is looked for in the
    // "Convert" folder under baseDir.
    if (hasFolder)
        return FRecodexMappingFilename;
    return QDir(baseDir).filePath(QStringLiteral("Convert/") + FRecodexMappingFilename);
}

// True also when there is nothing to convert, in which case no converter is held. The engine is
// borrowed, so it must outlive its use here, up to ReleaseRecodexConverter.
bool TWdWritingSystem::InitialiseRecodexConverter(const TPlTextConverter* engine, const QString& baseDir) {
    // Released first so that a failure further down does not leave the previous converter in use.
    ReleaseRecodexConverter();
    if (!FNeedsUnicodeConvert)
        return true;
    const QString mapping = GetFullRecodexMappingFilename(baseDir);
    if (!engine || !engine->IsAvailable() || !QFileInfo::exists(mapping))
        return false;
    FRecodex = engine;
    FRecodexConverterFile = mapping;
    return true;
}

void TWdWritingSystem::ReleaseRecodexConverter() {
    FRecodex = nullptr;
    FRecodexConverterFile.clear();
}

// Falls back to the unchanged text when no converter is held or the conversion fails, so callers
// get no error signal.
QString TWdWritingSystem::ConvertToUnicode(const QString& text) const {
    if (!FNeedsUnicodeConvert || !FRecodex)
        return text;
    QString converted;
    return FRecodex->Convert(FRecodexConverterFile, text, &converted) ? converted : text;
}

// Gives one result per item in the same order, so the members of a case or sort group stay
// together.
QStringList TWdWritingSystem::ConvertItems(const QStringList& items) const {
    QStringList converted;
    converted.reserve(items.size());
    for (const QString& item : items)
        converted.append(ConvertToUnicode(item));
    return converted;
}

void TWdWritingSystem::SaveUnconvertedLists() {
    // Only the first call saves. A later one would store lists that are already converted, and the
    // next conversion would convert them twice.
    if (FSaved)
        return;
    FSaved = std::make_unique<TSavedLists>();
    FSaved->LowerCase = FCaseInfo.LowerCase();
    FSaved->UpperCase = FCaseInfo.UpperCase();
    FSaved->IgnoreChars = FSorting.Ignore();
    FSaved->Alphabet = FAlphabet;
    FSaved->CaseAssociations.Assign(FCaseInfo.Case());
    FSaved->SortOrder.Assign(FSorting.SortOrder());
}

// Needs the saved lists and an open converter. It reads only from FSaved, so running it again with
// another mapping does not build on the previous result.
void TWdWritingSystem::LoadConvertedLists() {
    std::vector<QStringList> associations;
    for (int i = 0; i < FSaved->CaseAssociations.Count(); ++i)
        associations.push_back(ConvertItems(FSaved->CaseAssociations[i]));
    // The three case lists are loaded together as text, with the associations joined back into
    // groups.
    FCaseInfo.Load(CharListToString(ConvertItems(FSaved->LowerCase)),
                   CharListToString(ConvertItems(FSaved->UpperCase)), JoinGroups(associations));
    FAlphabet = ConvertItems(FSaved->Alphabet);
    FSorting.SetIgnore(ConvertItems(FSaved->IgnoreChars));
    // A reference into FSorting: the order is emptied and refilled in place, group by group.
    TMzSimpleSortOrder& order = FSorting.SortOrder();
    order.Clear();
    for (int i = 0; i < FSaved->SortOrder.Count(); ++i)
        order.Add(ConvertItems(FSaved->SortOrder[i]));
}

void TWdWritingSystem::ConvertCaseAndSortOrder(const TPlTextConverter* engine, const QString& baseDir) {
    // The flag is tested first because InitialiseRecodexConverter also returns true when no
    // conversion is needed. If the engine or the mapping file is missing, the lists stay
    // untouched.
    if (!FNeedsUnicodeConvert || !InitialiseRecodexConverter(engine, baseDir))
        return;
    // Saving has to come before loading, which overwrites the working lists.
    SaveUnconvertedLists();
    LoadConvertedLists();
    // The flag stays set, so the lists can be converted again later, but ConvertToUnicode returns
    // text unchanged until a converter is initialised anew.
    ReleaseRecodexConverter();
}
