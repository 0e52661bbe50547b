/*
 * Checks the edit lock, which consists of a lock file beside the database and the database's
 * read-only attribute. The fixture loads a small lexicon with a fake file system and a fake host
 * in place, so the tests can choose permissions and running processes. They cover taking and
 * giving back the lock, saving under it, judging a left-over lock file, and the reasons given when
 * editing is refused.
 */
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platHostU.h"
#include "platform/platServicesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
class DictionaryLockTest : public ::testing::Test {
protected:
    // The permissions are set before the load, so the later comparisons with kReadWrite have a
    // known start.
    DictionaryLockTest() : FScope({&FFs, &FHost}), FLexicon("\\lx ba\r\n") {
        FFs.SetPermissions(FLexicon.Path(), kReadWrite);
        FLexicon.Load();
    }
    TWdDictionary& Dict() { return FLexicon.Dictionary(); }
    void WriteLock(const QByteArray& text) { WriteAllBytes(Dict().LockFileName(), text); }

    static constexpr QFileDevice::Permissions kReadWrite =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    // The order of these members matters. The fakes exist before FScope takes their addresses, and
    // FLexicon comes last, so it is built after them and destroyed while they are still alive.
    TPlFakeFileSystem FFs;
    TPlFakeHost FHost;
    TPlScopedServices FScope;
    TTestLexicon FLexicon;
};
} // namespace

TEST_F(DictionaryLockTest, LockWritesLockFileAndUnlockRestoresOnlyWhatItChanged) {
    ASSERT_TRUE(Dict().Lock());
    EXPECT_TRUE(Dict().IsLocked());
    EXPECT_TRUE(FFs.IsReadOnly(FLexicon.Path()));
    // Three lines, each ended by CR LF: the word LOCKED, the computer's name and the process id.
    // The test of left-over locks below depends on this form.
    EXPECT_EQ(ReadAllBytes(Dict().LockFileName()), QByteArray("LOCKED\r\nTESTHOST\r\n4242\r\n"));
    Dict().Unlock();
    EXPECT_FALSE(Dict().IsLocked());
    EXPECT_FALSE(Dict().LockFileExists());
    EXPECT_EQ(FFs.Permissions(FLexicon.Path()), kReadWrite);
}

TEST_F(DictionaryLockTest, SavingWhileLockedWritesAndRestoresTheAttribute) {
    ASSERT_EQ(Dict().BeginEditLock(nullptr), TWdEditLockResult::elLocked);
    // No record was changed, so the need to save is set by hand. The lock has made the file
    // read-only, and the save must get past that and leave it read-only again.
    Dict().SetNeedsSave(true);
    EXPECT_TRUE(Dict().SaveToFile());
    EXPECT_FALSE(Dict().NeedsSave());
    EXPECT_TRUE(FFs.IsReadOnly(FLexicon.Path()));
    // Clearing the dictionary gives up the lock without a call to Unlock.
    Dict().Clear();
    EXPECT_FALSE(Dict().LockFileExists());
    EXPECT_EQ(FFs.Permissions(FLexicon.Path()), kReadWrite);
}

TEST_F(DictionaryLockTest, LeftOverLockIsRemovedOnlyWhenNoGlossmereOwnsIt) {
    // A lock is stale when it names this computer, in upper or lower case, and its pid is not a
    // running Glossmere. Pid 777 now used by bash is therefore stale. Without a pid, a running
    // Glossmere is enough to keep the lock, and text that is not a lock is never removed.
    struct Case {
        const char* name;
        QByteArray lock;
        std::vector<TPlProcessInfo> processes;
        bool stale;
    } cases[] = {
        {"this computer, owner gone", "LOCKED\r\nTESTHOST\r\n777\r\n", {{12, "bash"}}, true},
        {"this computer, owner running", "LOCKED\r\ntesthost\r\n777\r\n", {{777, "glossmere"}}, false},
        {"pid reused by another program", "LOCKED\r\nTESTHOST\r\n777\r\n", {{777, "bash"}}, true},
        {"other computer", "LOCKED\r\nOTHERHOST\r\n777\r\n", {}, false},
        {"old form without pid, another Glossmere runs",
         "LOCKED\r\nTESTHOST\r\n",
         {{900, "glossmere"}},
         false},
        {"old form without pid, none runs", "LOCKED\r\nTESTHOST\r\n", {}, true},
        {"not a lock file", "garbage", {}, false},
    };
    for (const Case& c : cases) {
        FHost.Processes = c.processes;
        WriteLock(c.lock);
        // Leaves the file read-only, as a lost lock would. A stale lock must be cleared together
        // with this attribute, or editing would still be refused.
        FFs.SetPermissions(FLexicon.Path(), QFileDevice::ReadOwner);
        QString refusal;
        const TWdEditLockResult result = Dict().BeginEditLock(&refusal);
        EXPECT_EQ(result == TWdEditLockResult::elLocked, c.stale) << c.name;
        if (!c.stale)
            EXPECT_EQ(refusal, QStringLiteral("Your database file is read only. You cannot edit it."))
                << c.name;
        // Releases the lock a stale row has taken, so the next row starts unlocked.
        Dict().Unlock();
    }
}

TEST_F(DictionaryLockTest, RefusalNamesTheFieldDataProgramThatHoldsTheFile) {
    FFs.SetPermissions(FLexicon.Path(), QFileDevice::ReadOwner);
    // Ends in CR LF because a second sentence may follow; when no known program runs, the expected
    // text is trimmed to the first sentence alone.
    const QString first = QStringLiteral("Your database file is read only. You cannot edit it.\r\n");
    struct Case {
        QString process;
        QString expected;
    } cases[] = {
        {"Fieldkeep.exe", first + "This might be because it is already open for editing in Fieldkeep."},
        {"TKT32.EXE", first + "This might be because it is already open for editing in Trunkett."},
        {"Tkt32Fr.exe", first + "This might be because it is already open for editing in Trunkett."},
        {"other", first.trimmed()},
    };
    for (const Case& c : cases) {
        FHost.Processes = {{55, c.process}};
        QString refusal;
        EXPECT_EQ(Dict().BeginEditLock(&refusal), TWdEditLockResult::elReadOnly);
        EXPECT_EQ(refusal, c.expected);
    }
}

TEST_F(DictionaryLockTest, AttributeThatCannotBeSetMeansNoLock) {
    FFs.FailSetPermissions = true;
    EXPECT_FALSE(Dict().Lock());
    EXPECT_FALSE(Dict().IsLocked());
    // A lock file left here would make the database look locked although nobody holds it.
    EXPECT_FALSE(Dict().LockFileExists());
}

TEST_F(DictionaryLockTest, LockFileThatCannotBeWrittenRefusesEditingAndSaysWhy) {
    // A link into a folder that does not exist: no lock file is there, yet none can be made in its place.
    ASSERT_TRUE(QFile::link(FLexicon.Folder() + QStringLiteral("/no/such/folder"), Dict().LockFileName()));
    ASSERT_FALSE(Dict().LockFileExists());
    QString refusal;
    // The database itself is writable here; the refusal comes from the lock file alone.
    EXPECT_EQ(Dict().BeginEditLock(&refusal), TWdEditLockResult::elReadOnly);
    EXPECT_TRUE(refusal.contains(QStringLiteral("lock file could not be written"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(Dict().LockFileName()))) << refusal.toStdString();
    EXPECT_FALSE(Dict().IsLocked());
    EXPECT_EQ(FFs.Permissions(FLexicon.Path()), kReadWrite) << "the write bits are given back";
    ASSERT_TRUE(Dict().Errors().HasWarning());
    // The caller's text and the last entry in the error list must be the same, so both places give
    // one reason.
    EXPECT_EQ(Dict().Errors()[Dict().Errors().Count() - 1].Text, refusal);
}
