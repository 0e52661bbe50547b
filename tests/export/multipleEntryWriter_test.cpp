/*
 * Checks the HTML, styles, media copies and files produced by the writer for multi-entry
 * documents. The fixture loads one small lexicon for the whole suite, and its entries, named alpha
 * to hotel, each serve particular cases. Tests that write entries create their own TExportWriter,
 * change its settings first and then build, because display mode, colour and picture options steer
 * the output. The results are checked as text, as link and style lists, as counters on the writer
 * and as files on disk.
 */
#include "core/dictEntryU.h"
#include "core/dictSenseU.h"
#include "exportFixture.h"
#include "text/dictWritingSystemU.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QByteArray EntriesDatabase() {
    return ReadAllBytes(TestDataPath(QStringLiteral("export/entries.db")));
}

// The lexicon is built once and shared by the tests, so a test that changed the dictionary would
// affect those that run after it. Settings are changed on each test's own writer instead.
class MultipleEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The first name contains a quotation mark on purpose, to test how file names are written
        // into attributes. The bytes stored as images/fish.png are those of sun.png, which the
        // media copy test relies on.
        Lexicon = new TExportLexicon(EntriesDatabase(),
                                     {{QStringLiteral("sounds/a\"b.wav"),
                                       ReadAllBytes(SamplesPath(QStringLiteral("sounds/luma.wav")))},
                                      {QStringLiteral("images/fish.png"),
                                       ReadAllBytes(SamplesPath(QStringLiteral("pictures/sun.png")))}});
    }
    static void TearDownTestSuite() {
        delete Lexicon;
        Lexicon = nullptr;
    }
    static TExportLexicon* Lexicon;
};
TExportLexicon* MultipleEntryTest::Lexicon = nullptr;

int Count(const QString& text, const QString& part) {
    return static_cast<int>(text.count(part));
}

} // namespace

TEST_F(MultipleEntryTest, SensesAndParagraphs) {
    // For hotel, three numbered senses make one first paragraph and two later ones, 1 + 2 = 3. The
    // entries alpha and delta have a single paragraph and therefore show no sense number.
    struct Case {
        const char* Name;
        int SenseNumbers;
        int FirstParagraphs;
        int LaterParagraphs;
    } cases[] = {
        {"hotel", 3, 1, 2},
        {"alpha", 0, 1, 0},
        {"delta", 0, 1, 0},
    };
    for (const Case& c : cases) {
        TExportWriter w(Lexicon->Dictionary());
        TWdLinkList links;
        const QString html = w.Entry(Lexicon->Find(QString::fromUtf8(c.Name)), AllItems(), &links);
        EXPECT_EQ(Count(html, QStringLiteral("class=\"wdSenseNumber\"")), c.SenseNumbers) << c.Name;
        // The closing quote and bracket belong to the search text; without them wdLexEntryPara2
        // would be counted here too.
        EXPECT_EQ(Count(html, QStringLiteral("<p class=\"wdLexEntryPara\">")), c.FirstParagraphs) << c.Name;
        EXPECT_EQ(Count(html, QStringLiteral("<p class=\"wdLexEntryPara2\">")), c.LaterParagraphs) << c.Name;
        EXPECT_EQ(links.Count(), 1) << c.Name;
        EXPECT_TRUE(html.endsWith(QStringLiteral("</p>\n"))) << "an empty line closes the entry";
    }
    TExportWriter w(Lexicon->Dictionary());
    const QString hotel = w.Entry(Lexicon->Find(QStringLiteral("hotel")), AllItems());
    // The count above would accept the same number printed three times, so the values 1, 2 and 3
    // are looked for one by one, together with the bullet and the non-breaking spaces around it.
    for (const char* number : {"1", "2", "3"})
        EXPECT_TRUE(hotel.contains(QStringLiteral("\"wdSenseNumber\">") + QString::fromUtf8(number) +
                                   QStringLiteral("&nbsp;&#8226;&nbsp;</span>")))
            << number;
}

// Each label must occur exactly once in the entry. Printing it again for a following sense with
// the same part of speech would raise the count to 2.
TEST_F(MultipleEntryTest, PartOfSpeechOncePerRun) {
    TExportWriter w(Lexicon->Dictionary());
    const QString html = w.Entry(Lexicon->Find(QStringLiteral("bravo")), AllItems());
    EXPECT_EQ(Count(html, QStringLiteral("<span class=\"wdPartOfSpeech\">n. </span>")), 1)
        << html.toStdString();
    EXPECT_EQ(Count(html, QStringLiteral("<span class=\"wdPartOfSpeech\">v. </span>")), 1)
        << html.toStdString();
}

TEST_F(MultipleEntryTest, GlossPunctuation) {
    TExportWriter w(Lexicon->Dictionary());
    const QString alpha = w.Entry(Lexicon->Find(QStringLiteral("alpha")), AllItems());
    // A gloss followed by another gets a semicolon and a space, and the last one gets a full stop:
    // dog and perro become "dog; perro."
    EXPECT_TRUE(alpha.contains(QStringLiteral(">dog; </span><span class=\"wdGlossSpanish\">perro.</span>")))
        << alpha.toStdString();
    const QString charlie = w.Entry(Lexicon->Find(QStringLiteral("charlie")), AllItems());
    // A question mark does not replace the separator between glosses, so "what?" still gets its
    // semicolon. At the end of the entry no full stop is added after "(un perro.)", because the
    // stop inside the bracket already counts.
    EXPECT_TRUE(charlie.contains(QStringLiteral(">what?; </span>"))) << charlie.toStdString();
    EXPECT_TRUE(charlie.contains(QStringLiteral(">(un perro.)</span></p>"))) << charlie.toStdString();
}

// Closing brackets and quotation marks are looked through to the character before them: "(a dog.)"
// counts as punctuated, "(a dog)" does not. A bracket with nothing before it and an empty text
// both give false. Two cases hold UTF-8 bytes outside ASCII, so marks of other scripts must be
// recognised too.
TEST(MultipleEntryText, EndsWithPunctuation) {
    const struct {
        const char* Text;
        bool Expected;
    } cases[] = {
        {"dog", false},
        {"dog.", true},
        {"what?", true},
        {"(a dog.)", true},
        {"(a dog)", false},
        {"\"yes!\"", true},
        {"\xE3\x80\x82", true},
        {")", false},
        {"", false},
        {"wait\xE2\x80\xA6", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWdMultipleEntryDocumentWriter::EndsWithPunctuation(QString::fromUtf8(c.Text)), c.Expected)
            << c.Text;
}

TEST_F(MultipleEntryTest, PicturePlacement) {
    struct Case {
        TWdImagePosition Position;
        int PictureLine;
        const char* FirstLineStart;
    } cases[] = {
        {TWdImagePosition::impBeforeEntry, 0, "<p class=\"wdPicturePara\">"},
        {TWdImagePosition::impBeforeSense, 0, "<p class=\"wdPicturePara\">"},
        {TWdImagePosition::impAfterSense, 1, "<p class=\"wdLexEntryPara_KeepWithNext\">"},
    };
    for (const Case& c : cases) {
        TExportWriter w(Lexicon->Dictionary(), TWdDisplayMode::dmExportToDocLexicon);
        w.Settings.SetImageChoice(TWdImageChoice::imcAll);
        w.Settings.SetImagesToInclude({TWdImageType::imgPng});
        w.Settings.SetImagePosition(c.Position);
        // The list already holds a line when the entry is written. A picture inserted at the start
        // of the whole list, not at the start of the entry, would land above this line and fail
        // the checks below.
        QStringList lines{QStringLiteral("<p>before</p>")};
        w.Writer.BuildEntryLine(Lexicon->Find(QStringLiteral("foxtrot")), lines, {}, AllItems(), false,
                                nullptr);
        lines.removeFirst();
        // Stops the test before the lines are indexed, since a missing line would otherwise be
        // read out of range.
        ASSERT_GE(lines.size(), 4) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(
            lines[c.PictureLine].startsWith(QStringLiteral("<p class=\"wdPicturePara\"><img width=\"112\"")))
            << static_cast<int>(c.Position) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.FirstLineStart))) << static_cast<int>(c.Position);
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("<p class=\"wdLexEntryPara2\">")))
            << static_cast<int>(c.Position) << lines.join(u'\n').toStdString();
        EXPECT_EQ(w.Writer.PictureCount(), 1);
        EXPECT_TRUE(w.Writer.PictureOutput().isEmpty());
    }
}

TEST_F(MultipleEntryTest, NoLiveMarkupFromData) {
    // The two modes write links differently: the window's page goes through the link list, while
    // the web export writes file addresses and copies the sound to AudioDir.
    for (TWdDisplayMode mode : {TWdDisplayMode::dmInternalAlpha, TWdDisplayMode::dmExportToWebPageFramed}) {
        QTemporaryDir out;
        TExportWriter w(Lexicon->Dictionary(), mode);
        w.Writer.AudioDir = QDir(out.path()).filePath(QStringLiteral("audio"));
        TWdLinkList links;
        const QString html = w.Entry(Lexicon->Find(QStringLiteral("echo")), AllItems(),
                                     mode == TWdDisplayMode::dmInternalAlpha ? &links : nullptr);
        EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("<img src=x"), Qt::CaseInsensitive)) << html.toStdString();
        // A raw quotation mark would end the attribute that holds the file name. In the address it
        // must appear as %22, while the copied file keeps the mark in its name on disk.
        EXPECT_FALSE(html.contains(QStringLiteral("a\"b"))) << html.toStdString();
        if (mode == TWdDisplayMode::dmExportToWebPageFramed) {
            EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"../audio/a%22b.wav\"")))
                << html.toStdString();
            EXPECT_TRUE(QFileInfo::exists(QDir(w.Writer.AudioDir).filePath(QStringLiteral("a\"b.wav"))));
            EXPECT_EQ(w.Writer.AudioCount(), 1);
        }
    }
}

// The entry golf refers to pictures three times but to only two different files that share the
// name fish.png. The second file is copied as fish-2.png, and the third reference reuses the first
// copy instead of making another.
TEST_F(MultipleEntryTest, MediaCopiesKeepDistinctNames) {
    QTemporaryDir out;
    TExportWriter w(Lexicon->Dictionary(), TWdDisplayMode::dmExportToWebPageFramed);
    w.Settings.SetImageChoice(TWdImageChoice::imcAll);
    w.Settings.SetImagesToInclude({TWdImageType::imgPng});
    w.Settings.SetExportFileName(QStringLiteral("my dict.htm"));
    w.Writer.PictureDir = QDir(out.path()).filePath(QStringLiteral("Pictures"));
    const QString html = w.Entry(Lexicon->Find(QStringLiteral("golf")), AllItems());
    static const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    QStringList sources;
    for (auto it = src.globalMatch(html); it.hasNext();)
        sources << it.next().captured(1);
    // The folder in the addresses comes from the export file name: "my dict.htm" gives
    // my%20dict_files, with the space percent-encoded. The temporary path in PictureDir must not
    // appear here.
    EXPECT_EQ(sources, (QStringList{QStringLiteral("my%20dict_files/Pictures/fish.png"),
                                    QStringLiteral("my%20dict_files/Pictures/fish-2.png"),
                                    QStringLiteral("my%20dict_files/Pictures/fish.png")}));
    const QDir pictures(w.Writer.PictureDir);
    // QDir sorts by name, and the hyphen sorts before the full stop, so fish-2.png is listed
    // first.
    EXPECT_EQ(pictures.entryList(QDir::Files),
              (QStringList{QStringLiteral("fish-2.png"), QStringLiteral("fish.png")}));
    // Comparing the bytes shows that the renamed copy holds the content of images/fish.png, which
    // the suite filled from sun.png, and not a second copy of the other picture.
    EXPECT_EQ(ReadAllBytes(pictures.filePath(QStringLiteral("fish-2.png"))),
              ReadAllBytes(SamplesPath(QStringLiteral("pictures/sun.png"))));
}

TEST(MultipleEntryStyleNames, OnlyLettersDigitsAndUnderscores) {
    TWdWritingSystem ws;
    ws.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Tok Pisin<b>\"x{}"));
    // Each character that is not allowed becomes one underscore, without merging neighbours. The
    // bracket and the quotation mark after b therefore give two underscores, and so do the braces
    // after x.
    EXPECT_EQ(TWdMultipleEntryDocumentWriter::LanguageStyleName(QStringLiteral("wdGloss"), &ws),
              QStringLiteral("wdGlossTok_Pisin_b__x__"));
    // With the Unicode option \w also matches letters beyond ASCII, so an accented letter in a tag
    // may stay in the style name.
    static const QRegularExpression safe(QStringLiteral("^[\\w]+$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (const char* tag : {"a-b", "x y", "q\"}<", "n\xC3\xA9"})
        EXPECT_TRUE(safe.match(TWdMultipleEntryDocumentWriter::TagStyleName(QStringLiteral("wdNotes_"),
                                                                            QString::fromUtf8(tag)))
                        .hasMatch())
            << tag;
    // The lookup ignores case, a gloss style puts its language in brackets, and an unknown name
    // gives an empty string.
    EXPECT_EQ(LingStyleDisplayName(QStringLiteral("WDHOMONYMINDEX")), QStringLiteral("WD Homonym Index"));
    EXPECT_EQ(LingStyleDisplayName(QStringLiteral("wdGlossFrench")), QStringLiteral("WD Gloss (French)"));
    EXPECT_EQ(LingStyleDisplayName(QStringLiteral("wdNothing")), QString());
}

TEST_F(MultipleEntryTest, LetterSectionsAreConsecutive) {
    TExportWriter w(Lexicon->Dictionary(), TWdDisplayMode::dmExportToDocLexicon);
    // Letters without entries are needed for this test, because they are what could leave gaps in
    // the section numbers.
    ASSERT_GT(Lexicon->Dictionary().Alphabet().size(), 8) << "the alphabet has letters without entries";
    QStringList lines;
    TWdProgress progress;
    w.Writer.AddBodyLexEntries(lines, &progress, AllItems());
    const QString body = lines.join(u'\n');
    static const QRegularExpression section(QStringLiteral("<div class=\"Section([0-9]+)\">"));
    std::vector<int> numbers;
    for (auto it = section.globalMatch(body); it.hasNext();)
        numbers.push_back(it.next().captured(1).toInt());
    // Seven letters have entries, a title and a columns section each. "charlie" starts with a letter outside
    // the alphabet: it is not lost but goes with the entry before it in sort order.
    ASSERT_EQ(numbers.size(), 14u) << body.toStdString();
    // The numbers must run from 1 to 14 in page order, so a letter that is skipped may not use up
    // a number.
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    EXPECT_EQ(Count(body, QStringLiteral("<div ")), Count(body, QStringLiteral("</div>")));
    // Eight entries are exported under seven letters, because charlie shares a section with
    // another entry.
    EXPECT_EQ(w.Settings.ExportCount(), 8);
    EXPECT_EQ(Count(body, QStringLiteral(">charlie<")), 1);
    EXPECT_TRUE(body.contains(QStringLiteral("<span class=\"wdTitle\">A  -  a</span>")));
    EXPECT_EQ(progress.Position(), 100);
}

TEST_F(MultipleEntryTest, ClassifiedBodyWithoutVisibleEntriesClosesNothing) {
    TExportWriter w(Lexicon->Dictionary(), TWdDisplayMode::dmExportToDocClassified);
    QStringList lines;
    w.Writer.AddBodyClassifiedLexEntries(lines, AllItems(), nullptr);
    // Nothing is exported here, so a closing tag would have no opening tag to match.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("</div>")));
    EXPECT_EQ(w.Settings.ExportCount(), 0);
}

TEST_F(MultipleEntryTest, MonochromeExportDropsColours) {
    // Returns the number of character styles with a colour other than 0. The writer is new for
    // each call, so the styles of one mode cannot be counted in the next.
    auto colours = [&](TWdDisplayMode mode, bool inColour) {
        TExportWriter w(Lexicon->Dictionary(), mode);
        w.Settings.SetIsExportInColour(inColour);
        w.Writer.BuildStyles(mode);
        int coloured = 0;
        for (int i = 0; i < w.Writer.CharacterStyles().Count(); ++i)
            coloured += w.Writer.CharacterStyles().Items(i)->Color() != 0 ? 1 : 0;
        return coloured;
    };
    EXPECT_GT(colours(TWdDisplayMode::dmInternalAlpha, false), 0) << "the window's pages keep their colours";
    // Shows that this mode has coloured styles to lose; without it, the zero expected below could
    // also come from an empty style list.
    EXPECT_GT(colours(TWdDisplayMode::dmExportToDocLexicon, true), 0);
    EXPECT_EQ(colours(TWdDisplayMode::dmExportToDocLexicon, false), 0);
}

TEST_F(MultipleEntryTest, StylesAndStyleSheet) {
    TExportWriter w(Lexicon->Dictionary());
    QStringList sheet;
    w.Writer.WriteStyleSheet(sheet, TWdDisplayMode::dmInternalAlpha);
    TMzParagraphStyles& paragraphs = w.Writer.ParagraphStyles();
    // The assertion comes first because the next line dereferences the style.
    ASSERT_NE(paragraphs.GetStyleFromName(QStringLiteral("wdLexEntryPara_KeepWithNext")), nullptr);
    EXPECT_TRUE(paragraphs.GetStyleFromName(QStringLiteral("wdLexEntryPara_KeepWithNext"))->KeepWithNext());
    EXPECT_EQ(paragraphs.Items(0)->StyleIndex(), 20);
    // The left margin of 1.50cm and the indent of -1.50cm cancel out on the first line, which
    // starts at 0, while the following lines start at 1.50cm. The whole line is compared, so the
    // order of the properties matters as well.
    EXPECT_TRUE(sheet.contains(
        QStringLiteral("  p.wdLexEntryPara "
                       "{text-align:left;margin:0cm;margin-top:0.0pt;margin-bottom:0.0pt;margin-left:1.50cm;"
                       "text-indent:-1.50cm;}")));
    EXPECT_NE(w.Writer.CharacterStyles().GetStyleFromName(QStringLiteral("wdGlossEnglish")), nullptr);
    EXPECT_NE(w.Writer.CharacterStyles().GetStyleFromName(QStringLiteral("wdHomonymIndex")), nullptr);
    EXPECT_EQ(sheet.first(), QStringLiteral("/* -- Stylesheet for web pages created by Glossmere -- */"));
}

TEST_F(MultipleEntryTest, SaveFailureIsReported) {
    TExportWriter w(Lexicon->Dictionary());
    // The parent folders do not exist, so the file cannot be opened for writing.
    const QString bad = QDir(Lexicon->Folder()).filePath(QStringLiteral("no/such/folder/out.htm"));
    EXPECT_FALSE(w.Writer.SaveLinesUtf8(bad, {QStringLiteral("x")}));
    EXPECT_EQ(w.Writer.SaveLinesInLexiconEncoding(bad, {QStringLiteral("x")}), 0);
    // Each failed save adds one message, although one method reports failure as false and the
    // other as 0.
    ASSERT_EQ(w.Writer.Errors().size(), 2);
    EXPECT_EQ(w.Writer.Errors().first(), QStringLiteral("Failed to write file ") + bad);
    const QString good = QDir(Lexicon->Folder()).filePath(QStringLiteral("out.htm"));
    EXPECT_TRUE(w.Writer.SaveLinesUtf8(good, {QStringLiteral("\u00e9")}));
    // The file starts with the UTF-8 byte order mark, holds the accented letter as two bytes and
    // ends even its only line with CR LF.
    EXPECT_EQ(ReadAllBytes(good), QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n"));
}
