/*
 * Checks how the names of the files beside a lexicon are derived from the database's name, and
 * which of them are found or deleted. The naming tests work on strings alone and need no files,
 * while those on finding and deleting use a temporary folder. The database's extension decides
 * between plain and encrypted configuration names.
 */
#include "core/dictCompanionFilesU.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CompanionFilesTest, EveryCompanionIsNamedAfterTheDatabase) {
    // Just the last extension is cut off, so the dot in "Teop.v2" survives in each derived name.
    const TWdCompanionFiles files(QStringLiteral("/lex/Teop.v2.db"));
    EXPECT_EQ(files.BaseName(), QStringLiteral("/lex/Teop.v2"));
    EXPECT_EQ(files.LockFileName(), QStringLiteral("/lex/Teop.v2.wdLocked"));
    EXPECT_EQ(files.ExportDefsFileName(), QStringLiteral("/lex/Teop.v2 - Export.xml"));
    EXPECT_EQ(files.IndexFileName(QStringLiteral("English")), QStringLiteral("/lex/Teop.v2 - English.idx"));
    EXPECT_EQ(files.FromEndIndexFileName(), QStringLiteral("/lex/Teop.v2 - From End.idx"));
    EXPECT_EQ(files.WordInitialFilename(), QStringLiteral("/lex/Teop.v2.wdCache-InitialLetters"));
    EXPECT_EQ(files.UnusedLettersFilename(), QStringLiteral("/lex/Teop.v2.wdCache-UnusedLetters"));
    EXPECT_EQ(files.MTFileName(), QStringLiteral("/lex/Teop.v2.mt"));
    // No database, no caches: nothing may be written in the working folder.
    EXPECT_TRUE(TWdCompanionFiles().IndexFileName(QStringLiteral("English")).isEmpty());
}

TEST(CompanionFilesTest, KindsAndConfigurationNamesFollowTheExtension) {
    struct TCase {
        const char* Database;
        bool Kova;
        bool Encrypted;
        const char* Config;
        const char* Legacy;
    };
    // Extensions are recognised in any case, as ".WDENC" shows. Being a Kova file and being
    // encrypted are independent of each other, and encryption alone changes the configuration's
    // extension. Without an extension nothing is cut off and the new one is simply appended.
    const TCase cases[] = {
        {"a/lex.db", false, false, "a/lex.wdConfig", "a/lex - Config.xml"},
        {"a/lex.WDENC", false, true, "a/lex.wdConfigEnc", "a/lex - Config.enc"},
        {"a/lex.enc", false, true, "a/lex.wdConfigEnc", "a/lex - Config.enc"},
        {"a/lex.kova", true, false, "a/lex.wdConfig", "a/lex - Config.xml"},
        {"a/lex.wdKovaEnc", true, true, "a/lex.wdConfigEnc", "a/lex - Config.enc"},
        {"a/no-extension", false, false, "a/no-extension.wdConfig", "a/no-extension - Config.xml"},
    };
    for (const TCase& c : cases) {
        const QString db = QString::fromLatin1(c.Database);
        SCOPED_TRACE(c.Database);
        EXPECT_EQ(TWdCompanionFiles::IsKovaFilename(db), c.Kova);
        EXPECT_EQ(TWdCompanionFiles::IsEncrypted(db), c.Encrypted);
        EXPECT_EQ(TWdCompanionFiles::BuildConfigFileName(db), QString::fromLatin1(c.Config));
        EXPECT_EQ(TWdCompanionFiles::LegacyConfigFileName(db), QString::fromLatin1(c.Legacy));
    }
}

TEST(CompanionFilesTest, TheLegacyConfigurationIsUsedOnlyWhenItIsTheOneThere) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("lex.db"));
    EXPECT_FALSE(TWdCompanionFiles::ConfigFileExists(db));
    // With neither file present the current name is still returned, so a result here does not mean
    // that the file exists; ConfigFileExists tells that.
    EXPECT_EQ(TWdCompanionFiles::FindConfigFileName(db), dir.filePath(QStringLiteral("lex.wdConfig")));
    ASSERT_TRUE(WriteAllBytes(dir.filePath(QStringLiteral("lex - Config.xml")), "<x/>"));
    EXPECT_TRUE(TWdCompanionFiles::ConfigFileExists(db));
    EXPECT_EQ(TWdCompanionFiles::FindConfigFileName(db), dir.filePath(QStringLiteral("lex - Config.xml")));
    // With both files present the current name wins, so a legacy file left in the folder no longer
    // matters.
    ASSERT_TRUE(WriteAllBytes(dir.filePath(QStringLiteral("lex.wdConfig")), "<x/>"));
    EXPECT_EQ(TWdCompanionFiles::FindConfigFileName(db), dir.filePath(QStringLiteral("lex.wdConfig")));
}

// Deleting the caches takes the database's own index files and change-table copy, never another
// lexicon's, even when the name holds wildcard characters.
TEST(CompanionFilesTest, DeletingCachesTakesOnlyThisDatabasesFiles) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    // Read as a wildcard pattern, "lex[1]" would match "lex1" and take that lexicon's index
    // instead of this one's. The notes file begins with the right name but is no index, so it must
    // stay too.
    for (const char* name : {"lex[1].db", "lex[1] - English.idx", "lex[1] - From End.idx", "lex[1].mt",
                             "lex1 - English.idx", "lex[1] - notes.txt"})
        ASSERT_TRUE(WriteAllBytes(path(name), "x"));
    TWdCompanionFiles(path("lex[1].db")).DeleteIndexAndMTFiles();
    const QStringList left = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // The database itself is kept. Sorted by name, "lex1" comes first because "1" precedes "[" in
    // character order.
    EXPECT_EQ(left, (QStringList{"lex1 - English.idx", "lex[1] - notes.txt", "lex[1].db"}));
}
