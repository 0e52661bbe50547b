/*
 * Puts folders in the place of the configuration backup and of the cache files, so that writing
 * them fails, and checks that the main work still succeeds. Each failure must leave one warning
 * that names the path, and no fatal error.
 */
#include "document/dictDictionaryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A folder standing where a file is to be written makes the write fail, for root too.

namespace {
// Keeps the order of the list and leaves out entries of other kinds, so that the warnings can be
// counted exactly.
QStringList Warnings(const TWdDictionary& dict) {
    QStringList texts;
    for (int i = 0; i < dict.Errors().Count(); ++i)
        if (dict.Errors()[i].ErrorType == TMzErrorType::erWarning)
            texts << dict.Errors()[i].Text;
    return texts;
}
} // namespace

TEST(DictionaryWriteFailureTest, ConfigurationThatCannotBeBackedUpIsWrittenWithAWarning) {
    TTestLexicon lexicon("\\lx ba\r\n\\ge father\r\n");
    TWdDictionary& dict = lexicon.Load();
    // Creates the configuration file first, so that there is something to back up.
    ASSERT_TRUE(dict.WriteConfigFile());
    const QString config = lexicon.Folder() + QStringLiteral("/test.wdConfig");
    ASSERT_TRUE(QDir().mkdir(config + QStringLiteral(".bak")));
    const QByteArray before = ReadAllBytes(config);
    // Changes a setting so that the new file differs from the bytes read before. Otherwise the
    // comparison below could not show that it was written.
    dict.Settings().SetIsSortNeeded(true);
    QString error;
    ASSERT_TRUE(dict.BackupAndWriteConfigFile(&error)) << error.toStdString();
    EXPECT_NE(ReadAllBytes(config), before);
    const QStringList warnings = Warnings(dict);
    ASSERT_EQ(warnings.size(), 1) << dict.Errors().Text().toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("backed up"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QDir::toNativeSeparators(config + QStringLiteral(".bak"))));
}

TEST(DictionaryWriteFailureTest, CachesThatCannotBeWrittenAreWarningsAndTheLexiconStillLoads) {
    TTestLexicon lexicon("\\lx di\r\n\\ge go\r\n\r\n\\lx ba\r\n\\ge father\r\n");
    lexicon.Load().Settings().SetIsSortNeeded(true);
    ASSERT_TRUE(lexicon.Dictionary().WriteConfigFile());
    // The load after the setting was saved does the sorting and writes the caches.
    lexicon.Load();
    QDir folder(lexicon.Folder());
    const QStringList caches =
        folder.entryList({QStringLiteral("*.idx"), QStringLiteral("*.wdCache-*")}, QDir::Files);
    // The record order, the English glosses and the initial letters.
    ASSERT_EQ(caches.size(), 3) << caches.join(u' ').toStdString();
    for (const QString& cache : caches)
        ASSERT_TRUE(folder.remove(cache) && folder.mkdir(cache));

    // Loads twice, because the failure must be reported again each time and the warnings must not
    // pile up: three each time, not six after the second load.
    for (int load = 0; load < 2; ++load) {
        TWdDictionary& dict = lexicon.Load();
        ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
        // The file has "di" first, so "ba" in front shows that the sort does not depend on its
        // cache.
        EXPECT_EQ(dict.Records()[0]->RecordName(), QStringLiteral("ba")) << "sorted all the same";
        const QStringList warnings = Warnings(dict);
        ASSERT_EQ(warnings.size(), caches.size()) << dict.Errors().Text().toStdString();
        for (const QString& cache : caches)
            EXPECT_EQ(warnings.filter(QDir::toNativeSeparators(folder.filePath(cache))).size(), 1)
                << cache.toStdString();
    }
}
