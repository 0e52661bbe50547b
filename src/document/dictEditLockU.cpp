/*
 * Reserves a database for one editor by taking away its write permission and putting a lock file
 * with computer name and process id beside it. Begin decides whether editing may start, clearing a
 * stale lock file first, and hands over to Lock, which changes both files or undoes its work. The
 * write bits Lock removed are remembered, so that Unlock can restore them and TSaving can lend
 * them out during a save.
 */
#include "document/dictEditLockU.h"

#include "base/classErrorsU.h"
#include "core/dictCompanionFilesU.h"
#include "platform/platFileSystemU.h"
#include "platform/platHostU.h"
#include "platform/platServicesU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("TWdEditLock", text);
}

struct TLockFileContents {
    QString ComputerName;
    qint64 Pid = 0;
    bool Valid = false;
};

// Trimming drops the carriage return that splitting at the line feed leaves.
// "LOCKED\r\nPC1\r\n4711\r\n" gives PC1 and 4711; a missing or non-numeric third line gives
// process id 0. A file that cannot be opened stays invalid.
TLockFileContents ReadLockFile(const QString& fileName) {
    TLockFileContents contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines[0].trimmed() != QLatin1String("LOCKED"))
        return contents;
    contents.Valid = true;
    contents.ComputerName = lines.value(1).trimmed();
    contents.Pid = lines.value(2).trimmed().toLongLong();
    return contents;
}

bool IsGlossmereProcess(const TPlProcessInfo& process) {
    return process.Name.startsWith(QLatin1String("glossmere"), Qt::CaseInsensitive);
}

/// Created only where none exists, never replaced: a lock file already there belongs to another program,
/// which is why this is the one file not written through the atomic save.
bool WriteLockFile(const QString& fileName, const QByteArray& text, QString* failure) {
    QFile lock(fileName);
    const bool created = lock.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    // Flushing pushes out buffered text, so a failed write shows up here and not after success was
    // reported.
    if (created && lock.write(text) == text.size() && lock.flush())
        return true;
    *failure = Tr("The lock file could not be written, so the database cannot be edited: \"%1\": %2")
                   .arg(QDir::toNativeSeparators(fileName), lock.errorString());
    // Only a file this call created is removed; when opening failed because one already existed,
    // that one must stay. The message is built before closing, which may clear the error.
    if (created) {
        lock.close();
        QFile::remove(fileName);
    }
    return false;
}

/// Why a database that could not be locked is read-only, naming a field-data program that may hold it.
QString ReadOnlyRefusal() {
    QString refusal = Tr("Your database file is read only. You cannot edit it.");
    const TPlHost& host = *Platform().Host;
    if (host.IsProgramRunning(QStringLiteral("Fieldkeep.exe")))
        refusal +=
            QStringLiteral("\r\n") + Tr("This might be because it is already open for editing in Fieldkeep.");
    else if (host.IsProgramRunning(QStringLiteral("Tkt32.exe")) ||
             host.IsProgramRunning(QStringLiteral("Tkt32Fr.exe")))
        refusal +=
            QStringLiteral("\r\n") + Tr("This might be because it is already open for editing in Trunkett.");
    return refusal;
}
} // namespace

TWdEditLock::~TWdEditLock() {
    // Unlock deletes the lock file even when no lock is held, so without this test a refused
    // window would delete another program's.
    if (FLocked)
        Unlock();
}

void TWdEditLock::SetDatabaseFileName(const QString& databaseFileName) {
    if (databaseFileName == FDatabaseFileName)
        return;
    // Must come before the names change, as Unlock works on the stored database and lock file
    // names.
    if (FLocked)
        Unlock();
    FDatabaseFileName = databaseFileName;
    FLockFileName =
        databaseFileName.isEmpty() ? QString() : TWdCompanionFiles(databaseFileName).LockFileName();
}

bool TWdEditLock::LockFileExists() const {
    return !FLockFileName.isEmpty() && QFileInfo::exists(FLockFileName);
}

bool TWdEditLock::IsLockStale() const {
    const TLockFileContents lock = ReadLockFile(FLockFileName);
    const TPlHost& host = *Platform().Host;
    // Process ids mean nothing across computers, so a lock from elsewhere, or one that cannot be
    // read, is never called stale.
    if (!lock.Valid || lock.ComputerName.compare(host.ComputerName(), Qt::CaseInsensitive) != 0)
        return false;
    // With id 4711 in the lock file, a running Glossmere 4711 keeps it alive, while one with id
    // 5200 does not. This process is passed over, or a lock without an id could never be stale.
    for (const TPlProcessInfo& process : host.RunningProcesses()) {
        if (!IsGlossmereProcess(process) || process.Pid == host.ProcessId())
            continue;
        // A lock without a process id may belong to any Glossmere running here.
        if (lock.Pid == 0 || process.Pid == lock.Pid)
            return false;
    }
    return true;
}

bool TWdEditLock::Lock(TMzErrors& errors, QString* failure) {
    TPlFileSystem& fs = *Platform().FileSystem;
    // Read before any change, since both the rollback and the remembered write bits come from it.
    const QFileDevice::Permissions before = fs.Permissions(FDatabaseFileName);
    if (FDatabaseFileName.isEmpty() || !fs.SetPermissions(FDatabaseFileName, before & ~kWriteBits))
        return false;
    const TPlHost& host = *Platform().Host;
    const QString text =
        QStringLiteral("LOCKED\r\n%1\r\n%2\r\n").arg(host.ComputerName()).arg(host.ProcessId());
    QString why;
    if (!WriteLockFile(FLockFileName, text.toUtf8(), &why)) {
        // Without its lock file another Glossmere would take the database for free: no editing.
        fs.SetPermissions(FDatabaseFileName, before);
        errors.Add(TMzErrorType::erWarning, why);
        if (failure)
            *failure = why;
        return false;
    }
    // Bits that were already off are not recorded, so unlocking never grants write access the file
    // lacked.
    FWriteBitsRemoved = before & kWriteBits;
    FLocked = true;
    return true;
}

void TWdEditLock::Unlock() {
    if (FLocked) {
        TPlFileSystem& fs = *Platform().FileSystem;
        fs.SetPermissions(FDatabaseFileName, fs.Permissions(FDatabaseFileName) | FWriteBitsRemoved);
        FWriteBitsRemoved = {};
    }
    if (!FLockFileName.isEmpty())
        QFile::remove(FLockFileName);
    FLocked = false;
}

TWdEditLockResult TWdEditLock::Begin(TMzErrors& errors, QString* refusal) {
    if (FLocked)
        return TWdEditLockResult::elLocked;
    TPlFileSystem& fs = *Platform().FileSystem;
    // A database that is read-only without any lock file is refused.
    bool mayLock = !fs.IsReadOnly(FDatabaseFileName);
    if (LockFileExists()) {
        if (IsLockStale()) {
            // The Glossmere that left it died with the file read-only; give the write bits back.
            QFile::remove(FLockFileName);
            fs.SetPermissions(FDatabaseFileName, fs.Permissions(FDatabaseFileName) | QFileDevice::WriteOwner |
                                                     QFileDevice::WriteUser);
            // Overrides the read-only state found above, which the dead run had left behind.
            mayLock = true;
        } else {
            mayLock = false;
        }
    }
    QString lockFailure;
    if (mayLock && Lock(errors, &lockFailure))
        return TWdEditLockResult::elLocked;
    // Lock fills the failure text only when the lock file could not be written; if changing the
    // permissions failed, it stays empty and the general read-only message is used.
    if (refusal)
        *refusal = lockFailure.isEmpty() ? ReadOnlyRefusal() : lockFailure;
    return TWdEditLockResult::elReadOnly;
}

// Keeps a reference, so the lock must outlive this object.
TWdEditLock::TSaving::TSaving(const TWdEditLock& lock) : FLock(lock) {
    if (!FLock.FLocked)
        return;
    TPlFileSystem& fs = *Platform().FileSystem;
    fs.SetPermissions(FLock.FDatabaseFileName,
                      fs.Permissions(FLock.FDatabaseFileName) | FLock.FWriteBitsRemoved);
}

TWdEditLock::TSaving::~TSaving() {
    // If the lock was given up meanwhile, the write bits stay, as Unlock has restored them for
    // good.
    if (!FLock.FLocked)
        return;
    // Permissions are read afresh, so other bits changed during the save are kept.
    TPlFileSystem& fs = *Platform().FileSystem;
    fs.SetPermissions(FLock.FDatabaseFileName,
                      fs.Permissions(FLock.FDatabaseFileName) & ~FLock.FWriteBitsRemoved);
}
