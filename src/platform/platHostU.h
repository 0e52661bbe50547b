#pragma once

#include <QString>
#include <vector>

struct TPlProcessInfo {
    qint64 Pid = 0;
    QString Name;
};

/// The computer and its running processes.
class TPlHost {
public:
    virtual ~TPlHost() = default;
    virtual QString ComputerName() const = 0;
    virtual qint64 ProcessId() const = 0;
    virtual std::vector<TPlProcessInfo> RunningProcesses() const = 0;

    bool IsProcessRunning(qint64 pid) const;
    /// True when a process of that name runs; names compare without case, as program file names do.
    bool IsProgramRunning(const QString& name) const;
};

/// Host name, own process id and /proc.
class TPlRealHost : public TPlHost {
public:
    QString ComputerName() const override;
    qint64 ProcessId() const override;
    std::vector<TPlProcessInfo> RunningProcesses() const override;
};

class TPlFakeHost : public TPlHost {
public:
    QString ComputerName() const override { return Name; }
    qint64 ProcessId() const override { return Pid; }
    std::vector<TPlProcessInfo> RunningProcesses() const override { return Processes; }

    QString Name = QStringLiteral("TESTHOST");
    qint64 Pid = 4242;
    std::vector<TPlProcessInfo> Processes;
};
