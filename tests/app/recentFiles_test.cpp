/*
 * Checks the list of recently opened lexicons in three stages: how Add orders, merges and limits
 * entries, how Write and Read carry them through a settings store, and how Choose turns an index
 * into a path to open. The newest entry is at index 0 in memory and has number 1 in the store.
 * Write keeps entries whose files are missing, while Read and Choose look at the disk. The tests
 * that need real files therefore make them in a temporary folder first.
 */
#include "app/appRecentFilesU.h"
#include "platform/platSettingsStoreU.h"
#include "testSupport.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The seconds are not zero, so a stored time that lost them would show up in the comparison.
const QDateTime kMonday(QDate(2026, 3, 2), QTime(9, 30, 5));

QStringList Titles(const TLingRecentFiles& list) {
    QStringList titles;
    for (const TLingRecentFile& item : list.Items())
        titles << item.Title;
    return titles;
}

/// A database, with its configuration file beside it unless told otherwise.
QString MakeLexicon(const QTemporaryDir& dir, const QString& name, bool withConfig = true) {
    // Only the two files' presence and names matter to these tests, so their content is minimal.
    // Without the configuration file, Read is expected to leave the lexicon out.
    const QString database = dir.filePath(name + u".db"_s);
    WriteAllBytes(database, "\\lx a\n");
    if (withConfig)
        WriteAllBytes(dir.filePath(name + u".wdConfig"_s), "<config/>");
    return database;
}
} // namespace

TEST(RecentFiles, AddPutsTheLexiconOnTopAndDropsEntriesOfTheSameFileOrTitle) {
    TLingRecentFiles list;
    list.Add(u"/l/teop.db"_s, u"Teop"_s, kMonday);
    list.Add(u"/l/tseltal.db"_s, u"Tseltal"_s, kMonday.addSecs(60));
    list.Add(u"/l/yami.db"_s, u"Yami"_s, kMonday.addSecs(120));
    EXPECT_EQ(Titles(list), (QStringList{u"Yami"_s, u"Tseltal"_s, u"Teop"_s}));
    // The same file again moves to the top with the new time (and the name it has now).
    list.Add(u"/l/teop.db"_s, u"Teop language"_s, kMonday.addSecs(180));
    // The old entry for teop.db is removed, not kept beside the new one: the list still has three
    // titles, and "Teop" is gone.
    EXPECT_EQ(Titles(list), (QStringList{u"Teop language"_s, u"Yami"_s, u"Tseltal"_s}));
    EXPECT_EQ(list.Items().front().DateTime, kMonday.addSecs(180));
    // Another lexicon of a language already listed replaces it: the menu could not tell them apart.
    list.Add(u"/other/yami.db"_s, u"Yami"_s, kMonday.addSecs(240));
    EXPECT_EQ(Titles(list), (QStringList{u"Yami"_s, u"Teop language"_s, u"Tseltal"_s}));
    EXPECT_EQ(list.Items().front().FileName, u"/other/yami.db"_s);
    // One entry can match both rules: a file listed under one title and another file under the new one.
    list.Add(u"/l/tseltal.db"_s, u"Teop language"_s, kMonday.addSecs(300));
    // The file matches the entry "Tseltal" and the title matches the entry of teop.db. Both go and
    // one new entry comes in, so three entries become two.
    EXPECT_EQ(Titles(list), (QStringList{u"Teop language"_s, u"Yami"_s}));
    // Two entries plus eight new ones make ten, and the list keeps six. L0, L1 and both older
    // entries fall off the end, leaving L7 down to L2.
    for (int i = 0; i < 8; ++i)
        list.Add(u"/l/%1.db"_s.arg(i), u"L%1"_s.arg(i), kMonday.addDays(1));
    EXPECT_EQ(Titles(list), (QStringList{u"L7"_s, u"L6"_s, u"L5"_s, u"L4"_s, u"L3"_s, u"L2"_s}));
}

TEST(RecentFiles, WrittenUnderTheMruKeyAndReadBackWhileTheLexiconsAreThere) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"settings.ini"_s);
    const QString teop = MakeLexicon(dir, u"teop"_s);
    const QString tseltal = MakeLexicon(dir, u"tseltal"_s);
    const QString noConfig = MakeLexicon(dir, u"bare"_s, false);
    const QString gone = dir.filePath(u"gone.db"_s);
    {
        // The store lives in its own block, so it is flushed and destroyed before the same file is
        // opened again through QSettings.
        TPlQtSettingsStore store(ini);
        // What an older list left behind, beyond what is written now.
        for (int n = 1; n <= 9; ++n) {
            // Nine old entries are more than the four written below. Write must therefore remove
            // the numbers it no longer uses as well as overwrite the first four.
            store.WriteString(u"MRU"_s, u"MRUFile%1"_s.arg(n), u"/old/%1.db"_s.arg(n));
            store.WriteString(u"MRU"_s, u"MRUTitle%1"_s.arg(n), u"Old %1"_s.arg(n));
        }
        store.WriteString(u"MRU"_s, u"Unrelated"_s, u"kept"_s);
        TLingRecentFiles list;
        // Add puts each entry on top, so the last one added gets number 1: teop 1, tseltal 2, bare
        // 3, gone 4.
        list.Add(gone, u"Gone"_s, kMonday);
        list.Add(noConfig, u"Bare"_s, kMonday);
        list.Add(tseltal, u"Tseltal"_s, kMonday.addSecs(1));
        list.Add(teop, u"Teop"_s, kMonday.addSecs(2));
        ASSERT_TRUE(list.Write(store));
        ASSERT_TRUE(store.Flush());
    }
    QSettings raw(ini, QSettings::IniFormat);
    raw.beginGroup(u"MRU"_s);
    // Four entries with a file, a title and a time each make 12 keys, and the unrelated key makes
    // 13. A leftover from the old nine would raise the count.
    EXPECT_EQ(raw.childKeys().size(), 13) << raw.childKeys().join(u' ').toStdString();
    EXPECT_EQ(raw.value(u"MRUFile1"_s).toString(), teop);
    EXPECT_EQ(raw.value(u"MRUTitle2"_s).toString(), u"Tseltal"_s);
    // Entry 1 is teop, added at 09:30:05 plus two seconds.
    EXPECT_EQ(raw.value(u"MRUDateTime1"_s).toString(), u"2026-03-02T09:30:07"_s);
    EXPECT_EQ(raw.value(u"MRUFile4"_s).toString(), gone);
    EXPECT_FALSE(raw.contains(u"MRUFile5"_s));
    EXPECT_FALSE(raw.contains(u"MRUTitle9"_s));
    // Clearing old entries must not empty the whole group, since other keys may live there.
    EXPECT_EQ(raw.value(u"Unrelated"_s).toString(), u"kept"_s);

    TPlQtSettingsStore store(ini);
    TLingRecentFiles read;
    read.Read(store);
    // Both entries left out were written: "Gone" has no database and "Bare" has no configuration
    // file. The remaining two keep their order.
    ASSERT_EQ(Titles(read), (QStringList{u"Teop"_s, u"Tseltal"_s}));
    EXPECT_EQ(read.Items()[0], (TLingRecentFile{teop, u"Teop"_s, kMonday.addSecs(2)}));
}

TEST(RecentFiles, ReadingTakesEntriesOneToSixWithFileAndTitle) {
    QTemporaryDir dir;
    TPlMemorySettingsStore store;
    for (int n = 1; n <= 7; ++n) {
        store.WriteString(u"MRU"_s, u"MRUFile%1"_s.arg(n), MakeLexicon(dir, u"l%1"_s.arg(n)));
        // Number 3 gets a file but no title, and number 7 is complete but past the limit of six.
        // The gap at 3 must not end the reading, so 4 to 6 still come through.
        if (n != 3)
            store.WriteString(u"MRU"_s, u"MRUTitle%1"_s.arg(n), u"L%1"_s.arg(n));
    }
    TLingRecentFiles list;
    list.Read(store);
    EXPECT_EQ(Titles(list), (QStringList{u"L1"_s, u"L2"_s, u"L4"_s, u"L5"_s, u"L6"_s}));
    // No date stored reads as none rather than dropping the entry.
    EXPECT_FALSE(list.Items()[0].DateTime.isValid());
}

TEST(RecentFiles, ChoosingOpensNothingForTheOpenLexiconOrOneThatIsGone) {
    QTemporaryDir dir;
    const QString teop = MakeLexicon(dir, u"Teop"_s);
    TLingRecentFiles list;
    list.Add(dir.filePath(u"gone.db"_s), u"Gone"_s);
    list.Add(teop, u"Teop"_s);
    // The second argument is the lexicon open now, empty when there is none. Teop was added last
    // and so has index 0.
    EXPECT_EQ(list.Choose(0, QString()), teop);
    EXPECT_EQ(list.Choose(0, dir.filePath(u"other.db"_s)), teop);
    EXPECT_EQ(list.Choose(0, teop), QString());
    // The open lexicon is recognised whatever the case of its path, so it is not opened a second
    // time.
    EXPECT_EQ(list.Choose(0, teop.toUpper()), QString());
    // Index 1 is the entry whose file does not exist. Indexes 2 and -1 lie outside the list of
    // two, and they too give an empty string.
    EXPECT_EQ(list.Choose(1, QString()), QString());
    EXPECT_EQ(list.Choose(2, QString()), QString());
    EXPECT_EQ(list.Choose(-1, QString()), QString());
}
