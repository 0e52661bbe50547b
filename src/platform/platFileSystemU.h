#pragma once

#include <QDateTime>
#include <QFileDevice>
#include <QHash>
#include <QString>

/// File attributes and times. The read-only attribute of the lexicon's home system is the absence of
/// every write bit here.
class TPlFileSystem {
public:
    virtual ~TPlFileSystem() = default;
    virtual bool Exists(const QString& path) const = 0;
    virtual QFileDevice::Permissions Permissions(const QString& path) const = 0;
    virtual bool SetPermissions(const QString& path, QFileDevice::Permissions permissions) = 0;
    /// Modification time in milliseconds since the epoch; 0 for a missing file.
    virtual qint64 ModifiedTime(const QString& path) const = 0;

    bool IsReadOnly(const QString& path) const;
};

constexpr QFileDevice::Permissions kWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;

class TPlRealFileSystem : public TPlFileSystem {
public:
    bool Exists(const QString& path) const override;
    QFileDevice::Permissions Permissions(const QString& path) const override;
    bool SetPermissions(const QString& path, QFileDevice::Permissions permissions) override;
    qint64 ModifiedTime(const QString& path) const override;
};

/// Real files, but attributes and times kept in memory, so tests running as root can see read-only files
/// and set times exactly.
class TPlFakeFileSystem : public TPlRealFileSystem {
public:
    QFileDevice::Permissions Permissions(const QString& path) const override;
    bool SetPermissions(const QString& path, QFileDevice::Permissions permissions) override;
    qint64 ModifiedTime(const QString& path) const override;

    void SetModifiedTime(const QString& path, qint64 msecs) { FTimes.insert(path, msecs); }
    bool FailSetPermissions = false;

private:
    QHash<QString, QFileDevice::Permissions> FPermissions;
    QHash<QString, qint64> FTimes;
};
