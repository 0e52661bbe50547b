// Figures of saving a large lexicon: how long a save takes beyond the load and how much it adds to the
// peak memory, for the save as it is (the records streamed to the file a piece at a time) and, for
// comparison, the earlier way (every line gathered, then the whole text, then its bytes).
//
//   glossmere_save_figures DB [RUNS]           the table, each save in a process of its own
//   glossmere_save_figures probe DB MODE OUT   one load and one save (MODE "stream" or "lines")
#include "base/dictProgressU.h"
#include "document/dictDatabaseWriterU.h"
#include "document/dictDictionaryU.h"
#include "platform/platAllocatorU.h"
#include "text/classAtomicFileU.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Peak resident memory of this process so far, in MiB (VmHWM).
double PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

/// Prints "load-ms save-ms peak-after-load-MiB peak-after-save-MiB".
int RunProbe(const QString& database, const QString& mode, const QString& out) {
    TWdDictionary dict;
    dict.SetDatabaseFileName(QFileInfo(database).absoluteFilePath());
    TWdProgress progress;
    auto start = std::chrono::steady_clock::now();
    if (!dict.ReadFromFile(progress))
        return 1;
    const double loadMs = MsSince(start);
    const double loadPeak = PeakMiB();
    start = std::chrono::steady_clock::now();
    QString error;
    const bool saved = mode == u"lines"
                           ? SaveLinesAtomically(out, dict.BuildSaveLines(), dict.Source().Encoding, &error)
                           : WriteDatabaseFile(dict, out, &error);
    const double saveMs = MsSince(start);
    if (!saved) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%.1f %.1f %.1f %.1f\n", loadMs, saveMs, loadPeak, PeakMiB());
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int RunTable(const QString& database, int runs) {
    const double fileMiB = double(QFileInfo(database).size()) / (1 << 20);
    const QString out = database + QStringLiteral(".saved");
    std::printf("%s: %.1f MiB, median of %d runs\n\n", qPrintable(QFileInfo(database).fileName()), fileMiB,
                runs);
    std::printf("| save | load | save | peak after load | peak after save | added to the peak |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const QString mode : {QStringLiteral("lines"), QStringLiteral("stream")}) {
        std::vector<double> figures[4];
        for (int run = 0; run < runs; ++run) {
            QProcess probe;
            probe.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("probe"), database, mode, out});
            probe.waitForFinished(-1);
            const QList<QByteArray> values = probe.readAllStandardOutput().trimmed().split(' ');
            if (probe.exitCode() != 0 || values.size() != 4) {
                std::fprintf(stderr, "the probe failed: %s\n", probe.readAllStandardError().constData());
                return 1;
            }
            for (int i = 0; i < 4; ++i)
                figures[i].push_back(values[i].toDouble());
        }
        const double added = Median(figures[3]) - Median(figures[2]);
        std::printf("| %s | %.0f ms | %.0f ms | %.0f MiB | %.0f MiB | %.0f MiB (%.2f × the file) |\n",
                    mode == u"lines" ? "earlier: whole text, then bytes" : "streamed", Median(figures[0]),
                    Median(figures[1]), Median(figures[2]), Median(figures[3]), added, added / fileMiB);
    }
    QFile::remove(out);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    PlAllocator::Tune();
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments[1] == u"probe")
        return RunProbe(arguments[2], arguments[3], arguments[4]);
    if (arguments.size() == 2 || arguments.size() == 3)
        return RunTable(arguments[1], arguments.size() == 3 ? arguments[2].toInt() : 5);
    std::fputs("usage: glossmere_save_figures DB [RUNS] | probe DB stream|lines OUT\n", stderr);
    return 2;
}
