/*
 * Checks one TWdWritingSystem at a time: copying and comparing, clearing, deriving codes and
 * names, filling in default letters and sort orders, and converting legacy text. FillEveryField
 * gives the copy, clear and reload tests a common start in which the fields differ from their
 * defaults. Fakes for the translator, the keyboards and the text converter return results that are
 * easy to recognise, so a test can tell whether one was used. The converter tests also write a
 * real mapping file to a temporary folder before they initialise the converter.
 */
#include "platform/platConvertersU.h"
#include "platform/platKeyboardU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {
using Style = TMzWritingSystemSortingStyle;

// Fills every field that Assign copies with something other than its default.
void FillEveryField(TWdWritingSystem& ws) {
    // The tests that change one field at a time start from these values, so each must also differ
    // from what the matching lambda sets there. The sorting style shows this: ssIcuCustomRules
    // here, ssCustomSimple in the equality test and ssIcuLocale in the reload test.
    ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Testish"));
    ws.Abbreviations().Add(QStringLiteral("en"), QStringLiteral("Tst"));
    ws.SetIsIndexed(true);
    ws.SetEnabled(false);
    ws.SetIsDisplayedWithLabel(true);
    ws.SetLanguageType(TWdWritingSystemType::ltLexiconAlternative);
    ws.SetRecodexMappingFilename(QStringLiteral("legacy.map"));
    ws.SetMarkerChar(QStringLiteral("t"));
    ws.SetTextDirection(Qt::RightToLeft);
    ws.SetDefaultFontName(QStringLiteral("Some Face"));
    ws.Sorting().SetSortingStyle(Style::ssIcuCustomRules);
    ws.Sorting().LoadSortOrder(QStringLiteral("a A | b B"));
    ws.Sorting().AddRule(QStringLiteral("& c < ch"));
    ws.Sorting().LoadIgnoreChars(QStringLiteral("-"));
    ws.Sorting().SetIgnoreSpaces(true);
    ws.CaseInfo().Load(QStringLiteral("a b"), QStringLiteral("A B"), QStringLiteral("A a | B b"));
    ws.LoadAlphabet(QStringLiteral("a b ch"));
    ws.SetAlphaSelect(TLingAlphaSelect::asLexicalCitationForm);
    ws.AlphaButtons().LoadAlphabet(QStringLiteral("a b"));
    ws.AlphaButtons().Width = 30;
    ws.SpCharButtons().LoadAlphabet(QStringLiteral("ŋ"));
    ws.SpCharButtons().Visible = false;
    ws.SetAlphabetVisible(false);
    ws.SetCode(QStringLiteral("qaa"));
    ws.SetKeyboardId(0x0409);
    ws.SetKeymanKeyboardName(QStringLiteral("Testish Keys"));
    ws.SetExportLabel(QStringLiteral("tst"));
}

// Returns English text unchanged and tags other locales, so "French" asked for in fr becomes
// "French@fr" and a test can see which locale a name was made for.
class TFakeTranslator : public TWdTranslator {
public:
    QString Translate(const QString& locale, const QString& text) const override {
        return locale == QLatin1String("en") ? text : text + QLatin1Char('@') + locale;
    }
};

// Knows a single layout id, the one FillEveryField also uses, and gives it an 80-character name,
// long enough to show the cut to 64.
class TFakeKeyboards : public TPlNullKeyboards {
public:
    QString LayoutLanguageName(quint32 id) const override {
        return id == 0x0409 ? QString(80, QLatin1Char('k')) : QString();
    }
};

// Shifts every character one code point up, so a second conversion would show.
class TShiftConverter : public TPlTextConverter {
public:
    bool IsAvailable() const override { return true; }
    bool Convert(const QString&, const QString& input, QString* output) const override {
        output->clear();
        // Works on UTF-16 units: "ab" becomes "bc" and "-" (U+002D) becomes "." (U+002E).
        for (QChar c : input)
            output->append(QChar(c.unicode() + 1));
        return true;
    }
};
} // namespace

TEST(WritingSystemTest, AssignCopiesEveryStoredFieldAndEqualsSeesEachOne) {
    TWdWritingSystem source;
    FillEveryField(source);
    TWdWritingSystem copy;
    EXPECT_FALSE(copy.Equals(source));
    copy.Assign(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_TRUE(copy.NeedsUnicodeConvert());

    // Each lambda moves one part away from what FillEveryField stored. A field newly added to
    // Assign and Equals needs a value there and a lambda here, or this test won't notice when one
    // of the two methods leaves it out.
    const std::vector<std::function<void(TWdWritingSystem&)>> changes = {
        [](auto& ws) { ws.DisplayNames().Add(QStringLiteral("fr"), QStringLiteral("testois")); },
        [](auto& ws) { ws.Abbreviations().Clear(); },
        [](auto& ws) { ws.SetIsIndexed(false); },
        [](auto& ws) { ws.SetEnabled(true); },
        [](auto& ws) { ws.SetIsDisplayedWithLabel(false); },
        [](auto& ws) { ws.SetLanguageType(TWdWritingSystemType::ltGloss); },
        [](auto& ws) { ws.SetRecodexMappingFilename(QString()); },
        [](auto& ws) { ws.SetMarkerChar(QStringLiteral("u")); },
        [](auto& ws) { ws.SetTextDirection(Qt::LeftToRight); },
        [](auto& ws) { ws.SetDefaultFontName(QString()); },
        [](auto& ws) { ws.Sorting().SetSortingStyle(Style::ssCustomSimple); },
        [](auto& ws) { ws.Sorting().LoadSortOrder(QStringLiteral("a A")); },
        [](auto& ws) { ws.Sorting().SetRules({}); },
        [](auto& ws) { ws.Sorting().LoadIgnoreChars(QStringLiteral("=")); },
        [](auto& ws) { ws.Sorting().SetIgnoreSpaces(false); },
        [](auto& ws) { ws.CaseInfo().LoadLowerCase(QStringLiteral("a")); },
        [](auto& ws) { ws.LoadAlphabet(QStringLiteral("a b c")); },
        [](auto& ws) { ws.SetAlphaSelect(TLingAlphaSelect::asLexicalEntryName); },
        [](auto& ws) { ws.AlphaButtons().Height = 5; },
        [](auto& ws) { ws.SpCharButtons().Visible = true; },
        [](auto& ws) { ws.SetAlphabetVisible(true); },
        [](auto& ws) { ws.SetCode(QStringLiteral("qab")); },
        [](auto& ws) { ws.SetKeyboardId(0); },
        [](auto& ws) { ws.SetKeymanKeyboardName(QString()); },
        [](auto& ws) { ws.SetExportLabel(QString()); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy per round keeps the changes apart. If they piled up, the first difference
        // would make the later rounds pass, even for a field that Equals ignores.
        TWdWritingSystem changed;
        changed.Assign(source);
        changes[i](changed);
        EXPECT_FALSE(changed.Equals(source)) << "change " << i;
    }
}

// Clear is selective: what describes the language goes, while its role in the lexicon, its marker
// and its index flag stay. The last three checks expect the very values FillEveryField stored.
TEST(WritingSystemTest, ClearEmptiesListsButKeepsRoleAndFlags) {
    TWdWritingSystem ws;
    FillEveryField(ws);
    ws.Clear();
    EXPECT_TRUE(ws.DisplayNames().IsEmpty());
    EXPECT_EQ(ws.ISOLangCode(), QString());
    EXPECT_EQ(ws.Sorting().SortOrder().Count(), 0);
    EXPECT_TRUE(ws.CaseInfo().LowerCase().isEmpty());
    EXPECT_TRUE(ws.Alphabet().isEmpty());
    EXPECT_TRUE(ws.AlphaButtons().Equals(TWdAlphaButtons()));
    // Clear puts this flag back to true, undoing the false from FillEveryField.
    EXPECT_TRUE(ws.AlphabetVisible());
    EXPECT_FALSE(ws.NeedsUnicodeConvert());
    EXPECT_FALSE(ws.GetHasKeyboard());
    EXPECT_EQ(ws.AlphaSelect(), TLingAlphaSelect::asLexicalEntryName);
    EXPECT_EQ(ws.LanguageType(), TWdWritingSystemType::ltLexiconAlternative);
    EXPECT_EQ(ws.MarkerChar(), QStringLiteral("t"));
    EXPECT_TRUE(ws.IsIndexed());
}

TEST(WritingSystemTest, CodeNameAndRtfCodeFollowTheOutputName) {
    // No code is stored in these rows, so both codes come from the name alone. Neither its case
    // nor the locale it is filed under matters: the French word "CHINOIS" under en still gives zh.
    // An RTF code of 0 is expected for an unknown name, but also for Yoruba, which does have a
    // letter code.
    const struct {
        const char* lang;
        const char* name;
        const char* code;
        int rtf;
    } cases[] = {
        {"en", "English", "en", 2057},  {"fr", "Français", "fr", 1036}, {"en", "CHINOIS", "zh", 0},
        {"en", "allemand", "de", 1031}, {"fr", "Arabe", "ar", 1025},    {"de", "Yoruba", "yo", 0},
        {"en", "Testish", "", 0},
    };
    for (const auto& c : cases) {
        TWdWritingSystem ws;
        ws.DisplayNames().Add(QString::fromUtf8(c.lang), QString::fromUtf8(c.name));
        EXPECT_EQ(ws.GetOutputName(), QString::fromUtf8(c.name));
        EXPECT_EQ(ws.GetCode(), QString::fromUtf8(c.code)) << c.name;
        EXPECT_EQ(ws.GetRTFCode(), c.rtf) << c.name;
    }

    // Shows the order of preference for the output name: French beats German although it was added
    // later, and English beats both once it is there.
    TWdWritingSystem ws;
    ws.DisplayNames().Add(QStringLiteral("de"), QStringLiteral("Englisch"));
    ws.DisplayNames().Add(QStringLiteral("fr"), QStringLiteral("Anglais"));
    EXPECT_EQ(ws.GetOutputName(), QStringLiteral("Anglais"));
    ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("English"));
    EXPECT_EQ(ws.GetOutputName(), QStringLiteral("English"));
    ws.SetCode(QStringLiteral("en-GB"));
    EXPECT_EQ(ws.GetCode(), QStringLiteral("en-GB"));
    // The RTF code works the other way round from the letter code, where the stored en-GB wins.
    // With a known name, the stored 3081 is passed over and the result is 2057, as in the English
    // row above.
    ws.SetRTFCode(3081);
    EXPECT_EQ(ws.GetRTFCode(), 2057);
}

TEST(WritingSystemTest, HasNameMatchesCodeOrAnyNameIgnoringCase) {
    TWdWritingSystem ws;
    ws.SetCode(QStringLiteral("en"));
    ws.DisplayNames().Add(QStringLiteral("fr"), QStringLiteral("Anglais"));
    EXPECT_TRUE(ws.HasName(QStringLiteral("EN")));
    EXPECT_TRUE(ws.HasName(QStringLiteral("anglais")));
    // The code en does not bring in the name of its language: just the stored code and the stored
    // names count.
    EXPECT_FALSE(ws.HasName(QStringLiteral("English")));
    EXPECT_FALSE(ws.HasName(QString()));
    // Nothing is stored here, so an empty search text would equal the empty code if it were not
    // turned away.
    TWdWritingSystem blank;
    EXPECT_FALSE(blank.HasName(QString()));
}

TEST(WritingSystemTest, KeyboardNameComesFromThePlatformCutTo64) {
    TWdWritingSystem ws;
    ws.SetKeyboardId(0x0409);
    EXPECT_TRUE(ws.GetHasKeyboard());
    EXPECT_EQ(ws.GetKeyboardName(), QString()); // no system layouts by default
    TFakeKeyboards keyboards;
    // Declared after the fake, so it is destroyed first and does not outlive the object it points
    // to.
    TPlScopedKeyboards scoped(&keyboards);
    EXPECT_EQ(ws.GetKeyboardName(), QString(64, QLatin1Char('k')));
    ws.SetKeyboardId(0);
    EXPECT_EQ(ws.GetKeyboardName(), QString());
}

TEST(WritingSystemTest, BlankFrenchWritingSystemReceivesTheFrenchDefaults) {
    TFakeTranslator translator;
    TWdScopedTranslator scoped(&translator);
    TWdWritingSystems list(nullptr, {QStringLiteral("en"), QStringLiteral("fr")});
    TWdWritingSystem* ws = list.Add();
    ws->SetCode(QStringLiteral("fr"));
    ws->LoadDefaultCaseAndSortOrderIfBlank();

    EXPECT_EQ(ws->DisplayNames().GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("French"));
    EXPECT_EQ(ws->DisplayNames().GetDisplayNameOrBlank(QStringLiteral("fr")), QStringLiteral("French@fr"));
    const TMzWritingSystemCaseInfo& cases = ws->CaseInfo();
    EXPECT_EQ(cases.CaseType(), TMzWritingSystemCaseType::ctCustom);
    EXPECT_EQ(cases.LowerCase().size(), 36);
    EXPECT_EQ(cases.UpperCase().size(), 36);
    EXPECT_EQ(cases.UpperCase()[5], QStringLiteral("Ç"));
    EXPECT_EQ(cases.Case().Count(), 35); // Ç ç joins C c
    EXPECT_EQ(cases.Case()[4], QStringList({QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("Ç"),
                                            QStringLiteral("ç")}));
    EXPECT_EQ(ws->ToUpperCase(QStringLiteral("é")), QStringLiteral("É"));
    const TMzSimpleSortOrder& order = ws->Sorting().SortOrder();
    EXPECT_EQ(order.Count(), 26);
    // Accented letters add no groups of their own, which keeps the count at 26. È falls in with E,
    // after A to D at indexes 0 to 3.
    EXPECT_EQ(order.GetSortIndex(QStringLiteral("È")), 4);
    EXPECT_EQ(ws->SpCharButtons().Alphabet.size(), 11);
    EXPECT_TRUE(ws->SpCharButtons().Visible);
    EXPECT_EQ(ws->GetFirstLowerCaseChar(2), QStringLiteral("c"));
}

TEST(WritingSystemTest, DefaultsFillOnlyWhatIsBlank) {
    TWdWritingSystem ws;
    ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("German"));
    // The lower-case list, the button letters and the sorting style are set before the defaults
    // are loaded and must come through unchanged. The upper-case list is left blank, so it alone
    // is filled in from the German letters.
    ws.CaseInfo().LoadLowerCase(QStringLiteral("x y"));
    ws.SpCharButtons().LoadAlphabet(QStringLiteral("ẞ"));
    ws.Sorting().SetSortingStyle(Style::ssIcuLocale);
    ws.LoadDefaultCaseAndSortOrderIfBlank();
    EXPECT_EQ(ws.CaseInfo().LowerCase(), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    // German ß has no capital of its own, so one letter fewer in upper case.
    EXPECT_EQ(ws.CaseInfo().UpperCase().size(), 29);
    EXPECT_FALSE(ws.CaseInfo().UpperCase().contains(QStringLiteral("ß")));
    EXPECT_EQ(ws.Sorting().SortOrder().Count(), 0); // not a simple style
    EXPECT_EQ(ws.SpCharButtons().Alphabet, QStringList({QStringLiteral("ẞ")}));

    TWdWritingSystem english;
    english.SetCode(QStringLiteral("en"));
    english.LoadDefaultCaseAndSortOrderIfBlank();
    EXPECT_EQ(english.Sorting().SortOrder().Count(), 26);
    EXPECT_FALSE(english.SpCharButtons().Visible);

    TWdWritingSystem arabic;
    arabic.SetCode(QStringLiteral("ar"));
    arabic.LoadDefaultCaseAndSortOrderIfBlank();
    EXPECT_TRUE(arabic.CaseInfo().LowerCase().isEmpty());
    // The 27 Arabic sort groups seen in the gloss preset test come from AddByName; loading
    // defaults by code leaves the order empty.
    EXPECT_EQ(arabic.Sorting().SortOrder().Count(), 0);
    EXPECT_TRUE(arabic.SpCharButtons().Visible);
}

TEST(WritingSystemTest, OtherLanguagesDeriveInputButtonsFromAlphabetAndLowerCase) {
    // In row one the alphabet yields ŋ and ɛ, the second ŋ is dropped as a duplicate, and the
    // lower-case list adds ɔ. Row two already has twelve letters from the alphabet, so ə is not
    // taken. Row three has eleven, so both ə and ɨ go in: the limit decides whether the lower-case
    // list is read, not how many of its letters are added. The resulting thirteen are kept but not
    // shown, while twelve still are.
    const struct {
        const char* alphabet;
        const char* lower;
        const char* buttons;
        bool visible;
    } cases[] = {
        // Plain letters, capitals and "?" earn no button; the lower-case list fills up to twelve.
        {"a Ch ŋ ? ɛ ŋ", "a ɔ ? ŋ", "ŋ ɛ ɔ", true},
        {"ɓ ɗ ƙ ƴ ʼ ɛ ɔ ŋ ɲ ʃ ʒ ɣ", "ə", "ɓ ɗ ƙ ƴ ʼ ɛ ɔ ŋ ɲ ʃ ʒ ɣ", true},
        {"ɓ ɗ ƙ ƴ ʼ ɛ ɔ ŋ ɲ ʃ ʒ", "ə ɨ", "ɓ ɗ ƙ ƴ ʼ ɛ ɔ ŋ ɲ ʃ ʒ ə ɨ", false},
    };
    for (const auto& c : cases) {
        TWdWritingSystem ws;
        ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Testish"));
        ws.LoadAlphabet(QString::fromUtf8(c.alphabet));
        ws.CaseInfo().LoadLowerCase(QString::fromUtf8(c.lower));
        ws.LoadDefaultCaseAndSortOrderIfBlank();
        EXPECT_EQ(ws.SpCharButtons().Alphabet.join(QLatin1Char(' ')), QString::fromUtf8(c.buttons))
            << c.alphabet;
        EXPECT_EQ(ws.SpCharButtons().Visible, c.visible) << c.alphabet;
    }
}

TEST(WritingSystemTest, FirstLowerCaseCharOfASortGroup) {
    TWdWritingSystem ws;
    ws.Sorting().LoadSortOrder(QStringLiteral("A a | Ng ng | X Y | Ɛ"));
    EXPECT_EQ(ws.GetFirstLowerCaseChar(0), QStringLiteral("a"));
    EXPECT_EQ(ws.GetFirstLowerCaseChar(1), QStringLiteral("ng"));
    EXPECT_EQ(ws.GetFirstLowerCaseChar(2), QStringLiteral("X"));
    // Four groups give indexes 0 to 3, so 4 is past the end and yields an empty string.
    EXPECT_EQ(ws.GetFirstLowerCaseChar(4), QString());
    // A custom lower-case list decides before the first character does.
    ws.CaseInfo().LoadLowerCase(QStringLiteral("Y"));
    EXPECT_EQ(ws.GetFirstLowerCaseChar(2), QStringLiteral("Y"));
}

TEST(WritingSystemTest, ReloadIsNeededOnlyForSortingMappingOrIndexChanges) {
    TWdWritingSystem saved;
    FillEveryField(saved);
    // The flag is the answer expected from IsChangedEnoughToReload after the change. That method
    // is narrower than Equals: a new display name, lower-case list or text direction makes two
    // writing systems unequal, yet needs no reload.
    const std::vector<std::pair<bool, std::function<void(TWdWritingSystem&)>>> changes = {
        {true, [](auto& ws) { ws.SetRecodexMappingFilename(QStringLiteral("other.map")); }},
        {true, [](auto& ws) { ws.Sorting().SetSortingStyle(Style::ssIcuLocale); }},
        {true, [](auto& ws) { ws.Sorting().LoadSortOrder(QStringLiteral("b | a")); }},
        {true, [](auto& ws) { ws.Sorting().AddRule(QStringLiteral("& l < ll")); }},
        {true, [](auto& ws) { ws.Sorting().LoadIgnoreChars(QStringLiteral("'")); }},
        {true, [](auto& ws) { ws.Sorting().SetIgnoreSpaces(false); }},
        {true, [](auto& ws) { ws.SetIsIndexed(false); }},
        {false, [](auto& ws) { ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Renamed")); }},
        {false, [](auto& ws) { ws.CaseInfo().LoadLowerCase(QStringLiteral("q")); }},
        {false, [](auto& ws) { ws.SetTextDirection(Qt::LeftToRight); }},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TWdWritingSystem edited;
        edited.Assign(saved);
        // An untouched copy must need no reload; otherwise the true rows would pass whatever their
        // change did.
        EXPECT_FALSE(edited.IsChangedEnoughToReload(saved));
        changes[i].second(edited);
        EXPECT_EQ(edited.IsChangedEnoughToReload(saved), changes[i].first) << "change " << i;
    }
}

TEST(WritingSystemTest, ConverterNeedsEngineAndMappingFile) {
    QTemporaryDir base;
    ASSERT_TRUE(QDir(base.path()).mkpath(QStringLiteral("Convert")));
    // The file only has to exist, as the fake engine never opens it. Relative names are looked for
    // in the Convert folder below the base folder.
    ASSERT_TRUE(WriteAllBytes(base.filePath(QStringLiteral("Convert/legacy.map")), "map"));
    TShiftConverter engine;
    TPlNullTextConverter absent;

    TWdWritingSystem ws;
    EXPECT_TRUE(ws.InitialiseRecodexConverter(nullptr, base.path())); // nothing to convert
    EXPECT_EQ(ws.ConvertToUnicode(QStringLiteral("ab")), QStringLiteral("ab"));

    ws.SetRecodexMappingFilename(QStringLiteral("legacy.map"));
    EXPECT_EQ(ws.GetFullRecodexMappingFilename(base.path()),
              base.filePath(QStringLiteral("Convert/legacy.map")));
    // Three separate reasons to fail: no engine, an engine that offers no conversion, and a base
    // folder without the mapping file. After them, text still passes through as it is.
    EXPECT_FALSE(ws.InitialiseRecodexConverter(nullptr, base.path()));
    EXPECT_FALSE(ws.InitialiseRecodexConverter(&absent, base.path()));
    EXPECT_FALSE(ws.InitialiseRecodexConverter(&engine, base.filePath(QStringLiteral("elsewhere"))));
    EXPECT_EQ(ws.ConvertToUnicode(QStringLiteral("ab")), QStringLiteral("ab"));
    ASSERT_TRUE(ws.InitialiseRecodexConverter(&engine, base.path()));
    EXPECT_EQ(ws.ConvertToUnicode(QStringLiteral("ab")), QStringLiteral("bc"));
    ws.ReleaseRecodexConverter();
    EXPECT_EQ(ws.ConvertToUnicode(QStringLiteral("ab")), QStringLiteral("ab"));

    const QString elsewhere = base.filePath(QStringLiteral("legacy.map"));
    // An absolute path is used as it stands, with neither the base folder nor the Convert folder
    // put in front.
    ws.SetRecodexMappingFilename(elsewhere);
    EXPECT_EQ(ws.GetFullRecodexMappingFilename(QStringLiteral("/unused")), elsewhere);
}

TEST(WritingSystemTest, ConvertingCaseAndSortOrderTwiceStartsFromTheSavedLists) {
    QTemporaryDir base;
    ASSERT_TRUE(QDir(base.path()).mkpath(QStringLiteral("Convert")));
    ASSERT_TRUE(WriteAllBytes(base.filePath(QStringLiteral("Convert/legacy.map")), "map"));
    TShiftConverter engine;

    TWdWritingSystem ws;
    ws.SetRecodexMappingFilename(QStringLiteral("legacy.map"));
    ws.CaseInfo().Load(QStringLiteral("a b"), QStringLiteral("A B"), QStringLiteral("A a | B b"));
    ws.LoadAlphabet(QStringLiteral("a b"));
    ws.Sorting().LoadSortOrder(QStringLiteral("A a | B b"));
    ws.Sorting().LoadIgnoreChars(QStringLiteral("-"));

    // The second round is the point of the test. Were it to convert the lists left by the first,
    // "a b" would become "b c" and then "c d", and the ignored "-" would turn into "." and then
    // "/". Both rounds expect a single shift, because each conversion begins with the lists as
    // loaded.
    for (int round = 0; round < 2; ++round) {
        ws.ConvertCaseAndSortOrder(&engine, base.path());
        EXPECT_EQ(ws.CaseInfo().LowerCase(), QStringList({QStringLiteral("b"), QStringLiteral("c")}))
            << round;
        EXPECT_EQ(ws.CaseInfo().UpperCase(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
        EXPECT_EQ(ws.CaseInfo().Case()[1], QStringList({QStringLiteral("C"), QStringLiteral("c")}));
        EXPECT_EQ(ws.Alphabet(), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        EXPECT_EQ(ws.Sorting().SortOrder()[0], QStringList({QStringLiteral("B"), QStringLiteral("b")}));
        EXPECT_EQ(ws.Sorting().Ignore(), QStringList({QStringLiteral(".")}));
    }
    // The converter is released afterwards.
    EXPECT_EQ(ws.ConvertToUnicode(QStringLiteral("a")), QStringLiteral("a"));
}

// A lexicon's writing systems are made without a collator factory of their own: the process's one serves
// them, so an ICU locale order sorts a loaded lexicon.
TEST(WritingSystemCollatorTest, IcuLocaleOrderOpensWithoutAFactoryOfItsOwn) {
    TWdWritingSystems list;
    TWdWritingSystem* ws = list.Add();
    ws->SetCode(QStringLiteral("sv"));
    ws->Sorting().SetSortingStyle(Style::ssIcuLocale);
    // Stops the test when no collator opens, since the comparison below would then say nothing
    // about ICU order.
    ASSERT_TRUE(ws->Sorting().Initialise());
    // Swedish sorts "ö" after "z".
    EXPECT_LT(ws->Sorting().Compare(QStringLiteral("zebra"), QString::fromUtf8("öl")), 0);
}
