/*
 * Turns text into HTML. EncodeHtml cuts its input into plain pieces and candidate tags, marks the
 * tags that are on a short list and properly nested, and writes those as markup while everything
 * else is escaped. With protected tags, Protect swaps the markup characters for placeholders,
 * AppendText lets these through untouched, and Unprotect turns them back, so Unprotect has to come
 * after the last escaping step. The other functions stand alone: they prepare attribute values,
 * CSS names, file URLs and lengths, or split a number off the end of a word. Nothing is kept
 * between calls except constant tables.
 */
#include "render/dictWriterHtmlTextU.h"

#include <QUrl>
#include <QVector>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace WdHtml {

namespace {

// HTML 4 names of U+00A0 .. U+00FF, in code-point order.
constexpr const char* kEntityNames[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// The mask drops the plane bits and the lowest bit, so the second test matches the last two code
// points of every plane: 0x1FFFF & 0xFFFE gives 0xFFFE.
bool IsNoncharacter(char32_t cp) {
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

bool IsUnwantedControl(char32_t cp) {
    return (cp < 0x20 && cp != u'\t' && cp != u'\n' && cp != u'\r') || cp == 0x7F;
}

// A range test, so it relies on the numeric order of the constants: a placeholder with a value
// outside kTagOpen to kUnderscore would be handled by AppendText as ordinary text.
bool IsPlaceholder(QChar ch) {
    return ch.unicode() >= kTagOpen && ch.unicode() <= kUnderscore;
}

// One piece of the text: plain text, or a candidate tag with its inner text (between "<" and ">").
struct TPiece {
    bool IsTag = false;
    QString Text;
    // Filled for tags of the allow-list.
    bool Allowed = false;
    bool Closing = false;
    // Set by a trailing slash, and for br even without one; such a tag needs no closing partner.
    bool Void = false;
    QString Name;
    QString ClassValue;
    // Decided by BalanceTags, not by ClassifyTag: a tag can be allowed and still be written as
    // escaped text because it has no partner.
    bool Kept = false;
};

TPiece MakePiece(bool isTag, const QString& text) {
    TPiece piece;
    piece.IsTag = isTag;
    piece.Text = text;
    return piece;
}

// The comparison is case-sensitive, so callers pass the name in lower case.
bool IsAllowedName(const QString& name) {
    static const QStringList names{u"b"_s,  u"i"_s,  u"u"_s,      u"sub"_s, u"sup"_s,
                                   u"em"_s, u"br"_s, u"strong"_s, u"span"_s};
    return names.contains(name);
}

// Works on single UTF-16 units. Accented letters pass, but a letter outside the basic plane fails
// because its surrogate halves are not letters.
bool IsClassChar(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_' || ch == u'-' || ch == u' ';
}

// Reads an allow-listed tag; leaves Allowed false for anything else.
void ClassifyTag(TPiece& piece) {
    // Inside the formatting of a field text double quotes travel as a placeholder.
    QString inner = QString(piece.Text).replace(QChar(kQuote), u'"').trimmed();
    // "/b" is read as closing and "b/" as void; "/b/" sets both flags and is refused below.
    if (inner.startsWith(u'/')) {
        piece.Closing = true;
        inner = inner.mid(1).trimmed();
    }
    if (inner.endsWith(u'/')) {
        piece.Void = true;
        inner.chop(1);
        inner = inner.trimmed();
    }
    qsizetype nameEnd = 0;
    // Stops at the first character that is not an ASCII letter or digit. "b-x" gives the name "b"
    // and the rest "-x", which is then refused because only span may have a rest.
    while (nameEnd < inner.size() && inner[nameEnd].isLetterOrNumber() && inner[nameEnd].unicode() < 128)
        ++nameEnd;
    const QString name = inner.left(nameEnd).toLower();
    const QString rest = inner.mid(nameEnd).trimmed();
    if (!IsAllowedName(name) || (piece.Closing && piece.Void))
        return;
    if (name == u"br") {
        if (!rest.isEmpty() || piece.Closing)
            return;
        piece.Void = true;
    } else if (piece.Void) {
        return;
    }
    if (!rest.isEmpty()) {
        // Only a class on an opening span: class="name", class='name' or class=name.
        if (name != u"span" || piece.Closing || !rest.startsWith(u"class"_s, Qt::CaseInsensitive))
            return;
        QString value = rest.mid(5).trimmed();
        if (!value.startsWith(u'='))
            return;
        value = value.mid(1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty())
            return;
        // This check also refuses further attributes. For class="a" id="b" the outer quotes are
        // stripped as a pair, leaving a" id="b, and the inner quote fails here.
        for (const QChar ch : value) {
            if (!IsClassChar(ch))
                return;
        }
        piece.ClassValue = value.simplified();
    }
    piece.Name = name;
    piece.Allowed = true;
}

// Splits at candidate tags: "<" not followed by a space, not after "<", with a ">" before any further "<".
std::vector<TPiece> SplitPieces(const QString& text, bool markup) {
    std::vector<TPiece> pieces;
    QString plain;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        // The space rule keeps a comparison such as "a < b" as text, and the look-back keeps both
        // brackets of "<<b>" as text.
        if (markup && ch == u'<' && i + 1 < text.size() && text[i + 1] != u' ' &&
            (i == 0 || text[i - 1] != u'<')) {
            const qsizetype close = text.indexOf(u'>', i + 1);
            const qsizetype nextOpen = text.indexOf(u'<', i + 1);
            // The first test covers both a missing ">" (-1) and an empty "<>". Text without
            // brackets on both sides goes into the piece, so EncodeHtml has to put them back for
            // refused tags.
            if (close > i + 1 && (nextOpen < 0 || close < nextOpen)) {
                if (!plain.isEmpty())
                    pieces.push_back(MakePiece(false, plain));
                plain.clear();
                TPiece tag = MakePiece(true, text.mid(i + 1, close - i - 1));
                ClassifyTag(tag);
                pieces.push_back(tag);
                i = close + 1;
                continue;
            }
        }
        plain += ch;
        ++i;
    }
    if (!plain.isEmpty())
        pieces.push_back(MakePiece(false, plain));
    return pieces;
}

// Keeps each allowed opening tag whose closing tag follows with proper nesting; void tags always.
void BalanceTags(std::vector<TPiece>& pieces) {
    // A stack of indices into pieces, innermost open tag last.
    std::vector<size_t> open;
    for (size_t i = 0; i < pieces.size(); ++i) {
        TPiece& piece = pieces[i];
        if (!piece.IsTag || !piece.Allowed)
            continue;
        if (piece.Void) {
            piece.Kept = true;
        } else if (!piece.Closing) {
            open.push_back(i);
        } else {
            // Searches from the innermost tag outwards. In "<b><i>x</b></i>" the "</b>" passes
            // over i and pairs with b; the later "</i>" finds an empty stack, so both i tags stay
            // text. A closing tag without a match leaves the stack as it is.
            for (size_t depth = open.size(); depth > 0; --depth) {
                if (pieces[open[depth - 1]].Name == piece.Name) {
                    // Tags opened inside it and still open do not balance: they stay text.
                    pieces[open[depth - 1]].Kept = true;
                    piece.Kept = true;
                    // Drops the matched tag together with everything opened inside it, so no later
                    // closing tag can pair across this one.
                    open.resize(depth - 1);
                    break;
                }
            }
        }
    }
}

// Appends the text escaped. The order of the tests matters: placeholders come first so that no
// later branch can turn them into references, and characters above 0xFF are settled before the
// table lookup, which has only 96 entries.
void AppendText(QString& out, QStringView text, int flags) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        if (IsPlaceholder(ch)) {
            out += ch;
        } else if (u > 0xFF) {
            if (flags & efKeepWide) {
                out += ch;
            } else if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // One reference for the whole code point, not one per UTF-16 half.
                out += u"&#"_s + QString::number(QChar::surrogateToUcs4(ch, text[i + 1])) + u';';
                // Skips the low half, which the reference already covers: the pair D83D DE00
                // becomes the single "&#128512;".
                ++i;
            } else if (!ch.isSurrogate()) {
                // A lone surrogate matches none of these branches and is dropped, since no valid
                // reference exists for it. With efKeepWide it is copied.
                out += u"&#"_s + QString::number(u) + u';';
            }
        } else if (u >= 0xA0 && (flags & efNamedEntities)) {
            // U+00E9 gives index 0x49 and so "&eacute;". Without the flag, characters of this
            // range are written as they are.
            out += u'&' + QLatin1StringView(kEntityNames[u - 0xA0]) + u';';
        } else if (u == u'&') {
            out += u"&amp;"_s;
        } else if (u == u'<') {
            out += u"&lt;"_s;
        } else if (u == u'>') {
            out += u"&gt;"_s;
        } else if (u == u'"') {
            out += u"&quot;"_s;
        } else {
            out += ch;
        }
    }
}

// Builds the tag anew from its parsed parts, so the spelling of the source is lost: "<BR >"
// becomes "<br/>". A class value with spaces becomes one class, "big red" giving "big_red". When
// protected, that underscore turns into a placeholder too.
QString TagMarkup(const TPiece& piece, bool protectedTags) {
    QString tag;
    if (piece.Void)
        tag = u"<"_s + piece.Name + u"/>"_s;
    else if (piece.Closing)
        tag = u"</"_s + piece.Name + u'>';
    else if (!piece.ClassValue.isEmpty())
        tag = u"<span class=\""_s + CssClassName(piece.ClassValue) + u"\">"_s;
    else
        tag = u"<"_s + piece.Name + u'>';
    return protectedTags ? Protect(tag) : tag;
}

} // namespace

// Removes noncharacters, unwanted control characters and unpaired surrogates; tab, line feed and
// carriage return stay.
QString StripNoncharacters(const QString& text) {
    bool clean = true;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Any surrogate leads to the slow path, because only there are the halves joined and
        // judged as one code point.
        if (IsNoncharacter(u) || IsUnwantedControl(u) || ch.isSurrogate()) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (!IsNoncharacter(QChar::surrogateToUcs4(ch, text[i + 1]))) {
                out += ch;
                out += text[i + 1];
            }
            // Runs for a dropped pair as well, otherwise its low half would be looked at again on
            // its own.
            ++i;
        } else if (!ch.isSurrogate() && !IsNoncharacter(ch.unicode()) && !IsUnwantedControl(ch.unicode())) {
            out += ch;
        }
    }
    return out;
}

// Without efMarkup the whole text is one plain piece and every bracket is escaped. With it,
// "<i>a&b</i><x>" becomes "<i>a&amp;b</i>&lt;x&gt;": the i pair is kept, while x is not on the
// list and gets its brackets back as text.
QString EncodeHtml(const QString& source, int flags, bool protectedTags) {
    // Text that was escaped already is not escaped twice.
    QString text = source;
    text.replace(u"&amp;"_s, u"&"_s);
    std::vector<TPiece> pieces = SplitPieces(text, (flags & efMarkup) != 0);
    BalanceTags(pieces);
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const TPiece& piece : pieces) {
        if (!piece.IsTag)
            AppendText(out, piece.Text, flags);
        else if (piece.Kept)
            out += TagMarkup(piece, protectedTags);
        else
            AppendText(out, QString(u'<' + piece.Text + u'>'), flags);
    }
    return out;
}

// Gives the bare name without "&" and ";", or an empty string outside U+00A0 to U+00FF.
QString EntityName(QChar ch) {
    const char16_t u = ch.unicode();
    return u >= 0xA0 && u <= 0xFF ? QString::fromLatin1(kEntityNames[u - 0xA0]) : QString();
}

// Both kinds of quote are escaped, so the result fits an attribute in either style. Unlike
// EncodeHtml it does not undo earlier escaping: "&amp;" becomes "&amp;amp;", so call it once per
// value.
QString EscapeAttribute(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#39;"_s;
            break;
        default:
            out += ch;
        }
    }
    return out;
}

// Replaces one character by one, so length and positions stay the same. Double quotes are left
// alone. Unprotect restores the input exactly as long as it held no placeholder characters itself.
QString Protect(const QString& markup) {
    QString out = markup;
    for (QChar& ch : out) {
        if (ch == u'<')
            ch = QChar(kTagOpen);
        else if (ch == u'>')
            ch = QChar(kTagClose);
        else if (ch == u'_')
            ch = QChar(kUnderscore);
    }
    return out;
}

QString Unprotect(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        if (ch == QChar(kTagOpen))
            ch = u'<';
        else if (ch == QChar(kTagClose))
            ch = u'>';
        else if (ch == QChar(kUnderscore))
            ch = u'_';
    }
    return out;
}

// Different names can end up equal: "a b" and "a.b" both give "a_b". TagMarkup uses this for
// spans, so a style rule meant to match them needs the name in this changed form.
QString CssClassName(const QString& name) {
    QString out = name;
    for (QChar& ch : out) {
        if (!(ch.isLetterOrNumber() || ch == u'-' || ch == u'_') || ch.isSurrogate())
            ch = u'_';
    }
    return out;
}

// Drops characters that could end a quoted string, a declaration, a rule or the style element,
// instead of escaping them. Commas and spaces stay, so a list of families survives.
QString CssFontFamily(const QString& family) {
    QString out;
    for (const QChar ch : family) {
        if (ch != u'"' && ch != u'\\' && ch != u'<' && ch != u'>' && ch != u';' && ch != u'{' && ch != u'}' &&
            ch != u'\'' && !IsUnwantedControl(ch.unicode()))
            out += ch;
    }
    return out;
}

// Full encoding leaves only ASCII, a space becoming "%20", so the Latin-1 conversion loses
// nothing.
QString FileUrl(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded));
}

// Rounds to three significant digits, then prints three decimals with a point whatever the locale:
// 12.3456 has magnitude 1 and scale 10, giving 123 / 10 and "12.300"; 1234 gives "1230.000".
QString FormatCentimetres(double value) {
    // Zero must leave here, because its logarithm is minus infinity and cannot be converted to
    // int. Tiny negative values also avoid being printed as "-0.000".
    if (!std::isfinite(value) || std::fabs(value) < 0.0005)
        return u"0.000"_s;
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, 2 - magnitude);
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded, 'f', 3);
}

// Removes digits and spaces in any mix, so "Heading 1 2" gives "Heading"; a word of digits alone
// gives an empty string.
QString WithoutTrailingDigits(const QString& word) {
    qsizetype end = word.size();
    while (end > 0 && ((word[end - 1] >= u'0' && word[end - 1] <= u'9') || word[end - 1] == u' '))
        --end;
    return word.left(end);
}

// Stops at a space, unlike WithoutTrailingDigits: "Heading 12" keeps its space and gives "Heading
// ". TrailingNumber uses the length of the result as the start of the number.
QString WithoutTrailingNumber(const QString& word) {
    qsizetype end = word.size();
    while (end > 0 && word[end - 1] >= u'0' && word[end - 1] <= u'9')
        --end;
    return word.left(end);
}

// "Item 007" gives 7. The result 0 can mean no digits, a real zero or a number too large for int,
// and callers cannot tell these apart.
int TrailingNumber(const QString& word) {
    const qsizetype start = WithoutTrailingNumber(word).size();
    if (start == word.size())
        return 0;
    bool ok = false;
    const int number = word.mid(start).toInt(&ok);
    return ok ? number : 0;
}

} // namespace WdHtml
