/*
 * Times the rendering of single-entry pages of the Teop lexicon with every field type included.
 * One benchmark renders an entry per iteration for the mean cost; the other renders the whole
 * lexicon per iteration and clocks each page itself, since a mean hides the slow ones. Both share
 * one loaded dictionary.
 */
#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "document/dictDictionaryU.h"
#include "platform/platMeasureU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictSingleEntryDocumentWriterU.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {
TWdDictionary& Teop() {
    // The static is filled at the first call and kept until exit. Both benchmarks call this before
    // their timed loop, so the load is in neither figure.
    static std::unique_ptr<TWdDictionary> dict = [] {
        auto loaded = std::make_unique<TWdDictionary>();
        loaded->SetDatabaseFileName(QStringLiteral(GLOSSMERE_SHARED_DATA "/teop/db.sfm"));
        TWdProgress progress;
        loaded->ReadFromFile(progress);
        return loaded;
    }();
    return *dict;
}

TWdFieldTypes AllItems() {
    TWdFieldTypes items;
    // Field types are made from the numbers 0 to kFieldTypeCount - 1, so the set is complete only
    // while the enum runs from zero without gaps.
    for (int i = 0; i < kFieldTypeCount; ++i)
        items.Include(static_cast<TWdFieldType>(i));
    return items;
}
} // namespace

// One iteration renders one page; the entries are taken in turn, so the time per iteration is the
// time per page over the whole lexicon.
static void BM_RenderTeopEntryPage(benchmark::State& state) {
    TWdDictionary& dict = Teop();
    const TPlFixedMeasure measure;
    TWdDocumentWriterSettings settings;
    settings.SetControlWidth(570);
    // The writer is handed the addresses of the measure and the settings, so both are declared
    // before it and outlive it.
    TWdSingleEntryDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    writer.SetMeasure(&measure);
    const TWdFieldTypes items = AllItems();
    const auto& entries = dict.Entries();
    size_t next = 0;
    for (auto _ : state) {
        QStringList html;
        TWdLinkList links;
        writer.BuildLexicalEntryPage(html, entries[next], links, items);
        benchmark::DoNotOptimize(html);
        // Wraps to the first entry after the last: with 3 entries the order is 0, 1, 2, 0.
        next = (next + 1) % entries.size();
    }
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_RenderTeopEntryPage)->Unit(benchmark::kMicrosecond);

// One iteration renders every entry of the lexicon; the counters give the median and the slowest page.
static void BM_RenderTeopAllPages(benchmark::State& state) {
    TWdDictionary& dict = Teop();
    const TPlFixedMeasure measure;
    TWdDocumentWriterSettings settings;
    settings.SetControlWidth(570);
    TWdSingleEntryDocumentWriter writer;
    writer.SetDictionary(&dict);
    writer.SetSettings(&settings);
    writer.SetMeasure(&measure);
    const TWdFieldTypes items = AllItems();
    std::vector<double> micros;
    double slowest = 0;
    QString slowestName;
    for (auto _ : state) {
        // Emptied at each pass, so the counters below describe the last pass only.
        micros.clear();
        for (TWdEntry* entry : dict.Entries()) {
            const auto start = std::chrono::steady_clock::now();
            QStringList html;
            TWdLinkList links;
            writer.BuildLexicalEntryPage(html, entry, links, items);
            benchmark::DoNotOptimize(html);
            // The clock is read before the vector grows and before html and links are freed, so
            // those costs stay out of the page's figure.
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        // For an even count this is the upper of the two middle values: of 4 pages, the third
        // fastest.
        state.counters["median_page_us"] = micros[micros.size() / 2];
        state.counters["max_page_us"] = micros.back();
    }
    state.counters["pages"] = static_cast<double>(micros.size());
    state.SetLabel("slowest: " + slowestName.toStdString());
}
BENCHMARK(BM_RenderTeopAllPages)->Unit(benchmark::kMillisecond)->Iterations(3);
