/*
 * Builds the home page from a dictionary and checks the HTML together with the list of link
 * targets that its numeric hrefs point into. Most tests change the vernacular or the settings of a
 * fresh dictionary, call BuildPage and search the result for exact fragments. The others cover the
 * welcome page, shown when no lexicon is open, and compare whole pages with stored golden files.
 * Fragments are matched literally, so a change in attribute order or spacing in the writer breaks
 * them.
 */
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictHomePageWriterU.h"
#include "renderFixture.h"
#include "style/dictFormatsU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "testSupport.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

/// Words begin with "a" and "b" only; "d" and the hostile letters of the alphabet begin none.
const QByteArray kDatabase = "\\lx aka\n\\ge sibling\n\n\\lx bana\n\\ge house\n";
// The second string holds five letters, the last two written with HTML entities. The counts of
// letters and separators in the tests below depend on this number.
const std::vector<std::pair<QString, QString>> kAlphabet = {
    {u"a b d e f g h i k l m n ng o \u00f6 p r s t u w y"_s, u"a b d &lt;script&gt; &quot;q&quot;"_s}};

// Receives the two outputs of the writer. Html() joins the lines with a newline, which is why some
// expected fragments contain one.
struct THomePage {
    QStringList Lines;
    TWdLinkList Links;
    QString Html() const { return Lines.join(u'\n'); }
};

/// The page with a fixed program folder that holds no default banners.
std::unique_ptr<THomePage> BuildPage(TWdDictionary& dict, bool withLinks = true, const QString& caption = {},
                                     const QString& programFolder = u"/opt/glossmere"_s,
                                     const TWdLexiconConfig* lexiconSettings = nullptr) {
    // Declared before the writer, which is given its address, so that it is destroyed after the
    // writer.
    TWdDocumentWriterSettings settings;
    TWdHomePageWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    writer.SetProgramFolder(programFolder);
    auto page = std::make_unique<THomePage>();
    // A null link list asks for a page without links, as the configuration preview needs. A null
    // configuration leaves the dictionary's own settings in force.
    writer.BuildHomePage(page->Lines, withLinks ? &page->Links : nullptr, lexiconSettings, caption);
    return page;
}

// The position of a target is the number used in the href: with ">a" and ">b" in the list, the
// letter b is linked as "1".
QStringList LinkTargets(const TWdLinkList& links) {
    QStringList targets;
    for (int i = 0; i < links.Count(); ++i)
        targets << links.Strings(i);
    return targets;
}

/// Compares with the golden page; GLOSSMERE_UPDATE_GOLDEN=1 rewrites the golden file instead.
void ExpectGolden(const THomePage& page, const QString& folder, const QString& name) {
    // The link table is appended because the page itself holds only numbers. Without it, a changed
    // target behind an unchanged number would go unnoticed.
    QString actual = page.Html() + u"\n\n<!-- links -->\n"_s;
    for (int i = 0; i < page.Links.Count(); ++i)
        actual += QString::number(i) + u'\t' + page.Links.Strings(i) + u'\n';
    // The folder of a copied lexicon would otherwise appear in the golden text and tie it to one
    // place on disk.
    if (!folder.isEmpty())
        actual = NormalisePaths(actual, folder);
    const QString path = TestDataPath(u"render/"_s + name);
    // Returns before the comparison, so a run with the variable set checks nothing against the
    // golden file. Run again without it to compare.
    if (qEnvironmentVariableIsSet("GLOSSMERE_UPDATE_GOLDEN")) {
        WriteAllBytes(path, actual.toUtf8());
        return;
    }
    EXPECT_EQ(actual, QString::fromUtf8(ReadAllBytes(path))) << name.toStdString();
}

class HomePageTest : public ::testing::Test {
protected:
    HomePageTest() : Lexicon(kDatabase, kAlphabet) {}
    TWdDictionary& Dict() { return Lexicon.Dictionary(); }
    // Points into the dictionary itself, so a change made through it shows in the next BuildPage.
    // Each test gets a new fixture, which keeps such changes from reaching other tests.
    TWdWritingSystem* Vernacular() { return Dict().Language(); }

    TRenderLexicon Lexicon;
};

} // namespace

TEST_F(HomePageTest, HeadingIsTheVernacularsNameInTheInterfacesFont) {
    // The heading text is the same in all four interface languages; only the font differs. Both
    // Chinese codes share one font, and Khmer has its own.
    struct TCase {
        const char* Language;
        const char* Font;
    } cases[] = {
        {"en", "Lucida Sans Unicode"},
        {"zh-CHS", "Arial Unicode MS"},
        {"zh-CHT", "Arial Unicode MS"},
        {"km", "Khmer OS System"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        Dict().SetInterfaceLanguage(QString::fromUtf8(c.Language));
        const QString font = QString::fromUtf8(c.Font);
        const QString html = BuildPage(Dict())->Html();
        EXPECT_TRUE(html.contains(u"<p align=\"center\"><b><font face=\""_s + font +
                                  u"\" size=\"6\" color=black>Tamelu</font></b></p>"_s));
        // The separator style must name the same font as the heading.
        EXPECT_TRUE(html.contains(u"span.lex_separator {color=black;font-family:\""_s + font + u"\"}"_s));
        EXPECT_FALSE(html.contains(u"Welcome"_s));
    }
}

TEST_F(HomePageTest, VernacularWithoutANameIsWelcomed) {
    // With no display name left in any language, the heading falls back to the welcome text, still
    // in the font for Khmer.
    Vernacular()->DisplayNames().Clear();
    Dict().SetInterfaceLanguage(u"km"_s);
    const QString html = BuildPage(Dict())->Html();
    EXPECT_TRUE(html.contains(u"<p></p><p align=\"center\"><b><span style='font-family:Khmer OS System;"
                              u"font-size:18pt;color:black'>Welcome</span></b></p>\n<p></p>\n<hr>"_s));
    // A lexicon is open: no welcome links.
    EXPECT_FALSE(html.contains(u"Open Lexicon"_s));
}

TEST_F(HomePageTest, OnlyLettersThatBeginWordsAreLinked) {
    const auto page = BuildPage(Dict());
    // Of the five letters only a and b get a target, numbered 0 and 1. The letter d keeps its
    // place in the row as a plain span.
    EXPECT_EQ(LinkTargets(page->Links), (QStringList{u">a"_s, u">b"_s}));
    EXPECT_EQ(CheckMarkup(page->Html()), QString());
    EXPECT_TRUE(page->Lines.contains(u" <span class=\"lex_separator\">&#8226;</span> <a href=\"1\">"
                                     u"<span class=\"lex_letter\">b</span></a>"_s));
    EXPECT_TRUE(page->Lines.contains(
        u" <span class=\"lex_separator\">&#8226;</span> <span class=\"lex_letter\">d</span>"_s));

    // The configuration preview: the alphabet without links, nothing recorded.
    const auto preview = BuildPage(Dict(), false);
    EXPECT_EQ(preview->Links.Count(), 0);
    EXPECT_FALSE(preview->Html().contains(u"<a "_s));
    EXPECT_TRUE(preview->Html().contains(u"<span class=\"lex_letter\">b</span>"_s));

    Vernacular()->SetAlphabetVisible(false);
    const auto hidden = BuildPage(Dict());
    // The closing quote and bracket are part of the search text so that it matches a letter's span
    // and not a style rule that merely names the class.
    EXPECT_FALSE(hidden->Html().contains(u"lex_letter\">"_s));
    EXPECT_EQ(hidden->Links.Count(), 0);
}

TEST_F(HomePageTest, PreviewShowsTheSettingsBeingEdited) {
    // A separate configuration, never assigned to the dictionary. The page has to take the name
    // and the text direction from it, as unsaved edits would be shown.
    TWdLexiconConfig edited;
    edited.GetLanguage()->DisplayNames().Add(u"en"_s, u"Tamelu Preview"_s);
    edited.GetLanguage()->SetTextDirection(Qt::RightToLeft);
    const QString html = BuildPage(Dict(), false, {}, u"/opt/glossmere"_s, &edited)->Html();
    EXPECT_TRUE(html.contains(u">Tamelu Preview</font>"_s));
    EXPECT_TRUE(html.contains(u"<span dir=\"RTL\" class=\"lex_letter\">b</span>"_s));
}

TEST_F(HomePageTest, RightToLeftVernacularDirectsEverySpanOfTheAlphabet) {
    Vernacular()->SetTextDirection(Qt::RightToLeft);
    const QString html = BuildPage(Dict())->Html();
    EXPECT_TRUE(html.contains(u"<p>\n<span dir=\"RTL\" class=\"lex_alphabet\">\n"_s));
    // One span for each of the five letters. The separators number one more than the letters, as
    // in a row that has one at both ends.
    EXPECT_EQ(html.count(u"<span dir=\"RTL\" class=\"lex_letter\">"_s), 5);
    EXPECT_EQ(html.count(u"<span dir=\"RTL\" class=\"lex_separator\">"_s), 6);
    // Catches a span written without a direction, since the direction comes before the class in
    // each directed span.
    EXPECT_FALSE(html.contains(u"<span class="_s));
}

TEST_F(HomePageTest, BannersAppearOnlyWhenTheirFilesExist) {
    // A quote in a folder name must not end the src attribute.
    const QString folder = QDir(Lexicon.Folder()).filePath(u"ban\"ners & more"_s);
    QDir().mkpath(folder);
    const QString top = QDir(folder).filePath(u"top.png"_s);
    WriteAllBytes(top, "x");
    // A reference to the live settings, so the file names assigned in the loop apply to the next
    // page built.
    TWdHomePageSettings& home = Dict().Settings().HomePageSettings();
    // In the first case the missing bottom file must not produce an image, so the count is one and
    // not two. In the second, the empty bottom name means no banner is configured.
    struct TCase {
        const char* Name;
        QString Top;
        QString Bottom;
        bool TopShown;
    } cases[] = {
        {"top exists, bottom missing", top, QDir(folder).filePath(u"gone.png"_s), true},
        {"top missing", QDir(folder).filePath(u"gone.png"_s), {}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        home.ImageTopFilename = c.Top;
        home.ImageBottomFilename = c.Bottom;
        const QString html = BuildPage(Dict())->Html();
        EXPECT_EQ(CheckMarkup(html), QString());
        EXPECT_EQ(html.count(u"<img "_s), c.TopShown ? 1 : 0);
        // The src is encoded twice over: the quote becomes %22 and the spaces %20 as in a URL,
        // then the ampersand is escaped as in HTML.
        if (c.TopShown)
            EXPECT_TRUE(html.contains(u"<p align=\"center\" style=\"margin-top:0.5cm\"><img border=\"0\" "
                                      u"src=\"file://"_s +
                                      Lexicon.Folder() +
                                      u"/ban%22ners%20&amp;%20more/top.png\" width=\"99%\" /></p>"_s))
                << html.toStdString();
    }

    // An unconfigured banner is the program's default, when the program has one.
    home.ImageTopFilename.clear();
    // With both names empty, the defaults are looked for in the Display folder of the program.
    // Only the bottom one is created there, so one image is expected, just before the end of the
    // body.
    home.ImageBottomFilename.clear();
    const QString program = QDir(Lexicon.Folder()).filePath(u"program"_s);
    QDir().mkpath(program + u"/Display"_s);
    WriteAllBytes(program + u"/Display/homebanner2.jpg"_s, "x");
    const QString html = BuildPage(Dict(), true, {}, program)->Html();
    EXPECT_TRUE(html.contains(u"<p align=\"center\" style=\"margin-top:0.6cm\"><img border=\"0\" src=\""_s +
                              WdHtml::FileUrl(program + u"/Display/homebanner2.jpg"_s) +
                              u"\" width=\"99%\" /></p>\n</body>"_s));
    EXPECT_EQ(html.count(u"<img "_s), 1);
}

TEST_F(HomePageTest, HostileNamesLettersAndFontsStayText) {
    Vernacular()->DisplayNames().Add(u"en"_s, u"<script>alert(\"x\")</script>"_s);
    // This font is used in the style block of the page, where a quote, a brace or a closing tag in
    // its name could end the rule or the block.
    Dict()
        .Settings()
        .Formats()
        .GetFontInfo(TWdFormatType::ftEntryName, {}, TWdFormatViewType::fvtSingle, Vernacular())
        ->SetFontName(u"X\"}</style><script>y</script>"_s);
    const auto page = BuildPage(Dict());
    const QString html = page->Html();
    EXPECT_EQ(CheckMarkup(html), QString());
    EXPECT_FALSE(html.contains(u"<script"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains(u"&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"_s));
    EXPECT_TRUE(html.contains(u"<span class=\"lex_letter\">&lt;script&gt;</span>"_s));
    // Quotes stay as they are in a letter, where they are plain text between tags, while the
    // heading above escapes them.
    EXPECT_TRUE(html.contains(u"<span class=\"lex_letter\">\"q\"</span>"_s));
    // The quotes, the closing braces and the angle brackets are gone from the font name and its
    // letters and slashes remain, so the rule still ends where it should.
    EXPECT_TRUE(html.contains(
        u"span.lex_alphabet {text-align=\"center\";color=black;font-family:\"X/stylescripty/script\"}"_s));
}

TEST(HomePageWelcomeTest, WithoutALexiconOnlyOpenAndInformationAreLinked) {
    // A dictionary into which nothing was loaded counts as no lexicon, just like a null pointer.
    TWdDictionary dict;
    EXPECT_EQ(HomePageKind(&dict), TWdHomePageKind::hpWelcome);
    EXPECT_EQ(HomePageKind(nullptr), TWdHomePageKind::hpWelcome);
    // Both targets are recorded either way, but without a caption there is no text to click for
    // the second, so only href 0 appears on the page.
    for (const QString& caption : {u"More Info"_s, QString()}) {
        SCOPED_TRACE(caption.toStdString());
        const auto page = BuildPage(dict, true, caption);
        EXPECT_EQ(LinkTargets(page->Links), (QStringList{u"#OPEN#"_s, u"#INFO#"_s}));
        const std::vector<int> hrefs = InternalHrefs(page->Html());
        EXPECT_EQ(hrefs, (caption.isEmpty() ? std::vector<int>{0} : std::vector<int>{0, 1}));
        EXPECT_TRUE(page->Html().contains(u"<a href=\"0\">Open Lexicon</a>"_s));
        EXPECT_EQ(CheckMarkup(page->Html()), QString());
    }
}

TEST(HomePageGoldenTest, SampleLexiconAndWelcomePage) {
    // Declared before the dictionary, so the copied files are still held while the dictionary
    // loaded from them exists.
    const auto copy = CopySampleLexicon();
    ASSERT_TRUE(copy->IsComplete());
    TWdDictionary dict;
    LoadThroughThread(dict, copy->Path(u"sample.db"_s));
    ASSERT_EQ(HomePageKind(&dict), TWdHomePageKind::hpHome);
    const auto home = BuildPage(dict, true, u"More Info"_s);
    EXPECT_EQ(CheckMarkup(home->Html()), QString());
    ExpectGolden(*home, copy->Folder(), u"home_sample.html"_s);

    TWdDictionary none;
    // Nothing is loaded here, so no lexicon folder is passed and ExpectGolden skips the path
    // replacement.
    const auto welcome = BuildPage(none, true, u"More Info"_s);
    ExpectGolden(*welcome, {}, u"home_welcome.html"_s);
}
