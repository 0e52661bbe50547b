/*
 * Lists processes from /proc and answers whether a pid or a program name is among them; each
 * question takes a fresh list, so the answer holds only for that moment.
 */
#include "platform/platHostU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <algorithm>
#include <unistd.h>

bool TPlHost::IsProcessRunning(qint64 pid) const {
    const auto processes = RunningProcesses();
    return std::any_of(processes.begin(), processes.end(),
                       [&](const TPlProcessInfo& p) { return p.Pid == pid; });
}

bool TPlHost::IsProgramRunning(const QString& name) const {
    const auto processes = RunningProcesses();
    return std::any_of(processes.begin(), processes.end(), [&](const TPlProcessInfo& p) {
        return p.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString TPlRealHost::ComputerName() const {
    return QSysInfo::machineHostName();
}

qint64 TPlRealHost::ProcessId() const {
    return qint64(::getpid());
}

std::vector<TPlProcessInfo> TPlRealHost::RunningProcesses() const {
    std::vector<TPlProcessInfo> result;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        // /proc also holds folders that are not processes; only numeric names are process ids.
        if (!isNumber)
            continue;
        QFile comm(QStringLiteral("/proc/") + entry + QStringLiteral("/comm"));
        // A process may end between the listing and this read; it is then left out.
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        // The text of comm ends with a newline, which would defeat the name comparison in
        // IsProgramRunning.
        result.push_back({pid, QString::fromLocal8Bit(comm.readAll()).trimmed()});
    }
    return result;
}
