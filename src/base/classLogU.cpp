/*
 * Appends lines to a log file named after the current day. Write and WriteUntimed test the switch
 * and pass the line to Append, which works out the path and writes. The switch is atomic and needs
 * no lock; gLock guards the folder name and keeps lines from different threads apart.
 */
#include "base/classLogU.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <mutex>

namespace {
std::atomic_bool gEnabled{false};
std::mutex gLock;
QString gFolder;
} // namespace

void TMzLog::SetEnabled(bool enabled) {
    gEnabled = enabled;
}

bool TMzLog::IsEnabled() {
    return gEnabled;
}

void TMzLog::SetFolder(const QString& folder) {
    std::lock_guard guard(gLock);
    gFolder = folder;
}

QString TMzLog::Folder() {
    std::lock_guard guard(gLock);
    if (!gFolder.isEmpty())
        return gFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Glossmere/Log");
}

QString TMzLog::FileNameForToday() {
    return Folder() + QStringLiteral("/Glossmere ") +
           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

void TMzLog::Write(const QString& text) {
    if (gEnabled)
        Append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) +
               QStringLiteral("  ") + text);
}

void TMzLog::WriteUntimed(const QString& text) {
    if (gEnabled)
        Append(text);
}

void TMzLog::Append(const QString& text) {
    // Fetched before the lock is taken: FileNameForToday locks the same mutex through Folder, and
    // a std::mutex locked twice by one thread would deadlock.
    const QString fileName = FileNameForToday();
    std::lock_guard guard(gLock);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::Append))
        return;
    QByteArray line;
    // Only a new file gets the UTF-8 byte order mark, which belongs at the very start.
    if (isNew)
        line += "\xEF\xBB\xBF";
    line += text.toUtf8() + "\r\n";
    file.write(line);
}
