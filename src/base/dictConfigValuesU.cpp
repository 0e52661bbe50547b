/*
 * Converts single configuration values between text and typed form: truth values, whole numbers,
 * colours, directions, versions, times and text with entities. The functions keep no state and
 * share only constant tables and a few helpers, so they can be called in any order. Reading does
 * not report every odd value: an unknown truth word counts as false and an unknown colour name as
 * black, while TryConfigIntFromString tells its caller about a bad number.
 */
#include "base/dictConfigValuesU.h"

#include <QStringList>
#include <array>
#include <limits>

namespace {

struct TColorName {
    const char16_t* Name;
    TMzColor Color;
};

constexpr std::array<TColorName, 13> kColorNames = {{
    {u"black", MzRgb(0, 0, 0)},
    {u"maroon", MzRgb(128, 0, 0)},
    {u"red", MzRgb(255, 0, 0)},
    {u"green", MzRgb(0, 128, 0)},
    {u"yellow", MzRgb(255, 255, 0)},
    {u"navy", MzRgb(0, 0, 128)},
    {u"purple", MzRgb(128, 0, 128)},
    {u"teal", MzRgb(0, 128, 128)},
    {u"gray", MzRgb(128, 128, 128)},
    {u"silver", MzRgb(192, 192, 192)},
    {u"blue", MzRgb(0, 0, 255)},
    {u"aqua", MzRgb(0, 255, 255)},
    {u"white", MzRgb(255, 255, 255)},
}};

// The standard Windows palette, by system colour index (scroll bar, desktop, active caption, ...).
constexpr std::array<TMzColor, 31> kSystemPalette = {
    MzRgb(200, 200, 200), MzRgb(0, 0, 0),       MzRgb(153, 180, 209), MzRgb(191, 205, 219),
    MzRgb(240, 240, 240), MzRgb(255, 255, 255), MzRgb(100, 100, 100), MzRgb(0, 0, 0),
    MzRgb(0, 0, 0),       MzRgb(0, 0, 0),       MzRgb(180, 180, 180), MzRgb(244, 247, 252),
    MzRgb(171, 171, 171), MzRgb(0, 120, 215),   MzRgb(255, 255, 255), MzRgb(240, 240, 240),
    MzRgb(160, 160, 160), MzRgb(109, 109, 109), MzRgb(0, 0, 0),       MzRgb(0, 0, 0),
    MzRgb(255, 255, 255), MzRgb(105, 105, 105), MzRgb(227, 227, 227), MzRgb(0, 0, 0),
    MzRgb(255, 255, 225), MzRgb(0, 0, 0),       MzRgb(0, 102, 204),   MzRgb(185, 209, 234),
    MzRgb(215, 228, 242), MzRgb(51, 153, 255),  MzRgb(240, 240, 240),
};

// HTML 4 names of the characters 160 to 255, in code order.
constexpr std::array<const char16_t*, 96> kLatin1EntityNames = {
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",   u"uml",
    u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",   u"deg",    u"plusmn",
    u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot", u"cedil",  u"sup1",   u"ordm",
    u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest", u"Agrave", u"Aacute", u"Acirc",  u"Atilde",
    u"Auml",   u"Aring",  u"AElig",  u"Ccedil", u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave",
    u"Iacute", u"Icirc",  u"Iuml",   u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde",
    u"Ouml",   u"times",  u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",
    u"szlig",  u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",   u"eth",
    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide", u"oslash", u"ugrave",
    u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml",
};

// Tests for ASCII only, because QChar::isDigit would also accept the digits of other scripts.
bool IsAsciiDigit(QChar c, int base) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
}

// On false nothing has been added to the output, and the caller has to write the character itself.
bool AppendXmlEntity(char32_t c, QString& out) {
    switch (c) {
    case U'&':
        out += u"&amp;";
        return true;
    case U'<':
        out += u"&lt;";
        return true;
    case U'>':
        out += u"&gt;";
        return true;
    case U'"':
        out += u"&quot;";
        return true;
    default:
        return false;
    }
}

// Length of the reference at text[i] and the character it stands for; 0 when there is none there.
qsizetype MatchEntity(QStringView text, qsizetype i, char32_t* c) {
    // These are the names that ConfigEncodeEntities writes. Others, such as &quot;, are not
    // matched and stay in the text as they are.
    static constexpr std::array<std::pair<const char16_t*, char32_t>, 3> kNamed = {
        {{u"&amp;", U'&'}, {u"&lt;", U'<'}, {u"&gt;", U'>'}}};
    for (const auto& [name, value] : kNamed) {
        if (text.mid(i).startsWith(QStringView(name))) {
            *c = value;
            return QStringView(name).size();
        }
    }
    if (!text.mid(i).startsWith(u"&#"))
        return 0;
    qsizetype end = i + 2;
    // The limit counts from the ampersand, so at most ten digits are taken; a longer run then
    // fails the test for the semicolon.
    while (end < text.size() && IsAsciiDigit(text[end], 10) && end - i < 12)
        ++end;
    if (end == i + 2 || end >= text.size() || text[end] != u';')
        return 0;
    bool ok = false;
    const uint code = text.mid(i + 2, end - i - 2).toUInt(&ok);
    // Zero, surrogates and values above 0x10FFFF are not accepted as characters, so "&#55296;"
    // (0xD800) stays plain text.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    *c = char32_t(code);
    // Counts from the ampersand through the semicolon: for "&#65;" at 0, end is 4 and the length
    // 5.
    return end + 1 - i;
}

} // namespace

TMzColor MzColorToRgb(TMzColor color) {
    if (MzIsSystemColor(color)) {
        // The low byte is the index into the palette. Indexes from 31 on have no entry and give
        // black.
        const size_t index = color & 0xFF;
        return index < kSystemPalette.size() ? kSystemPalette[index] : MzRgb(0, 0, 0);
    }
    // Drops the top byte, so that only the three colour components are left.
    return color & 0x00FFFFFFu;
}

QString ConfigBoolToString(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool ConfigBoolFromString(const QString& text) {
    const QString value = text.trimmed().toLower();
    return value == u"true" || value == u"yes" || value == u"y" || value == u"1";
}

QString ColorToName(TMzColor color) {
    for (const TColorName& entry : kColorNames) {
        if (entry.Color == color)
            return QString::fromUtf16(entry.Name);
    }
    // A colour outside the table is written as black, so only the table's colours come back
    // unchanged from ColorFromName.
    return QStringLiteral("black");
}

TMzColor ColorFromName(const QString& name) {
    for (const TColorName& entry : kColorNames) {
        if (name.compare(QStringView(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Color;
    }
    return MzRgb(0, 0, 0);
}

// Reads an optional sign, then an optional "$" or "0x" for hexadecimal, then digits: "-$1F" gives
// -31. The target is written only on success, which lets ConfigIntFromString start from its
// default.
bool TryConfigIntFromString(const QString& text, int* value) {
    QStringView digits = QStringView(text).trimmed();
    bool negative = false;
    if (!digits.isEmpty() && (digits[0] == u'-' || digits[0] == u'+')) {
        negative = digits[0] == u'-';
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    // toLongLong would accept a second sign or inner white space; the syntax has neither.
    for (QChar c : digits) {
        if (!IsAsciiDigit(c, base))
            return false;
    }
    // With no digits left, as in an empty text, "-" or "$", toLongLong fails and the text is
    // refused.
    bool ok = false;
    // The sign is applied before the range check, so -2147483648 is accepted while 2147483648 is
    // not.
    const qlonglong number = digits.toLongLong(&ok, base) * (negative ? -1 : 1);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    *value = int(number);
    return true;
}

int ConfigIntFromString(const QString& text, int defaultValue) {
    int value = defaultValue;
    return TryConfigIntFromString(text, &value) ? value : defaultValue;
}

bool ConfigIsRightToLeft(const QString& dir) {
    return dir.trimmed().toLower() == u"rtl";
}

QString ConfigDirectionToString(bool rightToLeft) {
    return rightToLeft ? QStringLiteral("RTL") : QStringLiteral("LTR");
}

QString ConfigVersionString(int major, int minor, int release) {
    QString version = QString::number(major) + u'.' + QString::number(minor);
    // A release of 0 is left out: 2, 5, 0 gives "2.5" and 2, 5, 1 gives "2.5.1".
    if (release != 0)
        version += u'.' + QString::number(release);
    return version;
}

QString ConfigTimestamp(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

QString ConfigEscapeXml(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Going by UTF-16 units is enough here: the escaped characters are ASCII, and both halves of a
    // surrogate pair are copied unchanged.
    for (QChar c : text) {
        if (!AppendXmlEntity(c.unicode(), out))
            out += c;
    }
    return out;
}

QString ConfigEscapeCategoryCode(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Goes by whole code points, so that a character beyond U+FFFF becomes one reference: U+1F600
    // gives "&#128512;" and not two references to surrogates.
    for (char32_t c : text.toUcs4()) {
        if (AppendXmlEntity(c, out))
            continue;
        // The table starts at 160, so é (233) takes entry 73 and becomes "&eacute;". Characters
        // from 128 to 159 have no name there and are copied as they are.
        if (c >= 160 && c <= 255)
            out += u'&' + QString::fromUtf16(kLatin1EntityNames[c - 160]) + u';';
        else if (c > 255)
            out += QStringLiteral("&#%1;").arg(uint(c));
        else
            out += QChar(c);
    }
    return out;
}

QString ConfigEncodeEntities(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The quotation mark is tested first and copied, because AppendXmlEntity would write
        // &quot;, which ConfigDecodeEntities does not turn back.
        if (c == u'"' || !AppendXmlEntity(c.unicode(), out))
            out += c;
    }
    return out;
}

QString ConfigDecodeEntities(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = 0;
        // One pass only: the index moves past the whole reference and the result is not read
        // again. "&amp;lt;" therefore gives "&lt;" and not "<", which is what undoes
        // ConfigEncodeEntities correctly.
        if (const qsizetype length = MatchEntity(text, i, &c)) {
            out += QString::fromUcs4(&c, 1);
            i += length;
        } else {
            // An ampersand that starts no known reference is copied like any other character.
            out += text[i++];
        }
    }
    return out;
}

QString ProgramVersionString() {
    const QStringList parts = QStringLiteral(GLOSSMERE_VERSION).split(u'.');
    // A part that is absent or not a number counts as 0, so "3.1" is read as 3, 1, 0 and comes out
    // as "3.1" again.
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i].toInt() : 0; };
    return ConfigVersionString(part(0), part(1), part(2));
}
