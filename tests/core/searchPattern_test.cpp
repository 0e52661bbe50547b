/*
 * Checks how typed text becomes a regular expression, first by comparing the expression and then
 * by running it on field texts. A star or question mark after a letter becomes a wildcard, while
 * after a dot, a bracket or a group it stays a repeat sign.
 */
#include "core/dictFieldTextsU.h"
#include "core/dictSearchPatternU.h"

#include <gtest/gtest.h>

TEST(SearchPatternTest, TypedTextBecomesAnExpression) {
    struct TCase {
        const char* Typed;
        const char* Pattern;
    };
    const TCase cases[] = {
        {"house", "house"},
        {"ho*e", "ho[\\w\\d]*e"},
        {"h?use", "h.use"},
        // Expression forms the user writes directly stay as they are.
        {"ho.*e", "ho.*e"},
        {"[ab]*c", "[ab]*c"},
        {"(a|b)?c", "(a|b)?c"},
        // Parentheses that wrap the text or do not pair up are literal; pairs inside group.
        {"(house)", "\\(house\\)"},
        {"house (old", "house \\(old"},
        {"a(b|c)d", "a(b|c)d"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        EXPECT_EQ(BuildSearchPattern(QString::fromUtf8(c.Typed), false), QString::fromUtf8(c.Pattern));
    }
    // For whole words the expression is wrapped in two groups. The word must begin at the start,
    // after white space or an opening bracket, and stop at the end, at white space or at one of
    // the listed signs.
    EXPECT_EQ(BuildSearchPattern(QStringLiteral("ho*"), true),
              QStringLiteral("(^|\\s|\\()ho[\\w\\d]*($|\\s|\\.|,|!|\\?|\\))"));
}

TEST(SearchPatternTest, WholeWordsMatchOnlyWholeWords) {
    struct TCase {
        const char* Text;
        bool Matches;
    };
    const QString pattern = BuildSearchPattern(QStringLiteral("bank"), true);
    // "embankment" fails at both ends and "banks" at the second; "bánk" matches because accents
    // are folded away.
    const TCase cases[] = {
        {"bank", true},   {"the bank.", true},   {"river (bank)", true}, {"Bank, shore", true},
        {"banks", false}, {"embankment", false}, {"bánk", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FieldTextMatchesPattern(pattern, QString::fromUtf8(c.Text)), c.Matches);
    }
    EXPECT_TRUE(FieldTextMatchesPattern(BuildSearchPattern(QStringLiteral("(old)"), false),
                                        QStringLiteral("house (old)")));
}
