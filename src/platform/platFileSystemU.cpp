/*
 * Reads file attributes and times from disk, with a fake variant that lays remembered values over
 * the real ones and asks the disk for paths it has none for.
 */
#include "platform/platFileSystemU.h"

#include <QFile>
#include <QFileInfo>

bool TPlFileSystem::IsReadOnly(const QString& path) const {
    // A missing file does not count as read-only, and a single write bit, whoever it belongs to,
    // makes a file writable here.
    return Exists(path) && !(Permissions(path) & kWriteBits);
}

bool TPlRealFileSystem::Exists(const QString& path) const {
    return QFileInfo::exists(path);
}

QFileDevice::Permissions TPlRealFileSystem::Permissions(const QString& path) const {
    return QFile::permissions(path);
}

bool TPlRealFileSystem::SetPermissions(const QString& path, QFileDevice::Permissions permissions) {
    return QFile::setPermissions(path, permissions);
}

qint64 TPlRealFileSystem::ModifiedTime(const QString& path) const {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
}

QFileDevice::Permissions TPlFakeFileSystem::Permissions(const QString& path) const {
    return FPermissions.value(path, TPlRealFileSystem::Permissions(path));
}

bool TPlFakeFileSystem::SetPermissions(const QString& path, QFileDevice::Permissions permissions) {
    if (FailSetPermissions || !Exists(path))
        return false;
    FPermissions.insert(path, permissions);
    return true;
}

qint64 TPlFakeFileSystem::ModifiedTime(const QString& path) const {
    // A missing file gives 0 even when a time was set for its path.
    if (!Exists(path))
        return 0;
    return FTimes.value(path, TPlRealFileSystem::ModifiedTime(path));
}
