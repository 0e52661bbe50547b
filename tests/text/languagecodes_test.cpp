/*
 * Checks how language tables are loaded and how names and codes are looked up in them. A table
 * comes either from a tab-separated file in a folder or, failing that, from a JSON file, and the
 * macrolanguage links come from the folder in both cases. Those links decide the prefix of a tag,
 * so the same language can yield a different tag when the folder changes. The small tables of the
 * test data fix the expected counts, while the last test uses the table installed on the system.
 */
#include "testSupport.h"
#include "text/dictIsoLanguageCodesU.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QString CodesDir(const QString& sub) {
    return TestDataPath(QStringLiteral("language-codes/") + sub);
}

// The JSON path stays the same and the folder varies, so differences between the tests come from
// what the folder holds.
TWdLanguageCodeSources JsonWithMacrosFrom(const QString& folder) {
    return {folder, TestDataPath(QStringLiteral("language-codes/iso_639-3.json"))};
}
} // namespace

TEST(LanguageCodesTest, TabTableReadsCodesNamesAndMacrolanguagesBesideIt) {
    TWdIsoLanguageCodes codes;
    // Just the path of the language table is passed; the macrolanguage table is picked up from the
    // same folder.
    ASSERT_TRUE(codes.LoadFromFile(CodesDir(QStringLiteral("tab/iso-639-3.tab"))));
    // The header and the line with too few columns are not languages.
    EXPECT_EQ(codes.Count(), 9);
    EXPECT_EQ(codes.FindByCode(QStringLiteral("short")), nullptr);
    // Every mapping is recorded, even one whose language is not in the table.
    EXPECT_EQ(codes.MacroMappingCount(), 5);

    const TWdIsoLanguageCode* mandarin = codes.FindByCode(QStringLiteral("cmn"));
    ASSERT_NE(mandarin, nullptr);
    EXPECT_EQ(mandarin->RefName, QStringLiteral("Mandarin Chinese"));
    EXPECT_EQ(mandarin->Macro3, QStringLiteral("zho"));
    EXPECT_EQ(mandarin->Macro1, QStringLiteral("zh"));
}

TEST(LanguageCodesTest, LanguageTagsAndLookUps) {
    TWdIsoLanguageCodes codes;
    codes.LoadFromFile(CodesDir(QStringLiteral("tab/iso-639-3.tab")));
    // A tag uses the two-letter code where there is one and the three-letter code otherwise, with
    // the macrolanguage's code in front if the language belongs to one. Indonesian has "id" and
    // its macrolanguage "ms", which gives "ms-id". Names match in any case, and an unknown name
    // gives an empty tag.
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {
        {"English", "en"},              // own two-letter code
        {"mandarin chinese", "zh-cmn"}, // member of a macrolanguage with a two-letter code
        {"Upper Testish", "qaa-qab"},   // macrolanguage without a two-letter code
        {"Indonesian", "ms-id"},        // both have two-letter codes
        {"Testish", "qaa"},
        {"Klingon", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes.GetCodeFromLanguageName(QString::fromUtf8(c.name)), QString::fromUtf8(c.tag))
            << c.name;

    EXPECT_EQ(codes.GetLanguageNameFromCode(QStringLiteral("FR")), QStringLiteral("French"));
    EXPECT_EQ(codes.GetLanguageNameFromCode(QStringLiteral("Yue")), QStringLiteral("Yue Chinese"));
    // Most languages have no two-letter code; an empty code must not find them.
    EXPECT_EQ(codes.GetLanguageNameFromCode(QString()), QString());
}

TEST(LanguageCodesTest, MissingTableLeavesItEmpty) {
    TWdIsoLanguageCodes codes;
    // Loaded first so that there is something to lose: a failed load must empty the table rather
    // than leave the old languages in place.
    codes.LoadFromFile(CodesDir(QStringLiteral("tab/iso-639-3.tab")));
    EXPECT_FALSE(codes.LoadFromFile(CodesDir(QStringLiteral("nowhere/iso-639-3.tab"))));
    EXPECT_EQ(codes.Count(), 0);
    EXPECT_EQ(codes.MacroMappingCount(), 0);
    EXPECT_FALSE(codes.Load({CodesDir(QStringLiteral("nowhere")), CodesDir(QStringLiteral("nowhere.json"))}));
    EXPECT_EQ(codes.Count(), 0);
}

TEST(LanguageCodesTest, TableFileOfTheFolderWinsOverTheJsonTable) {
    TWdIsoLanguageCodes codes;
    ASSERT_TRUE(codes.Load(JsonWithMacrosFrom(CodesDir(QStringLiteral("tab")))));
    // The count tells which table was read: 9 languages come from the tab file, 5 from the JSON
    // file.
    EXPECT_EQ(codes.Count(), 9);
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Yue Chinese")), QStringLiteral("zh-yue"));
}

TEST(LanguageCodesTest, JsonTableTakesMacrolanguagesFromTheFolder) {
    TWdIsoLanguageCodes codes;
    ASSERT_TRUE(codes.Load(JsonWithMacrosFrom(CodesDir(QStringLiteral("macro-only")))));
    EXPECT_EQ(codes.Count(), 5);
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Congo Swahili")), QStringLiteral("sw-swc"));
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("English")), QStringLiteral("en"));
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Testish")), QStringLiteral("qaa"));

    // Without a macrolanguage table the codes still load, unlinked.
    ASSERT_TRUE(codes.Load(JsonWithMacrosFrom(CodesDir(QStringLiteral("nowhere")))));
    // The same object had linked this language to "sw" a moment ago, so loading again must also
    // drop the old links.
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Congo Swahili")), QStringLiteral("swc"));
}

TEST(LanguageCodesTest, ShippedMacrolanguagesLinkTheSystemTable) {
    const TWdLanguageCodeSources system = TWdLanguageCodeSources::Defaults();
    if (!QFile::exists(system.IsoCodesJsonFile))
        GTEST_SKIP() << "the iso-codes package is not installed";
    TWdIsoLanguageCodes codes;
    ASSERT_TRUE(codes.Load({SamplesPath(QStringLiteral("../data/Language Codes")), system.IsoCodesJsonFile}));
    // The installed table varies with the system, so this is a lower bound and not an exact count.
    EXPECT_GT(codes.Count(), 7000);
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Mandarin Chinese")), QStringLiteral("zh-cmn"));
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("Iranian Persian")), QStringLiteral("fa-pes"));
    EXPECT_EQ(codes.GetCodeFromLanguageName(QStringLiteral("French")), QStringLiteral("fr"));
}
