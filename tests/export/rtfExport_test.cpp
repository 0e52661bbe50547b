/*
 * Tests the RTF export from the smallest piece up: escaping of text, style definitions, font and
 * colour tables, page setup and pictures, then whole documents. TRtfExport ties a lexicon, its
 * settings and fake fonts to one writer; its Write saves the document to disk and hands the bytes
 * back for a TRtfReader to parse. CheckLexiconExports compares what the reader found with lists
 * drawn straight from the lexicon, in the lexicon, classified and index modes. Many expected
 * numbers are twips: 20 to a point, 567 to a centimetre, 1440 to an inch.
 */
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "export/classPcxReaderU.h"
#include "export/classRtfWriterU.h"
#include "export/dictExportThreadsU.h"
#include "export/dictRtfDocumentWriterU.h"
#include "exportFixture.h"
#include "rtfReader.h"
#include "style/classFontTablesU.h"
#include "style/classRtfTextU.h"
#include "testCopies.h"
#include "text/dictWritingSystemsU.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fonts as a test computer has them: Times New Roman and Arial in three character sets, Symbol as a symbol
// font, a Hebrew font; everything else not installed.
class TFakeFonts : public TMzFontEnumerator {
public:
    // Names match by exact case here. The Western face comes second and twice, so a font table
    // that took the first face, or did not merge equal character sets, would show in the expected
    // rows.
    TMzFontFamilyFonts EnumerateFamily(const QString& family) const override {
        auto face = [&](int charset, int pitch = fpVariable) {
            return TMzFontFamilyFont{family, ffRoman, charset, pitch, {}, 400};
        };
        if (family == u"Times New Roman" || family == u"Arial")
            return {face(204), face(fcAnsi), face(238), face(fcAnsi)};
        if (family == u"Symbol")
            return {face(fcSymbol)};
        if (family == u"David")
            return {face(fcHebrew, fpFixed)};
        return {};
    }
};

QString Escaped(const QString& text) {
    return MzRtf::EncodeUnicode(text);
}

/// An RTF export of a loaded lexicon, with its own settings and fake fonts.
struct TRtfExport {
    // The writer gets pointers to this object's own settings and fonts, so what a test changes in
    // Settings later still reaches the next Write. The object must therefore stay where it was
    // built: in a copy, the writer would go on using the first one's members.
    explicit TRtfExport(TWdDictionary& dictionary, const QString& folder) : Dictionary(dictionary) {
        Writer.SetDictionary(&dictionary);
        Writer.SetSettings(&Settings);
        Writer.SetFontEnumerator(&Fonts);
        Settings.SetExportFileName(folder + u"/out/dictionary.rtf"_s);
        Settings.SetExportDisplayItems(AllItems());
        Settings.PageSettings().SetNumColumns(2);
        Settings.PageSettings().SetPaperSize(TMzPageSettings::kPaperA4);
        Settings.SetImageChoice(TWdImageChoice::imcNone);
        const TWdWritingSystems& systems = dictionary.Settings().WritingSystems();
        for (int i = 1; i < systems.Count(); ++i)
            Settings.Languages().Add(systems.Item(i));
    }

    /// Writes the document in that mode; the file's bytes, empty on failure.
    QByteArray Write(TWdDisplayMode mode) {
        Settings.SetDisplayMode(mode);
        // An index needs a language. One already chosen is kept, so CheckLexiconExports can go
        // through them all; otherwise the first language index supplies it.
        if (mode == TWdDisplayMode::dmExportToDocIndex && !Settings.IndexLanguage()) {
            const TWdIndexes& indexes = Dictionary.Indexes();
            for (int i = 0; i < indexes.Count(); ++i)
                if (indexes.Items(i)->IndexType() == TWdIndexType::idxLanguage) {
                    Settings.SetIndexLanguage(indexes.Items(i)->Language());
                    break;
                }
        }
        if (!Writer.WriteDocument(&Progress))
            return {};
        return ReadAllBytes(Settings.ExportFileName());
    }

    TWdDictionary& Dictionary;
    // Fonts and Settings are declared before Writer: members are destroyed in reverse order, so
    // the writer goes before the objects it points to.
    TFakeFonts Fonts;
    TWdDocumentWriterSettings Settings;
    TWdRtfDocumentWriter Writer;
    TWdProgress Progress;
};

QString Plain(QString text) {
    // The writer turns underscores into spaces (y_z becomes y z), and a headword may hold no-break
    // spaces. Both sides of a comparison pass through here, so such differences do not count.
    text.replace(QChar(0x00A0), u' ');
    text.replace(u'_', u' ');
    return text.trimmed();
}

// The headwords of the displayed records in display order, as an alphabetical dictionary lists them.
QStringList DisplayedHeadwords(TWdDictionary& dictionary, TWdDocumentWriter& writer) {
    QStringList names;
    const TWdEntryRecords& records = dictionary.Records();
    for (int i = 0; i < records.Count(); ++i)
        if (records.Items(i)->IsDisplayed() && records.Items(i)->Entry()) {
            // A record without a name has no headword to find.
            const QString name =
                Plain(writer.RemoveFormatting(records.Items(i)->Entry()->NameWithFormatting()));
            if (!name.isEmpty())
                names << name;
        }
    return names;
}

QStringList PlainAll(const QStringList& texts) {
    QStringList out;
    for (const QString& text : texts)
        out << Plain(text);
    return out;
}

QSet<int> StylesNamed(const TRtfReader& reader, std::initializer_list<const char*> names) {
    QSet<int> set;
    for (const char* name : names)
        set.insert(reader.ParagraphStyles.value(QString::fromLatin1(name), -2));
    return set;
}

// Checks one export of a lexicon: well-formed, and every headword once in document order.
void CheckLexiconExports(TWdDictionary& dictionary, const QString& folder, const QString& label) {
    // One export object serves all modes in turn under the same file name, so ExportCount has to
    // be read before the next Write. A failed ASSERT leaves this function, and the later modes are
    // then not checked.
    TRtfExport rtf(dictionary, folder);
    {
        const QByteArray bytes = rtf.Write(TWdDisplayMode::dmExportToDocLexicon);
        ASSERT_FALSE(bytes.isEmpty()) << label.toStdString() << rtf.Writer.Errors().join(u' ').toStdString();
        const TRtfReader reader(bytes);
        EXPECT_EQ(reader.Problems, QStringList()) << label.toStdString();
        // Entries are grouped under the letters of the alphabet: within a letter they keep the display
        // order, and every displayed record is written exactly once.
        const QStringList displayed = DisplayedHeadwords(dictionary, rtf.Writer);
        const QSet<int> entryStyles = StylesNamed(reader, {"WD Lex Entry Para", "WD Lex Entry Para K"});
        const int cs = reader.CharacterStyles.value(u"WD Lexical Entry"_s, -2);
        const int title = reader.ParagraphStyles.value(u"WD Title Para"_s, -2);
        QStringList all;
        // The place in displayed of the last headword matched. With displayed a1, b1, a2, letter a
        // matches 0 and then 2; the next title sets this back to -1, so b1 is found at 1 instead
        // of being searched for after 2.
        qsizetype at = -1;
        int outOfOrder = 0;
        for (const TRtfParagraph& p : reader.Paragraphs) {
            if (p.ParagraphStyle == title)
                at = -1;
            if (!entryStyles.contains(p.ParagraphStyle) || p.Runs.empty() ||
                p.Runs.front().CharacterStyle != cs)
                continue;
            const QString word = Plain(p.Runs.front().Text);
            all << word;
            const qsizetype next = displayed.indexOf(word, at + 1);
            if (next < 0 && ++outOfOrder <= 3)
                ADD_FAILURE() << label.toStdString() << ": " << word.toStdString() << " out of display order";
            // A miss leaves the place where it was, so one stray word does not put the rest of its
            // letter out of order.
            at = next < 0 ? at : next;
        }
        EXPECT_EQ(outOfOrder, 0) << label.toStdString();
        // The order check does not notice a record that was never written; comparing the sorted
        // lists does.
        QStringList sortedAll = all;
        QStringList sortedDisplayed = displayed;
        sortedAll.sort();
        sortedDisplayed.sort();
        EXPECT_EQ(sortedAll, sortedDisplayed) << label.toStdString();
        EXPECT_EQ(rtf.Settings.ExportCount(), dictionary.Records().DisplayedCount()) << label.toStdString();
    }
    {
        const QByteArray bytes = rtf.Write(TWdDisplayMode::dmExportToDocClassified);
        ASSERT_FALSE(bytes.isEmpty()) << label.toStdString();
        const TRtfReader reader(bytes);
        EXPECT_EQ(reader.Problems, QStringList()) << label.toStdString();
        // An entry is listed under each of its categories: each category's entries in its own order.
        QStringList expected;
        // std::function gives the lambda a name it can call itself by. A category's own entries
        // come before those of its subcategories, and an entry in two categories is expected
        // twice.
        std::function<void(TWdCategory*)> walk = [&](TWdCategory* category) {
            if (category->HasVisibleEntries())
                for (TWdEntry* entry : category->EntryList())
                    if (entry->ParentRecord() && entry->ParentRecord()->IsDisplayed())
                        expected << Plain(rtf.Writer.RemoveFormatting(entry->NameWithFormatting()));
            for (int i = 0; i < category->Count(); ++i)
                walk(category->Items(i));
        };
        for (int i = 0; i < dictionary.Categories().Count(); ++i)
            walk(dictionary.Categories().Items(i));
        EXPECT_EQ(PlainAll(reader.Headwords(StylesNamed(reader, {"WD Lex Entry Para", "WD Lex Entry Para K"}),
                                            u"WD Lexical Entry"_s)),
                  expected)
            << label.toStdString();
    }
    const TWdIndexes& indexes = dictionary.Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        const TWdIndexRecords* index = indexes.Items(i);
        if (index->IndexType() != TWdIndexType::idxLanguage)
            continue;
        rtf.Settings.SetIndexLanguage(index->Language());
        const QByteArray bytes = rtf.Write(TWdDisplayMode::dmExportToDocIndex);
        ASSERT_FALSE(bytes.isEmpty()) << label.toStdString();
        const TRtfReader reader(bytes);
        EXPECT_EQ(reader.Problems, QStringList()) << label.toStdString();
        QStringList expected;
        for (int k = 0; k < index->Count(); ++k)
            if (!index->Items(k)->RecordName().isEmpty())
                expected << Plain(index->Items(k)->RecordName());
        // Order is not compared here: the sets tell which words are missing or extra, and the
        // sizes tell whether a word came too often or too rarely.
        const QStringList items = PlainAll(reader.RunsOf(u"WD Index Entry"_s));
        EXPECT_EQ(QSet<QString>(items.begin(), items.end()), QSet<QString>(expected.begin(), expected.end()))
            << label.toStdString();
        EXPECT_EQ(items.size(), rtf.Settings.ExportCount()) << label.toStdString();
        EXPECT_EQ(items.size(), expected.size()) << label.toStdString();
    }
}

QByteArray PngBytes(const QImage& image, const char* format = "PNG") {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 3 x 2 PCX of 8 bits with a palette: run-length rows of palette indexes 1 (red) and 2 (blue).
QByteArray TinyPcx() {
    // The header is 128 bytes, zero where nothing is set. The minima stay 0 and the maxima are
    // inclusive, so the size is 2 + 1 by 1 + 1.
    QByteArray pcx(128, '\0');
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[2] = 1;
    pcx[3] = 8;
    pcx[8] = 2;  // xmax
    pcx[10] = 1; // ymax
    pcx[65] = 1;
    pcx[66] = 4; // bytes per line (even)
    // The first byte of a row has its top two bits set, which marks a run, and its low six bits
    // give the length 3; the palette index follows. The single 00 fills the row up to 4 bytes.
    pcx.append(QByteArray::fromHex("c301 00 c302 00"));
    // One marker byte and 256 colours of three bytes make 769. Colour n starts at 1 + 3n, so the
    // red byte of colour 1 is at 4 and the blue byte of colour 2 at 7 + 2 = 9.
    QByteArray palette(769, '\0');
    palette[0] = 0x0C;
    palette[1 + 3] = char(255);     // 1: red
    palette[1 + 6 + 2] = char(255); // 2: blue
    return pcx + palette;
}
} // namespace

TEST(RtfTextTest, EncodeUnicodeEscapes) {
    // The signed cases: U+9999 is 39321, and less 65536 that is -26215. The emoji is two code
    // units, D83D and DE00, so it takes two escapes, -10179 and -8704. The ? after each is what a
    // reader without Unicode shows instead.
    const struct {
        QString In;
        QString Out;
    } cases[] = {
        {u"caf\u00e9"_s, u"caf\\'e9"_s},
        {u"\u014b"_s, u"\\u331?"_s},
        {u"it\u2019s"_s, u"it\\rquote s"_s},
        {u"a\\b"_s, u"a\\\\b"_s},
        // Code units above 32767 are written signed, as 16-bit RTF readers take them.
        {u"\u9999"_s, u"\\u-26215?"_s},
        {QString::fromUtf16(u"\U0001F600"), u"\\u-10179?\\u-8704?"_s},
        // C1 controls as hex escapes; C0 controls dropped.
        {u"x\u0085y"_s, u"x\\'85y"_s},
        {u"a\u0001b\tc\nd"_s, u"abcd"_s},
        {u"a|b"_s, u"a|b"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Escaped(c.In), c.Out) << c.In.toStdString();
    // A semicolon ends an entry in RTF's style sheet and font table, so a name gets a comma in its
    // place.
    EXPECT_EQ(MzRtf::EscapeName(u"A{b}\\c;\u00e9"_s), u"A\\{b\\}\\\\c,\\'e9"_s);
}

TEST(RtfStylesTest, StyleSheetEntriesAndStarts) {
    TMzCharacterStyles characters;
    characters.Add(u"first"_s, u"First"_s);
    TMzCharacterStyle* style = characters.Add(u"wdBoldThing"_s, u"Bold Thing"_s);
    style->SetFont(u"Font"_s, 10, sfBold | sfItalic | sfUnderline, 0);
    style->SetFontEffects(seSmallCaps);
    style->SetSubscript(true);
    style->SetFontIndex(3);
    style->SetColorIndex(2);
    style->SetRTFLanguageCode(1033);
    EXPECT_EQ(style->RTFStyleDefinition(), u"{\\*\\cs41 \\additive \\rtlch \\ai\\ab\\aul\\af3\\afs20 \\ltrch "
                                           u"\\i\\b\\ul\\scaps\\sub\\f3\\fs20\\cf2"
                                           u"\\lang1033\\langfe1033 \\sbasedon10 Bold Thing;}"_s);
    // Without a language there are no \lang words and \noproof is expected. With true, the
    // formatting itself goes under \rtlch and the \ai, \ab set under \ltrch, the reverse of the
    // definition above.
    style->SetRTFLanguageCode(0);
    EXPECT_EQ(
        style->GetRTFStartStyle(true),
        u"{\\ltrch \\ai\\ab\\aul\\af3\\afs20 \\rtlch \\cs41\\i\\b\\ul\\scaps\\sub\\f3\\fs20\\cf2\\noproof "_s);

    TMzParagraphStyles paragraphs;
    TMzParagraphStyle* p = paragraphs.Add(u"para"_s, u"Para {x}"_s);
    // 1.5 cm is 850.5 twips, written as 850; the tab at 5 cm is 2835. Spacing is in points, so 2
    // gives \sb40, and an exact line height of 14 gives -280, the minus being RTF's mark for an
    // exact height.
    p->SetAlignmentAndIndent(TMzTextAlignment::txJustified, 1.5, 1.5);
    p->SetSpacing(2, 0, TMzLineSpacingType::lsExactly, 14);
    p->Tabs().Add(TMzTabAlign::taRight, TMzTabLeaderStyle::tlsDots, 5);
    p->SetKeepWithNext(true);
    EXPECT_EQ(
        p->RTFStyleDefinition(),
        u"{\\s20 \\qj\\fi-850\\li850\\ri0\\sb40\\sa0\\sl-280\\slmult0\\tqr\\tldot\\tx2835\\keepn \\widctlpar "
        u"\\sbasedon0 Para \\{x\\};}"_s);
    // Negative indents would push text into the margin: they are taken as 0.
    p->SetAlignmentAndIndent(TMzTextAlignment::txLeft, -1, -2);
    p->SetSpacing(0, 0, TMzLineSpacingType::lsDouble, 0);
    p->Tabs().Clear();
    EXPECT_EQ(p->GetRTFStartStyle(),
              u"\\pard\\plain \\s20 \\ql\\fi-0\\li0\\ri0\\sb0\\sa0\\sl1000\\slmult2\\keepn "_s);
}

TEST(RtfStylesTest, FontAndColourTables) {
    TFakeFonts fonts;
    TMzUsedFonts table(&fonts);
    TMzParagraphStyles paragraphs;
    TMzCharacterStyles characters;
    // Both character styles share one blue, which has to give a single colour row. The fake fonts
    // have only a Hebrew face for the first and none for the second.
    characters.Add(u"a"_s, u"A"_s)->SetFont(u"David"_s, 10, 0, MzRgb(0, 0, 255));
    characters.Add(u"b"_s, u"B"_s)->SetFont(u"Not Installed"_s, 10, 0, MzRgb(0, 0, 255));
    paragraphs.Add(u"p"_s, u"P"_s)->SetFont(u"arial"_s, 10, 0, MzRgb(0, 128, 0));
    // The order matters: both tables are built from the styles first, and only then can the styles
    // look up their row numbers.
    table.BuildFromStyles(paragraphs, characters);
    TMzUsedColors colours;
    colours.BuildFromStyles(paragraphs, characters);
    characters.UpdateFontAndColorIndexes(table, colours);
    paragraphs.UpdateFontAndColorIndexes(table, colours);

    QStringList lines;
    table.AddRTFFontTable(lines);
    // Rows 0 to 6 are there although no style asks for Times New Roman or Symbol, and the second
    // Western face adds no row. Nor does the style's arial, which is matched to Arial.
    EXPECT_EQ(lines, (QStringList{u"{\\fonttbl"_s, u"{\\f0\\froman\\fcharset204\\fprq2 Times New Roman;}"_s,
                                  u"{\\f1\\froman\\fcharset0\\fprq2 Times New Roman;}"_s,
                                  u"{\\f2\\froman\\fcharset238\\fprq2 Times New Roman;}"_s,
                                  u"{\\f3\\froman\\fcharset204\\fprq2 Arial;}"_s,
                                  u"{\\f4\\froman\\fcharset0\\fprq2 Arial;}"_s,
                                  u"{\\f5\\froman\\fcharset238\\fprq2 Arial;}"_s,
                                  u"{\\f6\\froman\\fcharset2\\fprq2 Symbol;}"_s,
                                  u"{\\f7\\fbidi \\froman\\fcharset177\\fprq1 David;}"_s,
                                  // Not installed here, but the document goes to other computers.
                                  u"{\\f8\\fnil\\fcharset0\\fprq0 Not Installed;}"_s, u"}"_s}));
    // Styles take their family's Western row, whatever the case of the name.
    EXPECT_EQ(paragraphs.Items(0)->FontIndex(), 4);
    EXPECT_EQ(characters.Items(0)->FontIndex(), 7);
    EXPECT_EQ(characters.Items(1)->FontIndex(), 8);

    lines.clear();
    colours.AddRTFColorTable(lines);
    EXPECT_EQ(lines, (QStringList{u"{\\colortbl;"_s, u"\\red0\\green0\\blue255;"_s,
                                  u"\\red0\\green128\\blue0;"_s, u"}"_s}));
    // Numbers start at 1: the empty entry before the first semicolon of \colortbl is RTF's
    // automatic colour, and 0 is also the answer for a colour not in the table.
    EXPECT_EQ(characters.Items(1)->ColorIndex(), 1);
    EXPECT_EQ(paragraphs.Items(0)->ColorIndex(), 2);
    EXPECT_EQ(colours.GetColorIndex(MzRgb(1, 2, 3)), 0);
}

TEST(RtfWriterTest, FormatTextEscapesAndConvertsCodes) {
    auto lexicon = TExportLexicon::Sample();
    TRtfExport rtf(lexicon->Dictionary(), lexicon->Folder());
    rtf.Settings.SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    // The styles have to be built first: the arrow below is expected in row 6 of the font table,
    // which comes from this call.
    rtf.Writer.BuildStyles(TWdDisplayMode::dmExportToDocLexicon);
    TWdRtfDocumentWriter& w = rtf.Writer;
    EXPECT_EQ(w.FormatText(u"a {b} c\\d"_s), u"a \\{b\\} c\\\\d"_s);
    EXPECT_EQ(w.FormatText(u"the |fi{word} here"_s), u"the {\\i word} here"_s);
    EXPECT_EQ(w.FormatText(u"<i>x</i>; y_z"_s), u"{\\i x}; y z"_s);
    EXPECT_EQ(w.FormatText(u"x | y"_s), u"x | y"_s);
    EXPECT_EQ(w.FormatText(u"\u00e9\u014b\u2019"_s), u"\\'e9\\u331?\\rquote "_s);
    // Text cannot forge markup: control words and braces in the data stay text.
    const TRtfReader reader(("{\\rtf1 \\pard " + w.FormatText(u"}{\\par \\cs40 x"_s) + "\\par }").toLatin1());
    // Unescaped, the first } of that text would close the document's group, and the reader would
    // report text after it.
    EXPECT_EQ(reader.Problems, QStringList());
    // The answer has to look through the closing brace and count the no-break space \'a0 as a
    // space.
    EXPECT_TRUE(w.EndsWithSpace(u"{\\cs41 x\\'a0}"_s));
    EXPECT_FALSE(w.EndsWithSpace(u"{\\cs41 x}"_s));
    // The arrow comes from the symbol font's own row.
    EXPECT_EQ(w.ArrowSymbol(), u"{\\f6 \\'de}"_s);
    TMzNoFontEnumerator none;
    w.SetFontEnumerator(&none);
    w.BuildStyles(TWdDisplayMode::dmExportToDocLexicon);
    EXPECT_EQ(w.ArrowSymbol(), u"\\u8658?"_s);
    // An unknown style still opens a group, so the brace that closes the span has its partner; a
    // paragraph start opens none and gives nothing.
    EXPECT_EQ(w.StartSpan(u"noSuchStyle"_s), u"{"_s);
    EXPECT_EQ(w.StartClassParagraph(u"noSuchStyle"_s), QString());
}

TEST(RtfWriterTest, PageSetupHeadersAndSections) {
    auto lexicon = TExportLexicon::Sample();
    TRtfExport rtf(lexicon->Dictionary(), lexicon->Folder());
    TMzPageSettings& page = rtf.Settings.PageSettings();
    // Letter is 21.59 cm wide, 12242 twips. Less the left margin of 1134, the right margin of 0
    // (-1 is taken as 0) and the gutter of 284, that leaves 10824, where the right tab is
    // expected.
    page.SetPaperSize(TMzPageSettings::kPaperLetter);
    page.SetMarginLeft(2);
    page.SetMarginRight(-1);
    page.SetGutterMargin(0.5);
    page.SetMirrorMargins(true);
    page.SetNumColumns(25);
    page.SetIsLineBetweenColumns(true);
    QString text = QString::fromLatin1(rtf.Write(TWdDisplayMode::dmExportToDocLexicon));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(u"\\paperw12242\\paperh15842\\margl1134\\margr0\\margt1134\\margb1134\\facingp"
                              u"\\gutter284\r\n"_s));
    // Columns are clamped to 10; the right tab of the running heads stands at the text's right edge.
    EXPECT_TRUE(text.contains(u"\\sectd\\sbknone \\cols10 \\linebetcol "_s));
    EXPECT_FALSE(text.contains(u"\\cols25"_s));
    EXPECT_TRUE(text.contains(u"\\tqr\\tx10824 "_s));
    // STYLEREF shows the first headword on the page and, with \l, the last. The backslash of \l is
    // itself escaped in the file, hence four of them here.
    EXPECT_TRUE(text.contains(u"{\\field{\\*\\fldinst STYLEREF \"WD Lexical Entry\"}}\\tab "
                              u"{\\field{\\*\\fldinst STYLEREF \"WD Lexical Entry\"\\\\l}}"_s));
    EXPECT_TRUE(text.contains(u"{\\footerr "_s));

    page.SetNumColumns(0);
    page.SetMirrorMargins(false);
    text = QString::fromLatin1(rtf.Write(TWdDisplayMode::dmExportToDocIndex));
    EXPECT_TRUE(text.contains(u"\\cols1 "_s));
    EXPECT_FALSE(text.contains(u"\\facingp"_s));
    EXPECT_TRUE(text.contains(
        u"STYLEREF \"WD Index Entry\"}}\\tab {\\field{\\*\\fldinst STYLEREF \"WD Index Entry\""_s));
}

TEST(RtfWriterTest, ClassifiedGuideWordsFollowTheCategoryTree) {
    auto lexicon = TExportLexicon::Sample();
    TRtfExport rtf(lexicon->Dictionary(), lexicon->Folder());
    rtf.Settings.SetDisplayMode(TWdDisplayMode::dmExportToDocClassified);
    TWdCategories& categories = lexicon->Dictionary().Categories();
    int withSubs = 0;
    for (int i = 0; i < categories.Count(); ++i)
        withSubs += categories.Items(i)->Count() > 0 ? 1 : 0;
    ASSERT_GT(categories.Count(), 0);
    // The second guide style is WD Title 2 only if more than 0.7 of the top categories have
    // subcategories: 3 of 4 (0.75) would do, 2 of 3 (0.67) would not.
    const bool most = double(withSubs) / categories.Count() > 0.7;
    EXPECT_EQ(rtf.Writer.GuideStyleNames(),
              std::make_pair(u"WD Title"_s, most ? u"WD Title 2"_s : u"WD Title"_s));
}

TEST(RtfPictureTest, EmbedsWithGoalSizesAndConverts) {
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath(u"a.png"_s);
    const QString bmp = dir.filePath(u"b.bmp"_s);
    const QString pcx = dir.filePath(u"c.pcx"_s);
    const QString bad = dir.filePath(u"d.png"_s);
    WriteAllBytes(png, PngBytes(image));
    WriteAllBytes(bmp, PngBytes(image, "BMP"));
    WriteAllBytes(pcx, TinyPcx());
    WriteAllBytes(bad, "not a picture");
    TMzRTFWriter writer;
    // 4 cm is 2268 twips, and the height keeps the proportions: 2268 x 30 / 40 = 1701. \picw and
    // \pich stay in pixels.
    const QString group = writer.ConvertImageToRTFString(png, u"4.000cm"_s);
    EXPECT_TRUE(group.startsWith(u"{\\pict\\pngblip\\picw40\\pich30\\picwgoal2268\\pichgoal1701 "_s))
        << group.toStdString();
    EXPECT_TRUE(group.contains(QString::fromLatin1(PngBytes(image).left(16).toHex())));
    // BMP and PCX are not embedded as they are: both come out as \pngblip.
    EXPECT_TRUE(writer.ConvertImageToRTFString(bmp, u"1in"_s)
                    .startsWith(u"{\\pict\\pngblip\\picw40\\pich30\\picwgoal1440"_s));
    // A width that cannot be read gives 2000 twips.
    EXPECT_TRUE(writer.ConvertImageToRTFString(pcx, u"x"_s)
                    .startsWith(u"{\\pict\\pngblip\\picw3\\pich2\\picwgoal2000"_s));
    EXPECT_EQ(writer.ConvertImageToRTFString(bad, u"4cm"_s), QString());
    EXPECT_FALSE(writer.Message().isEmpty());

    const QImage decoded = ReadPcxImage(TinyPcx());
    // Has to hold before pixels are read. Pixel (2, 1) ends the second row, so it also shows that
    // the first row's fill byte was not taken for a pixel.
    ASSERT_EQ(decoded.size(), QSize(3, 2));
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(decoded.pixel(2, 1), qRgb(0, 0, 255));
    // Header and rows take 128 + 6 = 134 bytes, so 140 leaves just 6 of the palette's 769.
    EXPECT_TRUE(ReadPcxImage(TinyPcx().left(140)).isNull());
}

TEST(RtfPictureTest, UnreadablePicturesAreLeftOutWithAWarning) {
    auto lexicon = TExportLexicon::Sample();
    // One of the sample's pictures is damaged.
    WriteAllBytes(lexicon->Folder() + u"/pictures/fish.png"_s, "broken");
    TRtfExport rtf(lexicon->Dictionary(), lexicon->Folder());
    rtf.Settings.SetImageChoice(TWdImageChoice::imcAll);
    rtf.Settings.SetImageWidthDefault(4);
    const QByteArray bytes = rtf.Write(TWdDisplayMode::dmExportToDocLexicon);
    ASSERT_FALSE(bytes.isEmpty());
    const TRtfReader reader(bytes);
    EXPECT_EQ(reader.Problems, QStringList());
    // The damaged file adds no \pict group, and the export goes on with the other pictures.
    EXPECT_EQ(reader.Pictures, 3);
    EXPECT_TRUE(bytes.contains("\\picwgoal2268"));
    EXPECT_TRUE(bytes.contains("{\\pict{\\*\\picprop{\\sp{\\sn fUseShapeAnchor}"));
    EXPECT_TRUE(bytes.contains("{\\sn fAllowOverlap}{\\sv 0}}}\\pngblip\\picw"));
    ASSERT_EQ(rtf.Writer.Warnings().size(), 1);
    EXPECT_TRUE(rtf.Writer.Warnings().first().contains(u"fish.png"_s));
}

TEST(RtfExportTest, SampleLexiconInEveryKind) {
    auto lexicon = TExportLexicon::Sample();
    CheckLexiconExports(lexicon->Dictionary(), lexicon->Folder(), u"sample"_s);
}

TEST(RtfExportTest, EveryLexiconOfTheSharedData) {
    SKIP_WITHOUT_SHARED_DATA();
    for (const char* name : {"hdi", "teop", "chintang", "kalamang", "nen", "sanzhi", "tseltal"}) {
        const auto copy = CopySharedLexicon(QString::fromLatin1(name));
        // Each lexicon gets a new dictionary, declared after its copy so that it is destroyed
        // before it.
        TWdDictionary dictionary;
        LoadThroughThread(dictionary, copy->Path(u"db.sfm"_s));
        ASSERT_FALSE(dictionary.Entries().empty()) << name;
        CheckLexiconExports(dictionary, copy->Folder(), QString::fromLatin1(name));
    }
}

TEST(RtfExportTest, AFailedSaveEndsTheThreadWithAMessage) {
    auto lexicon = TExportLexicon::Sample();
    TRtfExport rtf(lexicon->Dictionary(), lexicon->Folder());
    // The folder the document should go in is a file.
    WriteAllBytes(lexicon->Folder() + u"/blocked"_s, "x");
    rtf.Settings.SetExportFileName(lexicon->Folder() + u"/blocked/dictionary.rtf"_s);
    rtf.Settings.SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    TWdExportToDocumentThread thread;
    thread.Writer = &rtf.Writer;
    thread.Progress = &rtf.Progress;
    // Start succeeds all the same: the save fails inside the thread, which must have ended, hence
    // WaitFor, before its results are read.
    ASSERT_TRUE(thread.Start());
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_FALSE(thread.Success());
    EXPECT_FALSE(rtf.Writer.Errors().isEmpty());
}
