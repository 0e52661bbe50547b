/*
 * Turns stored lexicon text into strings that can stand in XML, and splits or converts a few
 * stored values on the way. Escape is the last step for a value, and FileReference builds on it.
 * PlainText works the other way, reading entities back into characters, so it belongs before
 * escaping. The functions keep no state between calls and return new strings, leaving their
 * arguments unchanged.
 */
#include "export/dictKovaTextU.h"

#include "render/dictWriterHtmlTextU.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace WdKova {

QString Escape(const QString& text) {
    QString source = WdHtml::StripNoncharacters(text);
    // Without this step a stored "R&amp;D" would come out as "R&amp;amp;D". Only this entity is
    // read back, so a stored "&lt;" is written as "&amp;lt;".
    source.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return EscapeCharacters(source);
}

QString EscapeCharacters(const QString& source) {
    QString result;
    result.reserve(source.size() + 8);
    for (const QChar ch : source) {
        switch (ch.unicode()) {
        case u'&':
            result += QStringLiteral("&amp;");
            break;
        case u'<':
            result += QStringLiteral("&lt;");
            break;
        case u'>':
            result += QStringLiteral("&gt;");
            break;
        case u'"':
            result += QStringLiteral("&quot;");
            break;
        case u'\'':
            result += QStringLiteral("&apos;");
            break;
        default:
            result += ch;
        }
    }
    return result;
}

QString PlainText(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    QString plain = text;
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand goes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" and not
    // "<".
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

QString RemoveTagPairs(const QString& text) {
    if (!text.contains(u'<'))
        return text;
    static const QRegularExpression tagPattern(QStringLiteral("<(/?)([A-Za-z][\\w.-]*)[^<>]*?(/?)>"));
    // Tag names that close somewhere, or close themselves: only their tags are markup to drop.
    QSet<QString> closed;
    for (auto it = tagPattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (!match.captured(1).isEmpty() || !match.captured(3).isEmpty())
            closed.insert(match.captured(2));
    }
    QString result;
    qsizetype last = 0;
    // The second pass needs the full set from the first, since an opening tag comes before the
    // closing tag that marks it. "<b>x</b> <n>" becomes "x <n>", because no n tag closes.
    for (auto it = tagPattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (!closed.contains(match.captured(2)))
            continue;
        result += QStringView(text).mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

QString FileReference(const QString& fileName) {
    QString href = Escape(fileName);
    href.replace(u' ', QStringLiteral("%20"));
    href.replace(u'\\', u'/');
    return href;
}

QString DateText(double days) {
    if (days == 0 || !std::isfinite(days))
        return {};
    // Rounding down drops the time of day: 2.75 counts as day 2 and gives 1900-01-01.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(days)));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QStringList GlossParts(const QString& gloss) {
    QStringList parts;
    for (const QString& part : gloss.split(u';')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts;
}

} // namespace WdKova
