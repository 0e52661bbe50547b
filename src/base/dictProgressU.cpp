/*
 * Guards one progress record with a single mutex, so a worker can write it while the window reads;
 * each getter returns a copy made under the lock.
 */
#include "base/dictProgressU.h"

#include "base/classLogU.h"

#include <algorithm>

void TWdProgress::SetPosition(int position) {
    std::lock_guard guard(FLock);
    FPosition = std::clamp(position, 0, 100);
}

void TWdProgress::SetCaption(const QString& caption) {
    {
        std::lock_guard guard(FLock);
        // FCaption starts empty, so the second test is what records a first caption that is itself
        // empty.
        if (FCaption != caption || FCaptionHistory.isEmpty())
            FCaptionHistory << caption;
        FCaption = caption;
    }
    // The log is written after the lock is released, so it never holds up a reader.
    TMzLog::Write(QStringLiteral("Progress: ") + caption);
}

void TWdProgress::SetTitle(const QString& title) {
    std::lock_guard guard(FLock);
    FTitle = title;
}

int TWdProgress::Position() const {
    std::lock_guard guard(FLock);
    return FPosition;
}

QString TWdProgress::Caption() const {
    std::lock_guard guard(FLock);
    return FCaption;
}

QString TWdProgress::Title() const {
    std::lock_guard guard(FLock);
    return FTitle;
}

TWdProgress::TSnapshot TWdProgress::Snapshot() const {
    std::lock_guard guard(FLock);
    // One lock covers all three values, so they belong to the same moment; three separate getter
    // calls could mix two states.
    return {FPosition, FCaption, FTitle};
}

QStringList TWdProgress::CaptionHistory() const {
    std::lock_guard guard(FLock);
    return FCaptionHistory;
}
