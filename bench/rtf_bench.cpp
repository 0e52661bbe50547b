#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"
#include "export/dictRtfDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

// The alphabetical RTF dictionary of Teop (../shared/data) and of the 150,000-record input that
// bench/make_large.py makes; each lexicon is loaded once, the export is what is timed. The peak resident
// memory after the load and after the exports are counters, so the export's cost can be set against the
// load's (the figure is the process's high-water mark, which the load set first).
namespace {
QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct TLoaded {
    std::unique_ptr<TWdDictionary> Dictionary;
    double PeakAfterLoad = 0;
};

/// The database and its configuration copied into a folder of their own (a load writes caches beside
/// it), then loaded.
TLoaded Load(const QString& database, const QString& config, const QString& name) {
    TLoaded loaded;
    const QString folder = QDir(Folder().path()).filePath(name);
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(name + QStringLiteral(".sfm"));
    if (!QFile::exists(database) || !QFile::copy(database, copy))
        return loaded;
    if (!config.isEmpty() && !QFile::copy(config, QDir(folder).filePath(name + QStringLiteral(".wdConfig"))))
        return loaded;
    auto dict = std::make_unique<TWdDictionary>();
    dict->SetDatabaseFileName(copy);
    TWdProgress progress;
    if (!dict->ReadFromFile(progress))
        return loaded;
    loaded.Dictionary = std::move(dict);
    loaded.PeakAfterLoad = PeakMiB();
    return loaded;
}

void ExportRtf(benchmark::State& state, const TLoaded& loaded) {
    if (!loaded.Dictionary) {
        state.SkipWithError(
            "the lexicon is not here (../shared/data; bench/make_large.py for the large one)");
        return;
    }
    TWdDocumentWriterSettings settings;
    settings.SetDisplayMode(TWdDisplayMode::dmExportToDocLexicon);
    settings.SetExportFileName(QDir(Folder().path()).filePath(QStringLiteral("out.rtf")));
    TWdFieldTypes items;
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    settings.SetExportDisplayItems(items);
    settings.PageSettings().SetNumColumns(2);
    for (auto _ : state) {
        TWdRtfDocumentWriter writer;
        writer.SetDictionary(loaded.Dictionary.get());
        writer.SetSettings(&settings);
        TWdProgress progress;
        if (!writer.WriteDocument(&progress))
            state.SkipWithError("the export failed");
    }
    state.counters["entries"] = settings.ExportCount();
    state.counters["peak_MiB_load"] = loaded.PeakAfterLoad;
    state.counters["peak_MiB_export"] = PeakMiB();
    state.counters["file_MiB"] = QFileInfo(settings.ExportFileName()).size() / 1048576.0;
}
} // namespace

static void BM_ExportTeopToRtf(benchmark::State& state) {
    static const TLoaded teop =
        Load(QStringLiteral(GLOSSMERE_SHARED_DATA "/teop/db.sfm"), {}, QStringLiteral("teop"));
    ExportRtf(state, teop);
}
BENCHMARK(BM_ExportTeopToRtf)->Unit(benchmark::kMillisecond);

static void BM_ExportLargeToRtf(benchmark::State& state) {
    static const TLoaded large =
        Load(QStringLiteral(GLOSSMERE_BENCH_DATA "/large/large.sfm"),
             QStringLiteral(GLOSSMERE_BENCH_DATA "/large/large.wdConfig"), QStringLiteral("large"));
    ExportRtf(state, large);
}
BENCHMARK(BM_ExportLargeToRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
