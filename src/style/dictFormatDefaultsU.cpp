// The formats a new lexicon starts with, and those that a configuration lacking them gets added.

#include "platform/platFontsU.h"
#include "platform/platServicesU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"

using namespace Qt::StringLiterals;
using namespace TMzColors;

namespace {

using FT = TWdFormatType;

const QString kArial = u"Arial"_s;
const QString kTimes = u"Times New Roman"_s;
const QString kLucida = u"Lucida Sans Unicode"_s;

// Without a font list no font counts as installed, and InstalledOr then picks the fallback.
bool IsInstalled(const QString& font) {
    const TPlFontList* fonts = Platform().Fonts;
    return fonts && fonts->IsInstalled(font);
}

QString InstalledOr(const QString& font, const QString& fallback) {
    return IsInstalled(font) ? font : fallback;
}

// The member defaults let the tables stay short: {f, 10} is font f at 10 points, regular and
// black.
struct TStyle {
    QString Font = {};
    int Size = 0;
    int Style = 0;
    quint32 Color = clBlack;
};

// Sets four attributes only; effects, line height and character set stay as the view has them. The
// view must not be null.
void Apply(TWdFormatView* view, const TStyle& style) {
    view->Style().SetAttributes(style.Font, style.Size, style.Style, style.Color);
}

// One row of the default tables, filled by position, so the order of the members matters. A row
// that stops after the two styles gets no label and no link.
struct TFieldDefault {
    FT Type;
    TStyle Single;
    TStyle Multiple;
    TWdLabelStyle LabelStyle = TWdLabelStyle::flbNone;
    QString Label = {};
    TWdFieldLinkStyle LinkStyle = TWdFieldLinkStyle::flsNone;
};

// Creates the format first, since its constructor makes the two views that are styled here. The
// label text goes into the single-entry view alone: with label style flbSame, GetLabel reads the
// first view, which is that one, whichever view is asked for.
TWdFieldFormat* AddField(TWdFormats& formats, const TFieldDefault& d, const QString& tag,
                         TWdWritingSystem* ws, const QStringList* locales) {
    TWdFieldFormat* format = formats.AddFieldFormat(d.Type, tag, ws);
    Apply(format->GetSingleEntryView(), d.Single);
    Apply(format->GetMultipleEntryView(), d.Multiple);
    format->SetLabelStyle(d.LabelStyle);
    format->SetLinkStyle(d.LinkStyle);
    if (!d.Label.isEmpty())
        format->GetSingleEntryView()->Labels().LoadTranslations(locales, d.Label);
    return format;
}

void AddInterface(TWdFormats& formats, FT type, const TStyle& style, TWdWritingSystem* ws) {
    Apply(formats.AddInterfaceFormat(type, ws)->GetView(), style);
}

// Gives a lexicon language its interface and field formats, in its own default font if installed,
// else in Arial. The tree title is in Arial whatever the language.
void AddVernacularFormats(TWdFormats& formats, TWdWritingSystem* ws, const QStringList* locales) {
    const QString f = InstalledOr(ws->GetDefaultFontName(), kArial);
    // The main language gets larger headwords than an alternative one: 16 against 12 points for an
    // entry name in the single-entry view, 11 against 10 in the multiple-entry view.
    const bool main = ws->LanguageType() == TWdWritingSystemType::ltLexiconMain;
    AddInterface(formats, FT::ftTreeView, {f, 10}, ws);
    AddInterface(formats, FT::ftTreeViewTitle, {kArial, 9, fsBold, clNavy}, ws);
    AddInterface(formats, FT::ftInputBox, {f, 11}, ws);
    AddInterface(formats, FT::ftAlphaButtons, {f, 8}, ws);
    AddInterface(formats, FT::ftInputButtons, {f, 8}, ws);

    using LS = TWdLabelStyle;
    using LK = TWdFieldLinkStyle;
    // Each row gives type, single-entry style, multiple-entry style, then label style, label and
    // link. Rows with {} for the label still get flbSame, but no label text is loaded for them.
    const TFieldDefault fields[] = {
        {FT::ftEntryName, {f, main ? 16 : 12, fsBold}, {f, main ? 11 : 10, fsBold}},
        {FT::ftSubEntry, {f, main ? 13 : 11, fsBold}, {f, main ? 10 : 9, fsBold}},
        {FT::ftExample, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}},
        {FT::ftLexicalFunction,
         {f, 11, 0, clMaroon},
         {f, 9, fsBold, clMaroon},
         LS::flbSame,
         {},
         LK::flsEntryLink},
        {FT::ftMorph,
         {f, 11, 0, clGreen},
         {f, 9, fsBold, clGreen},
         LS::flbSame,
         u"Morph:"_s,
         LK::flsMorphologyLink},
        {FT::ftCrossRef,
         {f, 11, 0, clTeal},
         {f, 9, fsBold, clTeal},
         LS::flbSame,
         u"See:"_s,
         LK::flsEntryLink},
        {FT::ftMainEntryCrossRef,
         {f, 11, 0, clNavy},
         {f, 9, fsBold, clNavy},
         LS::flbSame,
         u"See main entry:"_s,
         LK::flsEntryLink},
        {FT::ftParadigm, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}, LS::flbSame, {}, LK::flsEntryLink},
        {FT::ftVariant, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}, LS::flbSame, u"Variant:"_s},
        {FT::ftEncycInfo, {f, 10, fsBold}, {f, 9}},
        {FT::ftGloss, {f, 10}, {f, 9}},
    };
    // These formats carry an empty tag; type and writing system tell them apart.
    for (const TFieldDefault& d : fields)
        AddField(formats, d, {}, ws, locales);
}

// Gives a gloss language its formats. With its default font missing there are two fallbacks: Arial
// for the interface controls and Times New Roman for the fields and the title. The tree is then
// Arial 10 and the gloss Times New Roman 11.
void AddGlossFormats(TWdFormats& formats, TWdWritingSystem* ws, const QStringList* locales) {
    const QString defaultFont = ws->GetDefaultFontName();
    const bool installed = IsInstalled(defaultFont);
    const QString f = installed ? defaultFont : kArial;
    const QString g = installed ? defaultFont : kTimes;
    AddInterface(formats, FT::ftTreeView, {f, 10}, ws);
    AddInterface(formats, FT::ftTreeViewTitle, {kArial, 9, fsBold, clNavy}, ws);
    AddInterface(formats, FT::ftInputBox, {f, 11}, ws);
    AddInterface(formats, FT::ftInputButtons, {f, 8}, ws);
    AddField(formats, {FT::ftGloss, {g, 11}, {g, 10}}, {}, ws, locales);
    AddField(formats, {FT::ftEncycInfo, {g, 10}, {g, 10}}, {}, ws, locales);
    AddInterface(formats, FT::ftTitle, {g, 16, fsBold}, ws);
}

} // namespace

// Adds the set for one writing system as a whole. If HasLanguage already reports the language,
// nothing is added, so a partial set is not filled up here, unlike the type-by-type checks of
// InitialiseWithOtherFields.
void TWdFormats::InitialiseWithLangSpecificFields(TWdWritingSystem* ws, const QStringList* locales) {
    if (!ws || HasLanguage(ws))
        return;
    // Main and alternative languages share one function, which tells them apart by type for the
    // headword sizes. A writing system of type ltNone gets no formats.
    switch (ws->LanguageType()) {
    case TWdWritingSystemType::ltLexiconMain:
    case TWdWritingSystemType::ltLexiconAlternative:
        AddVernacularFormats(*this, ws, locales);
        break;
    case TWdWritingSystemType::ltGloss:
        AddGlossFormats(*this, ws, locales);
        break;
    case TWdWritingSystemType::ltNone:
        break;
    }
}

// Adds the formats that belong to no writing system, hence the null passed for it. Each type is
// tested on its own, so an existing configuration keeps its formats and gains just the missing
// ones.
void TWdFormats::InitialiseWithOtherFields(const QStringList* locales) {
    const QString l = InstalledOr(kLucida, kArial);
    using LS = TWdLabelStyle;
    const TFieldDefault fields[] = {
        {FT::ftPartOfSpeech, {kTimes, 11, fsItalic, clBlue}, {kTimes, 9, fsItalic, clBlue}},
        {FT::ftPhoneticForm, {l, 10, 0, clNavy}, {l, 9, 0, clNavy}},
        {FT::ftMiniHeading, {kTimes, 10, fsItalic}, {kTimes, 9, fsItalic}},
        {FT::ftLanguageLabel, {kArial, 8, 0, clBlue}, {kArial, 7, 0, clBlue}},
        {FT::ftExampleReference, {l, 8}, {l, 7}},
        {FT::ftScientific,
         {kTimes, 10, fsItalic | fsUnderline},
         {kTimes, 10, fsItalic | fsUnderline},
         LS::flbNone,
         {},
         TWdFieldLinkStyle::flsGoogleLink},
        {FT::ftBorrowedWord, {kTimes, 11, 0, clNavy}, {kTimes, 10, 0, clNavy}, LS::flbSame, u"From:"_s},
        {FT::ftEtymology, {kTimes, 11, 0, clNavy}, {kTimes, 10, 0, clNavy}, LS::flbSame, u"Etym:"_s},
        {FT::ftCategory,
         {kArial, 10, fsBold, clPurple},
         {kArial, 9, fsBold, clPurple},
         LS::flbSame,
         u"Category:"_s},
    };
    for (const TFieldDefault& d : fields)
        if (!HasFormat(d.Type))
            AddField(*this, d, {}, nullptr, locales);
    // The category index and description are created as interface formats, with a single view,
    // although their types lie outside the range that IsInterfaceFormatType accepts. Code that
    // needs the class of a format cannot rely on that function for them.
    if (!HasFormat(FT::ftCategoryIndex))
        AddInterface(*this, FT::ftCategoryIndex, {kArial, 9, fsBold, clPurple}, nullptr);
    if (!HasFormat(FT::ftCategoryDescription))
        AddInterface(*this, FT::ftCategoryDescription, {kArial, 9}, nullptr);
    if (!HasFormat(FT::ftHomonymIndex))
        AddField(*this, {FT::ftHomonymIndex, {kArial, 8}, {kArial, 8}}, {}, nullptr, locales);

    // All notes share the type ftNotes, and the tag tells the kinds apart. The test below
    // therefore includes the tag: with the type alone, the first note added would keep out the
    // rest.
    const std::pair<QString, QString> notes[] = {
        {u"anthropology"_s, u"Anth:"_s}, {u"discourse"_s, u"Disc:"_s}, {u"grammar"_s, u"Gram:"_s},
        {u"phonology"_s, u"Phon:"_s},    {u"questions"_s, u"Ques:"_s}, {u"sociolinguistics"_s, u"Socio:"_s},
        {u"general"_s, u"Note:"_s},
    };
    for (const auto& [tag, label] : notes)
        if (!HasFormat(FT::ftNotes, tag))
            AddField(*this, {FT::ftNotes, {kTimes, 10}, {kTimes, 9}, LS::flbSame, label}, tag, nullptr,
                     locales);
}

// Adds the four inline-code styles, found again by their tags. One that exists is left untouched,
// so a changed `vernacularFont` does not reach an earlier "fv" style. The font is used as given,
// without a test that it is installed.
void TWdFormats::InitialiseWithDefaultUserStyles(const QString& vernacularFont) {
    const struct {
        QString Tag;
        QString Description;
        QString Font;
        int Style;
    } styles[] = {
        {u"fv"_s, u"Vernacular Font"_s, vernacularFont, fsBold},
        {u"fe"_s, u"English Font"_s, kTimes, 0},
        {u"fn"_s, u"National Font"_s, kTimes, 0},
        {u"fr"_s, u"Regional Font"_s, kTimes, 0},
    };
    for (const auto& s : styles) {
        if (GetUserFormat(s.Tag))
            continue;
        // With type usQRV the tag is the inline code, so "fv" styles the text inside "|fv{...}".
        TWdUserStyleFormat* format = AddUserStyleFormat(TWdUserStyleType::usQRV, s.Tag);
        format->SetDescription(s.Description);
        format->GetSingleEntryView()->Style().SetAttributes(s.Font, 10, s.Style, clBlack);
        format->GetMultipleEntryView()->Style().SetAttributes(s.Font, 9, s.Style, clBlack);
    }
}

// Gives custom fields a format each, in the font of the main-entry cross-reference. That format
// comes from the vernacular set, so the language formats need to be there first for its font to be
// used; otherwise the font is Lucida Sans Unicode.
void TWdFormats::InitialiseWithCustomFields(const std::vector<TWdCustomFieldFormatSource>& settings) {
    const TWdFormat* crossRef = GetFormat(FT::ftMainEntryCrossRef);
    const TWdFormatView* crossRefView =
        crossRef ? crossRef->Views().GetView(TWdFormatViewType::fvtSingle) : nullptr;
    const QString font = crossRefView ? crossRefView->Style().FontName() : kLucida;
    for (const TWdCustomFieldFormatSource& s : settings) {
        // The tag identifies a custom field, so one whose tag already has a format keeps its
        // styles, label and description even if the settings have changed since.
        if (!s.Enabled || s.IsScientificName || s.IsLiteralMeaning || HasFormat(FT::ftCustomField, s.Tag))
            continue;
        TWdFieldFormat* format = AddFieldFormat(FT::ftCustomField, s.Tag);
        format->GetSingleEntryView()->Style().SetAttributes(font, 10, 0, clNavy);
        format->GetMultipleEntryView()->Style().SetAttributes(font, 9, 0, clNavy);
        format->SetLabelStyle(TWdLabelStyle::flbSame);
        // The caption is stored under "en" in the single-entry view, the one that flbSame reads
        // for both views.
        format->GetSingleEntryView()->Labels().Add(u"en"_s, s.Caption);
        format->SetDescription(s.Description);
    }
}
