/*
 * Checks the reading of language definitions from XML, first one file at a time and then a whole
 * folder. The parser fills a definition that the caller owns and collects its errors as lines of
 * text, and the folder reader gathers the definitions that have a locale, passes on the errors and
 * finds a definition by its locale. The folder tests share the same test data, so a file added
 * there can change their counts.
 */
#include "testSupport.h"
#include "text/dictLanguageDefinitionU.h"

#include <gtest/gtest.h>

namespace {
QString DefinitionsDir() {
    return TestDataPath(QStringLiteral("language-definitions"));
}
} // namespace

TEST(LanguageDefinitionTest, ReadsEveryValueItKnowsWhateverTheCaseOfTheElementNames) {
    TWdLanguageDefinition definition;
    // The parser writes through this pointer, so the definition is declared first and outlives it.
    TWdLangDefinitionFileParser parser(DefinitionsDir() + QStringLiteral("/qaa-testish.xml"), &definition);
    ASSERT_TRUE(parser.Execute());
    EXPECT_TRUE(parser.Errors().isEmpty());

    EXPECT_EQ(definition.TextDirection, Qt::RightToLeft);
    EXPECT_EQ(definition.Locale, QStringLiteral("qaa_Latn"));
    EXPECT_EQ(definition.Names.GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("Testish"));
    EXPECT_EQ(definition.Names.GetDisplayNameOrBlank(QStringLiteral("fr")), QStringLiteral("testois"));
    EXPECT_EQ(definition.Abbreviations.GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("Tst"));
    // The monospace font has no place of its own and must not land in another one.
    EXPECT_EQ(definition.DefaultFont, QStringLiteral("Serif Face"));
    EXPECT_EQ(definition.DefaultHeadingFont, QStringLiteral("Heading Face"));
    EXPECT_EQ(definition.DefaultPublicationFont, QStringLiteral("Body Face"));
    EXPECT_EQ(definition.Rules, QStringList({QStringLiteral("& c < ch"), QStringLiteral("& l < ll")}));
}

TEST(LanguageDefinitionTest, ReadErrorsNameTheFile) {
    const struct { const char* file; } cases[] = {{"broken.xml"}, {"missing.xml"}};
    for (const auto& c : cases) {
        const QString file = DefinitionsDir() + QLatin1Char('/') + QString::fromUtf8(c.file);
        TWdLanguageDefinition definition;
        TWdLangDefinitionFileParser parser(file, &definition);
        EXPECT_FALSE(parser.Execute()) << c.file;
        // A failure gives two lines: a heading with the file's path, then the reason.
        ASSERT_EQ(parser.Errors().size(), 2) << c.file;
        EXPECT_EQ(parser.Errors()[0],
                  QStringLiteral("Error reading XML file \"") + file + QStringLiteral("\":"));
        EXPECT_TRUE(parser.Errors()[1].startsWith(QStringLiteral("- "))) << c.file;
        // The wording of the reason is left open; it just has to be more than the "- " in front.
        EXPECT_GT(parser.Errors()[1].size(), 2) << c.file;
    }
}

TEST(LanguageDefinitionTest, FolderKeepsOnlyDefinitionsWithALocale) {
    TWdLanguageDefinitions definitions;
    EXPECT_EQ(definitions.ReadFromFolder(DefinitionsDir()), 1);
    EXPECT_EQ(definitions.Errors().size(), 2); // the broken file
    // The file says "qaa_Latn", so the locale is matched without regard to case.
    const TWdLanguageDefinition* found = definitions.GetFromLocale(QStringLiteral("QAA_latn"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Names.FirstText(), QStringLiteral("Testish"));
    // An empty locale must find nothing, not the first definition at hand.
    EXPECT_EQ(definitions.GetFromLocale(QString()), nullptr);
}

TEST(LanguageDefinitionTest, NoFolderReadsNothingUntilOneIsConfigured) {
    TWdLanguageDefinitions definitions;
    // Without an argument the reader uses DefaultFolder, which starts out unset. Neither that nor
    // a folder that does not exist counts as an error here; both read 0 definitions.
    EXPECT_EQ(definitions.ReadFromFolder(), 0);
    EXPECT_EQ(definitions.ReadFromFolder(DefinitionsDir() + QStringLiteral("/nowhere")), 0);
    definitions.DefaultFolder = DefinitionsDir();
    EXPECT_EQ(definitions.ReadFromFolder(), 1);
}
