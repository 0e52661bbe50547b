#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

/// Watches the open database and its configuration for changes made by other programs. A change is
/// reported once the file has stood still for a moment (another program may write it in pieces), and only
/// when its size or time differs from what this program last read or wrote: the window's own saves and
/// the lock's permission changes are no news.
class TAppLexiconWatcher : public QObject {
    Q_OBJECT
public:
    explicit TAppLexiconWatcher(QObject* parent = nullptr);

    /// Watches these files from now on, taking them as they are now; an empty list stops watching.
    void Watch(const QStringList& files);
    QStringList Files() const { return FFiles; }
    /// The files are as this program left them (after its own save).
    void TakeAsKnown();
    /// While paused, changes are taken as known (the window is saving).
    void SetPaused(bool paused);

Q_SIGNALS:
    /// One or more of the files changed on disk, by someone else.
    void Changed();

private:
    struct TStamp {
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TStamp& other) const = default;
    };
    static TStamp StampOf(const QString& file);
    void Touched(const QString& path);
    void Settled();
    /// A file replaced by renaming is no longer watched; its folder tells when it is back.
    void Rearm();

    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    QStringList FFiles;
    QHash<QString, TStamp> FKnown;
    bool FPaused = false;
};
