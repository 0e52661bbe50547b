// The window's start-up, measured in a process of its own (see bench/README.md and bench/startup.sh):
//
//   glossmere_startup DB
//
// prints how long the process had run when main began, how long from there until the window showed the
// lexicon's home page (painted), and how long of that the lexicon's load took inside the window.
//
//   glossmere_startup --browse DB WORD
//
// then also times what a linguist does next: filling the lists after the load, a keystroke in the lookup box
// (with the list's selection and the entry page), switching to the Search tab and back, and a search for
// WORD in every language with its result list and first page.
#include "app/appDataModuleU.h"
#include "app/frmMainU.h"
#include "core/dictSearchU.h"
#include "document/dictDictionaryU.h"
#include "platform/platAllocatorU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictPageNavigatorU.h"
#include "widgets/wgtPageViewU.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeView>
#include <ctime>
#include <unistd.h>

namespace {

/// Processor time of the calling thread: the window's own work, whatever else the machine runs.
qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
/// Seconds the process has run, from the kernel's start time (clock ticks since boot) and the uptime.
double ProcessAgeSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command name (which may hold spaces) start after the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double started = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    return uptime.readAll().split(' ').value(0).toDouble() - started;
}
} // namespace

int main(int argc, char* argv[]) {
    const double ageAtMain = ProcessAgeSeconds();
    QElapsedTimer clock;
    clock.start();
    PlAllocator::Tune();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool browse = argc == 4 && QByteArray(argv[1]) == "--browse";
    if (argc != 2 && !browse) {
        std::fputs("usage: glossmere_startup [--browse] DB [WORD]\n", stderr);
        return 2;
    }
    const QString database = QString::fromLocal8Bit(argv[browse ? 2 : 1]);
    QTemporaryDir settingsDir;
    TPlQtSettingsStore settings(settingsDir.filePath(QStringLiteral("settings.ini")));
    TLingDataModule module(&settings);
    TfrmMain window(&module, &settings);
    window.SetMessageSink([](TAppMessageKind, const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    window.show();
    const qint64 windowShown = clock.nsecsElapsed();
    const bool opened = window.OpenLexicon(database);
    const qint64 opened_ns = clock.nsecsElapsed();
    window.PageView()->viewport()->repaint();
    QApplication::processEvents();
    const qint64 painted = clock.nsecsElapsed();
    QTextStream out(stdout);
    out << "ok " << (opened && window.Navigator().Page().Type == TLingPageType::ptHome ? 1 : 0) << '\n';
    out << "age_at_main_ns " << qint64(ageAtMain * 1e9) << '\n';
    out << "window_shown_ns " << windowShown << '\n';
    out << "open_ns " << (opened_ns - windowShown) << '\n';
    out << "first_page_ns " << painted << '\n';
    out << "fill_lists_ns " << window.LastFillListsNanoseconds() << '\n';
    if (browse && opened) {
        QElapsedTimer step;
        step.start();
        QTest::keyClick(window.LookupBox(), QString::fromLocal8Bit(argv[3]).at(0).toLatin1());
        out << "first_lookup_key_ns " << step.nsecsElapsed() << '\n';
        window.LookupBox()->clear();
        // A user reads the page before typing: the lists make their lookup keys meanwhile.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 1500)
            QApplication::processEvents();
        step.restart();
        QTest::keyClick(window.LookupBox(), QString::fromLocal8Bit(argv[3]).at(0).toLatin1());
        out << "lookup_key_ns " << step.nsecsElapsed() << '\n';
        QTest::keyClick(window.LookupBox(), QString::fromLocal8Bit(argv[3]).at(1).toLatin1());
        step.restart();
        window.LeftTabs()->setCurrentIndex(2);
        QApplication::processEvents();
        window.LeftTabs()->setCurrentIndex(0);
        QApplication::processEvents();
        out << "tab_switch_ns " << step.nsecsElapsed() / 2 << '\n';
        TWdSearchRequest request;
        request.Text = QString::fromLocal8Bit(argv[3]);
        request.WholeWords = true;
        step.restart();
        const TWdSearchResults alone = ::RunSearch(window.Dictionary(), request);
        out << "engine_search_ns " << step.nsecsElapsed() << '\n';
        step.restart();
        qint64 cpu = ThreadCpuNs();
        window.RunSearch(request);
        QApplication::processEvents();
        out << "search_ns " << step.nsecsElapsed() << '\n';
        out << "search_cpu_ns " << ThreadCpuNs() - cpu << '\n';
        out << "search_hits " << window.SearchTree()->model()->rowCount() << '\n';
        // Again, now that what the first multiple-entry page of a run builds once is there.
        step.restart();
        cpu = ThreadCpuNs();
        window.RunSearch(request);
        QApplication::processEvents();
        out << "second_search_ns " << step.nsecsElapsed() << '\n';
        out << "second_search_cpu_ns " << ThreadCpuNs() - cpu << '\n';
    }
    out.flush();
    // The figures are out: the lexicon need not be freed piece by piece.
    std::_Exit(0);
}
