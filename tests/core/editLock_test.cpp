/*
 * Takes and releases the edit lock on a database, with file permissions, host name and process
 * list supplied by fakes. A lock consists of a lock file beside the database and of write bits
 * taken away from the database itself, and releasing it has to undo both. The tests follow that
 * pair through saving, a change of database and the end of the lock object. They also cover locks
 * left behind by others and failures in either step, and the last test runs the same cycle through
 * the dictionary.
 */
#include "base/classErrorsU.h"
#include "document/dictDictionaryU.h"
#include "document/dictEditLockU.h"
#include "platform/platFileSystemU.h"
#include "platform/platHostU.h"
#include "platform/platServicesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Includes the group bits, so that a lock which gave back only the owner's write bit would be
// noticed.
constexpr QFileDevice::Permissions kReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

/// A database in a temporary folder, with attributes and the host faked, and a lock on it.
class EditLockTest : public ::testing::Test {
protected:
    EditLockTest() : FScope({&FFs, &FHost}) {
        WriteAllBytes(Database(), "\\lx ba\r\n");
        FFs.SetPermissions(Database(), kReadWrite);
        FLock.SetDatabaseFileName(Database());
    }
    QString Database(const char* name = "test.db") const { return FDir.filePath(QLatin1String(name)); }
    // Writes the lock file without going through the lock object, which therefore sees it as
    // somebody else's.
    void WriteLock(const QByteArray& text) { WriteAllBytes(FLock.LockFileName(), text); }

    // The order of the members matters. The fakes come before the scope that installs them, and
    // the lock comes last, so it is destroyed first and can still release the file through the
    // fakes.
    QTemporaryDir FDir;
    TPlFakeFileSystem FFs;
    TPlFakeHost FHost;
    TPlScopedServices FScope;
    TMzErrors FErrors;
    TWdEditLock FLock;
};
} // namespace

TEST_F(EditLockTest, LockWritesLockFileAndUnlockRestoresOnlyWhatItChanged) {
    EXPECT_EQ(FLock.LockFileName(), Database("test.wdLocked"));
    ASSERT_TRUE(FLock.Lock(FErrors));
    EXPECT_TRUE(FLock.IsLocked());
    EXPECT_TRUE(FFs.IsReadOnly(Database()));
    // Three lines with CR LF: the word, the host name and the process id, the last two as given by
    // the fake host.
    EXPECT_EQ(ReadAllBytes(FLock.LockFileName()), QByteArray("LOCKED\r\nTESTHOST\r\n4242\r\n"));
    {
        // The write bits are back only while this object lives. The end of the block makes the
        // file read-only again, with the lock still held.
        const TWdEditLock::TSaving saving(FLock);
        EXPECT_EQ(FFs.Permissions(Database()), kReadWrite) << "saving gets the write bits back";
    }
    EXPECT_TRUE(FFs.IsReadOnly(Database()));
    FLock.Unlock();
    EXPECT_FALSE(FLock.IsLocked());
    EXPECT_FALSE(FLock.LockFileExists());
    EXPECT_EQ(FFs.Permissions(Database()), kReadWrite);
    EXPECT_EQ(FErrors.Count(), 0);
}

TEST_F(EditLockTest, AnotherDatabaseOrTheEndOfTheLockGivesTheFirstBack) {
    WriteAllBytes(Database("other.db"), "\\lx ka\r\n");
    ASSERT_TRUE(FLock.Lock(FErrors));
    // Changing the name releases the lock on the old database. Otherwise its lock file and its
    // read-only state would stay behind with nothing left to undo them.
    FLock.SetDatabaseFileName(Database("other.db"));
    EXPECT_FALSE(FLock.IsLocked());
    EXPECT_FALSE(QFileInfo::exists(Database("test.wdLocked")));
    EXPECT_EQ(FFs.Permissions(Database()), kReadWrite);
    EXPECT_EQ(FLock.LockFileName(), Database("other.wdLocked"));

    {
        // Leaves the block without a call to unlock, so the destructor has to release the file.
        TWdEditLock scoped;
        scoped.SetDatabaseFileName(Database());
        ASSERT_TRUE(scoped.Lock(FErrors));
    }
    EXPECT_FALSE(QFileInfo::exists(Database("test.wdLocked")));
    EXPECT_EQ(FFs.Permissions(Database()), kReadWrite);
}

TEST_F(EditLockTest, LeftOverLockIsRemovedOnlyWhenNoGlossmereOwnsIt) {
    // A lock is stale only if it names this computer, in upper or lower case, and its owner is
    // gone. With a process id, the process must have that id and also be the right program: 777
    // running as "bash" does not count. Without an id, one running copy of the program is enough
    // to keep the lock. Text that is not in the form of a lock is left alone.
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
        // Read-only, as a lock that was never released leaves the database. Begin must get past
        // this for a stale lock and refuse in the other cases.
        FFs.SetPermissions(Database(), QFileDevice::ReadOwner);
        EXPECT_EQ(FLock.IsLockStale(), c.stale) << c.name;
        QString refusal;
        const TWdEditLockResult result = FLock.Begin(FErrors, &refusal);
        EXPECT_EQ(result == TWdEditLockResult::elLocked, c.stale) << c.name;
        if (!c.stale)
            EXPECT_EQ(refusal, QStringLiteral("Your database file is read only. You cannot edit it."))
                << c.name;
        // Releases what a stale case has locked, so that the next case starts without a lock.
        FLock.Unlock();
    }
}

TEST_F(EditLockTest, RefusalNamesTheFieldDataProgramThatHoldsTheFile) {
    // No lock file exists here. The file is merely read-only, so the refusal can only guess at the
    // holder from the running processes.
    FFs.SetPermissions(Database(), QFileDevice::ReadOwner);
    const QString first = QStringLiteral("Your database file is read only. You cannot edit it.\r\n");
    // Process names match without regard to case, and two different names can lead to the same
    // program. With no known program running, the second sentence and the line break before it are
    // dropped.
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
        EXPECT_EQ(FLock.Begin(FErrors, &refusal), TWdEditLockResult::elReadOnly);
        EXPECT_EQ(refusal, c.expected);
    }
}

TEST_F(EditLockTest, AttributeThatCannotBeSetMeansNoLock) {
    // The failed permission change must not leave a lock file behind, since that would look like a
    // lock held by someone.
    FFs.FailSetPermissions = true;
    EXPECT_FALSE(FLock.Lock(FErrors));
    EXPECT_FALSE(FLock.IsLocked());
    EXPECT_FALSE(FLock.LockFileExists());

    // Without a database name there is nothing to lock, and the caller may pass null if it does
    // not want the refusal text.
    TWdEditLock unnamed;
    EXPECT_FALSE(unnamed.Lock(FErrors));
    EXPECT_EQ(unnamed.Begin(FErrors, nullptr), TWdEditLockResult::elReadOnly);
}

TEST_F(EditLockTest, LockFileThatCannotBeWrittenRefusesEditingAndSaysWhy) {
    // A link into a folder that does not exist: no lock file is there, yet none can be made in its place.
    ASSERT_TRUE(QFile::link(FDir.filePath(QStringLiteral("no/such/folder")), FLock.LockFileName()));
    // The existence check follows the link and finds no target, so Begin does not take it for a
    // lock and goes on to write one.
    ASSERT_FALSE(FLock.LockFileExists());
    QString refusal;
    EXPECT_EQ(FLock.Begin(FErrors, &refusal), TWdEditLockResult::elReadOnly);
    EXPECT_TRUE(refusal.contains(QStringLiteral("lock file could not be written"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(FLock.LockFileName()))) << refusal.toStdString();
    EXPECT_FALSE(FLock.IsLocked());
    EXPECT_EQ(FFs.Permissions(Database()), kReadWrite) << "the write bits are given back";
    ASSERT_TRUE(FErrors.HasWarning());
    // The caller and the error list get the same text, and it is the latest entry in the list.
    EXPECT_EQ(FErrors[FErrors.Count() - 1].Text, refusal);
}

TEST(DictionaryEditLockTest, SavingWhileLockedWritesAndClearingUnlocks) {
    TPlFakeFileSystem fs;
    TPlFakeHost host;
    const TPlScopedServices scope({&fs, &host});
    TTestLexicon lexicon("\\lx ba\r\n");
    fs.SetPermissions(lexicon.Path(), kReadWrite);
    TWdDictionary& dict = lexicon.Load();
    QString refusal;
    ASSERT_EQ(dict.BeginEditLock(&refusal), TWdEditLockResult::elLocked) << refusal.toStdString();
    EXPECT_TRUE(dict.LockFileExists());
    dict.SetNeedsSave(true);
    // The file is read-only at this point, and the save works because the dictionary holds the
    // lock itself.
    EXPECT_TRUE(dict.SaveToFile()) << dict.SaveError().toStdString();
    EXPECT_FALSE(dict.NeedsSave());
    EXPECT_TRUE(fs.IsReadOnly(lexicon.Path())) << "still locked after saving";
    // Clearing the dictionary also releases its lock and gives back the permissions.
    dict.Clear();
    EXPECT_FALSE(dict.IsLocked());
    EXPECT_FALSE(dict.LockFileExists());
    EXPECT_EQ(fs.Permissions(lexicon.Path()), kReadWrite);
}
