/*
 * Renders dictionary entries to HTML pages and checks them whole against golden files and in parts
 * for numbering, links, pictures, class names and escaping. The EntryPageTest cases share one
 * lexicon, loaded once from pages.db, so they must leave it unchanged; tests that need other data
 * build a lexicon of their own. A rendered page holds its HTML and a list of links, and an href is
 * an index into that list, so the two have to agree. CheckMarkup returns an empty string when it
 * has nothing to report.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "renderFixture.h"
#include "style/dictFormatsU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <gtest/gtest.h>

namespace {

QByteArray PagesDatabase() {
    return ReadAllBytes(TestDataPath(QStringLiteral("render/pages.db")));
}

/// Compares with the golden page; GLOSSMERE_UPDATE_GOLDEN=1 rewrites the golden file instead.
void ExpectGolden(const QString& actual, const QString& name) {
    const QString path = TestDataPath(QStringLiteral("render/") + name);
    // It is enough that the variable is set; even the value 0 starts the rewriting. Nothing is
    // compared in that mode, so the tests must run again without it to prove anything.
    if (qEnvironmentVariableIsSet("GLOSSMERE_UPDATE_GOLDEN")) {
        WriteAllBytes(path, actual.toUtf8());
        return;
    }
    EXPECT_EQ(actual, QString::fromUtf8(ReadAllBytes(path))) << name.toStdString();
}

QString PageWithLinks(const TRenderedPage& page, const QString& folder) {
    QString text = page.Html() + QStringLiteral("\n\n<!-- links -->\n");
    // Each link is added as its index, a tab and its text, for example 0 and "ba1". The golden
    // file thus also pins the order of the links, on which the numbers in the hrefs depend.
    for (int i = 0; i < page.Links.Count(); ++i)
        text += QString::number(i) + QLatin1Char('\t') + page.Links.Strings(i) + QLatin1Char('\n');
    return NormalisePaths(text, folder);
}

class EntryPageTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, and the matching tear-down once after the
    // last, so the database is loaded a single time for all of them.
    static void SetUpTestSuite() { Lexicon = new TRenderLexicon(PagesDatabase()); }
    static void TearDownTestSuite() {
        delete Lexicon;
        Lexicon = nullptr;
    }
    static TRenderLexicon* Lexicon;
};
TRenderLexicon* EntryPageTest::Lexicon = nullptr;

} // namespace

TEST_F(EntryPageTest, GoldenPages) {
    // Only "ba" is asked for by homonym number; the other entries pass 0.
    struct Case {
        const char* Name;
        int Homonym;
        const char* Golden;
    } cases[] = {
        {"kona", 0, "one_sense.html"},       {"tama", 0, "numbered_senses.html"},
        {"sura", 0, "senses_per_pos.html"},  {"ba", 1, "subentry_in_main.html"},
        {"ba mata", 0, "subentry_own.html"}, {"lumo", 0, "cross_references.html"},
        {"ika", 0, "pictures_sound.html"},
    };
    for (const Case& c : cases) {
        TWdEntry* entry = Lexicon->Find(QString::fromUtf8(c.Name), c.Homonym);
        // Stops the test here, because the entry is rendered next and must not be null.
        ASSERT_NE(entry, nullptr) << c.Name;
        const auto page = RenderPage(Lexicon->Dictionary(), entry);
        EXPECT_EQ(CheckMarkup(page->Html()), QString()) << c.Name;
        EXPECT_TRUE(HrefsMatchLinks(*page)) << c.Name;
        ExpectGolden(PageWithLinks(*page, Lexicon->Folder()), QString::fromUtf8(c.Golden));
    }
}

TEST_F(EntryPageTest, OneSenseShowsBulletButNoNumber) {
    const auto page = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("kona")));
    const QString html = page->Html();
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<font face=\"Times New Roman\">&#8226;</font> <span class=\"lex_GlossEnglish\">dog</span>")));
    // A number would appear only with a second sense to tell apart, while the bullet is there even
    // for one.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>1</b>")));
}

TEST_F(EntryPageTest, PartsOfSpeechInlineOrAsParagraphs) {
    // "1 n", "2 v": one part of speech per sense, written after the number.
    const QString inlined = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("tama")))->Html();
    EXPECT_TRUE(inlined.contains(
        QStringLiteral("<b>2</b> &#8226;</font> &nbsp;<span class=\"lex_PartOfSpeech\">v. </span>"
                       "<span class=\"lex_GlossEnglish\">raise a child</span>")));
    // A part of speech that closes a paragraph is the sign of the grouped layout, which must not
    // appear here.
    EXPECT_FALSE(inlined.contains(QStringLiteral(" <span class=\"lex_PartOfSpeech\">n.</span></p>")));
    // "n: 1, 2", "v: 1": numbering restarts under a part-of-speech paragraph of its own.
    const QString grouped = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("sura")))->Html();
    EXPECT_TRUE(grouped.contains(QStringLiteral(" <span class=\"lex_PartOfSpeech\">v.</span></p>")));
    // Sense number 1 occurs twice, once under the noun and once under the verb.
    EXPECT_EQ(grouped.count(QStringLiteral("<b>1</b>")), 2);
}

TEST_F(EntryPageTest, SubentryEndsWithItsMainEntryOnlyOnItsOwnPage) {
    const auto own = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("ba mata")));
    const auto inMain = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("ba"), 1));
    EXPECT_TRUE(own->Html().contains(QStringLiteral("<span class=\"lex_Label\">See main entry:</span>")));
    EXPECT_FALSE(inMain->Html().contains(QStringLiteral("See main entry:")));
    // The subentry's link leads to the subentry itself.
    bool found = false;
    // Target text and entry must match in the same link, so a link with the right words that leads
    // to another entry, or to none, does not count.
    for (int i = 0; i < inMain->Links.Count(); ++i)
        found = found || (inMain->Links.Items(i).Target == QStringLiteral("ba mata") &&
                          inMain->Links.Items(i).Entry == Lexicon->Find(QStringLiteral("ba mata")));
    EXPECT_TRUE(found);
}

TEST_F(EntryPageTest, CrossReferenceLinksCarryHomonymsAsSubscripts) {
    const auto page = RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("lumo")));
    const QString html = page->Html();
    // The link's text joins headword and homonym number into "ba1", while the page shows "ba"
    // inside the anchor and the 1 as a subscript after it. The href is 0 because this is the first
    // link.
    EXPECT_EQ(page->Links.Strings(0), QStringLiteral("ba1"));
    EXPECT_EQ(page->Links.Strings(1), QStringLiteral("ba2"));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<a href=\"0\"><span class=\"lex_CrossRef\">ba</span></a><sub><span "
                                     "class=\"lex_CrossRefSub\">1</span></sub>")));
    // The subscript class is in the style sheet under the same name.
    EXPECT_TRUE(html.contains(QStringLiteral("  span.lex_CrossRefSub {")));
}

TEST_F(EntryPageTest, ExamplesAndPicturesFollowTheDisplayItems) {
    TWdEntry* ika = Lexicon->Find(QStringLiteral("ika"));
    TWdFieldTypes items = AllDisplayItems();
    items.Exclude(TWdFieldType::wdExample);
    items.Exclude(TWdFieldType::wdImage);
    const QString html = RenderPage(Lexicon->Dictionary(), ika, items)->Html();
    // The closing quote limits the search to a class attribute with exactly this name. The style
    // sheet in the same page writes the name without a quote and may still hold the rule.
    EXPECT_FALSE(html.contains(QStringLiteral("lex_Example\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("fish.png")));
    // Subentries inside senses follow the display items; those directly under the entry do not.
    items.Exclude(TWdFieldType::wdSubEntry);
    // "ba mata" stands inside a sense of "ba" and disappears, while "nono kiki" hangs directly
    // under its entry and stays.
    EXPECT_FALSE(RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("ba"), 1), items)
                     ->Html()
                     .contains(QStringLiteral("lex_SubEntryName\">ba mata")));
    EXPECT_TRUE(RenderPage(Lexicon->Dictionary(), Lexicon->Find(QStringLiteral("nono")), items)
                    ->Html()
                    .contains(QStringLiteral("lex_SubEntryName\">nono kiki")));
}

TEST_F(EntryPageTest, PictureWidthsShareTheViewAndNeverVanish) {
    TWdEntry* ika = Lexicon->Find(QStringLiteral("ika"));
    // Two pictures share the view. A width of 570 leaves room for the full 200 each, and 300
    // reduces each to 115. Widths of 0 and 60 leave nothing useful to share, so the pictures go
    // back to 200 and do not shrink to zero or below.
    struct Case {
        int Width;
        const char* Expected;
    } cases[] = {{570, "width=\"200\""}, {300, "width=\"115\""}, {0, "width=\"200\""}, {60, "width=\"200\""}};
    for (const Case& c : cases) {
        const QString html = RenderPage(Lexicon->Dictionary(), ika, AllDisplayItems(), c.Width)->Html();
        // Both pictures must have the expected width, hence the count of 2.
        EXPECT_EQ(html.count(QString::fromUtf8(c.Expected)), 2) << c.Width;
        EXPECT_FALSE(html.contains(QStringLiteral("width=\"0\""))) << c.Width;
        EXPECT_FALSE(html.contains(QStringLiteral("width=\"-"))) << c.Width;
    }
}

TEST(EntryPageStyleTest, TwoWordWritingSystemNameIsOneClassInSheetAndPage) {
    // A known language code would bring its own name back.
    TRenderLexicon lexicon(PagesDatabase(), {{QStringLiteral("<form lang=\"en\">Spanish</form>"),
                                              QStringLiteral("<form lang=\"en\">Tok Pisin</form>")},
                                             {QStringLiteral("id=\"es\" type=\"gloss\""),
                                              QStringLiteral("id=\"tpi\" type=\"gloss\"")}});
    TWdEntry* kona = lexicon.Find(QStringLiteral("kona"));
    ASSERT_NE(kona, nullptr);
    const auto page = RenderPage(lexicon.Dictionary(), kona);
    EXPECT_EQ(CheckMarkup(page->Html()), QString());
    ExpectGolden(PageWithLinks(*page, lexicon.Folder()), QStringLiteral("two_word_language.html"));
    // The space in "Tok Pisin" becomes an underscore. Left in, it would make two classes of one in
    // the class attribute, and a descendant selector in the style sheet, so the rule would no
    // longer reach the text.
    EXPECT_TRUE(page->Html().contains(QStringLiteral("  span.lex_GlossTok_Pisin {")));
    EXPECT_TRUE(page->Html().contains(QStringLiteral("<span class=\"lex_GlossTok_Pisin\">perro</span>")));
}

TEST(EntryPageStyleTest, LexiconWithoutGlossLanguageRenders) {
    // A configuration always brings a gloss language back, so the lexicon loses them after loading; its
    // data refers to none of them.
    TRenderLexicon lexicon(QByteArray("\\_sh v3.0  400  QRV\r\n\r\n\\lx kona\r\n\\ps n\r\n"));
    TWdDictionary& dict = lexicon.Dictionary();
    TWdWritingSystems& systems = dict.Settings().WritingSystems();
    // Runs from the end because removing an item moves the later ones down; counting upwards would
    // skip the one after each removal.
    for (int i = systems.Count() - 1; i >= 0; --i) {
        TWdWritingSystem* ws = systems.Item(i);
        if (ws->LanguageType() == TWdWritingSystemType::ltGloss) {
            // The formats of the language go first, while the writing system they belong to is
            // still in the list.
            dict.Settings().Formats().RemoveLanguageFormats(ws);
            systems.Remove(ws);
        }
    }
    ASSERT_EQ(systems.GetFirstGlossLanguage(), nullptr);
    TWdEntry* kona = lexicon.Find(QStringLiteral("kona"));
    ASSERT_NE(kona, nullptr);
    // Gives the page some text in gloss style although no gloss language is left. With a null
    // writing system the class is plain lex_Gloss, with no language name after it.
    kona->Fields().AddLiteralMeaning(nullptr, QStringLiteral("loyal friend"));
    const QString html = RenderPage(dict, kona)->Html();
    EXPECT_EQ(CheckMarkup(html), QString());
    EXPECT_TRUE(html.contains(QStringLiteral("<span class=\"lex_Gloss\">loyal friend</span>")));
}

TEST(EntryPageSafetyTest, MarkupInFieldsIsShownAsText) {
    // Each field brings another kind of markup: elements, event attributes, a script link, a tag
    // left open, placeholder-like text and a quote inside a cross-reference. Some of it is allowed
    // formatting that must still work, so escaping everything would fail the test too.
    const QByteArray db = "\\_sh v3.0  400  QRV\r\n\r\n"
                          "\\lx kaso\r\n\\ps n\r\n"
                          "\\ge <script>alert(1)</script>\r\n"
                          "\\gr <b onmouseover=x>y</b>\r\n"
                          "\\ee <a href=\"javascript:alert(2)\">z</a> <img src=x onerror=alert(3)>\r\n"
                          "\\xv \xEF\xB7\x90script\xEF\xB7\x91 xOABxscriptxCABx <ng or nk>\r\n"
                          "\\xe <b>bold</b> <span class=\"x\" onclick=\"y\">s</span> <i>open\r\n"
                          "\\nt <span class=\"lex_UserStylefv\">ok</span> #NBSP# a#;#b\r\n"
                          "\\cf kona\" onmouseover=\"x\r\n";
    TRenderLexicon lexicon(db);
    TWdEntry* entry = lexicon.Find(QStringLiteral("kaso"));
    ASSERT_NE(entry, nullptr);
    const auto page = RenderPage(lexicon.Dictionary(), entry);
    const QString html = page->Html();
    EXPECT_EQ(CheckMarkup(html), QString());
    // These strings hold raw angle brackets, so they would match only unescaped markup. The words
    // may appear as text: "onerror=alert(3)" is fine when it is followed by &gt;.
    for (const char* absent : {"<script", "onmouseover=x>", "<a href=\"javascript", "onerror=alert(3)>",
                               "<img src=x", "onclick=\"y\">", "<ng"})
        EXPECT_FALSE(html.contains(QString::fromUtf8(absent))) << absent;
    // The closed pair of b tags and the span with a user style class remain markup, while the i
    // tag that is never closed is shown as text. The placeholder-like pieces must come through
    // letter for letter.
    for (const char* shown :
         {"&lt;script&gt;alert(1)&lt;/script&gt;", "&lt;b onmouseover=x&gt;y&lt;/b&gt;",
          "&lt;img src=x onerror=alert(3)&gt;", "xOABxscriptxCABx", "&lt;ng or nk&gt;", "<b>bold</b>",
          "&lt;i&gt;open", "<span class=\"lex_UserStylefv\">ok</span>", "#NBSP# a#;#b"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(shown))) << shown;
    // The \cf target contains quotes that could end an attribute early; the hrefs must still agree
    // with the link list.
    EXPECT_TRUE(HrefsMatchLinks(*page));
}
