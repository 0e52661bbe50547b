/*
 * Times the full load of two real lexicons from the shared data folder. Each benchmark only names
 * its database, and one loop reuses a single dictionary object, so loads after the first run on an
 * object already filled.
 */
#include "base/dictProgressU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

/// Opens a real lexicon as the window does: configuration, lines, records.
void LoadLexicon(benchmark::State& state, const char* relative) {
    const QString path = QStringLiteral(GLOSSMERE_SHARED_DATA "/") + QString::fromLatin1(relative);
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("the real lexicons were not found");
        return;
    }
    TWdDictionary dict;
    for (auto _ : state) {
        dict.SetDatabaseFileName(path);
        TWdProgress progress;
        if (!dict.ReadFromFile(progress))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(dict.Records().Count());
    }
    // Throughput is reckoned on the database file alone, so time spent on the configuration lowers
    // the rate without adding bytes.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void BM_LoadTeop(benchmark::State& state) {
    LoadLexicon(state, "teop/db.sfm");
}
void BM_LoadChintang(benchmark::State& state) {
    LoadLexicon(state, "chintang/db.sfm");
}

} // namespace

BENCHMARK(BM_LoadTeop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChintang)->Unit(benchmark::kMillisecond);
