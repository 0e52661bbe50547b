/*
 * Checks a list of display names held by language code, and how the alphabet buttons are parsed
 * and reset. The name tests fill a list, then read it back by code, by position and through the
 * fallback to the first name. Translations come from whichever translator is active, so that test
 * swaps one in for a nested scope and relies on the end of the scope to put the default back.
 */
#include "text/dictAlphaButtonsU.h"
#include "text/dictDisplayNamesU.h"

#include <gtest/gtest.h>

namespace {
class TSuffixTranslator : public TWdTranslator {
public:
    // Puts the locale into the result, so a test can see which locale a name was asked for:
    // "French" for "es" gives "French/es".
    QString Translate(const QString& locale, const QString& text) const override {
        return text + QLatin1Char('/') + locale;
    }
};
} // namespace

TEST(DisplayNamesTest, OneNamePerCodeAndEmptyNamesNeverOverwrite) {
    TWdDisplayNames names;
    names.Add(QStringLiteral("en"), QStringLiteral("Testish"));
    names.Add(QStringLiteral("fr"), QString());
    EXPECT_FALSE(names.IsEmpty());
    names.Add(QStringLiteral("en"), QString());
    names.Add(QStringLiteral("EN"), QStringLiteral("Other code")); // codes compare exactly
    EXPECT_EQ(names.Count(), 3);
    EXPECT_EQ(names.GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("Testish"));
    names.Add(QStringLiteral("en"), QStringLiteral("Renamed"));
    EXPECT_EQ(names.Item(0).DisplayName, QStringLiteral("Renamed"));

    // There is no "de" entry, so the first entry's name is given; GetDisplayNameOrBlank skips that
    // fallback.
    EXPECT_EQ(names.GetDisplayName(QStringLiteral("de")), QStringLiteral("Renamed"));
    EXPECT_EQ(names.GetDisplayNameOrBlank(QStringLiteral("de")), QString());
    names.Remove(QStringLiteral("en"));
    // With "en" gone the blank "fr" entry stands first, and FirstText gives its blank name without
    // searching on to "EN".
    EXPECT_EQ(names.FirstText(), QString());
    names.Remove(QStringLiteral("EN"));
    // "fr" is still listed but has no name, so emptiness depends on the names, not on Count.
    EXPECT_TRUE(names.IsEmpty());
}

TEST(DisplayNamesTest, EqualsComparesCodesNamesAndOrder) {
    TWdDisplayNames a;
    a.Add(QStringLiteral("en"), QStringLiteral("Testish"));
    a.Add(QStringLiteral("fr"), QStringLiteral("testois"));
    TWdDisplayNames b;
    b.Assign(a);
    EXPECT_TRUE(b.Equals(a));
    TWdDisplayNames reversed;
    reversed.Add(QStringLiteral("fr"), QStringLiteral("testois"));
    reversed.Add(QStringLiteral("en"), QStringLiteral("Testish"));
    EXPECT_FALSE(reversed.Equals(a));
    b.Add(QStringLiteral("fr"), QStringLiteral("Testois"));
    EXPECT_FALSE(b.Equals(a));
}

TEST(DisplayNamesTest, TranslationsForEveryLocaleThroughTheActiveTranslator) {
    TWdDisplayNames names;
    names.LoadTranslations(nullptr, QStringLiteral("French"));
    EXPECT_EQ(names.Count(), 0);
    const QStringList locales = {QStringLiteral("en"), QStringLiteral("es")};
    names.LoadTranslations(&locales, QStringLiteral("French"));
    EXPECT_EQ(names.GetDisplayNameOrBlank(QStringLiteral("es")), QStringLiteral("French"));
    {
        TSuffixTranslator translator;
        TWdScopedTranslator scoped(&translator);
        names.LoadTranslations(&locales, QStringLiteral("French"));
    }
    EXPECT_EQ(names.GetDisplayNameOrBlank(QStringLiteral("es")), QStringLiteral("French/es"));
    EXPECT_EQ(ActiveTranslator().Translate(QStringLiteral("es"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST(AlphaButtonsTest, LoadReadsACharacterListAndClearRestoresDefaults) {
    TWdAlphaButtons buttons;
    // The double space makes no empty button, U+014B is read as the character it names, and "ch"
    // stays one button.
    buttons.LoadAlphabet(QStringLiteral("a  U+014B ch"));
    EXPECT_EQ(buttons.Alphabet,
              QStringList({QStringLiteral("a"), QStringLiteral("ŋ"), QStringLiteral("ch")}));
    buttons.Width = 40;
    buttons.Visible = false;
    buttons.Clear();
    EXPECT_TRUE(buttons.Equals(TWdAlphaButtons()));
    EXPECT_EQ(buttons.Width, 23);
    EXPECT_EQ(buttons.Height, 17);
    EXPECT_TRUE(buttons.Visible);
}
