/*
 * Turns a page's CSS and Symbol-font text into forms its HTML can carry. Style sheets go through
 * AddStyleSheet into FRules, which Declarations reads, so the sheets must be added before an
 * element is asked about. The remaining functions keep no results between calls: they take text
 * and return new text. Declaration lists are joined with the stronger rule last, and
 * CssDeclaration relies on that order.
 */
#include "wgtPageCssU.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QRegularExpression& DeclarationPattern() {
    static const QRegularExpression pattern(u"([A-Za-z-]+)\\s*:\\s*([^;{}]*)"_s);
    return pattern;
}

double PerInch(const QString& unit) {
    if (unit == u"cm")
        return 2.54;
    if (unit == u"mm")
        return 25.4;
    if (unit == u"pt")
        return 72.0;
    if (unit == u"pc")
        return 6.0;
    return 1.0;
}

// Number × dpi ÷ units per inch, rounded to whole pixels: at 96 dpi 12pt is 12 × 96 ÷ 72 = 16px,
// while 0.3pt comes to 0.4 and so to 0px. Text between the matches, px and % values included, is
// copied unchanged.
QString ValueInPixels(const QString& value, double dpi) {
    static const QRegularExpression length(u"(-?(?:\\d+\\.?\\d*|\\.\\d+))(cm|mm|in|pt|pc)\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = length.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        const double pixels = match.captured(1).toDouble() * dpi / PerInch(match.captured(2).toLower());
        out += value.mid(from, match.capturedStart() - from) + QString::number(std::lround(pixels)) + u"px"_s;
        from = match.capturedEnd();
    }
    return out + value.mid(from);
}

// Adobe's Symbol encoding where it differs from Latin: Greek letters, arrows and mathematical signs.
QChar SymbolCharacter(char16_t code) {
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    static const QHash<char16_t, char16_t> signs = {
        {0xA3, u'≤'}, {0xA5, u'∞'}, {0xA7, u'♣'}, {0xA8, u'♦'}, {0xA9, u'♥'}, {0xAA, u'♠'}, {0xAB, u'↔'},
        {0xAC, u'←'}, {0xAD, u'↑'}, {0xAE, u'→'}, {0xAF, u'↓'}, {0xB0, u'°'}, {0xB1, u'±'}, {0xB3, u'≥'},
        {0xB4, u'×'}, {0xB7, u'•'}, {0xB8, u'÷'}, {0xB9, u'≠'}, {0xBA, u'≡'}, {0xBB, u'≈'}, {0xBC, u'…'},
        {0xC6, u'∅'}, {0xCE, u'∈'}, {0xD1, u'∇'}, {0xD6, u'√'}, {0xD8, u'¬'}, {0xD9, u'∧'}, {0xDA, u'∨'},
        {0xDB, u'⇔'}, {0xDC, u'⇐'}, {0xDD, u'⇑'}, {0xDE, u'⇒'}, {0xDF, u'⇓'}, {0xE0, u'◊'},
    };
    // Symbol fonts on Windows also answer in the private-use block F020..F0FF.
    if (code >= 0xF020 && code <= 0xF0FF)
        code -= 0xF000;
    // The tables are indexed by distance from A or a, so their 26 entries must keep this order: D
    // is index 3, Δ, and p is index 15, π.
    if (code >= u'A' && code <= u'Z')
        return QChar(upper[code - u'A']);
    if (code >= u'a' && code <= u'z')
        return QChar(lower[code - u'a']);
    return QChar(signs.value(code, code));
}

QString CharacterReference(QChar c) {
    return c.unicode() < 0x80 ? QString(c) : u"&#"_s + QString::number(c.unicode()) + u';';
}
} // namespace

void TWgClassRules::AddStyleSheet(const QString& css) {
    static const QRegularExpression comment(u"/\\*.*?\\*/"_s, QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rule(u"([^{}]+)\\{([^{}]*)\\}"_s);
    // A compound selector such as "p.a span" or "p.a:hover" does not match and is passed over.
    static const QRegularExpression classSelector(u"^([A-Za-z0-9]*)\\.([\\w-]+)$"_s);
    const QString text = QString(css).remove(comment);
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        for (const QString& selector : match.captured(1).split(u',')) {
            const auto parts = classSelector.match(selector.trimmed());
            if (!parts.hasMatch())
                continue;
            // The element name is lowered but the class keeps its case: "P.Note, .big" fills the
            // keys "p.Note" and ".big".
            QString& declarations = FRules[parts.captured(1).toLower() + u'.' + parts.captured(2)];
            declarations += match.captured(2).trimmed();
            // Without the closing semicolon the next rule for this key would run into the last
            // value, as in "color:redmargin:0".
            if (!declarations.endsWith(u';'))
                declarations += u';';
        }
    }
}

// The element's own rules come last, so they win over those of ".class" when CssDeclaration takes
// the last value; a key with no rule adds nothing.
QString TWgClassRules::Declarations(const QString& tag, const QString& className) const {
    return FRules.value(u'.' + className) + FRules.value(tag.toLower() + u'.' + className);
}

QString CssDeclaration(const QString& declarations, const QString& property) {
    QString value;
    for (auto it = DeclarationPattern().globalMatch(declarations); it.hasNext();) {
        const auto match = it.next();
        // The whole name is compared, so asking for "margin" does not find "margin-left".
        if (match.captured(1).compare(property, Qt::CaseInsensitive) == 0)
            value = match.captured(2).trimmed();
    }
    return value;
}

QString WithoutCssDeclaration(const QString& declarations, const QString& property) {
    QStringList kept;
    for (const QString& declaration : declarations.split(u';', Qt::SkipEmptyParts)) {
        const QString name = declaration.section(u':', 0, 0).trimmed();
        if (name.compare(property, Qt::CaseInsensitive) != 0)
            kept << declaration.trimmed();
    }
    return kept.join(u';');
}

QString CssLengthsToPixels(const QString& css, double dpi) {
    QString out;
    qsizetype from = 0;
    for (auto it = DeclarationPattern().globalMatch(css); it.hasNext();) {
        const auto match = it.next();
        const QString property = match.captured(1).toLower();
        // `from` stays put here, so the skipped declaration is copied along with the next piece:
        // at 96 dpi "font-size:12pt;margin-left:36pt" becomes "font-size:12pt;margin-left:48px".
        if (property == u"font-size" || property == u"font")
            continue;
        out += css.mid(from, match.capturedStart(2) - from) + ValueInPixels(match.captured(2), dpi);
        from = match.capturedEnd(2);
    }
    return out + css.mid(from);
}

// The text must be free of tags, since the letters of a tag's name would turn Greek too.
// "&#xF0AE;" is looked up as 0xAE, the right arrow, and comes out as "&#8594;".
QString SymbolFontToUnicode(const QString& text) {
    static const QRegularExpression reference(u"^&#(x[0-9A-Fa-f]+|[0-9]+);"_s);
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u'&') {
            out += CharacterReference(SymbolCharacter(text[i++].unicode()));
            continue;
        }
        const auto match = reference.match(QStringView(text).mid(i));
        if (!match.hasMatch()) {
            // A named entity stays as it is: none of them is written in the Symbol font's own letters.
            const qsizetype end = text.indexOf(u';', i);
            const qsizetype next = end < 0 ? text.size() : end + 1;
            out += text.mid(i, next - i);
            i = next;
            continue;
        }
        const QString number = match.captured(1);
        const uint code = number.startsWith(u'x') ? number.mid(1).toUInt(nullptr, 16) : number.toUInt();
        // A code beyond 0xFFFF would be cut short by char16_t, so its reference is kept as
        // written.
        out += code > 0xFFFF ? match.captured(0) : CharacterReference(SymbolCharacter(char16_t(code)));
        i += match.capturedLength();
    }
    return out;
}
