/*
 * Checks how a page's HTML is rewritten so that QTextDocument shows it as its styles intend. Most
 * tests build a small page, pass it through AdaptPage and setHtml in TAdaptedDocument, and then
 * read the formats Qt arrived at, finding the place by its text. The last two go further: one
 * resizes a live viewer, the other adapts a letter page rendered by the command line from the
 * sample lexicon.
 */
#include "testCli.h"
#include "widgets/wgtPageAdapterU.h"
#include "widgets/wgtPageCssU.h"
#include "widgets/wgtPageViewU.h"

#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// The page as QTextDocument reads it after the adapter, at a width of 500 pixels and 96 dots an inch.
struct TAdaptedDocument {
    TWgAdaptedPage Page;
    QTextDocument Document;
    // The adapted page is kept beside the document because some checks are on its HTML or its
    // DependsOnWidth flag, which the document does not show.
    explicit TAdaptedDocument(const QString& html, const QString& folder = QString()) {
        TWgPageAdapterOptions options;
        options.Folder = folder;
        options.AvailableWidth = 500;
        Page = AdaptPage(html, options);
        Document.setHtml(Page.Html);
    }
    /// The first block whose text contains `text`.
    QTextBlock Block(const QString& text) const {
        for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
            if (block.text().contains(text))
                return block;
        // With no match the block is invalid and its format reads as defaults, such as a margin of
        // 0, so the text looked for should be one the page surely holds.
        return {};
    }
    /// The format of the first fragment whose text contains `text`.
    QTextCharFormat Format(const QString& text) const {
        // A fragment is a run of one character format, so a text that crosses a change of format
        // is not found here.
        for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(text))
                    return it.fragment().charFormat();
        return {};
    }
    // Pictures come in document order, which lets a test address them by index.
    QList<QTextImageFormat> Pictures() const {
        QList<QTextImageFormat> pictures;
        for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    pictures << it.fragment().charFormat().toImageFormat();
        return pictures;
    }
};

QString Page(const QString& style, const QString& body) {
    return u"<html><head><style>"_s + style + u"</style></head><body>"_s + body + u"</body></html>"_s;
}
} // namespace

// Pixels are rounded to whole numbers at 96 to the inch: 0.3 cm is 11.34 and gives 11, 8pt is
// 10.67 and gives 11. Percentages stay, as does the size inside a font shorthand, and the colon of
// a:hover must not be taken for a declaration.
TEST(PageAdapter, PhysicalLengthsBecomePixelsButFontSizesStayInPoints) {
    const struct {
        const char* css;
        const char* expected;
    } cases[] = {
        {"margin:0cm;margin-top:0.300cm;margin-left:2.54cm", "margin:0px;margin-top:11px;margin-left:96px"},
        {"text-indent:-1.50cm", "text-indent:-57px"},
        {"margin-left:8pt;font-size:11pt", "margin-left:11px;font-size:11pt"},
        {"p.x {margin-top:18.0pt;font-size:14.0pt;} a:hover {color:red}",
         "p.x {margin-top:24px;font-size:14.0pt;} a:hover {color:red}"},
        {"margin-left:1in;margin-right:25.4mm;width:99%", "margin-left:96px;margin-right:96px;width:99%"},
        {"font:bold 10pt Arial;padding:.5in", "font:bold 10pt Arial;padding:48px"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CssLengthsToPixels(QString::fromUtf8(c.css), 96.0), QString::fromUtf8(c.expected)) << c.css;
}

TEST(PageAdapter, ParagraphsTakeMarginsAndHangingIndentsFromTheirClassAndOwnStyle) {
    const TAdaptedDocument page(
        Page(u"p.hang {margin:0cm;margin-left:1.50cm;text-indent:-1.50cm;} p.wide {margin-left:2cm;}"_s,
             u"<p class=\"hang\">hanging</p>"
             u"<p class=\"wide\" style='margin-left:0.5cm'>own style wins</p>"
             u"<p style='margin:0cm;margin-top:0.400cm;margin-left:0.700cm'>inline</p>"_s));

    EXPECT_NEAR(page.Block(u"hanging"_s).blockFormat().leftMargin(), 57, 1);
    EXPECT_NEAR(page.Block(u"hanging"_s).blockFormat().textIndent(), -57, 1);
    // The paragraph's own 0.5 cm is 19 pixels; the 2 cm of its class would have given 76.
    EXPECT_NEAR(page.Block(u"own style"_s).blockFormat().leftMargin(), 19, 1);
    EXPECT_NEAR(page.Block(u"inline"_s).blockFormat().leftMargin(), 26, 1);
    EXPECT_NEAR(page.Block(u"inline"_s).blockFormat().topMargin(), 15, 1);
}

TEST(PageAdapter, CellClassWidthsBecomeTheCellsWidths) {
    const TAdaptedDocument page(
        Page(u"td.letter {width:1%;background-color:#EEEEEE;}"_s,
             u"<table width=\"100%\"><tr><td class=\"letter\">a</td><td>rest</td></tr>"
             u"</table>"_s));
    // Looked for in the adapted HTML: the width from the class rule has to come out as an
    // attribute of the cell.
    EXPECT_TRUE(page.Page.Html.contains(u"width=\"1%\""_s)) << page.Page.Html.toStdString();
}

// In the Symbol font code 222 is ⇒, 0xAE is → and the letter a is α. The face name is matched in
// either case, the font's colour survives, and an escaped ampersand is still one character
// afterwards.
TEST(PageAdapter, TheSymbolFontArrowBecomesItsUnicodeCharacter) {
    const TAdaptedDocument page(Page({}, u"<p>ka <font face=\"symbol\">&#222;</font> ki "
                                         u"<font face=\"Symbol\" color=\"red\">&#xAE;a&amp;</font> a</p>"_s));
    EXPECT_EQ(page.Block(u"ka"_s).text(), u"ka ⇒ ki →α& a"_s);
    EXPECT_EQ(page.Format(u"→"_s).foreground().color(), QColor(Qt::red));
    // Symbol characters may also come in the private use area at 0xF000 plus their code: 0xF0DE is
    // 222 again, and 8658 is ⇒.
    EXPECT_EQ(SymbolFontToUnicode(u"\uF0DE"_s), u"&#8658;"_s);
}

TEST(PageAdapter, DirectedSpansBecomeIsolatesInTheirParagraph) {
    const TAdaptedDocument page(Page(
        {}, u"<p>see <span dir=\"RTL\" class=\"x\">שלום <span class=\"y\">12</span> עולם</span>, then</p>"
            u"<p dir=\"RTL\">right</p><p>left</p>"_s));

    // U+2067 opens a right-to-left isolate and U+2069 closes it. The inner span names no
    // direction, so its end tag must not close the isolate early: the mark belongs after the last
    // Hebrew word.
    EXPECT_EQ(page.Block(u"see"_s).text(), u"see \u2067שלום 12 עולם\u2069, then"_s);
    EXPECT_EQ(page.Block(u"see"_s).blockFormat().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(page.Block(u"right"_s).blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(page.Block(u"left"_s).blockFormat().layoutDirection(), Qt::LeftToRight);
}

// The direction on the body is a default that a paragraph's own dir overrides.
TEST(PageAdapter, ABodyDirectionReachesEveryParagraphThatNamesNone) {
    const TAdaptedDocument page(
        u"<html><body dir=\"rtl\"><p>first</p><p dir=\"ltr\">second</p></body></html>"_s);
    EXPECT_EQ(page.Block(u"first"_s).blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(page.Block(u"second"_s).blockFormat().layoutDirection(), Qt::LeftToRight);
}

TEST(PageAdapter, PercentagePicturesTakeTheAvailableWidthAndRelativeOnesTheLexiconFolder) {
    const QString folder = QDir::tempPath() + u"/lexicon folder"_s;
    const TAdaptedDocument page(
        u"<p><img src=\"pictures\\house.png\" width=\"99%\" /> <img src=\"file:///abs/sun.png\" "
        u"height=\"95%\"> <img src=\"tree%20one.png\" width=\"40\"></p>"_s,
        folder);

    ASSERT_EQ(page.Pictures().size(), 3);
    // The backslash becomes a slash and the relative path is resolved against the folder, whose
    // name holds a space to test the URL form too.
    EXPECT_EQ(page.Pictures()[0].name(), QUrl::fromLocalFile(folder + u"/pictures/house.png"_s).toString());
    // 99% of the 500 pixels available.
    EXPECT_EQ(page.Pictures()[0].width(), 495);
    EXPECT_EQ(page.Pictures()[1].name(), u"file:///abs/sun.png"_s);
    EXPECT_LE(page.Pictures()[1].height(), 0) << "a percentage height is the picture's own";
    // The %20 in the source is decoded before the path is joined to the folder; otherwise the
    // percent sign would be encoded a second time.
    EXPECT_EQ(page.Pictures()[2].name(), QUrl::fromLocalFile(folder + u"/tree one.png"_s).toString());
    EXPECT_EQ(page.Pictures()[2].width(), 40);
    EXPECT_TRUE(page.Page.DependsOnWidth);
    // A page with fixed widths alone need not be adapted again when the viewer is resized.
    EXPECT_FALSE(TAdaptedDocument(u"<p><img src=\"a.png\" width=\"40\"></p>"_s).Page.DependsOnWidth);
}

TEST(PageAdapter, HomonymSubscriptsKeepTheSizeTheirStyleGives) {
    // The document shrinks sub- and superscripts to two thirds: half as much again comes out as written.
    const TAdaptedDocument page(Page(u"span.hm {font-size:7pt;font-family:\"Arial\";}"_s,
                                     u"<p>ba<sub><span class=\"hm\">1</span></sub> "
                                     u"ka<sup><span style='font-size:8pt'>2</span></sup> "
                                     u"<span class=\"hm\">7</span></p>"_s));
    // 7 points times 1.5 is 10.5, which Qt draws at two thirds, so 7 again; likewise 8 becomes 12
    // below. The same class outside a subscript keeps its 7.
    EXPECT_DOUBLE_EQ(page.Format(u"1"_s).fontPointSize(), 10.5);
    EXPECT_EQ(page.Format(u"1"_s).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_DOUBLE_EQ(page.Format(u"2"_s).fontPointSize(), 12);
    EXPECT_DOUBLE_EQ(page.Format(u"7"_s).fontPointSize(), 7);
}

TEST(PageAdapter, TheViewerLaysPercentagePicturesOutAgainWhenItsWidthChanges) {
    TWgPageView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.ShowPage({u"<p><img src=\"none.png\" width=\"50%\"></p>"_s}, QDir::tempPath());
    // Asks the view for its document on each call, since a new layout may have replaced the
    // contents. The -1 for no picture fails the first comparison below.
    const auto pictureWidth = [&view] {
        for (auto it = view.document()->begin().begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat().width();
        return -1.0;
    };
    const double before = pictureWidth();

    view.resize(800, 300);
    // Lets the resize and whatever it has queued be handled before the picture is measured again.
    QCoreApplication::processEvents();

    // Half of 400 pixels less the margins and frame, then half of 800 less the same.
    EXPECT_GT(before, 150);
    EXPECT_GT(pictureWidth(), before + 150);
}

TEST(PageAdapter, TheSampleLetterPageHangsItsEntriesAndKeepsItsSensesUnderThem) {
    const TCliRun run =
        RunCli({u"render"_s, QStringLiteral(GLOSSMERE_SAMPLES "/sample.db"), u"--letter"_s, u"b"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const TAdaptedDocument page(run.out);

    // An entry's first line starts at the margin, its further lines and senses 1.5 cm in.
    const QTextBlockFormat entry = page.Block(u"water"_s).blockFormat();
    // The hanging indent cancels the margin: 57 - 57 = 0, where 57 pixels are 1.5 cm.
    EXPECT_NEAR(entry.leftMargin() + entry.textIndent(), 0, 1);
    EXPECT_NEAR(entry.leftMargin(), 57, 1);
    EXPECT_NEAR(page.Block(u"juice"_s).blockFormat().leftMargin(), 57, 1);
    EXPECT_NEAR(page.Block(u"juice"_s).blockFormat().textIndent(), 0, 1);
    // The homonym numbers of ba 1, 2 and 3, at the 7 points their style gives.
    QList<double> homonyms;
    for (QTextBlock block = page.Document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript)
                homonyms << it.fragment().charFormat().fontPointSize();
    // Each is 7 × 1.5. The list is compared whole, so a further subscript anywhere on the page
    // would fail this too.
    EXPECT_EQ(homonyms, (QList<double>{10.5, 10.5, 10.5}));
}
