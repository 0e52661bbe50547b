#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"
#include "export/dictKovaDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

// Kova XML on the largest real lexicon (Chintang, 10,825 records): its export, and opening that export.
namespace {
QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

/// Chintang loaded from a copy (a load writes caches beside the database).
TWdDictionary* Chintang() {
    static std::unique_ptr<TWdDictionary> dict = []() -> std::unique_ptr<TWdDictionary> {
        const QString source = QStringLiteral(GLOSSMERE_SHARED_DATA "/chintang/db.sfm");
        const QString copy = QDir(Folder().path()).filePath(QStringLiteral("chintang.sfm"));
        if (!QFile::exists(source) || !QFile::copy(source, copy))
            return nullptr;
        auto loaded = std::make_unique<TWdDictionary>();
        loaded->SetDatabaseFileName(copy);
        TWdProgress progress;
        loaded->ReadFromFile(progress);
        return loaded;
    }();
    return dict.get();
}

bool ExportKova(TWdDictionary& dict, const QString& file) {
    TWdProgress progress;
    return WriteKovaFile(dict, file, &progress);
}

QString KovaFile() {
    return QDir(Folder().path()).filePath(QStringLiteral("chintang.kova"));
}
} // namespace

static void BM_ExportChintangToKova(benchmark::State& state) {
    TWdDictionary* dict = Chintang();
    if (!dict) {
        state.SkipWithError("../shared/data/chintang is not here");
        return;
    }
    for (auto _ : state)
        if (!ExportKova(*dict, KovaFile()))
            state.SkipWithError("the export failed");
    state.counters["entries"] = static_cast<double>(dict->Entries().size());
}
BENCHMARK(BM_ExportChintangToKova)->Unit(benchmark::kMillisecond);

// Opening the export as a lexicon, from start to the end of the load (every step, caches written on the
// first run and read on the later ones).
static void BM_OpenChintangKova(benchmark::State& state) {
    TWdDictionary* dict = Chintang();
    if (!dict || !ExportKova(*dict, KovaFile())) {
        state.SkipWithError("no Kova file to open");
        return;
    }
    size_t entries = 0;
    for (auto _ : state) {
        TWdDictionary kova;
        kova.SetDatabaseFileName(KovaFile());
        TWdProgress progress;
        if (!kova.ReadFromFile(progress))
            state.SkipWithError("the Kova file did not open");
        entries = kova.Entries().size();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_OpenChintangKova)->Unit(benchmark::kMillisecond);
