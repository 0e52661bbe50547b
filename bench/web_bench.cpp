/*
 * Times the export of a loaded lexicon to a web site and reports figures on the site it wrote.
 * Each benchmark function gets its lexicon from Load, which reads a copy in a scratch folder, and
 * passes the pointer to ExportWeb. There only the writer runs inside the timing loop; sizes and
 * search time are taken after it, from the last site written. A lexicon that could not be loaded
 * arrives as null and ends as a skipped benchmark.
 */
#include "base/dictProgressU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictWebPageWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// The framed web site of Teop (../shared/data, the largest of the shared lexicons) and of the 150,000-record
// input that bench/make_large.py makes; each lexicon is loaded once, the export is what is timed. The
// counters give the site's size and the search index's share of it, and, where node is installed, the
// slowest of a few searches over the index (the search page's own script, run by node).
namespace {
// Made on the first call and removed at exit. Load calls it while a lexicon's static is still
// being initialised, so the folder is complete first and outlives that lexicon.
QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

// Null when a file is missing, cannot be copied or cannot be read. An empty config means that none
// is copied. The copies share a base name, so the configuration lies beside its database.
std::unique_ptr<TWdDictionary> Load(const QString& database, const QString& config, const QString& name) {
    const QString folder = QDir(Folder().path()).filePath(name);
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(name + QStringLiteral(".sfm"));
    // QFile::copy does not overwrite, so each name can be loaded only once in a process.
    if (!QFile::exists(database) || !QFile::copy(database, copy))
        return nullptr;
    if (!config.isEmpty() && !QFile::copy(config, QDir(folder).filePath(name + QStringLiteral(".wdConfig"))))
        return nullptr;
    auto dict = std::make_unique<TWdDictionary>();
    dict->SetDatabaseFileName(copy);
    TWdProgress progress;
    if (!dict->ReadFromFile(progress))
        return nullptr;
    return dict;
}

qint64 FolderBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    return bytes;
}

// The slowest of the searches, in milliseconds, as the search page runs them; -1 without node.
double SlowestSearchMs(const QString& site) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return -1;
    // With -e, process.argv[1] is the first argument after the script, so the index is evaluated
    // before the search code. Setting window to global lets browser scripts run in node. Times are
    // in nanoseconds: 2500000 becomes 2.5 ms.
    const QString script = QStringLiteral(
        "var fs=require('fs');global.window=global;"
        "eval(fs.readFileSync(process.argv[1],'utf8'));eval(fs.readFileSync(process.argv[2],'utf8'));"
        "var worst=0;for(const q of ['a','ma','ka','tree','water','house','e','zzzz','go']){"
        "const t=process.hrtime.bigint();GlossmereSearch.find(q);"
        "worst=Math.max(worst,Number(process.hrtime.bigint()-t)/1e6);}console.log(worst);");
    QProcess process;
    process.start(node, {QStringLiteral("-e"), script, site + QStringLiteral("/javascript/searchIndex.js"),
                         site + QStringLiteral("/javascript/search.js")});
    // The script prints only at its end, so a run that fails or takes over two minutes leaves
    // nothing to parse and gives -1.
    process.waitForFinished(120000);
    bool ok = false;
    const double ms = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

void ExportWeb(benchmark::State& state, TWdDictionary* dict, const QString& name) {
    if (!dict) {
        state.SkipWithError(
            "the lexicon is not here (../shared/data; bench/make_large.py for the large one)");
        return;
    }
    // Built once, outside the timing, and shared by all rounds; the entry count is read from it
    // afterwards.
    TWdDocumentWriterSettings settings;
    settings.SetDisplayMode(TWdDisplayMode::dmExportToWebPageFramed);
    settings.SetWebExportDir(Folder().path());
    settings.SetWebExportName(name + QStringLiteral("-site"));
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    settings.SetExportDisplayItems(items);
    const TWdWritingSystems& systems = dict->Settings().WritingSystems();
    for (int i = 0; i < systems.Count(); ++i)
        if (systems.Item(i)->GetIsGlossLanguage())
            settings.Languages().Add(systems.Item(i));
    QString site;
    for (auto _ : state) {
        // A new writer each round, so its set-up and teardown are part of the time.
        TWdWebPageWriter writer;
        writer.SetDictionary(dict);
        writer.SetSettings(&settings);
        TWdProgress progress;
        if (!writer.WriteDocument(&progress))
            state.SkipWithError("the export failed");
        site = writer.OutputFolder();
    }
    const qint64 siteBytes = FolderBytes(site);
    const qint64 indexBytes = QFileInfo(site + QStringLiteral("/javascript/searchIndex.js")).size();
    state.counters["entries"] = settings.ExportCount();
    state.counters["site_MiB"] = siteBytes / 1048576.0;
    state.counters["index_MiB"] = indexBytes / 1048576.0;
    // Guards against dividing by zero when no site was written; 2 MiB of index in an 8 MiB site
    // gives 25.
    state.counters["index_percent"] = siteBytes > 0 ? 100.0 * indexBytes / siteBytes : 0;
    state.counters["slowest_search_ms"] = SlowestSearchMs(site);
}
} // namespace

static void BM_ExportTeopToWeb(benchmark::State& state) {
    // The library may call this function several times while it settles the number of rounds; the
    // static keeps the load to the first call, and a failed load stays null.
    static const auto teop =
        Load(QStringLiteral(GLOSSMERE_SHARED_DATA "/teop/db.sfm"), {}, QStringLiteral("teop"));
    ExportWeb(state, teop.get(), QStringLiteral("teop"));
}
BENCHMARK(BM_ExportTeopToWeb)->Unit(benchmark::kMillisecond);

static void BM_ExportLargeToWeb(benchmark::State& state) {
    static const auto large =
        Load(QStringLiteral(GLOSSMERE_BENCH_DATA "/large/large.sfm"),
             QStringLiteral(GLOSSMERE_BENCH_DATA "/large/large.wdConfig"), QStringLiteral("large"));
    ExportWeb(state, large.get(), QStringLiteral("large"));
}
// One fixed round, instead of repeating this long export until the library's minimum time is
// reached.
BENCHMARK(BM_ExportLargeToWeb)->Unit(benchmark::kMillisecond)->Iterations(1);
