#pragma once

#include <QFileDevice>
#include <QString>

class TMzErrors;

/// What beginning to edit the database found.
enum class TWdEditLockResult { elLocked, elReadOnly };

/// The lock a window takes on its database while the user edits it: the database is made read-only for
/// other programs and a lock file beside it names this computer and process. The write bits it removes
/// are given back on unlocking, and lent back while the document itself saves.
class TWdEditLock {
public:
    TWdEditLock() = default;
    ~TWdEditLock();
    TWdEditLock(const TWdEditLock&) = delete;
    TWdEditLock& operator=(const TWdEditLock&) = delete;

    /// The database to lock; a lock held on another database is given up first, since it belongs to it.
    void SetDatabaseFileName(const QString& databaseFileName);
    const QString& DatabaseFileName() const { return FDatabaseFileName; }
    const QString& LockFileName() const { return FLockFileName; }

    bool IsLocked() const { return FLocked; }
    /// Makes the database read-only and writes the lock file beside it. False when either fails; a lock
    /// file that cannot be written is also a warning in `errors`, and `failure` receives why.
    bool Lock(TMzErrors& errors, QString* failure = nullptr);
    /// Gives back the write bits the lock removed and deletes the lock file.
    void Unlock();
    bool LockFileExists() const;
    /// A lock file left by a Glossmere run on this computer that is no longer running.
    bool IsLockStale() const;
    /// What the window does on entering edit mode: clears a stale lock, then locks or refuses, saying why
    /// in `refusal`.
    TWdEditLockResult Begin(TMzErrors& errors, QString* refusal);

    /// While one lives, a locked database has its write bits back, so that the document can save it.
    class TSaving {
    public:
        explicit TSaving(const TWdEditLock& lock);
        ~TSaving();
        TSaving(const TSaving&) = delete;
        TSaving& operator=(const TSaving&) = delete;

    private:
        const TWdEditLock& FLock;
    };

private:
    QString FDatabaseFileName;
    QString FLockFileName;
    bool FLocked = false;
    /// The write bits the lock took from the database, and only those, are given back.
    QFileDevice::Permissions FWriteBitsRemoved;
};
