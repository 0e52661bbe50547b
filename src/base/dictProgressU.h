#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>

/// What a worker thread is doing, shared with the window that shows it.
/// Writers and readers take the same lock, so the window never reads a half-written caption.
class TWdProgress {
public:
    struct TSnapshot {
        int Position = 0;
        QString Caption;
        QString Title;
    };

    void SetPosition(int position);
    void SetCaption(const QString& caption);
    void SetTitle(const QString& title);

    int Position() const;
    QString Caption() const;
    QString Title() const;
    TSnapshot Snapshot() const;
    /// Every caption shown so far, in order, each once per change: what a run did, for logs and tests.
    QStringList CaptionHistory() const;

    /// Set by the window (from its own thread) to stop the work: a load checks it between its steps.
    /// It stays set until the window clears it, so clear it before the record is used for another run.
    std::atomic_bool Cancelled{false};

private:
    mutable std::mutex FLock;
    int FPosition = 0;
    QString FCaption;
    QString FTitle;
    QStringList FCaptionHistory;
};
