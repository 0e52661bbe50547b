/*
 * Checks the folding of accented letters for searching, the separate foldings for French, Spanish
 * and Portuguese, and a comparison that ignores case in ASCII letters only.
 */
#include "text/classAccentFoldingU.h"

#include <gtest/gtest.h>

namespace {

// Composed letters and letters followed by a combining mark fold alike, but ñ stays a letter of
// its own, as does  with a further mark on it.
TEST(AccentFoldingTest, FoldsForSearching) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("àèìòù áéíóú âêîôû äëïöü ãõ"), QStringLiteral("aeiou aeiou aeiou aeiou ao")},
        {QStringLiteral("ÁÉÍÓÚÀÈÎ"), QStringLiteral("AEIOUAEI")},
        {QStringLiteral("çăĕĭŏŭ"), QStringLiteral("caeiou")},
        {QStringLiteral("a\u0301e\u0300s\u030C"), QStringLiteral("aes")},
        {QStringLiteral("ñÂ\u0308"), QStringLiteral("ñÂ\u0308")},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(FoldAccents(text), folded) << text.toStdString();
}

TEST(AccentFoldingTest, BuiltInLanguageFoldings) {
    // French folding turns œ into two letters, so the result can be longer than the text; Spanish
    // leaves œ alone but does fold ñ.
    EXPECT_EQ(FoldFrenchAccents(QStringLiteral("œuvre ÉTÉ çà")), QStringLiteral("oeuvre ETE ca"));
    EXPECT_EQ(FoldSpanishAccents(QStringLiteral("Ñandú œ")), QStringLiteral("Nandu œ"));
    EXPECT_EQ(FoldPortugueseAccents(QStringLiteral("São Tomé ÕÃ")), QStringLiteral("Sao Tome OA"));
}

TEST(AccentFoldingTest, AsciiCaseInsensitiveComparison) {
    EXPECT_EQ(CompareAsciiCaseInsensitive(QStringLiteral("Apple"), QStringLiteral("aPPLE")), 0);
    // By raw code `a` (97) comes after `B` (66), so this order holds only if case is folded first.
    EXPECT_LT(CompareAsciiCaseInsensitive(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
    EXPECT_LT(CompareAsciiCaseInsensitive(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    // Only A to Z fold; other letters compare by code point, a supplementary letter after U+FFFD.
    EXPECT_NE(CompareAsciiCaseInsensitive(QStringLiteral("É"), QStringLiteral("é")), 0);
    // In UTF-16 this letter begins with the surrogate 0xD801, which is below 0xFFFD, so comparing
    // unit by unit would give the opposite order.
    EXPECT_GT(CompareAsciiCaseInsensitive(QString::fromUcs4(U"\U00010400"), QStringLiteral("\uFFFD")), 0);
}

} // namespace
