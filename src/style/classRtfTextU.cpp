/*
 * Turns text and names into RTF escapes and lengths into twips. Nothing is kept between calls, and
 * EscapeName builds on the output of EncodeUnicode.
 */
#include "style/classRtfTextU.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace MzRtf {

namespace {
const char kHex[] = "0123456789abcdef";

void AppendHexEscape(QString& out, char16_t code) {
    out += u"\\'"_s;
    out += QLatin1Char(kHex[(code >> 4) & 0xF]);
    out += QLatin1Char(kHex[code & 0xF]);
}
} // namespace

QString EncodeUnicode(const QString& text, bool keepNoncharacters) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x20)
            continue;
        if (code == u'\\')
            out += u"\\\\"_s;
        else if (code < 0x80)
            out += ch;
        else if (code <= 0xFF)
            AppendHexEscape(out, code);
        else if (keepNoncharacters && code >= 0xFDD0 && code <= 0xFDEF)
            out += ch;
        else if (code == 0x2019)
            out += u"\\rquote "_s;
        else
            out += u"\\u"_s + QString::number(static_cast<qint16>(code)) + u'?';
    }
    return out;
}

QString EscapeName(const QString& name) {
    QString out;
    // Braces are escaped after encoding; done before, their backslashes would be doubled. "A{b};"
    // gives "A\{b\},".
    for (const QChar ch : EncodeUnicode(name)) {
        if (ch == u'{' || ch == u'}')
            out += u'\\';
        out += ch == u';' ? u',' : ch;
    }
    return out;
}

// For example, 2.54 cm is 1440.18 and gives 1440.
int Twips(double centimetres) {
    return static_cast<int>(std::nearbyint(centimetres * 567.0));
}

} // namespace MzRtf
