/*
 * Turns the file system's notices about a set of files into one Changed signal for each burst that
 * has settled. Touched restarts a timer at every notice; when it runs out, Settled compares each
 * file's size and time with the stamp in FKnown. A caller that writes the files itself pauses the
 * watcher first, and ending the pause takes the new stamps as known.
 */
#include "app/appLexiconWatcherU.h"

#include <QFileInfo>

namespace {
/// How long a file must stand still before its change is reported.
constexpr int SettleMs = 250;
} // namespace

TAppLexiconWatcher::TAppLexiconWatcher(QObject* parent) : QObject(parent) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMs);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TAppLexiconWatcher::Touched);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TAppLexiconWatcher::Touched);
    connect(&FSettle, &QTimer::timeout, this, &TAppLexiconWatcher::Settled);
}

void TAppLexiconWatcher::Watch(const QStringList& files) {
    // removePaths complains about an empty list, hence the test here and below.
    if (!FWatcher.files().isEmpty())
        FWatcher.removePaths(FWatcher.files());
    if (!FWatcher.directories().isEmpty())
        FWatcher.removePaths(FWatcher.directories());
    // A countdown begun for the former files must not run on into the new list.
    FSettle.stop();
    FFiles = files;
    TakeAsKnown();
    Rearm();
}

void TAppLexiconWatcher::TakeAsKnown() {
    FKnown.clear();
    for (const QString& file : FFiles)
        FKnown.insert(file, StampOf(file));
}

void TAppLexiconWatcher::SetPaused(bool paused) {
    FPaused = paused;
    if (!paused) {
        TakeAsKnown();
        Rearm();
    }
}

TAppLexiconWatcher::TStamp TAppLexiconWatcher::StampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified()};
}

void TAppLexiconWatcher::Touched(const QString&) {
    Rearm();
    // Starting a running timer begins its interval again: notices at 0, 100 and 200 ms lead to one
    // check, at 450 ms.
    if (!FPaused)
        FSettle.start();
}

void TAppLexiconWatcher::Settled() {
    Rearm();
    if (FPaused)
        return;
    bool changed = false;
    for (const QString& file : FFiles) {
        // A file that was missing when the stamps were taken is known with size -1, so its
        // appearance counts as a change.
        const TStamp now = StampOf(file);
        // A file that is gone for the moment may be in the middle of being replaced.
        if (now.Size >= 0 && !(now == FKnown.value(file))) {
            FKnown.insert(file, now);
            changed = true;
        }
    }
    if (changed)
        Q_EMIT Changed();
}

void TAppLexiconWatcher::Rearm() {
    for (const QString& file : FFiles) {
        const QFileInfo info(file);
        // The watcher drops a file that is deleted or renamed, so a replaced one has to be added
        // again once it exists.
        if (info.exists() && !FWatcher.files().contains(file))
            FWatcher.addPath(file);
        const QString folder = info.absolutePath();
        if (QFileInfo(folder).isDir() && !FWatcher.directories().contains(folder))
            FWatcher.addPath(folder);
    }
}
