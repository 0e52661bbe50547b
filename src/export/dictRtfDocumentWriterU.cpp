/*
 * Spells a dictionary in RTF through the hooks of the document writer it derives from. Starts of
 * paragraphs and spans come from the style tables and stay cached until the font and colour tables
 * are rebuilt. Text with inline codes goes through FormatMarkedText, where generated braces and
 * backslashes travel as placeholder characters until the text's own braces have been escaped. The
 * group that the document head opens stays open across the body and is closed by the tail, so each
 * piece written between them has to balance its own braces.
 */
#include "export/dictRtfDocumentWriterU.h"

#include "base/classLogU.h"
#include "core/dictFieldMediaU.h"
#include "document/dictDictionaryU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/classRtfTextU.h"
#include "style/dictFormatU.h"
#include "style/dictFormatsU.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Generated markup travels through the formatting of a text as these noncharacters, which the lexicon's own
// text never holds (it is stripped of them), so no field text can forge a group or a control word.
constexpr char16_t kOpen = 0xFDE8;
constexpr char16_t kClose = 0xFDE9;
constexpr char16_t kBackslash = 0xFDEA;
constexpr char16_t kSemicolon = 0xFDEB;

// For markup made by this class, not for field text: "{\b " becomes the open and backslash
// placeholders followed by "b ". FormatMarkedText turns them back near its end.
QString Protect(const QString& markup) {
    QString out = markup;
    out.replace(u'{', QChar(kOpen));
    out.replace(u'}', QChar(kClose));
    out.replace(u'\\', QChar(kBackslash));
    return out;
}

// "#" on both sides, as the formatting codes treat "#" as the end of an unbraced run.
const QString& SemicolonHolder() {
    // The holder is three characters long, so it has to be swapped back as a whole; replacing just
    // the middle one would leave two "#" signs in the text.
    static const QString holder = u'#' + QChar(kSemicolon) + u'#';
    return holder;
}

const QString kPictureProperties =
    u"{\\*\\picprop{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}{\\sp{\\sn posh}{\\sv 1}}{\\sp{\\sn posv}{\\sv 1}}"
    u"{\\sp{\\sn posrelv}{\\sv 3}}{\\sp{\\sn fLockAspectRatio}{\\sv 1}}{\\sp{\\sn fAllowOverlap}{\\sv 0}}}"_s;
} // namespace

TWdRtfDocumentWriter::TWdRtfDocumentWriter() = default;

TWdRtfDocumentWriter::~TWdRtfDocumentWriter() = default;

// --- Text.

QString TWdRtfDocumentWriter::EscapeText(const QString& text) {
    // Unlike FormatMarkedText this reads no codes or tags and decodes no entity but the ampersand:
    // "A &amp; B" is encoded as "A & B".
    QString plain = WdHtml::StripNoncharacters(text);
    plain.replace(u"&amp;"_s, u"&"_s);
    return MzRtf::EncodeUnicode(plain);
}

// Replaces codes step by step on the same string, with each start and end in protected form, so
// the result is only valid RTF once FormatMarkedText has restored the placeholders. A text without
// a bar, a colon or a "<" comes back unchanged.
QString TWdRtfDocumentWriter::ConvertCodes(const QString& source) {
    QString text = source;
    const bool hasBar = text.contains(u'|');
    // The three flags are taken from the source before any replacement, so markup added by an
    // earlier step cannot switch a later one on or off.
    const bool mayHoldCodes = hasBar || text.contains(u':');
    const bool hasTags = text.contains(u'<');
    const QString end = Protect(u"}"_s);
    if (mayHoldCodes) {
        static const std::pair<const char16_t*, const char16_t*> codes[] = {
            {u"fi", u"{\\i "},     {u"fb", u"{\\b "},     {u"sc", u"{\\i\\ul "},
            {u"ui", u"{\\i\\ul "}, {u"ub", u"{\\b\\ul "}, {u"uc", u"{\\ul "},
        };
        for (const auto& [code, start] : codes)
            text =
                AddFormatByRegEx(text, QString::fromUtf16(code), 3, Protect(QString::fromUtf16(start)), end);
        // The two-letter codes that begin with "u" are handled above, before this one-letter code
        // is looked for.
        text = AddFormatByRegEx(text, u"u"_s, 2, Protect(u"{\\ul "_s), end);
    }
    if (const TWdFormats* formats = Formats(); formats && (mayHoldCodes || hasTags)) {
        for (int i = 0; i < formats->Count(); ++i) {
            const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats->Item(i));
            if (!style || style->FormatType() != TWdFormatType::ftUserStyle || style->Tag().isEmpty())
                continue;
            // StartSpan gives a bare "{" for a style that is not in the table, so the closing
            // brace still has a partner.
            const QString start = Protect(StartSpan(SafeStyleName(u"wdUserStyle"_s + style->Tag())));
            // Styles of this type are written in the text as inline codes; the others are tag
            // pairs named after the style's tag.
            if (style->StyleType() == TWdUserStyleType::usQRV)
                text = AddFormatByRegEx(text, style->Tag(), 3, start, end);
            else
                text = ReplaceTagPair(text, style->Tag(), start, end);
        }
    }
    if (hasBar) {
        const TMzCharacterStyle* entryName = CharacterStyles().GetStyleFromName(u"wdLexEntryName"_s);
        const int font = entryName ? entryName->FontIndex() : 0;
        // Here "b" switches to the entry name's font and does not embolden: with font index 3 it
        // opens "{\f3 ". Without that style it falls back to font 0, the one "r" selects.
        text = AddFormat(text, u"b"_s, Protect(u"{\\f"_s + QString::number(font) + u' '), end);
        text = AddFormat(text, u"i"_s, Protect(u"{\\i "_s), end);
        text = AddFormat(text, u"r"_s, Protect(u"{\\f0 "_s), end);
    }
    if (hasTags) {
        for (const auto& [tag, start] :
             {std::pair{u"i"_s, u"{\\i "_s}, std::pair{u"b"_s, u"{\\b "_s}, std::pair{u"u"_s, u"{\\ul "_s}})
            text = ReplaceTagPair(text, tag, Protect(start), end);
        // Has to come last, since the user styles and the i, b and u pairs above are found by
        // their tags.
        text = StripHtmlTags(text);
    }
    return text;
}

QString TWdRtfDocumentWriter::FormatMarkedText(const QString& source) {
    QString text = source;
    text.remove(QChar(WdHtml::kHighlightStart));
    text.remove(QChar(WdHtml::kHighlightEnd));
    text.replace(u';', SemicolonHolder());
    text.replace(u"&amp;"_s, u"&"_s);
    text = MzRtf::EncodeUnicode(text, true);
    // NonBreakingHyphen hands out this token in place of markup. It is replaced before
    // ConvertCodes runs, because its "#" signs would otherwise end an unbraced formatting run.
    text.replace(u"#Endash#"_s, Protect(u"\\endash "_s));
    text = ConvertCodes(text);
    // Protect has hidden the generated braces, so a plain one found here is text and must be
    // escaped. Restoring the placeholders first would turn a real "{" into "\{" and break the
    // group.
    text.replace(u'{', u"\\{"_s);
    text.replace(u'}', u"\\}"_s);
    text.replace(QChar(kOpen), u'{');
    text.replace(QChar(kClose), u'}');
    text.replace(QChar(kBackslash), u'\\');
    text.replace(u'_', u' ');
    text.replace(SemicolonHolder(), u";"_s);
    // The semicolons must be back by now: until the step above, "&lt;" was "&lt" followed by the
    // holder and would not match.
    text.replace(u"&lt;"_s, u"<"_s);
    text.replace(u"&gt;"_s, u">"_s);
    // A placeholder that a code split in half is dropped rather than written.
    return WdHtml::StripNoncharacters(text);
}

// --- Primitives.

QString TWdRtfDocumentWriter::ArrowSymbol() {
    // The Symbol font's arrow only where the table has Symbol as a symbol font; elsewhere the character
    // itself, which any font with it shows.
    if (const TMzUsedFont* symbol = UsedFonts().Find(u"Symbol"_s, fcSymbol);
        symbol && symbol->Charset == fcSymbol)
        return u"{\\f"_s + QString::number(symbol->FontIndex) + u" \\'de}"_s;
    // RTF takes the code in decimal, so 8658 is U+21D2, and the "?" is what a reader without
    // Unicode support shows instead.
    return u"\\u8658?"_s;
}

QString TWdRtfDocumentWriter::NonBreakingHyphen() {
    return u"#Endash#"_s;
}

QString TWdRtfDocumentWriter::LineBreak() {
    return u"\\line "_s;
}

// Looks through one closing brace, so "word }" ends with a space but "word }}" does not. The last
// form is a non-breaking space inside a group.
bool TWdRtfDocumentWriter::EndsWithSpace(const QString& text) {
    return text.endsWith(u' ') || text.endsWith(u" }"_s) || text.endsWith(u"\\'a0}"_s);
}

QString TWdRtfDocumentWriter::StartClassParagraph(const QString& className) {
    if (const auto found = FParagraphStarts.constFind(className); found != FParagraphStarts.constEnd())
        return found.value();
    const TMzParagraphStyle* style = ParagraphStyles().GetStyleFromName(className);
    // An unknown class is cached as an empty string, so it is looked up once and its paragraphs
    // start with no style codes.
    return FParagraphStarts.insert(className, style ? style->GetRTFStartStyle() : QString()).value();
}

QString TWdRtfDocumentWriter::StartAlignedParagraph(const QString& className, const QString&) {
    return StartClassParagraph(className);
}

QString TWdRtfDocumentWriter::StartIndentedParagraph(double left, double top) {
    // Negative distances count as zero. \pard and \plain first clear what the paragraph before it
    // set.
    return u"\\pard\\plain \\li"_s + QString::number(MzRtf::Twips(std::max(0.0, left))) + u"\\sb"_s +
           QString::number(MzRtf::Twips(std::max(0.0, top))) + u' ';
}

QString TWdRtfDocumentWriter::StartBlock(const QString&) {
    const TWdDocumentPageLayout layout = PageLayout();
    return TMzRTFWriter::StartSection(layout.Columns, layout.LineBetweenColumns);
}

QString TWdRtfDocumentWriter::StartSectionBlock(const QString&, const QString&, int columns) {
    // The column count comes from the caller, while the line between columns still follows the
    // page layout.
    return TMzRTFWriter::StartSection(columns, PageLayout().LineBetweenColumns);
}

QString TWdRtfDocumentWriter::StartSpan(const QString& className, bool rightToLeft, const QString&) {
    const QString key = rightToLeft ? u'1' + className : className;
    if (const auto found = FSpanStarts.constFind(key); found != FSpanStarts.constEnd())
        return found.value();
    const TMzCharacterStyle* style = CharacterStyles().GetStyleFromName(className);
    // An unknown style still opens a group, because EndSpan writes "}" whatever the start was.
    return FSpanStarts.insert(key, style ? style->GetRTFStartStyle(rightToLeft) : u"{"_s).value();
}

QString TWdRtfDocumentWriter::EndParagraph() {
    return TMzRTFWriter::EndPara();
}

QString TWdRtfDocumentWriter::EndBlock() {
    return TMzRTFWriter::EndSection();
}

QString TWdRtfDocumentWriter::EndSpan() {
    return u"}"_s;
}

QString TWdRtfDocumentWriter::HeadwordSeparator() {
    // Default tab stops are just 20 twips apart, so the tab alone could leave almost no gap; the
    // two non-breaking spaces guarantee one.
    return u"\\~\\~\\tab "_s;
}

QString TWdRtfDocumentWriter::WritePicture(const QString& fullFileName, const TWdPictureField&,
                                           double widthCm) {
    const QString widthText = QString::number(std::max(0.0, widthCm), 'f', 3) + u"cm"_s;
    QString group = FRTFWriter.ConvertImageToRTFString(fullFileName, widthText);
    // A picture that cannot be converted costs only itself: the warning names the file and the
    // reason, and the empty string lets the document go on.
    if (group.isEmpty()) {
        Warnings() << u"Picture left out: "_s + QFileInfo(fullFileName).fileName() + u" ("_s +
                          FRTFWriter.Message() + u')';
        return {};
    }
    static const QString pict = u"{\\pict"_s;
    // Overwrites the first six characters, so the group has to begin with "{\pict". The properties
    // belong directly after that word, ahead of the picture data.
    group.replace(0, pict.size(), pict + kPictureProperties);
    return StartClassParagraph(u"wdPicturePara"_s) + group + EndParagraph();
}

// --- The document.

bool TWdRtfDocumentWriter::WriteDocument(TWdProgress* progress) {
    if (TMzLog::IsEnabled())
        TMzLog::Write(u"WriteDocument (RTF)"_s);
    return TWdDocumentFileWriter::WriteDocument(progress);
}

// Fonts and colours go first because style definitions refer to them by index. Normal has no
// number and is therefore style 0, and 10 is taken by the default character style.
void TWdRtfDocumentWriter::WriteStyleSheet(QStringList& lines) {
    UsedFonts().AddRTFFontTable(lines);
    UsedColors().AddRTFColorTable(lines);
    lines << u"{\\stylesheet"_s
          << u"{\\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 \\rtlch "
             u"\\af0\\afs24 \\ltrch \\fs24 \\snext0 Normal;}"_s
          << u"{\\*\\cs10 \\additive \\ssemihidden Default Paragraph Font;}"_s;
    for (int i = 0; i < ParagraphStyles().Count(); ++i)
        lines << ParagraphStyles().Items(i)->RTFStyleDefinition();
    for (int i = 0; i < CharacterStyles().Count(); ++i)
        lines << CharacterStyles().Items(i)->RTFStyleDefinition();
    lines << u"}"_s;
}

void TWdRtfDocumentWriter::WritePageSetup(QStringList& lines) {
    using MzRtf::Twips;
    const TWdDocumentPageLayout page = PageLayout();
    QString setup =
        u"\\paperw"_s + QString::number(Twips(page.PaperWidth)) + u"\\paperh"_s +
        QString::number(Twips(page.PaperHeight)) + u"\\margl"_s + QString::number(Twips(page.MarginLeft)) +
        u"\\margr"_s + QString::number(Twips(page.MarginRight)) + u"\\margt"_s +
        QString::number(Twips(page.MarginTop)) + u"\\margb"_s + QString::number(Twips(page.MarginBottom));
    // Makes left and right pages differ, which is what lets the gutter change sides and the
    // separate left and right headers apply.
    if (page.MirrorMargins)
        setup += u"\\facingp"_s;
    // The default stops are 20 twips, one point, apart, so a tab beyond a paragraph's own stops
    // moves the text very little.
    lines << setup + u"\\gutter"_s + QString::number(Twips(page.Gutter)) << u"\\deftab20"_s;
}

void TWdRtfDocumentWriter::WriteHeadersAndFooters(QStringList& lines) {
    // A right-aligned stop at the full text width: whatever follows the \tab ends at the right
    // margin.
    const QString tab = u"\\tqr\\tx"_s + QString::number(MzRtf::Twips(PageLayout().TextWidth()));
    auto start = [&](const QString& destination, const QString& styleName) {
        const TMzParagraphStyle* style = ParagraphStyles().GetStyleFromName(styleName);
        const int index = style ? style->StyleIndex() : 0;
        const int font = style ? style->FontIndex() : 0;
        const int size = style ? style->FontSize() : 10;
        // Opens a group that the text added by the caller must close. RTF counts font sizes in
        // half points, so the fallback size of 10 is written as \fs20.
        return u'{' + destination + u" \\pard\\plain\\s"_s + QString::number(index) + u' ' + tab + u" \\f"_s +
               QString::number(font) + u"\\fs"_s + QString::number(2 * size) + u' ';
    };
    const auto [first, second] = GuideStyleNames();
    // STYLEREF takes the first text in a style on the page; with the \l switch it searches from
    // the bottom and finds the last. The switch needs a doubled backslash in the file, or RTF
    // would read it as a control word.
    const QString guides = u"{\\field{\\*\\fldinst STYLEREF \""_s + MzRtf::EscapeName(first) +
                           u"\"}}\\tab "_s + u"{\\field{\\*\\fldinst STYLEREF \""_s +
                           MzRtf::EscapeName(second) + u"\"\\\\l}}\\par}"_s;
    const QString page = u"{\\field{\\*\\fldinst PAGE}}"_s;
    const QString date = u"{\\field{\\*\\fldinst DATE}}"_s;
    // The footers are mirrored so that the page number stands at the outer edge: on the left of
    // left pages and on the right of right ones.
    lines << start(u"\\headerl"_s, u"wdHeader"_s) + guides << start(u"\\headerr"_s, u"wdHeader"_s) + guides
          << start(u"\\footerl"_s, u"wdFooter"_s) + page + u"\\tab "_s + date + u"\\par}"_s
          << start(u"\\footerr"_s, u"wdFooter"_s) + date + u"\\tab "_s + page + u"\\par}"_s;
}

void TWdRtfDocumentWriter::WriteDocumentHead(QStringList& lines) {
    // This brace opens the group of the whole document, which WriteDocumentTail closes.
    lines << u"{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\adeff0\\deff0\\deflang2057\\deflangfe2057"_s;
    WriteStyleSheet(lines);
    WritePageSetup(lines);
    WriteHeadersAndFooters(lines);
    lines << u"\\useltbaln\\lnbrkrule\\allowfieldendsel"_s;
}

void TWdRtfDocumentWriter::WriteDocumentTail(QStringList& lines) {
    lines << u"}"_s;
}

QByteArray TWdRtfDocumentWriter::EncodeLine(const QString& line) const {
    // A character that escaped the escaping is replaced rather than written raw.
    QByteArray bytes = line.toLatin1();
    // Latin-1 can hold 0x80 to 0xFF but this file must not, so a stray "é" (0xE9) becomes "?". The
    // cast is needed where char is signed, as such bytes would compare as negative.
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    return bytes;
}

void TWdRtfDocumentWriter::BuildFontAndColorTables() {
    TWdDocumentFileWriter::BuildFontAndColorTables();
    // Cleared after the base class has done its work, so a start cached while the tables were
    // being rebuilt is dropped too.
    FSpanStarts.clear();
    FParagraphStarts.clear();
}
