/*
 * Runs the load on its own thread while a local event loop keeps the dialog responsive and a timer
 * copies the shared progress into it. Cancel only raises a flag in that progress object. The
 * function leaves only after the thread has ended, because the thread works through pointers to
 * the local progress and the caller's dictionary.
 */
#include "appLoadProgressU.h"

#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
/// How often the dialog looks at the load's progress; the load itself never waits for it.
constexpr int PollMilliseconds = 50;

void ShowProgress(QProgressDialog& dialog, const TWdProgress& progress) {
    const TWdProgress::TSnapshot now = progress.Snapshot();
    const QString caption = now.Caption.isEmpty() ? u"Loading..."_s : now.Caption;
    dialog.setLabelText(now.Title.isEmpty() ? caption : now.Title + u'\n' + caption);
    // A position of 100 shows as 99, so the bar does not look full while the thread is still
    // running.
    dialog.setValue(qBound(0, now.Position, 99));
}
} // namespace

bool LoadWithProgress(QWidget* parent, TWdDictionary& dictionary) {
    TWdProgress progress;
    QProgressDialog dialog(u"Loading..."_s, u"Cancel"_s, 0, 100, parent);
    dialog.setWindowTitle(u"Glossmere"_s);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // A quick load shows no dialog at all.
    dialog.setMinimumDuration(400);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&progress] { progress.Cancelled = true; });

    TWdLoadDictionaryThread thread;
    thread.Dictionary = &dictionary;
    thread.Progress = &progress;
    thread.Start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (thread.Finished())
            loop.quit();
        else
            ShowProgress(dialog, progress);
    });
    poll.start(PollMilliseconds);
    if (!thread.Finished())
        loop.exec();
    thread.WaitFor();
    // A cancel pressed just as the load succeeds still gives false.
    return thread.Result() && !progress.Cancelled;
}
