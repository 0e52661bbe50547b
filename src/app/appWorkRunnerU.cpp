/*
 * Runs a worker thread while a local event loop keeps the window alive, and polls the worker's
 * progress from a timer. Run() does not return until the worker has ended, yet other handlers can
 * run meanwhile, and FProgress being set is what tells them that work is under way.
 */
#include "appWorkRunnerU.h"

#include "appProgressWindowsU.h"
#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"

#include <QEventLoop>
#include <QTimer>

namespace {
/// How often the window looks at the worker's progress; the worker itself never waits for it.
constexpr int PollMilliseconds = 50;
} // namespace

bool TAppWorkRunner::Run(TWdDictionaryThread& thread, TWdProgress& progress, TAppProgressShower* shower) {
    FProgress = &progress;
    if (shower)
        shower->SetCancelHandler([this] { Cancel(); });
    TWdProgress::TSnapshot shown;
    const auto show = [&] {
        const TWdProgress::TSnapshot now = progress.Snapshot();
        if (shower && now.Position != shown.Position)
            shower->ShowPosition(now.Position);
        // When only the position moved it is remembered and nothing else is announced; the
        // observer hears of captions, not of titles.
        if (now.Caption == shown.Caption && now.Title == shown.Title) {
            shown.Position = now.Position;
            return;
        }
        if (now.Caption != shown.Caption && FObserver)
            FObserver(now.Caption);
        shown = now;
        if (shower)
            shower->ShowProgress(now.Title, now.Caption);
    };
    thread.Start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        show();
        if (thread.Finished())
            loop.quit();
    });
    poll.start(PollMilliseconds);
    // A worker that is already done needs no loop and no wait for the first tick.
    if (!thread.Finished())
        loop.exec();
    thread.WaitFor();
    // Shows what changed between the last tick and the worker's end.
    show();
    if (shower) {
        shower->SetCancelHandler(nullptr);
        shower->WorkDone();
    }
    FProgress = nullptr;
    return thread.Result() && !progress.Cancelled;
}

void TAppWorkRunner::Cancel() {
    if (FProgress)
        FProgress->Cancelled = true;
}
