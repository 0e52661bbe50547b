/*
 * Checks that an enciphered lexicon can be read but not written, and that it does not open without
 * its enciphered configuration. EncipherLexicon makes the files from a plain lexicon; the tests
 * load them and compare what is on disk afterwards.
 */
#include "document/dictDictionaryU.h"
#include "base/dictProgressU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DictionaryEncipheredTest, NeitherDatabaseNorConfigurationIsWrittenBack) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    const QString database = EncipherLexicon(lexicon, QStringLiteral("secret"));
    const QString config = lexicon.Folder() + QStringLiteral("/secret.wdConfigEnc");
    // Taken before the load, so that a change made by loading would show up as well as one made by
    // a refused write.
    const QByteArray databaseBytes = ReadAllBytes(database);
    const QByteArray configBytes = ReadAllBytes(config);
    TWdDictionary dict;
    dict.SetDatabaseFileName(database);
    TWdProgress progress;
    ASSERT_TRUE(dict.ReadFromFile(progress)) << dict.Errors().Text().toStdString();

    // Marks the dictionary as changed, so the refusal cannot come from there being nothing to
    // save.
    dict.SetNeedsSave(true);
    EXPECT_FALSE(dict.SaveToFile());
    const QString refusal = dict.SaveError();
    EXPECT_TRUE(refusal.contains(QStringLiteral("enciphered"))) << refusal.toStdString();
    const struct {
        const char* Name;
        std::function<bool(QString*)> Write;
    } writes[] = {
        {"configuration", [&](QString* error) { return dict.WriteConfigFile(QString(), false, error); }},
        {"backed-up configuration", [&](QString* error) { return dict.BackupAndWriteConfigFile(error); }},
        {"first configuration",
         [&](QString* error) { return dict.ApplyFirstTimeConfiguration(QString(), QString(), error); }},
    };
    // Each way of writing the configuration must fail with the very text that the database save
    // gave. The error string is new in each pass, so a message left from the pass before cannot
    // satisfy the check.
    for (const auto& write : writes) {
        QString error;
        EXPECT_FALSE(write.Write(&error)) << write.Name;
        EXPECT_EQ(error, refusal) << write.Name;
    }
    EXPECT_EQ(ReadAllBytes(database), databaseBytes);
    EXPECT_EQ(ReadAllBytes(config), configBytes);
    // The backup step must not run either: a refused write leaves no .bak file.
    EXPECT_FALSE(QFile::exists(config + QStringLiteral(".bak")));
}

TEST(DictionaryEncipheredTest, WithoutItsConfigurationItDoesNotOpen) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    TWdDictionary dict;
    dict.SetDatabaseFileName(EncipherLexicon(lexicon, QStringLiteral("secret"), false));
    TWdProgress progress;
    EXPECT_FALSE(dict.ReadFromFile(progress));
    ASSERT_TRUE(dict.Errors().HasFatalError());
    EXPECT_TRUE(dict.Errors().Text().contains(QStringLiteral("secret.wdConfigEnc")))
        << dict.Errors().Text().toStdString();
    // The failed load must not create the configuration it missed, or the next attempt would find
    // one.
    EXPECT_FALSE(QFile::exists(lexicon.Folder() + QStringLiteral("/secret.wdConfigEnc")));
}
