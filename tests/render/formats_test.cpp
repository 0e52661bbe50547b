/*
 * Checks how TWdFormats builds, finds, copies and restyles its formats, and how the edit-style
 * lists present them. Most tests share TFormatsFixture, which sets up a known font list and three
 * writing systems before any format exists. A typical test runs one or more Initialise calls and
 * then compares the results with tables of expected fonts, sizes, styles, colours and labels
 * through the Expect helpers. Formats are told apart by type, tag and writing system, and a null
 * writing system stands for the language-independent ones. The later tests need no fixture, as
 * they build their own small views, formats and edit styles.
 */
#include "platform/platFontsU.h"
#include "platform/platServicesU.h"
#include "style/dictEditStylesU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemsU.h"

#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace Qt::StringLiterals;
using namespace TMzColors;
using FT = TWdFormatType;
using VT = TWdFormatViewType;
using LS = TWdLabelStyle;
using LK = TWdFieldLinkStyle;
using WT = TWdWritingSystemType;

namespace {

// A lexicon with a main, an alternative and a gloss writing system, on a computer with a known set of
// fonts.
struct TFormatsFixture : ::testing::Test {
    // The members initialise in the order they are declared, and that order matters. Scope takes
    // the address of Fonts, and the three writing-system pointers come from AddLanguage, which
    // uses Languages. Destruction runs the other way, so Formats goes before the writing systems
    // its formats point to. GoogleTest builds a new fixture for each test, so a test may change
    // these members freely.
    TPlFakeFontList Fonts{{u"Doulos SIL"_s, u"Lucida Sans Unicode"_s, u"Gentium"_s}};
    TPlScopedServices Scope{{.Fonts = &Fonts}};
    TWdWritingSystems Languages;
    // The order of these three calls fixes the positions in Languages: main 0, alternative 1,
    // gloss 2. Tests that index a copied list by number depend on it.
    TWdWritingSystem* Main = AddLanguage(WT::ltLexiconMain, u"Doulos SIL"_s);
    TWdWritingSystem* Alternative = AddLanguage(WT::ltLexiconAlternative, u"Doulos SIL"_s);
    TWdWritingSystem* Gloss = AddLanguage(WT::ltGloss, {});
    const QStringList Locales{u"en"_s};
    TWdFormats Formats;

    // The returned pointer belongs to Languages. The fixture keeps such pointers while more
    // writing systems are added, so they have to stay valid as the list grows.
    TWdWritingSystem* AddLanguage(WT type, const QString& font) {
        TWdWritingSystem* ws = Languages.Add();
        ws->SetLanguageType(type);
        ws->SetDefaultFontName(font);
        return ws;
    }

    // Fills Formats with the complete default set. Starting from an empty list, the main and
    // alternative languages give 16 formats each, the gloss language 7, the language-independent
    // fields 19 and the user styles 4, or 62 together. The languages come first, so item 0 belongs
    // to Main, which the tests that change Item(0) rely on.
    void InitialiseAll() {
        for (int i = 0; i < Languages.Count(); ++i)
            Formats.InitialiseWithLangSpecificFields(Languages[i], &Locales);
        Formats.InitialiseWithOtherFields(&Locales);
        Formats.InitialiseWithDefaultUserStyles(u"Doulos SIL"_s);
    }
};

// The rows below are brace lists, so the order of these members is part of every table. The style
// is a set of fs flags combined with |, and 0 means plain text.
struct TExpectedStyle {
    const char* font;
    int size;
    int style;
    quint32 color;
};

// ASSERT_NE returns from this function alone, which is why it must return void. The caller carries
// on after a null style, so one missing view doesn't hide the results of the other. The text in
// what is the only clue to which row failed.
void ExpectStyle(const TMzFontStyleInfo* info, const TExpectedStyle& expected, const QString& what) {
    ASSERT_NE(info, nullptr) << what.toStdString();
    EXPECT_EQ(info->FontName(), QString::fromUtf8(expected.font)) << what.toStdString();
    EXPECT_EQ(info->Size(), expected.size) << what.toStdString();
    EXPECT_EQ(info->Style(), expected.style) << what.toStdString();
    EXPECT_EQ(info->Color(), expected.color) << what.toStdString();
}

// The last three members have defaults, so a row can stop after its two styles. Such a row still
// checks something: that the format has no label style, an empty label and no link.
struct TExpectedField {
    FT type;
    TExpectedStyle single;
    TExpectedStyle multiple;
    LS labelStyle = LS::flbNone;
    const char* label = "";
    LK link = LK::flsNone;
};

// Looks each row up by type, tag and writing system together, so a null ws matches just the
// formats without one. The label is compared for the single view in English only; tests about
// other locales or the multiple view ask GetLabel themselves.
void ExpectFields(const TWdFormats& formats, const TWdWritingSystem* ws, const QString& tag,
                  std::initializer_list<TExpectedField> rows) {
    for (const TExpectedField& row : rows) {
        const QString what = u"type %1 tag '%2'"_s.arg(static_cast<int>(row.type)).arg(tag);
        const TWdFieldFormat* format = formats.GetFieldFormat(row.type, tag, ws);
        // A missing format ends the whole table, since the lines after this one dereference it.
        // The rows that follow are then not checked.
        ASSERT_NE(format, nullptr) << what.toStdString();
        ExpectStyle(&format->GetSingleEntryView()->Style(), row.single, what);
        ExpectStyle(&format->GetMultipleEntryView()->Style(), row.multiple, what);
        EXPECT_EQ(format->LabelStyle(), row.labelStyle) << what.toStdString();
        EXPECT_EQ(format->GetLabel(VT::fvtSingle, u"en"_s), QString::fromUtf8(row.label))
            << what.toStdString();
        EXPECT_EQ(format->LinkStyle(), row.link) << what.toStdString();
    }
}

// Counterpart of ExpectFields for formats with one view instead of a single and a multiple one.
// They have no label or link to compare.
void ExpectInterface(const TWdFormats& formats, const TWdWritingSystem* ws,
                     std::initializer_list<std::pair<FT, TExpectedStyle>> rows) {
    for (const auto& [type, style] : rows) {
        // The cast gives null both when no format is found and when the one found is of another
        // class, so the assertion below catches either case.
        const auto* format = dynamic_cast<const TWdInterfaceFormat*>(formats.GetFormat(type, ws));
        ASSERT_NE(format, nullptr) << static_cast<int>(type);
        ExpectStyle(&format->GetView()->Style(), style, u"interface %1"_s.arg(static_cast<int>(type)));
    }
}

} // namespace

// Two rows stand out. The tree view title stays Arial although the language has its own installed
// font, and the lexical function and paradigm rows have the label style flbSame with an empty
// label, so a label style doesn't imply a label text.
TEST_F(TFormatsFixture, MainLanguageDefaults) {
    Formats.InitialiseWithLangSpecificFields(Main, &Locales);
    const char* f = "Doulos SIL";
    ExpectInterface(Formats, Main,
                    {{FT::ftTreeView, {f, 10, 0, clBlack}},
                     {FT::ftTreeViewTitle, {"Arial", 9, fsBold, clNavy}},
                     {FT::ftInputBox, {f, 11, 0, clBlack}},
                     {FT::ftAlphaButtons, {f, 8, 0, clBlack}},
                     {FT::ftInputButtons, {f, 8, 0, clBlack}}});
    ExpectFields(
        Formats, Main, {},
        {{FT::ftEntryName, {f, 16, fsBold, clBlack}, {f, 11, fsBold, clBlack}},
         {FT::ftSubEntry, {f, 13, fsBold, clBlack}, {f, 10, fsBold, clBlack}},
         {FT::ftExample, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}},
         {FT::ftLexicalFunction,
          {f, 11, 0, clMaroon},
          {f, 9, fsBold, clMaroon},
          LS::flbSame,
          "",
          LK::flsEntryLink},
         {FT::ftMorph,
          {f, 11, 0, clGreen},
          {f, 9, fsBold, clGreen},
          LS::flbSame,
          "Morph:",
          LK::flsMorphologyLink},
         {FT::ftCrossRef, {f, 11, 0, clTeal}, {f, 9, fsBold, clTeal}, LS::flbSame, "See:", LK::flsEntryLink},
         {FT::ftMainEntryCrossRef,
          {f, 11, 0, clNavy},
          {f, 9, fsBold, clNavy},
          LS::flbSame,
          "See main entry:",
          LK::flsEntryLink},
         {FT::ftParadigm, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}, LS::flbSame, "", LK::flsEntryLink},
         {FT::ftVariant, {f, 11, 0, clNavy}, {f, 9, fsBold, clNavy}, LS::flbSame, "Variant:"},
         {FT::ftEncycInfo, {f, 10, fsBold, clBlack}, {f, 9, 0, clBlack}},
         {FT::ftGloss, {f, 10, 0, clBlack}, {f, 9, 0, clBlack}}});
    // The tables above are complete: 5 interface formats and 11 field formats make 16. An
    // additional default would pass the row checks and be noticed only here.
    EXPECT_EQ(Formats.Count(), 16);
    EXPECT_FALSE(Formats.HasFormat(FT::ftTitle));

    // Done only once per writing system.
    Formats.InitialiseWithLangSpecificFields(Main, &Locales);
    EXPECT_EQ(Formats.Count(), 16);
}

// Compared with the main language, entry names go from 16 and 11 down to 12 and 10, and subentries
// from 13 and 10 down to 11 and 9, in the single and multiple views.
TEST_F(TFormatsFixture, AlternativeLanguageHasSmallerNames) {
    Formats.InitialiseWithLangSpecificFields(Alternative, &Locales);
    ExpectFields(Formats, Alternative, {},
                 {{FT::ftEntryName, {"Doulos SIL", 12, fsBold, clBlack}, {"Doulos SIL", 10, fsBold, clBlack}},
                  {FT::ftSubEntry, {"Doulos SIL", 11, fsBold, clBlack}, {"Doulos SIL", 9, fsBold, clBlack}}});
}

TEST_F(TFormatsFixture, VernacularFontThatIsNotInstalledBecomesArialEverywhere) {
    // The font has to change before the initialisation, because the fallback is chosen while the
    // defaults are made. The list of names holds Arial once, however many formats use it, so a
    // single entry proves that none kept the missing font.
    Main->SetDefaultFontName(u"Missing Font"_s);
    Formats.InitialiseWithLangSpecificFields(Main, &Locales);
    EXPECT_EQ(Formats.GetFontNamesForWritingSystem(Main), QStringList{u"Arial"_s});
}

// An empty font name and one that is not installed lead to the same result, but the fallback
// depends on the use: Arial for the tree and the input controls, Times New Roman for the title,
// gloss and encyclopedic text. An installed font replaces both, except in the tree view title,
// which stays Arial.
TEST_F(TFormatsFixture, GlossLanguageDefaultsDependOnItsFont) {
    const struct {
        const char* defaultFont;
        const char* f; // interface font
        const char* g; // gloss text font
    } cases[] = {
        {"", "Arial", "Times New Roman"},
        {"Not Installed", "Arial", "Times New Roman"},
        {"Gentium", "Gentium", "Gentium"},
    };
    for (const auto& c : cases) {
        // A new list for each case, because a writing system that has already had its defaults is
        // not initialised again. With a shared list the second and third cases would still see the
        // fonts of the first.
        TWdFormats formats;
        Gloss->SetDefaultFontName(QString::fromUtf8(c.defaultFont));
        formats.InitialiseWithLangSpecificFields(Gloss, &Locales);
        SCOPED_TRACE(c.defaultFont);
        ExpectInterface(formats, Gloss,
                        {{FT::ftTreeView, {c.f, 10, 0, clBlack}},
                         {FT::ftTreeViewTitle, {"Arial", 9, fsBold, clNavy}},
                         {FT::ftInputBox, {c.f, 11, 0, clBlack}},
                         {FT::ftInputButtons, {c.f, 8, 0, clBlack}},
                         {FT::ftTitle, {c.g, 16, fsBold, clBlack}}});
        ExpectFields(formats, Gloss, {},
                     {{FT::ftGloss, {c.g, 11, 0, clBlack}, {c.g, 10, 0, clBlack}},
                      {FT::ftEncycInfo, {c.g, 10, 0, clBlack}, {c.g, 10, 0, clBlack}}});
        // 5 interface formats and 2 field formats. The gloss language has a title format, which
        // the main language lacks, and no alphabet buttons, which the main language has.
        EXPECT_EQ(formats.Count(), 7);
        EXPECT_FALSE(formats.HasFormat(FT::ftAlphaButtons));
    }
}

TEST_F(TFormatsFixture, WritingSystemOfTypeNoneGetsNoFormats) {
    Formats.InitialiseWithLangSpecificFields(AddLanguage(WT::ltNone, u"Doulos SIL"_s), &Locales);
    EXPECT_EQ(Formats.Count(), 0);
}

// Nothing here belongs to a writing system, so the look-ups pass null for it.
TEST_F(TFormatsFixture, LanguageIndependentDefaults) {
    Formats.InitialiseWithOtherFields(&Locales);
    const char* t = "Times New Roman";
    const char* l = "Lucida Sans Unicode";
    ExpectFields(Formats, nullptr, {},
                 {{FT::ftPartOfSpeech, {t, 11, fsItalic, clBlue}, {t, 9, fsItalic, clBlue}},
                  {FT::ftPhoneticForm, {l, 10, 0, clNavy}, {l, 9, 0, clNavy}},
                  {FT::ftMiniHeading, {t, 10, fsItalic, clBlack}, {t, 9, fsItalic, clBlack}},
                  {FT::ftLanguageLabel, {"Arial", 8, 0, clBlue}, {"Arial", 7, 0, clBlue}},
                  {FT::ftExampleReference, {l, 8, 0, clBlack}, {l, 7, 0, clBlack}},
                  {FT::ftScientific,
                   {t, 10, fsItalic | fsUnderline, clBlack},
                   {t, 10, fsItalic | fsUnderline, clBlack},
                   LS::flbNone,
                   "",
                   LK::flsGoogleLink},
                  {FT::ftBorrowedWord, {t, 11, 0, clNavy}, {t, 10, 0, clNavy}, LS::flbSame, "From:"},
                  {FT::ftEtymology, {t, 11, 0, clNavy}, {t, 10, 0, clNavy}, LS::flbSame, "Etym:"},
                  {FT::ftCategory,
                   {"Arial", 10, fsBold, clPurple},
                   {"Arial", 9, fsBold, clPurple},
                   LS::flbSame,
                   "Category:"},
                  {FT::ftHomonymIndex, {"Arial", 8, 0, clBlack}, {"Arial", 8, 0, clBlack}}});
    ExpectInterface(Formats, nullptr,
                    {{FT::ftCategoryIndex, {"Arial", 9, fsBold, clPurple}},
                     {FT::ftCategoryDescription, {"Arial", 9, 0, clBlack}}});

    // These seven formats share the type ftNotes and differ by tag, so the tag has to be part of
    // the look-up. The label can't be derived from the tag: "general" is shown as "Note:".
    const std::pair<const char*, const char*> notes[] = {
        {"anthropology", "Anth:"}, {"discourse", "Disc:"}, {"grammar", "Gram:"},
        {"phonology", "Phon:"},    {"questions", "Ques:"}, {"sociolinguistics", "Socio:"},
        {"general", "Note:"}};
    for (const auto& [tag, label] : notes)
        ExpectFields(Formats, nullptr, QString::fromUtf8(tag),
                     {{FT::ftNotes, {t, 10, 0, clBlack}, {t, 9, 0, clBlack}, LS::flbSame, label}});
    // 10 field formats, 2 interface formats and 7 notes.
    EXPECT_EQ(Formats.Count(), 19);
}

TEST_F(TFormatsFixture, LucidaFallsBackToArialWhenNotInstalled) {
    // The services hold the address of Fonts, so emptying the list here is seen through the scope
    // that is already in place. It has to happen before the defaults are made.
    Fonts.Installed.clear();
    Formats.InitialiseWithOtherFields(&Locales);
    EXPECT_EQ(Formats.GetFontName(FT::ftPhoneticForm, {}, VT::fvtMultiple, nullptr), u"Arial"_s);
    EXPECT_EQ(Formats.GetFontName(FT::ftExampleReference, {}, VT::fvtSingle, nullptr), u"Arial"_s);
}

TEST_F(TFormatsFixture, InitialisationsOnlyAddMissingFormats) {
    // As after reading a configuration that already has some of them, with other styles.
    TWdFieldFormat* grammar = Formats.AddFieldFormat(FT::ftNotes, u"grammar"_s);
    TWdFieldFormat* pos = Formats.AddFieldFormat(FT::ftPartOfSpeech);
    // The default "fe" style is of type usQRV. Reading it here as usXML makes an overwrite
    // visible, which comparing the tag alone would not.
    TWdUserStyleFormat* fe = Formats.AddUserStyleFormat(TWdUserStyleType::usXML, u"fe"_s);
    InitialiseAll();
    const int count = Formats.Count();
    EXPECT_EQ(count, 16 + 16 + 7 + 19 + 4); // the three read ones stand in for defaults
    // Comparing pointers shows that the formats read earlier were kept as objects, not replaced by
    // equal ones. Callers may therefore hold on to them across an initialisation.
    EXPECT_EQ(Formats.GetFormat(FT::ftNotes, u"grammar"_s), grammar);
    EXPECT_EQ(Formats.GetFormat(FT::ftPartOfSpeech), pos);
    EXPECT_EQ(Formats.GetUserFormat(u"fe"_s), fe);
    EXPECT_EQ(fe->StyleType(), TWdUserStyleType::usXML);

    // A second complete run has to be harmless, so that it can follow any configuration, complete
    // or partial.
    InitialiseAll();
    EXPECT_EQ(Formats.Count(), count);
}

namespace {
// Marks French text with a prefix and returns other locales unchanged, so a test can tell from the
// label which locale was asked for. "Morph:" becomes "fr Morph:" for fr and stays "Morph:" for en.
class TFrenchTranslator : public TWdTranslator {
public:
    QString Translate(const QString& locale, const QString& text) const override {
        return locale == u"fr"_s ? u"fr "_s + text : text;
    }
};
} // namespace

TEST_F(TFormatsFixture, LabelsAreLoadedInEveryInterfaceLanguage) {
    const TFrenchTranslator translator;
    // The scope is given a pointer to the translator, so the translator is declared first and
    // outlives it. Both must be there before the initialisation, which is when the labels are
    // stored.
    const TWdScopedTranslator scope(&translator);
    const QStringList locales{u"en"_s, u"fr"_s};
    Formats.InitialiseWithLangSpecificFields(Main, &locales);
    Formats.InitialiseWithOtherFields(&locales);
    const TWdFieldFormat* morph = Formats.GetFieldFormat(FT::ftMorph, Main);
    // Asks the multiple view although the labels are shared: with flbSame the text comes from the
    // single view's labels.
    EXPECT_EQ(morph->GetLabel(VT::fvtMultiple, u"fr"_s), u"fr Morph:"_s);
    EXPECT_EQ(morph->GetLabel(VT::fvtSingle, u"en"_s), u"Morph:"_s);
    EXPECT_EQ(Formats.GetFieldFormat(FT::ftNotes, u"general"_s)->GetLabel(VT::fvtSingle, u"fr"_s),
              u"fr Note:"_s);
}

// The font passed in goes to "fv" alone, which is also the only bold one; the other three use
// Times New Roman. The count is asserted first, so an additional style can't slip past the table.
TEST_F(TFormatsFixture, DefaultUserStyles) {
    Formats.InitialiseWithDefaultUserStyles(u"Doulos SIL"_s);
    const struct {
        const char* tag;
        const char* description;
        const char* font;
        int style;
    } rows[] = {{"fv", "Vernacular Font", "Doulos SIL", fsBold},
                {"fe", "English Font", "Times New Roman", 0},
                {"fn", "National Font", "Times New Roman", 0},
                {"fr", "Regional Font", "Times New Roman", 0}};
    ASSERT_EQ(Formats.Count(), 4);
    for (const auto& row : rows) {
        const TWdUserStyleFormat* format = Formats.GetUserFormat(QString::fromUtf8(row.tag));
        ASSERT_NE(format, nullptr) << row.tag;
        EXPECT_EQ(format->StyleType(), TWdUserStyleType::usQRV);
        EXPECT_EQ(format->Description(), QString::fromUtf8(row.description));
        EXPECT_FALSE(format->CanDelete());
        ExpectStyle(&format->GetSingleEntryView()->Style(), {row.font, 10, row.style, clBlack}, u"single"_s);
        ExpectStyle(&format->GetMultipleEntryView()->Style(), {row.font, 9, row.style, clBlack},
                    u"multiple"_s);
    }
}

// Of the five settings one gives a format. The second is switched off, the third and fourth each
// have one of the last two flags set, and the fifth repeats the tag "habitat". The first setting
// with a tag wins, so the description remains "Where it lives".
TEST_F(TFormatsFixture, CustomFieldFormats) {
    std::vector<TWdCustomFieldFormatSource> settings(5);
    settings[0] = {true, u"habitat"_s, u"Habitat"_s, u"Where it lives"_s};
    settings[1] = {false, u"disabled"_s, u"Off"_s, {}};
    settings[2] = {true, u"sci"_s, u"Scientific"_s, {}, true, false};
    settings[3] = {true, u"lit"_s, u"Literally"_s, {}, false, true};
    settings[4] = {true, u"habitat"_s, u"Again"_s, {}};

    Formats.InitialiseWithCustomFields(settings);
    ASSERT_EQ(Formats.Count(), 1);
    ExpectFields(Formats, nullptr, u"habitat"_s,
                 {{FT::ftCustomField,
                   {"Lucida Sans Unicode", 10, 0, clNavy},
                   {"Lucida Sans Unicode", 9, 0, clNavy},
                   LS::flbSame,
                   "Habitat"}});
    EXPECT_EQ(Formats.Item(0)->Description(), u"Where it lives"_s);

    // With a main-entry cross-reference format, its single-view font is taken.
    TWdFormats formats;
    formats.InitialiseWithLangSpecificFields(Main, &Locales);
    // Gives the two views of the cross-reference different fonts. The custom field's multiple view
    // must then show Doulos SIL, not "Other", which proves that the single view's font serves
    // both.
    formats.GetFieldFormat(FT::ftMainEntryCrossRef)->GetMultipleEntryView()->Style().SetFontName(u"Other"_s);
    formats.InitialiseWithCustomFields(settings);
    EXPECT_EQ(formats.GetFontName(FT::ftCustomField, u"habitat"_s, VT::fvtMultiple, nullptr),
              u"Doulos SIL"_s);
}

TEST_F(TFormatsFixture, LookUpsByTypeTagAndWritingSystem) {
    // The order of these calls decides the results below, as look-ups return the first match. The
    // gloss formats take positions 0 to 3 and the tree view position 4.
    TWdFieldFormat* otherNote = Formats.AddFieldFormat(FT::ftGloss, u"note"_s, Gloss);
    TWdFieldFormat* mainGloss = Formats.AddFieldFormat(FT::ftGloss, Main);
    TWdFieldFormat* mainTagged = Formats.AddFieldFormat(FT::ftGloss, u"x"_s, Main);
    TWdFieldFormat* untagged = Formats.AddFieldFormat(FT::ftGloss);
    TWdInterfaceFormat* tree = Formats.AddInterfaceFormat(FT::ftTreeView, Main);

    // By type and writing system the tag does not matter: the first of that writing system wins.
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, Main), mainGloss);
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, Gloss), otherNote);
    // The typed null selects the look-up by writing system. It means "without a writing system",
    // not "any", so the three gloss formats added before this one are passed over.
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, static_cast<TWdWritingSystem*>(nullptr)), untagged);
    // By type and tag the writing system does not matter; an empty tag matches only an empty tag.
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, u"x"_s), mainTagged);
    // The first gloss format has the tag "note" and is skipped, so the match is the untagged one
    // of Main at position 1, ahead of the one without a writing system at position 3. Adding the
    // null writing system, two lines down, picks the latter.
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, QString()), mainGloss);
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, u"X"_s), nullptr);
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, QString(), nullptr), untagged);
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss, u"note"_s, Main), nullptr);
    EXPECT_EQ(Formats.GetFormat(FT::ftGloss), otherNote);
    EXPECT_TRUE(Formats.HasLanguage(Gloss));
    EXPECT_FALSE(Formats.HasLanguage(Alternative));

    // The field-format look-ups refuse a format of another class.
    EXPECT_EQ(Formats.GetFieldFormat(FT::ftTreeView, Main), nullptr);
    EXPECT_EQ(Formats.GetFieldFormat(FT::ftGloss, u"x"_s, Main), mainTagged);

    EXPECT_EQ(Formats.GetFontInfo(FT::ftTreeView, {}, VT::fvtInterface, Main), &tree->GetView()->Style());
    // An interface format has no single view, and asking for one gives null instead of its
    // interface style. A missing format gives an empty font name in the same quiet way, so callers
    // have to be ready for both.
    EXPECT_EQ(Formats.GetFontInfo(FT::ftTreeView, {}, VT::fvtSingle, Main), nullptr);
    EXPECT_EQ(Formats.GetFontName(FT::ftTitle, {}, VT::fvtInterface, Main), QString());
    EXPECT_EQ(Formats.IndexOf(tree), 4);
    EXPECT_EQ(Formats.IndexOf(nullptr), -1);
}

// FindOrAdd returns a base pointer, and the type alone decides which class is created. The casts
// check that class, since code that reads such a format relies on it.
TEST_F(TFormatsFixture, FindOrAddCreatesTheClassTheTypeCallsFor) {
    TWdFormat* tree = Formats.FindOrAdd(FT::ftInputBox, {}, Main);
    EXPECT_NE(dynamic_cast<TWdInterfaceFormat*>(tree), nullptr);
    EXPECT_EQ(Formats.FindOrAdd(FT::ftInputBox, {}, Main), tree);

    auto* user = dynamic_cast<TWdUserStyleFormat*>(Formats.FindOrAdd(FT::ftUserStyle, u"hl"_s, nullptr));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->StyleType(), TWdUserStyleType::usQRV);
    EXPECT_EQ(user->Tag(), u"hl"_s);

    auto* note = dynamic_cast<TWdFieldFormat*>(Formats.FindOrAdd(FT::ftNotes, u"grammar"_s, nullptr));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Tag(), u"grammar"_s);
    // The writing system is part of the key, so the same type and tag for Main make another
    // format. That gives four: the input box, the user style and two notes.
    EXPECT_NE(Formats.FindOrAdd(FT::ftNotes, u"grammar"_s, Main), note);
    EXPECT_EQ(Formats.Count(), 4);
}

// Delete takes a position and reports failure by returning false. It refuses formats that are not
// marked deletable and positions past the end: with two formats, 2 is already outside.
TEST_F(TFormatsFixture, OnlyDeletableFormatsAreDeleted) {
    Formats.AddFieldFormat(FT::ftGloss);
    TWdUserStyleFormat* own = Formats.AddUserStyleFormat(TWdUserStyleType::usXML, u"mine"_s);
    ExpectStyle(&own->GetSingleEntryView()->Style(), {"Arial", 10, 0, clBlack}, u"new user style"_s);
    ExpectStyle(&own->GetMultipleEntryView()->Style(), {"Arial", 9, 0, clBlack}, u"new user style"_s);
    EXPECT_FALSE(Formats.Delete(1)); // not deletable until marked so
    own->SetCanDelete(true);
    EXPECT_FALSE(Formats.Delete(0));
    EXPECT_FALSE(Formats.Delete(2));
    EXPECT_TRUE(Formats.Delete(1));
    EXPECT_EQ(Formats.Count(), 1);
    EXPECT_EQ(Formats.GetUserFormat(u"mine"_s), nullptr);
}

TEST_F(TFormatsFixture, AssignCopiesDeeplyKeepingClassesAndEqualsSeesEveryChange) {
    InitialiseAll();
    // Default user styles can't be deleted, so the flag is set away from its usual value. If
    // Assign left it out, the copy would show false and the check below would fail.
    Formats.GetUserFormat(u"fv"_s)->SetCanDelete(true);
    TWdFormats copy;
    copy.Assign(Formats);
    ASSERT_EQ(copy.Count(), Formats.Count());
    for (int i = 0; i < copy.Count(); ++i) {
        EXPECT_NE(copy[i], Formats[i]);
        // typeid looks at the dynamic type through the base reference. A copy that created plain
        // base objects or the wrong class would lose views or labels, and this catches it.
        EXPECT_EQ(typeid(*copy[i]), typeid(*Formats[i])) << i;
        // Assign copies the formats but not the writing systems: both lists point to the same ones
        // until the copy is repointed.
        EXPECT_EQ(copy[i]->WritingSystem(), Formats[i]->WritingSystem());
    }
    EXPECT_TRUE(copy.Equals(Formats));
    EXPECT_TRUE(copy.GetUserFormat(u"fv"_s)->CanDelete());

    // Each entry makes a single change to a new copy, and together they cover the link, label
    // style, style type, font size, label text, tag, description, writing system and number of
    // formats. A property added to a format needs its own entry here, or Equals could ignore it
    // unnoticed.
    const std::function<void(TWdFormats&)> changes[] = {
        [](TWdFormats& f) { f.GetFieldFormat(FT::ftMorph)->SetLinkStyle(LK::flsNone); },
        [](TWdFormats& f) { f.GetFieldFormat(FT::ftCategory)->SetLabelStyle(LS::flbDifferent); },
        [](TWdFormats& f) { f.GetUserFormat(u"fe"_s)->SetStyleType(TWdUserStyleType::usXML); },
        [](TWdFormats& f) { f.GetFieldFormat(FT::ftGloss)->GetMultipleEntryView()->Style().SetSize(30); },
        [](TWdFormats& f) {
            // The fixture loads labels for "en" only, so a French label is a real difference even
            // though the English one is unchanged.
            f.GetFieldFormat(FT::ftVariant)->GetSingleEntryView()->Labels().Add(u"fr"_s, u"V"_s);
        },
        [](TWdFormats& f) { f.GetFieldFormat(FT::ftNotes, u"general"_s)->SetTag(u"General"_s); },
        [](TWdFormats& f) { f.Item(0)->SetDescription(u"d"_s); },
        [](TWdFormats& f) { f.Item(0)->SetWritingSystem(nullptr); },
        [](TWdFormats& f) { f.AddFieldFormat(FT::ftGloss); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        TWdFormats changed;
        changed.Assign(Formats);
        changes[i](changed);
        EXPECT_FALSE(changed.Equals(Formats)) << "change " << i;
    }
}

// Compares two ways to move copied formats to a copied list of writing systems.
// UpdateLanguagePointers gets just the new list, while RepointWritingSystems also gets the old one
// and matches by position. For a complete copy the results must agree.
TEST_F(TFormatsFixture, FormatsFollowACopyOfTheWritingSystems) {
    InitialiseAll();
    TWdWritingSystems copiedLanguages;
    copiedLanguages.Assign(Languages);

    TWdFormats byLink;
    byLink.Assign(Formats);
    byLink.UpdateLanguagePointers(copiedLanguages);
    TWdFormats byPosition;
    byPosition.Assign(Formats);
    byPosition.RepointWritingSystems(Languages, copiedLanguages);

    for (const TWdFormats* moved : {&byLink, &byPosition}) {
        ASSERT_EQ(moved->Count(), Formats.Count());
        for (int i = 0; i < moved->Count(); ++i) {
            const TWdWritingSystem* old = Formats[i]->WritingSystem();
            const TWdWritingSystem* now = (*moved)[i]->WritingSystem();
            // Each format has to end up at the writing system with the same index in the copy, and
            // one without a writing system must stay without.
            EXPECT_EQ(now, old ? copiedLanguages[Languages.IndexOf(old)] : nullptr) << i;
        }
        // Copies of the same writing systems count as equal.
        EXPECT_TRUE(moved->Equals(Formats));
    }
    EXPECT_EQ(byLink.GetFormat(FT::ftTitle, copiedLanguages[2])->FormatType(), FT::ftTitle);

    // Formats of a writing system the copy no longer has go.
    copiedLanguages.Remove(copiedLanguages[1]);
    TWdFormats dropped;
    dropped.Assign(Formats);
    dropped.UpdateLanguagePointers(copiedLanguages);
    // Removing the alternative language takes its 16 formats along, from 62 to 46. Formats without
    // a writing system remain.
    EXPECT_EQ(dropped.Count(), Formats.Count() - 16);
    EXPECT_FALSE(dropped.HasLanguage(Alternative));
    for (int i = 0; i < dropped.Count(); ++i)
        EXPECT_TRUE(!dropped[i]->WritingSystem() || copiedLanguages.HasLanguage(dropped[i]->WritingSystem()));

    // By position, a shorter target loses the formats of the writing systems past its end.
    TWdWritingSystems shorter;
    // One writing system leaves position 0 alone to match, so the 16 formats of the alternative
    // and the 7 of the gloss language go. The 16 of Main, 19 language-independent ones and 4 user
    // styles stay.
    shorter.Add()->SetLanguageType(WT::ltLexiconMain);
    TWdFormats trimmed;
    trimmed.Assign(Formats);
    trimmed.RepointWritingSystems(Languages, shorter);
    EXPECT_EQ(trimmed.Count(), 16 + 19 + 4);
    EXPECT_TRUE(trimmed.HasLanguage(shorter[0]));
}

TEST_F(TFormatsFixture, FontNamesOfAWritingSystem) {
    InitialiseAll();
    // The names come without duplicates and in alphabetical order. Arial is there because of the
    // tree view title. For a null writing system the list is empty, even though the
    // language-independent formats do have fonts.
    EXPECT_EQ(Formats.GetFontNamesForWritingSystem(Main), (QStringList{u"Arial"_s, u"Doulos SIL"_s}));
    EXPECT_TRUE(Formats.GetFontNamesForWritingSystem(nullptr).isEmpty());

    // Changes the writing system's own default as well as its formats, including the tree view
    // title that was Arial. The name is taken as given: Charis is not among the installed fonts of
    // the fixture.
    Formats.ChangeDefaultFontName(Main, u"Charis"_s);
    EXPECT_EQ(Main->GetDefaultFontName(), u"Charis"_s);
    EXPECT_EQ(Formats.GetFontNamesForWritingSystem(Main), QStringList{u"Charis"_s});
    EXPECT_EQ(Formats.GetFontNamesForWritingSystem(Alternative), (QStringList{u"Arial"_s, u"Doulos SIL"_s}));

    // Gives the gloss language a format of a type that otherwise has no writing system. The next
    // call names no writing system and must leave this one alone, which is why its font name is
    // still empty afterwards.
    Formats.AddFieldFormat(FT::ftPartOfSpeech, Gloss);
    Formats.ChangeFontNames({FT::ftPartOfSpeech, FT::ftCategory}, u"Andika"_s);
    EXPECT_EQ(Formats.GetFontName(FT::ftPartOfSpeech, {}, VT::fvtMultiple, nullptr), u"Andika"_s);
    EXPECT_EQ(Formats.GetFontName(FT::ftCategory, {}, VT::fvtSingle, nullptr), u"Andika"_s);
    EXPECT_EQ(Formats.GetFontName(FT::ftPartOfSpeech, {}, VT::fvtSingle, Gloss), QString());
    EXPECT_EQ(Formats.GetFontName(FT::ftMiniHeading, {}, VT::fvtSingle, nullptr), u"Times New Roman"_s);

    // Changes two types of one language. Arial then remains from the tree and input formats, and
    // Times New Roman from the encyclopedic text.
    Formats.ChangeFontNames({FT::ftGloss, FT::ftTitle}, Gloss, u"Gentium"_s);
    // The part-of-speech format added above has no font yet: its empty name is listed too.
    EXPECT_EQ(Formats.GetFontNamesForWritingSystem(Gloss),
              (QStringList{QString(), u"Arial"_s, u"Gentium"_s, u"Times New Roman"_s}));
    EXPECT_EQ(Formats.GetFontName(FT::ftTitle, {}, VT::fvtInterface, Gloss), u"Gentium"_s);

    Formats.RemoveLanguageFormats(Gloss);
    EXPECT_FALSE(Formats.HasLanguage(Gloss));
    EXPECT_TRUE(Formats.HasLanguage(Main));
}

// The label style decides whose labels are read. With flbNone there is no label although texts are
// stored, with flbSame both views read the single view's labels, and with flbDifferent each reads
// its own.
TEST(FieldFormatTest, LabelByLabelStyle) {
    TWdFieldFormat format(FT::ftCrossRef);
    format.GetSingleEntryView()->Labels().Add(u"en"_s, u"See:"_s);
    format.GetSingleEntryView()->Labels().Add(u"fr"_s, u"Voir :"_s);
    format.GetMultipleEntryView()->Labels().Add(u"en"_s, u"cf."_s);
    EXPECT_EQ(format.GetLabel(VT::fvtSingle, u"en"_s), QString());

    format.SetLabelStyle(LS::flbSame);
    EXPECT_EQ(format.GetLabel(VT::fvtMultiple, u"fr"_s), u"Voir :"_s);
    EXPECT_EQ(format.GetLabel(VT::fvtMultiple, u"de"_s), u"See:"_s); // falls back to the first label

    format.SetLabelStyle(LS::flbDifferent);
    // The multiple view has just an English label, so French falls back to "cf." within that view
    // and doesn't borrow "Voir :" from the single one.
    EXPECT_EQ(format.GetLabel(VT::fvtMultiple, u"fr"_s), u"cf."_s);
    EXPECT_EQ(format.GetLabel(VT::fvtSingle, u"fr"_s), u"Voir :"_s);
    EXPECT_EQ(format.GetLabel(VT::fvtInterface, u"en"_s), QString());
}

// A list of views can hold views it created and views that were only listed. Deleting a listed one
// would be an error here, as it lives on the stack; the inner block lets both Clear and the
// destructor run before the final check.
TEST(FormatViewsTest, ListedViewsAreNotOwnedAndTheLastOfATypeIsFound) {
    TWdFormatView outside(VT::fvtSingle);
    outside.Labels().Add(u"en"_s, u"kept"_s);
    {
        TWdFormatViews views;
        TWdFormatView* first = views.Add(VT::fvtSingle);
        views.Add(VT::fvtMultiple);
        EXPECT_EQ(views.GetView(VT::fvtSingle), first);
        views.Add(&outside);
        // Listing a second single view hides the first without removing it, as the search returns
        // the last of a type.
        EXPECT_EQ(views.GetView(VT::fvtSingle), &outside);
        EXPECT_EQ(views.GetView(VT::fvtInterface), nullptr);

        TWdFormatViews copy;
        copy.Assign(views);
        EXPECT_TRUE(copy.Equals(views));
        // Assign makes views of its own even for listed ones, so a copy doesn't depend on how long
        // the outside view lives.
        EXPECT_NE(copy.GetView(VT::fvtSingle), &outside);
        views.Clear();
        EXPECT_EQ(views.Count(), 0);
    }
    EXPECT_EQ(outside.Labels().GetDisplayName(u"en"_s), u"kept"_s);
}

// Names are compared without trimming or folding case, so "FV" and "fv " are free for users, and
// so is the empty name.
TEST(UserStylesTest, ReservedNamesAreExact) {
    for (const char* name : {"fi", "fv", "fe", "fn", "fr", "fb", "ul", "ui"})
        EXPECT_TRUE(TWdFormats::IsReservedUserStyleName(QString::fromUtf8(name))) << name;
    for (const char* name : {"FV", "fv ", "ub", ""})
        EXPECT_FALSE(TWdFormats::IsReservedUserStyleName(QString::fromUtf8(name))) << name;
}

TEST(UserStylesTest, TagsStayLiteralInPatternsAndBrokenPatternsAreSkipped) {
    TWdFormats formats;
    formats.AddFieldFormat(FT::ftGloss, u"not a style"_s);
    formats.AddUserStyleFormat(TWdUserStyleType::usXML, u"a+b"_s);
    // A lone surrogate is not valid UTF-16, so no usable expression can be built from this tag.
    // The style must be left out of the patterns without disturbing its neighbours.
    formats.AddUserStyleFormat(TWdUserStyleType::usXML, QString(QChar(0xD800))); // a lone surrogate
    formats.AddUserStyleFormat(TWdUserStyleType::usQRV, u"x.y"_s);
    EXPECT_TRUE(formats.HasUserStyleType(TWdUserStyleType::usXML));
    EXPECT_EQ(formats.GetUserStyleTags(TWdUserStyleType::usQRV), QStringList{u"x.y"_s});

    const std::vector<TWdUserStylePattern> patterns = formats.GetUserStylePatterns();
    // Four formats give two patterns: the field format has a tag but is no user style, and the
    // surrogate tag is skipped. Positions in this list therefore differ from those in the formats,
    // and each pattern carries a pointer to its own format.
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].Format, formats.GetUserFormat(u"a+b"_s));
    EXPECT_EQ(patterns[1].Format, formats.GetUserFormat(u"x.y"_s));

    const QRegularExpression& xml = patterns[0].RegEx;
    EXPECT_EQ(xml.match(u"an <a+b>odd</a+b> tag"_s).captured(1), u"odd"_s);
    // Unescaped, a+b would mean one or more a followed by b and would match "aab". In the same way
    // the dot of x.y would match the z in "xzy" below. Group 1 holds the text inside the markup in
    // both notations.
    EXPECT_FALSE(xml.match(u"<aab>odd</aab>"_s).hasMatch());
    const QRegularExpression& qrv = patterns[1].RegEx;
    EXPECT_EQ(qrv.match(u"say |x.y{this} now"_s).captured(1), u"this"_s);
    EXPECT_FALSE(qrv.match(u"say |xzy{this}"_s).hasMatch());

    TWdFormats none;
    none.AddFieldFormat(FT::ftGloss);
    EXPECT_FALSE(none.HasUserStyleType(TWdUserStyleType::usQRV));
}

// Edit styles refer to the formats instead of copying them: the font checks compare addresses, so
// a change made through an edit style reaches the format itself.
TEST(EditStylesTest, CaptionsFontsAndUserStyles) {
    TWdWritingSystems languages;
    TWdWritingSystem* ws = languages.Add();
    ws->DisplayNames().Add(u"en"_s, u"Tamelu"_s);
    TWdFormats formats;
    TWdFieldFormat* field = formats.AddFieldFormat(FT::ftGloss, ws);
    TWdUserStyleFormat* user = formats.AddUserStyleFormat(TWdUserStyleType::usQRV, u"hl"_s);
    TWdInterfaceFormat* tree = formats.AddInterfaceFormat(FT::ftTreeView, ws);

    TWdEditStylesList list;
    TWdEditStyles* byLanguage = list.Add(ws);
    TWdEditStyles* other = list.Add(QString());
    TWdEditStyles* named = list.Add(u"Fields"_s);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetEditStylesFromLanguage(ws), byLanguage);
    // Both later groups have no language. Null finds the one that was added first, so the order of
    // the Add calls above matters.
    EXPECT_EQ(list.GetEditStylesFromLanguage(nullptr), other);
    EXPECT_EQ(byLanguage->GetCaption(), u"Tamelu"_s);
    EXPECT_EQ(named->GetCaption(), u"Fields"_s);
    const TFrenchTranslator translator;
    const TWdScopedTranslator scope(&translator);
    // A group with neither a language nor a name falls back to a translated "Other".
    EXPECT_EQ(other->GetCaption(u"fr"_s), u"fr Other"_s);

    TWdEditStyle* gloss = byLanguage->Add(field, u"Gloss"_s, u"fr"_s);
    EXPECT_EQ(gloss->SampleText(), u"fr Sample"_s);
    EXPECT_EQ(gloss->Lang(), ws);
    EXPECT_FALSE(gloss->CanDelete());
    EXPECT_EQ(gloss->GetFontInfo(), &field->GetSingleEntryView()->Style());
    EXPECT_EQ(gloss->GetSmallFontInfo(), &field->GetMultipleEntryView()->Style());
    EXPECT_EQ(gloss->GetUserStyleFormat(), nullptr);

    TWdEditStyle* treeStyle = gloss->Children().Add(tree);
    EXPECT_EQ(treeStyle->GetFontInfo(), &tree->GetView()->Style());
    // An interface format has a single style, so there is no small font to offer.
    EXPECT_EQ(treeStyle->GetSmallFontInfo(), nullptr);
    EXPECT_EQ(other->Add(user)->GetUserStyleFormat(), user);
    // An edit style may have no format at all, and its font is then null instead of a default.
    EXPECT_EQ(other->Add(nullptr)->GetFontInfo(), nullptr);
}
