/*
 * Strips accents through lookup tables that map one UTF-16 unit to its replacement text, and
 * compares strings with only A to Z folded. Each table is built once, on first use, and then
 * passed with the text to one shared loop that copies unlisted characters unchanged. Folding keeps
 * case, so É becomes E and not e.
 */
#include "text/classAccentFoldingU.h"

#include <QHash>

namespace {

using TFoldTable = QHash<char16_t, QString>;

TFoldTable MakeTable(QStringView from, QStringView to) {
    TFoldTable table;
    // Characters are paired by position, so one added to either string needs its partner at the
    // same place in the other; the loop stops at the end of the shorter string.
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
        table.insert(from[i].unicode(), QString(to[i]));
    return table;
}

QString Fold(const QString& text, const TFoldTable& table) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const auto it = table.constFind(c.unicode());
        if (it == table.constEnd())
            out += c;
        else
            out += *it;
    }
    return out;
}

const TFoldTable& SearchTable() {
    static const TFoldTable table = [] {
        TFoldTable t =
            MakeTable(u"àèìòùáéíóúâêîôûäëïöüãõÁÉÍÓÚÀÈÎçăĕĭŏŭ", u"aeiouaeiouaeiouaeiouaoAEIOUAEIcaeiou");
        // An empty replacement deletes the mark, so e followed by U+0301 folds to a plain e.
        for (char16_t mark : {u'\u0300', u'\u0301', u'\u030C'})
            t.insert(mark, QString());
        return t;
    }();
    return table;
}

char32_t FoldAscii(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

char32_t NextCodePoint(const QString& s, qsizetype& i) {
    const QChar c = s[i++];
    // A surrogate without its partner is returned as its own value, and i then moves by one
    // instead of two.
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.unicode();
}

} // namespace

QString FoldAccents(const QString& text) {
    return Fold(text, SearchTable());
}

QString FoldFrenchAccents(const QString& text) {
    static const TFoldTable table = [] {
        TFoldTable t = MakeTable(u"àèéÀÉÈÎâêîôûçäëïöü", u"aeeAEEIaeioucaeiou");
        t.insert(u'œ', QStringLiteral("oe"));
        return t;
    }();
    return Fold(text, table);
}

QString FoldSpanishAccents(const QString& text) {
    static const TFoldTable table = MakeTable(u"áéíóúÁÉÍÓÚÜñÑäëïöü", u"aeiouAEIOUUnNaeiou");
    return Fold(text, table);
}

QString FoldPortugueseAccents(const QString& text) {
    static const TFoldTable table = MakeTable(u"áéíóúÁÉÍÓÚÜñÑäëïöüàèìòùÀÈÌÒÙâêîôûÂÊÎÔÛãõÃÕ",
                                              u"aeiouAEIOUUnNaeiouaeiouAEIOUaeiouAEIOUaoAO");
    return Fold(text, table);
}

int CompareAsciiCaseInsensitive(const QString& a, const QString& b) {
    // Compared by code point so that letters beyond the Basic Multilingual Plane keep their
    // place after every other letter.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = FoldAscii(NextCodePoint(a, i));
        const char32_t cb = FoldAscii(NextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // One string has run out with no difference found, so the shorter sorts first: "ab" against
    // "ABC" gives -1.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}
