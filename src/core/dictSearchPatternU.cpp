/*
 * Turns typed search text into a regular expression: parentheses are escaped first, wildcards
 * rewritten next, and the whole-word ends added last if asked for. The text "(ka*" becomes "\(ka*"
 * and then "\(ka[\w\d]*".
 */
#include "core/dictSearchPatternU.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {
/// Characters of the private-use area stand in for the set-aside sequences while "*" and "?" are
/// rewritten; typed text does not hold them.
constexpr char16_t kSetAsideBase = 0xE000;

QString EscapeParentheses(QString text) {
    // "(ka)" is searched with its brackets, while "k(a)b" keeps them as a group.
    const bool wrapped = text.startsWith(u'(') && text.endsWith(u')');
    const bool unbalanced = text.count(u'(') != text.count(u')');
    if (wrapped || unbalanced) {
        text.replace(u"("_s, u"\\("_s);
        text.replace(u")"_s, u"\\)"_s);
    }
    return text;
}

QString RewriteWildcards(QString text) {
    static const QStringList kept = {u".*"_s, u".?"_s, u"]*"_s, u"]?"_s, u")*"_s, u")?"_s};
    // Set aside before the replacements below, which would otherwise rewrite them too: "x.*y?"
    // becomes "x.*y.".
    for (int i = 0; i < kept.size(); ++i)
        text.replace(kept[i], QString(QChar(char16_t(kSetAsideBase + i))));
    text.replace(u"*"_s, u"[\\w\\d]*"_s);
    text.replace(u"?"_s, u"."_s);
    for (int i = 0; i < kept.size(); ++i)
        text.replace(QString(QChar(char16_t(kSetAsideBase + i))), kept[i]);
    return text;
}
} // namespace

QString BuildSearchPattern(const QString& text, bool wholeWords) {
    const QString pattern = RewriteWildcards(EscapeParentheses(text));
    if (!wholeWords)
        return pattern;
    // Both ends consume what they match, so a match includes the neighbouring space or punctuation
    // mark.
    return WholeWordsPrefix() + pattern + WholeWordsSuffix();
}

const QString& WholeWordsPrefix() {
    static const QString prefix = u"(^|\\s|\\()"_s;
    return prefix;
}

const QString& WholeWordsSuffix() {
    static const QString suffix = u"($|\\s|\\.|,|!|\\?|\\))"_s;
    return suffix;
}
