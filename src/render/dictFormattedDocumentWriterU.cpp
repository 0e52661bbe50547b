/*
 * Turns dictionary text with inline codes into HTML and supplies the tags, links, CSS fragments
 * and brackets that entry writers put around it. Text is first cleared of noncharacters, because
 * placeholder characters later stand for markup inside it. Codes then become protected tags, the
 * rest is escaped, and the placeholders are turned back into real markup at the end. Span writers
 * take the same path but mark the highlighted phrase first. Link openers either number a target in
 * the page's link list or ask a virtual method for a link between files. Lookups of words, sound
 * files and the highlight pattern are cached in the writer, so even some const methods change its
 * state.
 */
#include "render/dictFormattedDocumentWriterU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictSettingsU.h"
#include "core/dictWordTargetsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platMeasureU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace WdHtml;

namespace {
// Placeholders of "&nbsp;" and ";" keep the "#" on both sides that the formatting codes treat as the end of
// an unbraced run, as the readable forms "#NBSP#" and "#;#" did.
const QString& NbspHolder() {
    static const QString holder = u'#' + QChar(kNbsp) + u'#';
    return holder;
}
const QString& SemicolonHolder() {
    static const QString holder = u'#' + QChar(kSemicolon) + u'#';
    return holder;
}
} // namespace

TWdFormattedDocumentWriter::TWdFormattedDocumentWriter() : FMeasure(&DefaultMeasure()) {
}

TWdFormattedDocumentWriter::~TWdFormattedDocumentWriter() = default;

// Null restores the default measure, so the pointer is set at all times and Measure() can
// dereference it without a check.
void TWdFormattedDocumentWriter::SetMeasure(const TPlMeasure* measure) {
    FMeasure = measure ? measure : &DefaultMeasure();
}

QString TWdFormattedDocumentWriter::InterfaceLanguage() const {
    return Dictionary() ? Dictionary()->InterfaceLanguage() : u"en"_s;
}

// The text is stripped before any formatting, so a noncharacter that came with the data can't be
// taken for one of the placeholders added later.
QString TWdFormattedDocumentWriter::FormatText(const QString& text) {
    return FormatMarkedText(StripNoncharacters(text));
}

// Stripping must come before highlighting: the highlight marks are noncharacters themselves, and
// the reverse order would delete them before FormatMarkedText could turn them into spans.
QString TWdFormattedDocumentWriter::FormatHighlighted(const QString& text) {
    return FormatMarkedText(HighlightText(StripNoncharacters(text)));
}

// Works on one string in a fixed order: hide special characters, replace codes and user styles by
// protected tags, escape what is left, then bring the hidden parts back. A tag inserted before the
// escaping has to go through Protect, or it would be escaped like ordinary text.
QString TWdFormattedDocumentWriter::FormatMarkedText(const QString& source) {
    QString text = source;
    // Escaping turns "&amp;" back into "&" first; the semicolon placeholder below would hide it.
    if (text.contains(u'&')) {
        // The order of the two replacements matters for doubly escaped input: "a&amp;nbsp;b" first
        // becomes "a&nbsp;b", and then its entity is hidden as a hard space.
        text.replace(u"&amp;"_s, u"&"_s);
        text.replace(u"&nbsp;"_s, NbspHolder());
    }
    // This has to follow the hiding of "&nbsp;". If semicolons went first, the entity would lose
    // its last character and no longer be found.
    if (text.contains(u';'))
        text.replace(u';', SemicolonHolder());
    // Every code below is written "|code" or "code:", every user-style tag "<tag>": text without those
    // characters (most of it) has nothing for them to do.
    const bool hasBar = text.contains(u'|');
    const bool mayHoldCodes = hasBar || text.contains(u':');
    if (mayHoldCodes) {
        struct Code {
            const char16_t* Code;
            const char16_t* Start;
            const char16_t* End;
        };
        static const Code codes[] = {
            {u"fi", u"<i>", u"</i>"},        {u"fb", u"<b>", u"</b>"},        {u"sc", u"<i><u>", u"</u></i>"},
            {u"ui", u"<i><u>", u"</u></i>"}, {u"ub", u"<b><u>", u"</u></b>"}, {u"uc", u"<u>", u"</u>"},
        };
        // Each code makes its own pass over the whole text, in the bar form and in the colon form,
        // so tags from an earlier pass are already in the text, protected, when the next code is
        // looked for.
        for (const Code& code : codes)
            text = AddFormatByRegEx(text, QString::fromUtf16(code.Code), 3,
                                    Protect(QString::fromUtf16(code.Start)),
                                    Protect(QString::fromUtf16(code.End)));
        // Option 2 takes the bar form only, so a plain "u:" in the text is left as it stands,
        // unlike the two-letter codes above.
        text = AddFormatByRegEx(text, u"u"_s, 2, Protect(u"<u>"_s), Protect(u"</u>"_s));
    }
    if (const TWdFormats* formats = Formats(); formats && (mayHoldCodes || text.contains(u'<'))) {
        const bool internalEntry = DisplayMode() == TWdDisplayMode::dmInternalEntry;
        for (int i = 0; i < formats->Count(); ++i) {
            const auto* style = dynamic_cast<const TWdUserStyleFormat*>(formats->Item(i));
            // Neither replacement below can change a text that does not hold the tag.
            if (!style || style->FormatType() != TWdFormatType::ftUserStyle || style->Tag().isEmpty() ||
                !text.contains(style->Tag()))
                continue;
            // The page's style sheet names these classes "lex_UserStyle" + tag (see the entry page).
            const QString className =
                CssClassName((internalEntry ? u"lex_UserStyle"_s : u"wdUserStyle"_s) + style->Tag());
            const QString start = Protect(StartSpan(className));
            const QString end = Protect(EndSpan());
            // A style of this type is written like a code, with its tag in the bar or colon form.
            // The other styles are written as an opening and closing tag pair, and an unpaired tag
            // is left for the escaping below.
            if (style->StyleType() == TWdUserStyleType::usQRV)
                text = AddFormatByRegEx(text, style->Tag(), 3, start, end);
            else
                text = ReplaceTagPair(text, style->Tag(), start, end);
        }
    }
    // Quotes of the text are swapped for a placeholder while the escaping runs and come back
    // directly after it, so they reach the page as plain quotes rather than in an escaped form.
    text.replace(u'"', QChar(kQuote));
    // EscapeText receives only a string, so this counter tells it that the string holds
    // placeholders. At depth 0 it would strip noncharacters and take the protected tags, the
    // hidden semicolons and the highlight marks with them.
    ++FProtectDepth;
    text = EscapeText(text);
    --FProtectDepth;
    text.replace(QChar(kQuote), u'"');
    // Marks become spans only when both kinds are present. A lone start or end mark stays as it is
    // and is removed by the final stripping, so it can't open a span that nothing closes.
    if (text.contains(QChar(kHighlightStart)) && text.contains(QChar(kHighlightEnd))) {
        text.replace(QChar(kHighlightStart), Protect(StartSpan(u"wdHighlight"_s)));
        text.replace(QChar(kHighlightEnd), Protect(EndSpan()));
    }
    // The flag was taken from the text before the codes were replaced. Here "b" does not mean
    // bold, which is "fb" above: it selects the vernacular font of the lexical function format,
    // and the font name stays empty when there are no formats.
    if (hasBar) {
        QString vernacularFont;
        if (const TWdFormats* formats = Formats())
            vernacularFont = formats->GetFontName(TWdFormatType::ftLexicalFunction, {},
                                                  TWdFormatViewType::fvtSingle, Dictionary()->Language());
        text =
            AddFormat(text, u"b"_s,
                      Protect(u"<font face=\""_s + EscapeAttribute(CssFontFamily(vernacularFont)) + u"\">"_s),
                      Protect(u"</font>"_s));
        text = AddFormat(text, u"i"_s, Protect(u"<i>"_s), Protect(u"</i>"_s));
        text = AddFormat(text, u"r"_s, Protect(u"<font face=\"Times New Roman\">"_s), Protect(u"</font>"_s));
    }
    text.replace(u'_', u' ');
    if (text.contains(QChar(kSemicolon)))
        text.replace(SemicolonHolder(), u";"_s);
    // The entity goes in only after the escaping, because its "&" would otherwise be escaped and
    // the page would show the letters instead of a space.
    if (text.contains(QChar(kNbsp)))
        text.replace(NbspHolder(), u"&nbsp;"_s);
    // Whatever placeholder a code split in half is dropped rather than shown.
    return StripNoncharacters(Unprotect(text));
}

// Without a dictionary, or with one whose settings are not UTF-8, only markup is escaped. A direct
// call strips noncharacters first, while a call from within FormatMarkedText keeps them and tells
// EncodeHtml, through its last argument, that the text is protected.
QString TWdFormattedDocumentWriter::EscapeText(const QString& text) {
    int flags = efMarkup;
    if (Dictionary() && Dictionary()->Settings().IsUtf8())
        flags =
            IsWebMode(DisplayMode()) ? efMarkup | efNamedEntities | efKeepWide : efMarkup | efNamedEntities;
    if (FProtectDepth > 0)
        return EncodeHtml(text, flags, true);
    return EncodeHtml(StripNoncharacters(text), flags, false);
}

// The result is finished markup and must not be escaped again. The font tag is essential, since
// code 222 is an arrow only in the symbol font and a letter in ordinary ones.
QString TWdFormattedDocumentWriter::ArrowSymbol() {
    return u"<font face=\"symbol\">&#222;</font>"_s;
}

QString TWdFormattedDocumentWriter::BulletSymbol() {
    return QString(QChar(0x2022));
}

QString TWdFormattedDocumentWriter::OpenSingleQuote() {
    return QString(QChar(0x2018));
}

QString TWdFormattedDocumentWriter::HardSpaces(int count) {
    return count > 0 ? u"&nbsp;"_s.repeated(count) : QString();
}

QString TWdFormattedDocumentWriter::NonBreakingHyphen() {
    return QString(QChar(0x2011));
}

QString TWdFormattedDocumentWriter::CloseSingleQuote() {
    return QString(QChar(0x2019));
}

QString TWdFormattedDocumentWriter::SpaceText() {
    return u" "_s;
}

QString TWdFormattedDocumentWriter::LineBreak() {
    return u"<br/>"_s;
}

// Only plain white space counts. Text that ends with a hard space written as an entity ends with
// ";" and gives false.
bool TWdFormattedDocumentWriter::EndsWithSpace(const QString& text) {
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    return last == u' ' || last == u'\t' || last == u'\n' || last == u'\r';
}

// The target must be added before this call, since the link takes the index of the last item: with
// three targets in the list the result is a link to "2".
QString TWdFormattedDocumentWriter::StartLink(const TWdLinkList& links) {
    return u"<a href=\""_s + QString::number(links.Count() - 1) + u"\">"_s;
}

QString TWdFormattedDocumentWriter::StartEntryLink(const QString& word, int entryIndex) {
    return StartEntryLinkTo(word, entryIndex, true, {}, {});
}

QString TWdFormattedDocumentWriter::StartUrlLink(const QString& href, const QString& title,
                                                 const QString& target) {
    QString link = u"<a title=\""_s + EscapeAttribute(title) + u"\" href=\""_s + EscapeAttribute(href) + u'"';
    if (!target.isEmpty())
        link += u" target=\""_s + EscapeAttribute(target) + u'"';
    return link + u'>';
}

QString TWdFormattedDocumentWriter::StartEntryLinkTo(const QString&, int, bool, const QString&,
                                                     const QString&) {
    return {};
}

QString TWdFormattedDocumentWriter::StartParagraph() {
    return StartIndentedParagraph(0, 0);
}

QString TWdFormattedDocumentWriter::StartParagraphAtTop(double top) {
    return StartIndentedParagraph(0, top);
}

QString TWdFormattedDocumentWriter::StartClassParagraph(const QString& className) {
    return u"<p class=\""_s + EscapeAttribute(className) + u"\">"_s;
}

QString TWdFormattedDocumentWriter::StartAlignedParagraph(const QString& className, const QString& align) {
    return u"<p class=\""_s + EscapeAttribute(className) + u"\" align=\""_s + EscapeAttribute(align) +
           u"\">"_s;
}

// The general margin comes first because later CSS declarations win. It clears all four sides, and
// then the top and left values replace two of them.
QString TWdFormattedDocumentWriter::StartIndentedParagraph(double left, double top) {
    return u"<p style='margin:0cm;margin-top:"_s + FormatCentimetres(top) + u"cm;margin-left:"_s +
           FormatCentimetres(left) + u"cm'>"_s;
}

QString TWdFormattedDocumentWriter::StartBlock(const QString& className) {
    return u"<div class=\""_s + EscapeAttribute(className) + u"\">"_s;
}

// A left-to-right span gets no direction attribute, so it takes the direction of the element
// around it. An empty id is left out in the same way.
QString TWdFormattedDocumentWriter::StartSpan(const QString& className, bool rightToLeft, const QString& id) {
    QString span = u"<span"_s;
    if (!id.isEmpty())
        span += u" id=\""_s + EscapeAttribute(id) + u'"';
    if (rightToLeft)
        span += u" dir=\"RTL\""_s;
    return span + u" class=\""_s + EscapeAttribute(className) + u"\">"_s;
}

QString TWdFormattedDocumentWriter::WriteSpan(const QString& className, const QString& text) {
    return StartSpan(className) + FormatHighlighted(text) + EndSpan();
}

QString TWdFormattedDocumentWriter::WriteSpanForLanguage(const QString& className, const TWdWritingSystem* ws,
                                                         const QString& text) {
    return WriteDirectedSpan(className, IsRightToLeft(ws), text);
}

QString TWdFormattedDocumentWriter::WriteDirectedSpan(const QString& className, bool rightToLeft,
                                                      const QString& text) {
    return StartSpan(className, rightToLeft) + FormatHighlighted(text) + EndSpan();
}

QString TWdFormattedDocumentWriter::WriteSpanWithId(const QString& className, bool rightToLeft,
                                                    const QString& text, const QString& id) {
    return StartSpan(className, rightToLeft, id) + FormatHighlighted(text) + EndSpan();
}

QString TWdFormattedDocumentWriter::StartSubscript() {
    return u"<sub>"_s;
}

QString TWdFormattedDocumentWriter::EndLink() {
    return u"</a>"_s;
}

QString TWdFormattedDocumentWriter::EndParagraph() {
    return u"</p>"_s;
}

QString TWdFormattedDocumentWriter::EndBlock() {
    return u"</div>"_s;
}

QString TWdFormattedDocumentWriter::EndSpan() {
    return u"</span>"_s;
}

QString TWdFormattedDocumentWriter::EndSubscript() {
    return u"</sub>"_s;
}

// The phrase is used as a regular expression, without regard to case and with Unicode character
// classes. The text is rebuilt from the stretches between matches and the marked matches. An empty
// phrase or an invalid pattern returns it unchanged.
QString TWdFormattedDocumentWriter::HighlightText(const QString& text) const {
    const QString phrase = Settings() ? Settings()->HighlightedPhrase() : QString();
    if (phrase.isEmpty())
        return text;
    // The expression is compiled again only when the phrase changes, as this runs for every span
    // of a page. The stored pattern starts empty, and an empty phrase has already returned, so the
    // first real phrase always compiles.
    if (phrase != FHighlightPattern) {
        FHighlightPattern = phrase;
        FHighlightRegEx = QRegularExpression(phrase, QRegularExpression::CaseInsensitiveOption |
                                                         QRegularExpression::UseUnicodePropertiesOption);
    }
    if (!FHighlightRegEx.isValid())
        return text;
    static const QString leading = u" ("_s;
    static const QString trailing = u" ,!.?)"_s;
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = FHighlightRegEx.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString found = match.captured(0);
        // A pattern such as "a*" also matches between characters. Such a match is passed over
        // without moving the copy position, so the text around it is still copied later.
        if (found.isEmpty())
            continue;
        result += QStringView(text).mid(copied, match.capturedStart(0) - copied);
        QString before;
        QString after;
        // A pattern may take in the separators around a word. One leading and one trailing
        // character move outside the marks, so the match " cat," highlights only "cat". With "
        // (cat" just the space moves out and the bracket stays highlighted.
        if (leading.contains(found.front())) {
            before = found.front();
            found.remove(0, 1);
        }
        // The emptiness check is needed because a match of a single space has just lost its only
        // character, and back() requires a non-empty string.
        if (!found.isEmpty() && trailing.contains(found.back())) {
            after = found.back();
            found.chop(1);
        }
        result += before + QChar(kHighlightStart) + found + QChar(kHighlightEnd) + after;
        copied = match.capturedEnd(0);
    }
    result += QStringView(text).mid(copied);
    return result;
}

// Red is in the lowest byte and blue in the third, the reverse of the order in HTML colours:
// 0x0000FF gives red and 0xFF0000 gives blue. The top byte is masked off, and a value without a
// case of its own gives black.
QString TWdFormattedDocumentWriter::ColorName(quint32 color) {
    switch (color & 0xFFFFFF) {
    case 0x000080:
        return u"maroon"_s;
    case 0x0000FF:
        return u"red"_s;
    case 0x008000:
        return u"green"_s;
    case 0x00FFFF:
        return u"yellow"_s;
    case 0x800000:
        return u"navy"_s;
    case 0x800080:
        return u"purple"_s;
    case 0x808000:
        return u"teal"_s;
    case 0x808080:
        return u"gray"_s;
    case 0xC0C0C0:
        return u"silver"_s;
    case 0xFF0000:
        return u"blue"_s;
    case 0xFFFF00:
        return u"aqua"_s;
    case 0xFFFFFF:
        return u"white"_s;
    default:
        return u"black"_s;
    }
}

QString TWdFormattedDocumentWriter::FormatCssForStyle(const TMzFontStyleInfo& style) {
    QString css = u"font-size:"_s + QString::number(style.Size()) + u"pt;"_s;
    if (style.IsItalic())
        css += u"font-style:italic;"_s;
    if (style.IsBold())
        css += u"font-weight:bold;"_s;
    if (style.IsUnderline())
        css += u"text-decoration:underline;"_s;
    // The effects are separate bits, so a value of 3 writes both the uppercase and the small-caps
    // declaration.
    if (style.Effects() & 1)
        css += u"text-transform:uppercase;"_s;
    if (style.Effects() & 2)
        css += u"font-variant:small-caps;"_s;
    return css + u"font-family:\""_s + CssFontFamily(style.FontName()) + u"\";color:"_s +
           ColorName(style.Color()) + u';';
}

namespace {
// Gives null as soon as the formats, the format or its single view is absent, so callers need one
// check only. The style is borrowed from the formats; a caller that wants to alter it works on a
// copy, as FormatCssForType does.
const TMzFontStyleInfo* SingleViewStyle(const TWdFormats* formats, TWdFormatType type,
                                        const TWdWritingSystem* ws) {
    const TWdFormat* format = formats ? formats->GetFormat(type, ws) : nullptr;
    const TWdFormatView* view = format ? format->Views().GetView(TWdFormatViewType::fvtSingle) : nullptr;
    return view ? &view->Style() : nullptr;
}
} // namespace

QString TWdFormattedDocumentWriter::FormatCssForType(TWdFormatType type, const TWdWritingSystem* ws) const {
    TMzFontStyleInfo style;
    if (const TMzFontStyleInfo* found = SingleViewStyle(Formats(), type, ws))
        style.Assign(*found);
    else
        style.SetAttributes(u"Times New Roman"_s, 10, 0, 0);
    const QString lang = InterfaceLanguage();
    // This covers the fallback style set above as well as a stored one, since both may name Times
    // New Roman. For a Chinese interface the heading loses its style flags and gets 10 points.
    if (type == TWdFormatType::ftMiniHeading && style.FontName() == u"Times New Roman" &&
        (lang == u"zh-CHS" || lang == u"zh-CHT")) {
        // The interface font belongs to the window; without one the family stays.
        style.SetStyle(0);
        style.SetSize(10);
    }
    return FormatCssForStyle(style);
}

// Size and family come from the homonym index format, one point smaller, and only the colour comes
// from the requested type: with an index of 8 points the result is 7 points. Either half is left
// out when its style is not found, so the result can be empty.
QString TWdFormattedDocumentWriter::FormatSubCssForType(TWdFormatType type,
                                                        const TWdWritingSystem* ws) const {
    QString css;
    if (const TMzFontStyleInfo* homonym = SingleViewStyle(Formats(), TWdFormatType::ftHomonymIndex, nullptr))
        css = u"font-size:"_s + QString::number(homonym->Size() - 1) + u"pt;font-family:\""_s +
              CssFontFamily(homonym->FontName()) + u"\";"_s;
    if (const TMzFontStyleInfo* style = SingleViewStyle(Formats(), type, ws))
        css += u"color:"_s + ColorName(style->Color()) + u';';
    return css;
}

// The counterpart of FormatSubCssForType for a caller that already holds the style. The colour is
// therefore always written, even without a homonym index format.
QString TWdFormattedDocumentWriter::FormatSubCssForStyle(const TMzFontStyleInfo& style) const {
    QString css;
    if (const TMzFontStyleInfo* homonym = SingleViewStyle(Formats(), TWdFormatType::ftHomonymIndex, nullptr))
        css = u"font-size:"_s + QString::number(homonym->Size() - 1) + u"pt;font-family:\""_s +
              CssFontFamily(homonym->FontName()) + u"\";"_s;
    return css + u"color:"_s + ColorName(style.Color()) + u';';
}

// The checks run from strongest to weakest. The dictionary's own language is shown even when it is
// disabled or not chosen for an export. In an entry export the settings decide, and without
// settings no further language is shown; elsewhere the language's own enabled flag counts.
bool TWdFormattedDocumentWriter::IsLanguageShown(const TWdWritingSystem* ws) const {
    if (!ws)
        return false;
    if (Dictionary() && ws == Dictionary()->Language())
        return true;
    if (IsEntryExportMode(DisplayMode()))
        return Settings() && Settings()->Languages().HasLanguage(ws);
    return ws->Enabled();
}

bool TWdFormattedDocumentWriter::IsRightToLeft(const TWdWritingSystem* ws) const {
    return ws && ws->TextDirection() == Qt::RightToLeft;
}

QString TWdFormattedDocumentWriter::StartWordLink(TWdLinkList& links, const QString& word) {
    if (!FWordTargets) {
        links.Add(word);
        return StartLink(links);
    }
    TWdEntry* entry = FWordTargets->Find(word);
    // The empty string tells the caller that no link was opened, so it must not write a closing
    // tag; WriteCrossRefText keeps track of this in its linked flag.
    if (!entry)
        return {};
    links.Add(word, entry);
    return StartLink(links);
}

int TWdFormattedDocumentWriter::EntryIndexOfWord(const QString& word) const {
    if (FEntryNameIndex) {
        // Failed lookups are stored as -1 and found here too, so an unknown word is searched for
        // once. The stored results belong to the current table, which is why SetEntryNameIndex
        // clears them. Without a table nothing is stored and each call asks the dictionary.
        if (const auto found = FWordEntryIndexes.constFind(word); found != FWordEntryIndexes.constEnd())
            return found.value();
        const TWdEntry* entry = FEntryNameIndex->GetEntryFromWord(word, true);
        return FWordEntryIndexes.insert(word, entry ? entry->EntryIndex() : -1).value();
    }
    return Dictionary() ? Dictionary()->GetEntryIndexFromWord(word) : -1;
}

// Handles two shapes of target. A plain word is written as one span, with its homonym number in a
// subscript if asked for. A target of the form "first : second" becomes both words with an arrow
// between them, and only the first is looked up for the link.
QString TWdFormattedDocumentWriter::WriteCrossRefText(const TWdRelation* relation, const QString& rawTarget,
                                                      bool stripHomonym, bool linkAllowed,
                                                      const QString& pathPrefix, TWdLinkList* links,
                                                      const QString& classBase) {
    const QString target = RemoveFormattingCode(rawTarget, u"hm"_s);
    const TWdWritingSystem* vernacular = Dictionary() ? Dictionary()->Language() : nullptr;
    const bool web = IsWebMode(DisplayMode());
    QString out;
    bool linked = false;
    auto entryIndex = [&](const QString& word) {
        // An entry that the relation already points to takes precedence over a search by word, so
        // a web link still reaches it when the written word would lead elsewhere or nowhere.
        if (relation && relation->Link())
            return relation->Link()->EntryIndex();
        return EntryIndexOfWord(word);
    };
    const qsizetype colon = target.indexOf(u" : "_s);
    if (colon < 0) {
        if (links) {
            const QString start = StartWordLink(*links, target);
            out += start;
            linked = !start.isEmpty();
        } else if (web && linkAllowed) {
            const int index = entryIndex(target);
            if (index >= 0) {
                out += StartEntryLinkTo(target, index, true, {}, pathPrefix);
                linked = true;
            }
        }
        QString word = target;
        int homonym = 0;
        if (stripHomonym) {
            // The number is read before the digits are cut off. For "bank2" the span holds "bank"
            // and the subscript holds 2, while the link above was made with the full "bank2", so
            // it can still tell homonyms apart.
            homonym = TrailingNumber(word);
            word = WithoutTrailingDigits(word);
        }
        out += WriteSpanForLanguage(classBase, vernacular, word);
        if (homonym > 0)
            out +=
                StartSubscript() + WriteSpan(classBase + u"Sub"_s, QString::number(homonym)) + EndSubscript();
    } else {
        // For "run : walk" the colon is at 4, so the left part "run " and the rest " walk" are
        // trimmed to "run" and "walk". A colon is sure to be found, because this branch is entered
        // only when " : " occurs.
        const qsizetype at = target.indexOf(u':');
        const QString first = target.left(at).trimmed();
        const QString second = target.mid(at + 1).trimmed();
        if (linkAllowed && links) {
            const QString start = StartWordLink(*links, first);
            out += start;
            linked = !start.isEmpty();
        } else if (linkAllowed && web) {
            const int index = entryIndex(first);
            if (index >= 0) {
                out += StartEntryLinkTo(first, index, true, {}, pathPrefix);
                linked = true;
            }
        }
        // The halves are escaped one by one because the arrow between them is markup and must stay
        // as it is. This way also leaves out inline codes and highlighting, which
        // WriteSpanForLanguage would apply. Both words lose their trailing number whatever
        // stripHomonym says.
        out += StartSpan(classBase, IsRightToLeft(vernacular)) + EscapeText(WithoutTrailingNumber(first)) +
               u' ' + ArrowSymbol() + u' ' + EscapeText(WithoutTrailingNumber(second)) + EndSpan();
    }
    // The link closes after the span and the subscript, so a homonym number is part of the
    // clickable text.
    if (linked)
        out += EndLink();
    return out;
}

// Style 0, an unknown style and a missing dictionary all leave the text as it is. Styles 2 and 4
// are styles 1 and 3 with a space on the inner sides.
QString TWdFormattedDocumentWriter::PhoneticBrackets(const QString& text) const {
    switch (Dictionary() ? Dictionary()->Settings().PhoneticStyle() : 0) {
    case 1:
        return u'/' + text + u'/';
    case 2:
        return u"/ "_s + text + u" /"_s;
    case 3:
        return u'[' + text + u']';
    case 4:
        return u"[ "_s + text + u" ]"_s;
    default:
        return text;
    }
}

// Follows the same numbering as PhoneticBrackets, with round brackets in place of the slashes.
QString TWdFormattedDocumentWriter::ExampleRefBrackets(const QString& text) const {
    switch (Dictionary() ? Dictionary()->Settings().ExampleRefStyle() : 0) {
    case 1:
        return u'(' + text + u')';
    case 2:
        return u"( "_s + text + u" )"_s;
    case 3:
        return u'[' + text + u']';
    case 4:
        return u"[ "_s + text + u" ]"_s;
    default:
        return text;
    }
}

// Style 5 is style 4 with hard spaces inside the marks. They come from the virtual HardSpaces, so
// they suit the output format of a derived writer, and the result must not be escaped afterwards.
QString TWdFormattedDocumentWriter::ExampleGlossQuotes(const QString& text) {
    switch (Dictionary() ? Dictionary()->Settings().ExampleGlossStyle() : 0) {
    case 1:
        return QChar(0x2018) + text + QChar(0x2019);
    case 2:
        return QChar(0x201C) + text + QChar(0x201D);
    case 3:
        return QChar(0x2039) + text + QChar(0x203A);
    case 4:
        return QChar(0x00AB) + text + QChar(0x00BB);
    case 5:
        return QChar(0x00AB) + HardSpaces(1) + text + HardSpaces(1) + QChar(0x00BB);
    default:
        return text;
    }
}

QString TWdFormattedDocumentWriter::LanguageLabel(const TWdWritingSystem* ws) const {
    if (!ws)
        return {};
    const QString lang = InterfaceLanguage();
    // The test is whether the language has abbreviations at all, not whether it has one in the
    // interface language; GetDisplayName then picks among them.
    if (ws->Abbreviations().Count() > 0)
        return ws->Abbreviations().GetDisplayName(lang);
    return ws->DisplayNames().GetDisplayName(lang);
}

QString TWdFormattedDocumentWriter::LanguageClassSuffix(const TWdWritingSystem* ws) {
    return ws ? CssClassName(ws->GetOutputName()) : QString();
}

QString TWdFormattedDocumentWriter::StripHtmlTags(const QString& text) {
    // The character before a tag is part of the match and is put back by the replacement, so
    // "a<b>c" becomes "ac". A letter or a slash must directly follow the "<", which leaves a
    // comparison such as "a < b" alone.
    static const QRegularExpression tags(u"([^<]|^)</?[a-z][a-z0-9]*[^<>]*>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QString result = text;
    return result.replace(tags, u"\\1"_s);
}

QString TWdFormattedDocumentWriter::PlayableSoundFile(const QString& fileName) const {
    if (fileName.isEmpty() || !Dictionary())
        return {};
    // An empty stored value means the file was looked for and is not playable, so it is returned
    // as well. The key is the bare name without the database folder, so stored results hold for
    // one dictionary.
    if (FRemembersSoundFiles)
        if (const auto it = FSoundFiles.constFind(fileName); it != FSoundFiles.constEnd())
            return *it;
    QString playable;
    const QString full = GetFullSoundFilename(fileName, Dictionary()->DatabasePath());
    if (!full.isEmpty() && QFileInfo::exists(full)) {
        // The suffix is put in lower case first, so "CALL.WAV" is accepted like "call.wav".
        const QString suffix = QFileInfo(full).suffix().toLower();
        if (suffix == u"wav" || suffix == u"mp3")
            playable = full;
    }
    if (FRemembersSoundFiles)
        FSoundFiles.insert(fileName, playable);
    return playable;
}

void TWdFormattedDocumentWriter::SetRemembersSoundFiles(bool remember) {
    FRemembersSoundFiles = remember;
    FSoundFiles.clear();
}

// PicFilename has to be set before this call. Both sides must be positive, or the size counts as
// unreadable. The limit of 65535 keeps a large picture from wrapping in the 16-bit fields, where a
// width of 70000 would turn into 4464.
void TWdFormattedDocumentWriter::ReadPictureSize() {
    const QSize size = Measure().PictureSize(PicFilename);
    const bool valid = size.isValid() && size.width() > 0 && size.height() > 0;
    PicWidthPixels = valid ? static_cast<quint16>(qMin(size.width(), 65535)) : 0;
    PicHeightPixels = valid ? static_cast<quint16>(qMin(size.height(), 65535)) : 0;
}
