#pragma once

#include <QString>
#include <functional>

class TAppProgressShower;
class TWdDictionaryThread;
class TWdProgress;

/// Runs one document worker (a load or a save) while the window keeps answering: events are processed
/// until the worker reports it is finished, and its progress is shown as it changes. The window owns
/// one runner, so that it can ask whether work is under way before it closes, and cut a load short.
class TAppWorkRunner {
public:
    /// Starts the worker, waits for it while processing events, and returns its result; false also when
    /// it was cancelled. `shower` (may be null) gets every change of title or caption, then WorkDone.
    bool Run(TWdDictionaryThread& thread, TWdProgress& progress, TAppProgressShower* shower);
    /// Asks the running worker to stop (a load stops between its steps; a save runs to its end).
    void Cancel();
    bool IsRunning() const { return FProgress != nullptr; }
    /// Called with every new caption, for the log.
    void SetCaptionObserver(std::function<void(const QString&)> observer) { FObserver = std::move(observer); }

private:
    TWdProgress* FProgress = nullptr;
    std::function<void(const QString&)> FObserver;
};
