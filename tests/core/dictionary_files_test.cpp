/*
 * Checks the names of the files that belong to a database, which configuration file is chosen, and
 * which cache files are deleted. The first test works on names alone with paths that need not
 * exist; the other two create real files in a temporary folder, because their results depend on
 * what is there.
 */
#include "document/dictDictionaryU.h"
#include "testSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DictionaryFilesTest, CompanionNamesAndKinds) {
    TWdDictionary dict;
    // Only the last extension is taken off: "My Lex.v2.db" gives the base "My Lex.v2", so the
    // earlier dot stays in the companion names.
    dict.SetDatabaseFileName(QStringLiteral("/data/My Lex.v2.db"));
    EXPECT_EQ(dict.DatabasePath(), QStringLiteral("/data/"));
    EXPECT_EQ(dict.LockFileName(), QStringLiteral("/data/My Lex.v2.wdLocked"));
    EXPECT_EQ(dict.IndexFileName(QStringLiteral("Tamelu")), QStringLiteral("/data/My Lex.v2 - Tamelu.idx"));
    EXPECT_EQ(dict.FromEndIndexFileName(), QStringLiteral("/data/My Lex.v2 - From End.idx"));
    EXPECT_EQ(dict.MTFileName(), QStringLiteral("/data/My Lex.v2.mt"));
    EXPECT_EQ(dict.ExportDefsFileName(), QStringLiteral("/data/My Lex.v2 - Export.xml"));
    EXPECT_EQ(dict.WordInitialFilename(), QStringLiteral("/data/My Lex.v2.wdCache-InitialLetters"));

    // The configuration's extension follows encryption alone: a.wdKovaEnc is both kinds and gets
    // .wdConfigEnc, while a.PKova is not encrypted and gets .wdConfig. Case does not matter, as
    // .ENC shows.
    struct Case {
        const char* file;
        bool encrypted;
        bool kova;
        const char* config;
    } cases[] = {
        {"/d/a.db", false, false, "/d/a.wdConfig"},      {"/d/a.wdEnc", true, false, "/d/a.wdConfigEnc"},
        {"/d/a.ENC", true, false, "/d/a.wdConfigEnc"},   {"/d/a.wdKovaEnc", true, true, "/d/a.wdConfigEnc"},
        {"/d/a.PKova", false, true, "/d/a.wdConfig"},    {"/d/a.xml", false, false, "/d/a.wdConfig"},
        {"/d/noext", false, false, "/d/noext.wdConfig"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dict.IsEncrypted(QString::fromLatin1(c.file)), c.encrypted) << c.file;
        EXPECT_EQ(dict.IsKovaFilename(QString::fromLatin1(c.file)), c.kova) << c.file;
        EXPECT_EQ(dict.BuildConfigFileName(QString::fromLatin1(c.file)), QString::fromLatin1(c.config))
            << c.file;
    }
}

TEST(DictionaryFilesTest, LegacyConfigurationIsUsedOnlyWhenTheCurrentOneIsMissing) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("lex.db"));
    WriteAllBytes(db, "\\lx a\r\n");
    TWdDictionary dict;
    dict.SetDatabaseFileName(db);
    EXPECT_TRUE(dict.IsFirstTimeConfig());
    WriteAllBytes(dir.filePath(QStringLiteral("lex - Config.xml")), "<x/>");
    // The name was not set again, so the answer has to come from looking at the folder anew.
    EXPECT_FALSE(dict.IsFirstTimeConfig());
    EXPECT_EQ(dict.ConfigFileName(), dir.filePath(QStringLiteral("lex - Config.xml")));
    WriteAllBytes(dir.filePath(QStringLiteral("lex.wdConfig")), "<x/>");
    // Setting the name again makes the dictionary choose with both files present, and the current
    // form must win.
    dict.SetDatabaseFileName(db);
    EXPECT_EQ(dict.ConfigFileName(), dir.filePath(QStringLiteral("lex.wdConfig")));
}

TEST(DictionaryFilesTest, DeletingCachesMatchesTheNameLiterally) {
    QTemporaryDir dir;
    // Glob characters in the database name must not widen what is deleted.
    const QString db = dir.filePath(QStringLiteral("lex[1]*.db"));
    const QStringList doomed = {"lex[1]* - Tamelu.idx", "lex[1]* - From End.idx", "lex[1]* - old.wdIndex",
                                "lex[1]*.mt"};
    // Read as a glob, lex[1]* would match "lex1x - Tamelu.idx", which belongs to another database.
    // The export definitions and the configuration share the prefix but are not caches, so they
    // stay too.
    const QStringList kept = {"lex1x - Tamelu.idx", "lex[1]*.db", "lex[1]* - Export.xml", "other - a.idx",
                              "lex[1]*.wdConfig"};
    for (const QString& name : doomed + kept)
        WriteAllBytes(dir.filePath(name), "x");
    TWdDictionary dict;
    dict.SetDatabaseFileName(db);
    dict.DeleteIndexAndMTFiles();
    QStringList remaining = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = kept;
    // Both lists are sorted so that only the set of names is compared.
    remaining.sort();
    expected.sort();
    EXPECT_EQ(remaining, expected);
}
