#include "text/classCharListU.h"

namespace {

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

/// The length of the escape introducer at pos ("$", "U+" or "&#x"), or 0.
int EscapeLengthAt(const QString& text, qsizetype pos) {
    const QStringView rest = QStringView(text).mid(pos);
    if (rest.startsWith(u'$'))
        return 1;
    if (rest.startsWith(u"U+"))
        return 2;
    if (rest.startsWith(u"&#x"))
        return 3;
    return 0;
}

/// Reads the escape at pos. On success appends its code point to item and advances pos past the
/// digits; an introducer without digits, or a value that is no code point, is left to be taken
/// literally.
bool ReadEscape(const QString& text, qsizetype& pos, QString& item) {
    const int introducer = EscapeLengthAt(text, pos);
    if (introducer == 0)
        return false;
    qsizetype end = pos + introducer;
    while (end < text.size() && IsHexDigit(text[end]))
        ++end;
    if (end == pos + introducer || end - (pos + introducer) > 6)
        return false;
    bool ok = false;
    const uint code = QStringView(text).mid(pos + introducer, end - pos - introducer).toUInt(&ok, 16);
    if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    item += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    pos = end;
    return true;
}

void Flush(QStringList& items, QString& item) {
    if (!item.isEmpty())
        items.append(item);
    item.clear();
}

} // namespace

QStringList CharListFromString(const QString& text) {
    QStringList items;
    QString item;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text[pos] == u' ') {
            Flush(items, item);
            ++pos;
        } else if (ReadEscape(text, pos, item)) {
            if (pos < text.size() && text[pos] == u';') {
                Flush(items, item);
                ++pos;
            }
        } else {
            item += text[pos++];
        }
    }
    Flush(items, item);
    return items;
}

namespace {

char32_t CodePointAt(const QString& s, qsizetype pos) {
    if (s[pos].isHighSurrogate() && pos + 1 < s.size() && s[pos + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[pos], s[pos + 1]);
    return s[pos].unicode();
}

QString Escape(char32_t code) {
    return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
}

/// Whether the letter at pos must be escaped: it would otherwise split the item, be read as an
/// escape, or be swallowed by the escape written just before it.
bool NeedsEscape(const QString& item, qsizetype pos, bool afterEscape) {
    const QChar c = item[pos];
    if (c == u' ')
        return true;
    if (afterEscape && (IsHexDigit(c) || c == u';'))
        return true;
    if (EscapeLengthAt(item, pos) == 0)
        return false;
    // An introducer followed by a hex digit would be read as a code point.
    const qsizetype next = pos + EscapeLengthAt(item, pos);
    return next < item.size() && IsHexDigit(item[next]);
}

QString EncodeItem(const QString& item) {
    QString out;
    bool afterEscape = false;
    for (qsizetype pos = 0; pos < item.size();) {
        const char32_t code = CodePointAt(item, pos);
        const qsizetype width = code > 0xFFFF ? 2 : 1;
        if (NeedsEscape(item, pos, afterEscape)) {
            out += Escape(code);
            afterEscape = true;
        } else {
            out += QStringView(item).mid(pos, width);
            afterEscape = false;
        }
        pos += width;
    }
    return out;
}

} // namespace

QString CharListToString(const QStringList& items) {
    QStringList encoded;
    for (const QString& item : items) {
        if (!item.isEmpty())
            encoded.append(EncodeItem(item));
    }
    return encoded.join(u' ');
}
