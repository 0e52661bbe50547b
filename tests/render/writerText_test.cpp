/*
 * Checks the text layer of the HTML writer by comparing exact output strings, from escaping and
 * tag matching up to spans, links, style CSS, highlighting and bracket styles. Tests that need a
 * writer build their own fixture, which joins a dictionary and document settings to the writer, so
 * a setting changed in one test does not reach the next. Other checks call static or free helpers
 * directly and need no writer. Since whole strings are compared, attribute order and spacing count
 * as part of the expected result.
 */
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictFormattedDocumentWriterU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

using namespace WdHtml;

namespace {
/// The HTML base writer of a UTF-8 lexicon with the default formats and user styles.
class TestWriter : public TWdFormattedDocumentWriter {
public:
    TestWriter() {
        FDictionary.Settings().SetIsUtf8(true);
        FDictionary.Settings().Formats().InitialiseWithDefaultUserStyles(QStringLiteral("Arial"));
        // The members are constructed after the base class, so their addresses can only be handed
        // over here in the body and not through a base constructor.
        SetDictionary(&FDictionary);
        SetSettings(&FSettings);
        SetDisplayMode(TWdDisplayMode::dmInternalEntry);
    }
    TWdDictionary FDictionary;
    TWdDocumentWriterSettings FSettings;
};
} // namespace

// A tag passes through only when it is of an accepted form and its partner is properly nested;
// otherwise its angle brackets become entities. In `<b><i>x</b></i>` the b pair closes around an i
// that is still open, so both i tags turn into text while the bold stays.
TEST(WriterTextTest, FormatTextCases) {
    TestWriter writer;
    struct Case {
        // UTF-16 literals let a case hold noncharacters and surrogate pairs directly. U+FDD0,
        // U+1FFFE and the control U+0007 vanish from the output, while letters outside ASCII
        // become entities. U+1D11E takes two units here but must give one number, 119070.
        const char16_t* In;
        const char16_t* Out;
    } cases[] = {
        {u"a_b", u"a b"},
        {u"x&nbsp;y; z", u"x&nbsp;y; z"},
        {u"&amp; &", u"&amp; &amp;"},
        {u"say \"hi\"", u"say \"hi\""},
        {u"a < b", u"a &lt; b"},
        {u"a<b<c>", u"a&lt;b&lt;c&gt;"},
        {u"<ng or nk>", u"&lt;ng or nk&gt;"},
        {u"|fi{word} rest", u"<i>word</i> rest"},
        {u"fb:bold here", u"<b>bold</b> here"},
        {u"|fv{kona} x", u"<span class=\"lex_UserStylefv\">kona</span> x"},
        {u"<b>ok</b> <u>u</u> <br/> <sup>2</sup>", u"<b>ok</b> <u>u</u> <br/> <sup>2</sup>"},
        {u"<b>never closed", u"&lt;b&gt;never closed"},
        {u"<b><i>x</b></i>", u"<b>&lt;i&gt;x</b>&lt;/i&gt;"},
        {u"<script>alert(1)</script>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
        {u"<b onmouseover=x>y</b>", u"&lt;b onmouseover=x&gt;y&lt;/b&gt;"},
        {u"<span class=\"a b\" id=\"z\">s</span>", u"&lt;span class=\"a b\" id=\"z\"&gt;s&lt;/span&gt;"},
        {u"<span class=\"good\">s</span>", u"<span class=\"good\">s</span>"},
        {u"\uFDD0script\uFDD1", u"script"},
        {u"xOABxbxCABx #QUOT# #NBSP#", u"xOABxbxCABx #QUOT# #NBSP#"},
        {u"\uFDD5hi\uFDD6", u"hi"},
        {u"öé", u"&ouml;&eacute;"},
        {u"\u0101", u"&#257;"},
        {u"\U0001D11E", u"&#119070;"},
        {u"a\U0001FFFEb\u0007c", u"abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writer.FormatText(QString::fromUtf16(c.In)), QString::fromUtf16(c.Out))
            << QString::fromUtf16(c.In).toStdString();
}

// Quotes become entities here, whereas FormatText leaves them as they are. A balanced pair of tags
// still passes through, and noncharacters are still dropped.
TEST(WriterTextTest, EscapeTextAloneEscapesQuotes) {
    TestWriter writer;
    EXPECT_EQ(writer.EscapeText(QStringLiteral("\"q\" & <i>x</i>")),
              QStringLiteral("&quot;q&quot; &amp; <i>x</i>"));
    EXPECT_EQ(writer.EscapeText(QString(QChar(0xFDD0)) + QStringLiteral("b")), QStringLiteral("b"));
}

TEST(WriterTextTest, MarginsIgnoreTheLocale) {
    // A default-constructed QLocale takes the current default, so this must come before setDefault
    // for the last line to restore the right one.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Returns null where the German locale is not installed. The test then still runs, with only
    // Qt's default changed.
    const char* cLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TestWriter writer;
    // German writes a decimal comma, and `1,200cm` would not be a valid CSS length.
    EXPECT_EQ(writer.StartIndentedParagraph(1.2, 0.3),
              QStringLiteral("<p style='margin:0cm;margin-top:0.300cm;margin-left:1.200cm'>"));
    // Values are rounded to one decimal and then padded to three, so 12.345 gives 12.300. The sum
    // 0.6 + 0.3 is slightly below 0.9 in binary, so cutting off digits instead of rounding would
    // give 0.800.
    struct Case {
        double Value;
        const char* Text;
    } cases[] = {{0, "0.000"},         {0.2, "0.200"},     {1.2, "1.200"},
                 {0.6 + 0.3, "0.900"}, {12.345, "12.300"}, {-0.5, "-0.500"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatCentimetres(c.Value), QString::fromLatin1(c.Text)) << c.Value;
    // The checks above are EXPECT and not ASSERT, so a failure still reaches these lines and later
    // tests do not run under the German locale.
    if (cLocale)
        std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(saved);
}

TEST(WriterTextTest, PrimitivesWriteHtml) {
    TestWriter writer;
    TWdLinkList links;
    links.Add(QStringLiteral("a"));
    links.Add(QStringLiteral("b"));
    links.Add(QStringLiteral("c"));
    // With three targets in the list the href is 2, the zero-based position of the last one.
    EXPECT_EQ(writer.StartLink(links), QStringLiteral("<a href=\"2\">"));
    EXPECT_EQ(writer.HardSpaces(2), QStringLiteral("&nbsp;&nbsp;"));
    EXPECT_EQ(writer.HardSpaces(0), QString());
    EXPECT_EQ(writer.StartSpan(QStringLiteral("c"), true, QStringLiteral("i")),
              QStringLiteral("<span id=\"i\" dir=\"RTL\" class=\"c\">"));
    // Both values sit inside double quotes, so a quote in the title has to become an entity or it
    // would end the attribute early.
    EXPECT_EQ(writer.StartUrlLink(QStringLiteral("u?a=1&b=2"), QStringLiteral("t\""), {}),
              QStringLiteral("<a title=\"t&quot;\" href=\"u?a=1&amp;b=2\">"));
    EXPECT_TRUE(writer.EndsWithSpace(QStringLiteral("a\t")));
    EXPECT_FALSE(writer.EndsWithSpace(QString()));
}

// Red is in the lowest byte: 0x000080 is a half-strength red, maroon, and 0xFF0000 is blue.
TEST(WriterTextTest, ColoursOutsideTheTwelveAreBlack) {
    EXPECT_EQ(TWdFormattedDocumentWriter::ColorName(0x000080), QStringLiteral("maroon"));
    EXPECT_EQ(TWdFormattedDocumentWriter::ColorName(0xFF0000), QStringLiteral("blue"));
    EXPECT_EQ(TWdFormattedDocumentWriter::ColorName(0x00A5FF), QStringLiteral("black"));
    TMzFontStyleInfo style;
    // The font name ends up in a quoted CSS string inside a style element. Quotes, semicolons,
    // braces and angle brackets are therefore dropped, and only the slash and the letters remain.
    style.SetAttributes(QStringLiteral("Evil\";}</style><script>"), 11, 1 | 2, 0x00A5FF);
    style.SetEffects(2);
    EXPECT_EQ(TWdFormattedDocumentWriter::FormatCssForStyle(style),
              QStringLiteral("font-size:11pt;font-style:italic;font-weight:bold;font-variant:small-caps;"
                             "font-family:\"Evil/stylescript\";color:black;"));
}

TEST(WriterTextTest, HighlightWrapsMatchesButNotTheirEdges) {
    TestWriter writer;
    // The space and the full stop at the ends of the phrase stay outside the highlight, so only
    // `dog` is wrapped.
    writer.FSettings.SetHighlightedPhrase(QStringLiteral(" dog."));
    EXPECT_EQ(writer.WriteSpan(QStringLiteral("g"), QStringLiteral("a dog. b")),
              QStringLiteral("<span class=\"g\">a <span class=\"wdHighlight\">dog</span>. b</span>"));
    // Read as a regular expression, `x*` would also match the empty text between letters. No empty
    // highlight span may appear in either case.
    writer.FSettings.SetHighlightedPhrase(QStringLiteral("x*"));
    EXPECT_EQ(writer.WriteSpan(QStringLiteral("g"), QStringLiteral("ab")),
              QStringLiteral("<span class=\"g\">ab</span>"));
    // Outside the span writers the marks are not honoured.
    EXPECT_EQ(writer.FormatText(writer.HighlightText(QStringLiteral("xx"))), QStringLiteral("xx"));
}

TEST(WriterTextTest, BracketsQuotesAndClassNames) {
    TestWriter writer;
    // A reference, so the styles set below take effect in the dictionary the writer was given.
    TWdLexiconConfig& settings = writer.FDictionary.Settings();
    settings.SetPhoneticStyle(4);
    settings.SetExampleRefStyle(1);
    settings.SetExampleGlossStyle(5);
    EXPECT_EQ(writer.PhoneticBrackets(QStringLiteral("x")), QStringLiteral("[ x ]"));
    EXPECT_EQ(writer.ExampleRefBrackets(QStringLiteral("x")), QStringLiteral("(x)"));
    EXPECT_EQ(writer.ExampleGlossQuotes(QStringLiteral("x")), QStringLiteral("\u00AB&nbsp;x&nbsp;\u00BB"));
    // Each unsuitable character is replaced by one underscore, so the three in `a"><x` give
    // `a___x`. Names that differ only in such characters end up the same.
    EXPECT_EQ(CssClassName(QStringLiteral("Tok Pisin")), QStringLiteral("Tok_Pisin"));
    EXPECT_EQ(CssClassName(QStringLiteral("a\"><x")), QStringLiteral("a___x"));
    // A bare # would start the fragment of the URL, so it is percent-encoded, while & may stand in
    // a path. That is why a URL still needs EscapeAttribute before it goes into HTML.
    EXPECT_EQ(FileUrl(QStringLiteral("/tmp/a b/c&d#e.png")), QStringLiteral("file:///tmp/a%20b/c&d%23e.png"));
    EXPECT_EQ(EscapeAttribute(FileUrl(QStringLiteral("/x/c&d.png"))),
              QStringLiteral("file:///x/c&amp;d.png"));
    EXPECT_EQ(TWdFormattedDocumentWriter::StripHtmlTags(QStringLiteral("a<b>c</b> <x y=1>d")),
              QStringLiteral("ac d"));
}
