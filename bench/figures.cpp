// Load figures of large lexicons: each measurement in a process of its own, so that peak memory is that of
// one load and a cached reopen really starts cold in memory.
//
//   glossmere_figures probe DB
//       loads DB once, as the command-line tool does, and prints what it measured as "key value" lines
//   glossmere_figures table --data DIR --cli CLI [--bench BENCH] [--runs N]
//       runs the probes and the tools on the inputs of bench/make_large.py and prints the Markdown tables
//
// Linux only: peak memory is read from /proc and children are timed with wait4.

#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platAllocatorU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures database loads and tool runs in child processes and turns the results into Markdown
// tables. The table role starts this same executable again in the probe role, so the "key value"
// lines written by RunProbe and parsed by MeasureLoads form a private protocol whose two ends must
// change together. Results flow from a child's output file and kernel usage record through
// RunChild into medians, which the printing functions compare with targets. Order matters: a cold
// series deletes the database's caches before its runs and leaves new ones behind, and the cached
// series and tool runs that follow depend on them. Children run one at a time, because they share
// an output file name.
extern char** environ;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Probe: one load in this process.

qint64 CpuNanoseconds() {
    // This clock adds up the processor time of all threads in the process, so a load that parses
    // on several threads can show more processor time than elapsed time.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005,
    // which would not fit in 32 bits.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/// Peak resident memory of this process so far, in KiB (VmHWM).
qint64 PeakResidentKiB() {
    // The kernel keeps this mark for the life of the process and does not lower it when memory is
    // freed, so a reading covers all that ran before it. The result is -1 when the file or the
    // line cannot be read.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:   2048 kB" loses its six-character label and its padding, and the
    // first remaining word, 2048, is the figure.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Loads one database on a load thread and prints one figure per line: a key, one space, then a
// value that may itself hold spaces. MeasureLoads ignores keys it does not know, so a new line can
// be added here freely, but renaming a key it reads loses that figure. The exit code is 0 when the
// load thread reports success and 1 otherwise.
int RunProbe(const QString& fileName) {
    TWdDictionary dict;
    // Set to 1 to compare with the records parsed one after another.
    dict.SetParseThreads(qEnvironmentVariableIntValue("GLOSSMERE_BENCH_PARSE_THREADS"));
    // Set to compare with every field parsed at load.
    dict.SetDefersFields(!qEnvironmentVariableIsSet("GLOSSMERE_BENCH_PARSE_ALL_FIELDS"));
    dict.SetDatabaseFileName(QFileInfo(fileName).absoluteFilePath());
    TWdProgress progress;
    // The thread works through pointers to the two locals above, so they must stay alive, and the
    // results must stay unread, until WaitFor returns.
    TWdLoadDictionaryThread thread;
    thread.Dictionary = &dict;
    thread.Progress = &progress;
    // Setting up the dictionary stays outside both measurements. The processor clock is read first
    // here and last below, so its interval encloses the elapsed one and includes starting and
    // joining the thread.
    const qint64 cpuBefore = CpuNanoseconds();
    const auto before = std::chrono::steady_clock::now();
    thread.Start();
    thread.WaitFor();
    const auto after = std::chrono::steady_clock::now();
    const qint64 cpu = CpuNanoseconds() - cpuBefore;
    QTextStream out(stdout);
    // This is stricter than the exit code: a load whose thread reports success but which recorded
    // a fatal error prints "ok 0" and still exits with 0. MeasureLoads therefore checks both.
    out << "ok " << (thread.Result() && !dict.Errors().HasFatalError() ? 1 : 0) << '\n';
    out << "load_ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(after - before).count() << '\n';
    out << "cpu_ns " << cpu << '\n';
    out << "records " << dict.Records().Count() << '\n';
    // Fields the load deferred and parsed all the same: none, unless some step asks for them.
    out << "deferred_field_parses " << dict.DeferredFieldParses() << '\n';
    out << "allocator " << PlAllocator::Name() << '\n';
    // Must be read before the optional field walk below, whose memory would otherwise count
    // towards the load's peak.
    out << "vmhwm_kib " << PeakResidentKiB() << '\n';
    // The reader takes the step name up to the next space, so spaces become underscores: a step "a
    // b" of 2000000 ns is sent as "step a_b 2000000" and read back as "a b" with 2 ms.
    for (const TWdLoadStepTime& step : dict.LoadTimings())
        out << "step " << QString(step.Step).replace(u' ', u'_') << ' ' << step.Nanoseconds << '\n';
    // The captions are joined into one line because the reader treats each new line as a new key.
    out << "captions " << progress.CaptionHistory().join(QStringLiteral(" | ")) << '\n';
    // For probes started by hand: the table does not read the two keys printed in this block. It
    // comes after the load figures so that none of them includes the walk.
    if (qEnvironmentVariableIsSet("GLOSSMERE_BENCH_ASK_ALL_FIELDS")) {
        // What a walk over every entry's fields (an export, a search for a pattern) pays first.
        const auto start = std::chrono::steady_clock::now();
        if (qEnvironmentVariableIsSet("GLOSSMERE_BENCH_ONE_BY_ONE"))
            for (int i = 0; i < dict.Records().Count(); ++i)
                dict.Records().Items(i)->EnsureFields();
        else
            dict.ParseAllDeferredFields();
        out << "ask_all_fields_ns "
            << std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                   .count()
            << '\n';
        // This peak covers the load and the walk together. It equals the earlier figure when the
        // walk stayed below the peak that the load had already reached.
        out << "vmhwm_after_all_fields_kib " << PeakResidentKiB() << '\n';
    }
    for (int i = 0; i < dict.Errors().Count(); ++i)
        if (!dict.Errors()[i].Text.isEmpty())
            out << "message " << dict.Errors()[i].Text << '\n';
    return thread.Result() ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------
// Children: one process per measurement.

struct TChildRun {
    // Stays -1 when the child could not be started, and is also -1 when a signal ended it, so 0
    // means a normal, successful exit.
    int ExitCode = -1;
    // From just before the spawn until the child has been waited for, so process creation and exit
    // are included.
    double WallMs = 0;
    // User and system time together.
    double CpuMs = 0;
    // Linux reports this peak in KiB, the unit the probe uses for its own peak.
    qint64 MaxRssKiB = 0;
    // Empty unless the caller asked to keep the output.
    QByteArray Output;
};

/// Runs `argv` with its output in a file (a pipe would need reading while the child runs), waits for it,
/// and takes its time and peak memory from the kernel. `extraEnvironment` ("NAME=value") is added to this
/// process's environment for the child.
TChildRun RunChild(const QStringList& argv, bool keepOutput, const QString& extraEnvironment = QString()) {
    TChildRun run;
    // The process number keeps two table runs on one machine apart. Within one run each call uses
    // the same name, so a second child must not start before the first has been read.
    const QByteArray outName = QDir::temp()
                                   .filePath(QStringLiteral("glossmere-figures-%1.out"))
                                   .arg(QCoreApplication::applicationPid())
                                   .toLocal8Bit();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its standard output. Truncation matters if a file of that name is
    // left from before, since its tail would otherwise follow a shorter new output.
    posix_spawn_file_actions_addopen(&actions, 1, keepOutput ? outName.constData() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Owns the bytes that the argument pointers refer to, so it must outlive the spawn. The
    // pointers are taken in a second loop, once this vector has stopped growing.
    std::vector<QByteArray> storage;
    for (const QString& arg : argv)
        storage.push_back(arg.toLocal8Bit());
    std::vector<char*> args;
    for (QByteArray& arg : storage)
        args.push_back(arg.data());
    // The spawn call finds the end of the arguments by this null pointer; the environment list
    // needs one too.
    args.push_back(nullptr);
    std::vector<char*> environment;
    // Copies just the pointers, so the child gets this process's variables while this process's
    // own environment stays unchanged.
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    // A named local, because the list keeps a pointer into it until the child has been spawned.
    QByteArray extra = extraEnvironment.toLocal8Bit();
    if (!extra.isEmpty())
        environment.push_back(extra.data());
    environment.push_back(nullptr);
    const auto before = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The first argument is used as a path, with no search through PATH, which is why RunTable
    // makes the tool paths absolute. A failure comes back as the return value, not through errno.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // Gives the usage of this one child. Asking for the usage of all children instead would add up
    // their times and report the largest peak among them, mixing one run with the next.
    wait4(pid, &status, 0, &usage);
    const auto after = std::chrono::steady_clock::now();
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.WallMs = std::chrono::duration<double, std::milli>(after - before).count();
    // Kernel times come as seconds and microseconds: 1 s and 250000 µs make 1250 ms.
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.MaxRssKiB = usage.ru_maxrss;
    if (keepOutput) {
        QFile file(QString::fromLocal8Bit(outName));
        if (file.open(QIODevice::ReadOnly))
            run.Output = file.readAll();
        file.remove();
    }
    return run;
}

/// The caches a load writes beside its database; without them the next load starts from scratch.
void DeleteCaches(const QString& database) {
    const QFileInfo info(database);
    // Drops just the last suffix, so "large.sfm" gives "large" and "a.b.sfm" gives "a.b".
    const QString base = info.completeBaseName();
    QDir folder = info.absoluteDir();
    // For "large.sfm" the patterns are "large - *.idx" and "large.wdCache-*". The database itself
    // matches neither, and caches of databases with other base names in the folder stay.
    const QStringList caches = folder.entryList(
        {base + QStringLiteral(" - *.idx"), base + QStringLiteral(".wdCache-*")}, QDir::Files);
    for (const QString& name : caches)
        folder.remove(name);
}

// Takes a copy because it sorts. With an odd count the middle value is returned, so {3, 1, 2}
// gives 2; with an even count the mean of the two middle ones, so {4, 1, 3, 2} gives 2.5. No
// values give 0, which is what a figure shows when no run reported it.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

/// The medians of several loads of one file, each in a process of its own.
struct TLoadFigures {
    double LoadMs = 0;    // the load inside the process
    double CpuMs = 0;     // processor time of that load, all threads
    double ProcessMs = 0; // the whole process, start to exit
    double PeakMiB = 0;   // VmHWM
    // Taken from the last run that printed it, not a median, since the runs load the same file;
    // the captions are handled alike.
    int Records = 0;
    std::vector<std::pair<QString, double>> StepsMs; // in load order
    QString Captions;
    // The different messages of all runs, each kept once, in the order they first appeared.
    QStringList Messages;
    // One failed run is enough to clear this, and a table row then reads as missed however fast
    // the load was.
    bool Ok = true;
};

// Runs the probe `runs` times and takes the median of each figure separately, so the load time and
// the peak in one row may come from different runs. With `cold` false it deletes nothing and
// relies on an earlier load having left caches. A failed run still adds its process time, and any
// lines it managed to print are used.
TLoadFigures MeasureLoads(const QString& self, const QString& database, bool cold, int runs,
                          const QString& extraEnvironment = QString()) {
    std::vector<double> load, cpu, process, peak;
    std::map<QString, std::vector<double>> steps;
    TLoadFigures figures;
    for (int i = 0; i < runs; ++i) {
        // Repeated before each run, because the previous load has just written the caches again.
        if (cold)
            DeleteCaches(database);
        const TChildRun run = RunChild({self, QStringLiteral("probe"), database}, true, extraEnvironment);
        if (run.ExitCode != 0)
            figures.Ok = false;
        process.push_back(run.WallMs);
        QStringList order;
        QMap<QString, double> stepsThisRun;
        for (const QByteArray& raw : run.Output.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            // The key ends at the first space and the rest is the value, inner spaces included.
            // The empty piece after the last newline gives an empty key and matches nothing.
            const QString key = line.section(u' ', 0, 0);
            const QString value = line.section(u' ', 1);
            if (key == u"ok" && value != u"1")
                figures.Ok = false;
            else if (key == u"load_ns")
                load.push_back(value.toDouble() / 1e6);
            else if (key == u"cpu_ns")
                cpu.push_back(value.toDouble() / 1e6);
            else if (key == u"records")
                figures.Records = value.toInt();
            else if (key == u"vmhwm_kib")
                peak.push_back(value.toDouble() / 1024);
            else if (key == u"captions")
                figures.Captions = value;
            else if (key == u"message" && !figures.Messages.contains(value))
                figures.Messages << value;
            else if (key == u"step") {
                const QString name = value.section(u' ', 0, 0).replace(u'_', u' ');
                // A step that one load reports more than once is added up: 3 ms and 2 ms count as
                // a single sample of 5 ms.
                stepsThisRun[name] += value.section(u' ', 1).toDouble() / 1e6;
                // The map above sorts by name, so the order in which steps were reported has to be
                // kept separately.
                if (!order.contains(name))
                    order << name;
            }
        }
        // Each run adds one total per step, so the median of a step covers the runs in which it
        // occurred.
        for (auto it = stepsThisRun.cbegin(); it != stepsThisRun.cend(); ++it)
            steps[it.key()].push_back(it.value());
        // The list of steps and its order come from the first run that reported any; the times are
        // filled in after the last run.
        if (figures.StepsMs.empty())
            for (const QString& name : order)
                figures.StepsMs.emplace_back(name, 0.0);
    }
    figures.LoadMs = Median(load);
    figures.CpuMs = Median(cpu);
    figures.ProcessMs = Median(process);
    figures.PeakMiB = Median(peak);
    // Bound by reference, so the medians replace the zeros stored above.
    for (auto& [name, ms] : figures.StepsMs)
        ms = Median(steps[name]);
    return figures;
}

// Medians for a whole program seen from outside. There is no separate load time, because the tools
// do not print the probe's lines.
struct TToolFigures {
    double WallMs = 0;
    double CpuMs = 0;
    double PeakMiB = 0;
    bool Ok = true;
};

// The output goes to /dev/null, which keeps the cost of a terminal or a result file out of the
// times. Failed runs stay in the medians but clear the success flag.
TToolFigures MeasureTool(const QStringList& argv, int runs) {
    std::vector<double> wall, cpu, peak;
    TToolFigures figures;
    for (int i = 0; i < runs; ++i) {
        const TChildRun run = RunChild(argv, false);
        figures.Ok = figures.Ok && run.ExitCode == 0;
        wall.push_back(run.WallMs);
        cpu.push_back(run.CpuMs);
        peak.push_back(double(run.MaxRssKiB) / 1024);
    }
    figures.WallMs = Median(wall);
    figures.CpuMs = Median(cpu);
    figures.PeakMiB = Median(peak);
    return figures;
}

// Both times are in milliseconds, whatever unit the benchmark declared.
struct TBenchmarkFigures {
    QString Name;
    double RealMs = 0;
    double CpuMs = 0;
};

/// Real and processor time of each benchmark that `filter` selects, from Google Benchmark's own medians (its
/// single run when `runs` is 1).
std::vector<TBenchmarkFigures> MeasureBenchmarks(const QString& bench, const QString& filter, int runs) {
    // A single child does all the repetitions, unlike the loads above, since Google Benchmark
    // repeats the measurement itself.
    const TChildRun run = RunChild({bench, QStringLiteral("--benchmark_filter=") + filter,
                                    QStringLiteral("--benchmark_repetitions=%1").arg(runs),
                                    QStringLiteral("--benchmark_report_aggregates_only=true"),
                                    QStringLiteral("--benchmark_format=json")},
                                   true);
    // 250 "us" become 0.25 and 2 "s" become 2000; a unit not tested for here is taken to be
    // milliseconds already.
    const auto toMs = [](double value, const QString& unit) {
        if (unit == u"ns")
            return value / 1e6;
        if (unit == u"us")
            return value / 1e3;
        return unit == u"s" ? value * 1e3 : value;
    };
    std::vector<TBenchmarkFigures> result;
    // Output that is empty or not JSON yields an empty array, so the caller gets no figures and
    // prints no benchmark rows.
    const QJsonArray list = QJsonDocument::fromJson(run.Output).object().value(u"benchmarks").toArray();
    for (const QJsonValue& item : list) {
        const QJsonObject b = item.toObject();
        // Several repetitions are reported as aggregates such as mean, median and deviation, of
        // which the median is kept. One repetition has no aggregates, so the plain iteration entry
        // is taken instead.
        const bool wanted = runs > 1 ? b.value(u"aggregate_name").toString() == u"median"
                                     : b.value(u"run_type").toString() == u"iteration";
        if (!wanted)
            continue;
        const QString unit = b.value(u"time_unit").toString();
        // The run name is the benchmark's name without the aggregate suffix that the "name" field
        // carries, so the prefix test and the table show it as declared.
        result.push_back({b.value(u"run_name").toString(), toMs(b.value(u"real_time").toDouble(), unit),
                          toMs(b.value(u"cpu_time").toDouble(), unit)});
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// The tables.

QString Ms(double ms) {
    // Precision follows size: 0.1234 prints as "0.123 ms", 12.34 as "12.3 ms" and 250.4 as "250
    // ms".
    if (ms < 1)
        return QString::number(ms, 'f', 3) + QStringLiteral(" ms");
    return ms >= 100 ? QString::number(qRound(ms)) + QStringLiteral(" ms")
                     : QString::number(ms, 'f', 1) + QStringLiteral(" ms");
}

QString MiB(double mib) {
    // Rounded for display only. Verdicts compare the unrounded values, so 400.3 against a target
    // of 400 prints as 400 MiB on both sides and is still missed.
    return QString::number(qRound(mib)) + QStringLiteral(" MiB");
}

QString Verdict(bool met) {
    return met ? QStringLiteral("met") : QStringLiteral("**missed**");
}

// The data folder and the command-line tool are required; an empty benchmark path leaves out the
// benchmark rows.
struct TTableOptions {
    QString Self;
    QString Data;
    QString Cli;
    QString Bench;
    int Runs = 5;
};

// Passed to the child as an environment entry and also printed in the row labels, so the label
// shows the setting that was used.
const QString kSmallPages = QStringLiteral("MIMALLOC_LARGE_OS_PAGES=0");

void PrintLine(const QString& text) {
    // The temporary stream flushes when it is destroyed, so each line appears at once, which
    // matters when minutes of measuring may follow.
    QTextStream(stdout) << text << '\n';
}

double FileMiB(const QString& path) {
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

// Takes all measurements before printing the first line. The sequence of the series must be kept,
// since cold and cached loads share one database and its caches.
void PrintLargeTables(const TTableOptions& options) {
    const QString large = QDir(options.Data).filePath(QStringLiteral("large/large.sfm"));
    const double fileMiB = FileMiB(large);
    const TLoadFigures cold = MeasureLoads(options.Self, large, true, options.Runs);
    // The last cold load wrote the caches that every cached reopen reads.
    const TLoadFigures cached = MeasureLoads(options.Self, large, false, options.Runs);
    // The same loads with the allocator taking memory in small pages, as it would where the system has no
    // large ones: on a virtual machine a first write to a page costs microseconds.
    const TLoadFigures coldThp = MeasureLoads(options.Self, large, true, options.Runs, kSmallPages);
    const TLoadFigures cachedThp = MeasureLoads(options.Self, large, false, options.Runs, kSmallPages);
    // The tools run after the last series of loads, so they find the caches that its cold part
    // left.
    const TToolFigures list = MeasureTool({options.Cli, QStringLiteral("list"), large}, options.Runs);
    const TToolFigures index =
        MeasureTool({options.Cli, QStringLiteral("index"), large, QStringLiteral("English")}, options.Runs);
    std::vector<TBenchmarkFigures> sorts;
    if (!options.Bench.isEmpty())
        sorts =
            MeasureBenchmarks(options.Bench, QStringLiteral("BM_Sort|BM_RenderTeopEntryPage"), options.Runs);

    PrintLine(QStringLiteral("Large file: %1 (%2 MiB, %3 records), median of %4 runs, each in a process "
                             "of its own.")
                  .arg(QFileInfo(large).fileName())
                  .arg(fileMiB, 0, 'f', 1)
                  .arg(cold.Records)
                  .arg(options.Runs));
    PrintLine(QString());
    PrintLine(QStringLiteral("| figure | target | measured | processor time | whole process | peak memory "
                             "| verdict |"));
    PrintLine(QStringLiteral("|---|---|---|---|---|---|---|"));
    // The budget grows with the input: a file of 100 MiB may take up to 400 MiB.
    const double memoryTarget = 4 * fileMiB;
    // The target applies to the load measured inside the process; the whole process time is shown
    // for information.
    PrintLine(QStringLiteral("| cold load (no caches) | ≤ 1000 ms | %1 | %2 | %3 | %4 | %5 |")
                  .arg(Ms(cold.LoadMs), Ms(cold.CpuMs), Ms(cold.ProcessMs), MiB(cold.PeakMiB),
                       Verdict(cold.Ok && cold.LoadMs <= 1000)));
    PrintLine(QStringLiteral("| cached reopen | ≤ 500 ms | %1 | %2 | %3 | %4 | %5 |")
                  .arg(Ms(cached.LoadMs), Ms(cached.CpuMs), Ms(cached.ProcessMs), MiB(cached.PeakMiB),
                       Verdict(cached.Ok && cached.LoadMs <= 500)));
    PrintLine(QStringLiteral("| cold load, small pages (`%1`) | ≤ 1000 ms | %2 | %3 | %4 | %5 | %6 |")
                  .arg(kSmallPages, Ms(coldThp.LoadMs), Ms(coldThp.CpuMs), Ms(coldThp.ProcessMs),
                       MiB(coldThp.PeakMiB), Verdict(coldThp.Ok && coldThp.LoadMs <= 1000)));
    PrintLine(QStringLiteral("| cached reopen, small pages (`%1`) | ≤ 500 ms | %2 | %3 | %4 | %5 | %6 |")
                  .arg(kSmallPages, Ms(cachedThp.LoadMs), Ms(cachedThp.CpuMs), Ms(cachedThp.ProcessMs),
                       MiB(cachedThp.PeakMiB), Verdict(cachedThp.Ok && cachedThp.LoadMs <= 500)));
    PrintLine(QStringLiteral("| peak memory, cold load | ≤ %1 (4 × file) | %2 | | | | %3 |")
                  .arg(MiB(memoryTarget), MiB(cold.PeakMiB), Verdict(cold.PeakMiB <= memoryTarget)));
    PrintLine(QStringLiteral("| peak memory, cached reopen | ≤ %1 (4 × file) | %2 | | | | %3 |")
                  .arg(MiB(memoryTarget), MiB(cached.PeakMiB), Verdict(cached.PeakMiB <= memoryTarget)));
    PrintLine(QStringLiteral("| `glossmere-cli list` (cached) | | | %1 | %2 | %3 | %4 |")
                  .arg(Ms(list.CpuMs), Ms(list.WallMs), MiB(list.PeakMiB),
                       list.Ok ? QStringLiteral("ran") : QStringLiteral("**failed**")));
    PrintLine(QStringLiteral("| `glossmere-cli index … English` (cached) | | | %1 | %2 | %3 | %4 |")
                  .arg(Ms(index.CpuMs), Ms(index.WallMs), MiB(index.PeakMiB),
                       index.Ok ? QStringLiteral("ran") : QStringLiteral("**failed**")));
    for (const TBenchmarkFigures& figure : sorts) {
        // The filter above selects sorting and page rendering together. Rendering alone has a
        // target, so the name decides which kind of row is printed.
        if (figure.Name.startsWith(u"BM_Render"))
            PrintLine(
                QStringLiteral("| `%1` (a Teop entry's page, in process) | ≤ 0.2 ms | %2 | %3 | | | %4 |")
                    .arg(figure.Name, Ms(figure.RealMs), Ms(figure.CpuMs), Verdict(figure.RealMs <= 0.2)));
        else
            PrintLine(QStringLiteral("| `%1` (150,000 keys, in process) | | %2 | %3 | | | |")
                          .arg(figure.Name, Ms(figure.RealMs), Ms(figure.CpuMs)));
    }
    PrintLine(QString());

    PrintLine(QStringLiteral("Load steps of the large file (median ms; the document's own load timings):"));
    PrintLine(QString());
    PrintLine(QStringLiteral("| step | cold | cached | cold, small pages | cached, small pages |"));
    PrintLine(QStringLiteral("|---|---|---|---|---|"));
    // Looks a step up by name, because cold and cached loads need not go through the same steps. A
    // dash marks a step that the series did not report, as distinct from one that took 0 ms.
    const auto stepOf = [](const TLoadFigures& figures, const QString& name) -> QString {
        for (const auto& [step, ms] : figures.StepsMs)
            if (step == name)
                return Ms(ms);
        return QStringLiteral("–");
    };
    // Adds the medians of the separate steps, which need not equal the median of the whole load.
    const auto sumOf = [](const TLoadFigures& figures) {
        double sum = 0;
        for (const auto& [step, ms] : figures.StepsMs)
            sum += ms;
        return Ms(sum);
    };
    // The rows follow the steps of the cold loads. A step seen just in another series has no row
    // of its own but is still counted in that column's sum.
    for (const auto& [name, ms] : cold.StepsMs)
        PrintLine(
            QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                .arg(name, Ms(ms), stepOf(cached, name), stepOf(coldThp, name), stepOf(cachedThp, name)));
    PrintLine(QStringLiteral("| (sum of steps) | %1 | %2 | %3 | %4 |")
                  .arg(sumOf(cold), sumOf(cached), sumOf(coldThp), sumOf(cachedThp)));
    PrintLine(QString());
    PrintLine(QStringLiteral("Steps shown, cold: ") + cold.Captions);
    PrintLine(QString());
    PrintLine(QStringLiteral("Steps shown, cached: ") + cached.Captions);
    PrintLine(QString());
    for (const QString& message : cold.Messages)
        PrintLine(QStringLiteral("Load message: ") + message);
}

// Tests whether load time grows in proportion to the number of records, by comparing the time per
// record of the smallest and the largest input.
void PrintScalingTable(const TTableOptions& options) {
    PrintLine(QStringLiteral("Scaling: Teop 1×, 4× and 16× (median of %1 runs each):").arg(options.Runs));
    PrintLine(QString());
    PrintLine(QStringLiteral("| input | size | records | cold load | per 1,000 records | cached reopen "
                             "| per 1,000 records | peak memory (cold) | peak ÷ size |"));
    PrintLine(QStringLiteral("|---|---|---|---|---|---|---|---|---|"));
    double firstPerRecord = 0;
    double lastPerRecord = 0;
    double firstCachedPerRecord = 0;
    double lastCachedPerRecord = 0;
    // The order matters: the pass for 1 sets the first values, and each pass overwrites the last
    // ones, so they end up holding those for 16.
    for (const int times : {1, 4, 16}) {
        const QString name = QStringLiteral("teop%1").arg(times);
        const QString database =
            QDir(options.Data).filePath(name + QLatin1Char('/') + name + QStringLiteral(".sfm"));
        const TLoadFigures cold = MeasureLoads(options.Self, database, true, options.Runs);
        const TLoadFigures cached = MeasureLoads(options.Self, database, false, options.Runs);
        // At least 1, so that a load that gave no records does not cause a division by zero.
        const double records = std::max(1, cold.Records);
        // Time per thousand records, despite the name: 500 ms for 10,000 records gives 50 ms. The
        // factor cancels out in the growth ratio below.
        const double perRecord = cold.LoadMs * 1000 / records;
        const double cachedPerRecord = cached.LoadMs * 1000 / records;
        if (times == 1) {
            firstPerRecord = perRecord;
            firstCachedPerRecord = cachedPerRecord;
        }
        lastPerRecord = perRecord;
        lastCachedPerRecord = cachedPerRecord;
        // Each arg call fills the lowest markers still open, so the calls must stay in the order
        // of the columns.
        PrintLine(QStringLiteral("| Teop %1× | %2 MiB | %3 | %4 | %5 | %6 | %7 | %8 | %9 |")
                      .arg(times)
                      .arg(FileMiB(database), 0, 'f', 1)
                      .arg(cold.Records)
                      .arg(Ms(cold.LoadMs), Ms(perRecord), Ms(cached.LoadMs), Ms(cachedPerRecord),
                           MiB(cold.PeakMiB))
                      .arg(cold.PeakMiB / FileMiB(database), 0, 'f', 1));
    }
    PrintLine(QString());
    // With 40 ms per thousand records at 1×, 48 ms at 16× gives 1.20 and meets the target, while
    // 52 ms gives 1.30 and misses it.
    const double coldGrowth = firstPerRecord > 0 ? lastPerRecord / firstPerRecord : 0;
    const double cachedGrowth = firstCachedPerRecord > 0 ? lastCachedPerRecord / firstCachedPerRecord : 0;
    // Linear within a quarter: the time per record of 16 copies at most 1.25 times that of one.
    PrintLine(
        QStringLiteral("Time per record, 16× ÷ 1× (1.0 is linear growth): cold load %1, cached reopen %2: "
                       "%3 (target: linear, ≤ 1.25).")
            .arg(coldGrowth, 0, 'f', 2)
            .arg(cachedGrowth, 0, 'f', 2)
            .arg(Verdict(coldGrowth <= 1.25 && cachedGrowth <= 1.25)));
}

void PrintMachine(const TTableOptions& options) {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // Stays 0 if the system cannot supply the load average.
    double load = 0;
    getloadavg(&load, 1);
    QString cpu;
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name")) {
                // The line is repeated for each logical processor, so the first one is enough. If
                // none is found, the name is printed empty.
                cpu = QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
                break;
            }
    PrintLine(QStringLiteral("Machine: %1 cores (%2); load average at start %3; %4 runs per figure.")
                  .arg(cores)
                  .arg(cpu)
                  .arg(load, 0, 'f', 2)
                  .arg(options.Runs));
    PrintLine(QString());
}

int RunTable(const QStringList& arguments) {
    TTableOptions options;
    // The path of the running executable, which MeasureLoads starts again for each probe.
    options.Self = QCoreApplication::applicationFilePath();
    // Options come in pairs after the program name and "table". A last word without a partner is
    // ignored, and so is an unknown key together with its value. A run count that is not a number
    // reads as 0 and is raised to 1.
    for (int i = 2; i + 1 < arguments.size(); i += 2) {
        const QString& key = arguments[i];
        const QString& value = arguments[i + 1];
        if (key == u"--data")
            options.Data = value;
        else if (key == u"--cli")
            options.Cli = QFileInfo(value).absoluteFilePath();
        else if (key == u"--bench")
            options.Bench = QFileInfo(value).absoluteFilePath();
        else if (key == u"--runs")
            options.Runs = std::max(1, value.toInt());
    }
    if (options.Data.isEmpty() || options.Cli.isEmpty()) {
        std::fputs("usage: glossmere_figures table --data DIR --cli CLI [--bench BENCH] [--runs N]\n",
                   stderr);
        return 2;
    }
    // Comes first so that the load average is read before the measurements themselves raise it.
    PrintMachine(options);
    PrintLargeTables(options);
    PrintLine(QString());
    PrintScalingTable(options);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Runs in the table process and in each probe, and before the application object, so that Qt's
    // allocations for that object come after it.
    PlAllocator::Tune();
    QCoreApplication app(argc, argv);
    // As the command-line tool, so both read the same per-user settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Ulvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Glossmere"));
    const QStringList arguments = QCoreApplication::arguments();
    // The probe's exit code is passed on unchanged, because the parent process reads it as the
    // success of the run.
    if (arguments.size() == 3 && arguments[1] == u"probe")
        return RunProbe(arguments[2]);
    if (arguments.size() >= 2 && arguments[1] == u"table")
        return RunTable(arguments);
    std::fputs("usage: glossmere_figures probe DB | table --data DIR --cli CLI [--bench BENCH] [--runs N]\n",
               stderr);
    // Wrong usage gives 2, which keeps it apart from the 1 of a failed load.
    return 2;
}
