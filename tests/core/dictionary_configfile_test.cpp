/*
 * Checks how a dictionary load treats the files beside the database: its configuration, plain or
 * enciphered, and a database type file. Each test puts the files in the lexicon's folder first,
 * then loads and looks at the errors, settings and records. A broken configuration stops the load,
 * while a bad type file only adds a warning.
 */
#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictEncrypterU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DictionaryConfigFileTest, UnreadableConfigurationIsAFatalErrorWithTheReadersMessages) {
    TTestLexicon lexicon("\\lx ba\r\n");
    // The unfinished tag stands on the third line of the file, which is the line the error text
    // has to name.
    WriteAllBytes(lexicon.Folder() + QStringLiteral("/test.wdConfig"),
                  "<?xml version=\"1.0\"?>\r\n<lexicon>\r\n<broken");
    TWdDictionary& dict = lexicon.Load();
    ASSERT_TRUE(dict.Errors().HasFatalError());
    EXPECT_TRUE(dict.Errors().Text().contains(QStringLiteral("test.wdConfig")))
        << dict.Errors().Text().toStdString();
    EXPECT_TRUE(dict.Errors().Text().contains(QStringLiteral("line 3")))
        << dict.Errors().Text().toStdString();
    // The database itself holds a good record, but none is kept once the configuration has failed.
    EXPECT_EQ(dict.Records().Count(), 0);
}

TEST(DictionaryConfigFileTest, WrittenConfigurationIsReadBackAndBackedUp) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    TWdDictionary& dict = lexicon.Load();
    dict.Settings().SetIsSortNeeded(true);
    QString error;
    // With an empty name the configuration goes to the file named after the database, here
    // test.wdConfig.
    ASSERT_TRUE(dict.WriteConfigFile(QString(), false, &error)) << error.toStdString();
    const QString config = lexicon.Folder() + QStringLiteral("/test.wdConfig");
    ASSERT_TRUE(QFile::exists(config));
    EXPECT_TRUE(ReadAllBytes(config).startsWith("\xEF\xBB\xBF<?xml"));
    ASSERT_TRUE(dict.BackupAndWriteConfigFile(&error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(config + QStringLiteral(".bak")));

    // The second load has to take the sort setting from the file just written, and finding that
    // file is what ends the first-time state.
    TWdDictionary& again = lexicon.Load();
    ASSERT_FALSE(again.Errors().HasFatalError()) << again.Errors().Text().toStdString();
    EXPECT_FALSE(again.IsFirstTimeConfig());
    EXPECT_TRUE(again.Settings().IsSortNeeded());
    EXPECT_EQ(again.Records().Count(), 1);
}

TEST(DictionaryConfigFileTest, EncipheredDatabaseReadsLikeThePlainOne) {
    TTestLexicon plain("\\lx ba\r\n\\ge father\r\n\\lx di\r\n");
    const QString enciphered = plain.Folder() + QStringLiteral("/secret.wdEnc");
    ASSERT_TRUE(TWdEncrypter::Encrypt(plain.Path(), enciphered));
    TWdDictionary& reference = plain.Load();
    // The configuration must be on disk before it can be enciphered below. Its copy is called
    // secret.wdConfigEnc because that is the name looked for beside secret.wdEnc.
    ASSERT_TRUE(reference.WriteConfigFile());
    ASSERT_TRUE(TWdEncrypter::Encrypt(plain.Folder() + QStringLiteral("/test.wdConfig"),
                                      plain.Folder() + QStringLiteral("/secret.wdConfigEnc")));
    TWdDictionary dict;
    dict.SetDatabaseFileName(enciphered);
    TWdProgress progress;
    ASSERT_TRUE(dict.ReadFromFile(progress)) << dict.Errors().Text().toStdString();
    // An assertion, because the loop below uses the same index for both lists.
    ASSERT_EQ(dict.Records().Count(), reference.Records().Count());
    for (int i = 0; i < dict.Records().Count(); ++i)
        EXPECT_EQ(dict.Records()[i]->RecordName(), reference.Records()[i]->RecordName());
    EXPECT_FALSE(dict.IsFirstTimeConfig());
    EXPECT_FALSE(dict.CanEdit());
    for (TWdPermission withdrawn :
         {TWdPermission::wdEdit, TWdPermission::wdChangeConfig, TWdPermission::wdDistribute})
        EXPECT_FALSE(dict.Settings().HasPermission(withdrawn));
    // Both dictionaries read the same configuration, so the permissions are withdrawn because the
    // database is enciphered and not by a setting.
    EXPECT_TRUE(reference.Settings().HasPermission(TWdPermission::wdEdit));

    TWdDictionary missing;
    missing.SetDatabaseFileName(plain.Folder() + QStringLiteral("/gone.wdEnc"));
    EXPECT_FALSE(missing.ReadFromFile(progress));
    EXPECT_TRUE(missing.Errors().HasFatalError());
}

TEST(DictionaryConfigFileTest, BadDatabaseTypeFileIsAWarningNotAFailedLoad) {
    TTestLexicon lexicon("\\_sh v3.0  400  MDF Tamelu\r\n\r\n\\lx ba\r\n\\ge father\r\n");
    // The header line of the database names the type MDF Tamelu, and this copy in the same folder
    // is the file that defines it.
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fieldkeep/tamelu.typ")),
                            lexicon.Folder() + QStringLiteral("/tamelu.typ")));
    TWdDictionary& dict = lexicon.Load();
    EXPECT_FALSE(dict.Errors().HasFatalError());
    EXPECT_TRUE(dict.Errors().HasWarning());
    EXPECT_TRUE(dict.Errors().Text().contains(QStringLiteral("1G"))) << dict.Errors().Text().toStdString();
    EXPECT_EQ(dict.Records().Count(), 1);
}
