// The browsing lists of the main window over the 150,000-record input of bench/make_large.py (bench/run.sh
// makes it; GLOSSMERE_BENCH_LARGE names another file): filling them after a load, a lookup keystroke, a
// whole-lexicon search with its list, and the memory the lists keep per row. Built as glossmere_lists_bench,
// apart from glossmere_bench, because the models belong to the window's library.
#include "app/appListCategoryModelU.h"
#include "app/appListIndexModelU.h"
#include "app/appListLexiconModelU.h"
#include "app/appListSearchModelU.h"
#include "base/dictProgressU.h"
#include "benchLargeInputU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

/// The rows a list shows at once: what the view asks for right after it is filled.
constexpr int kVisibleRows = 40;

void AskVisibleRows(const QAbstractItemModel& model) {
    for (int row = 0; row < std::min(kVisibleRows, model.rowCount()); ++row) {
        const QModelIndex index = model.index(row, 0);
        benchmark::DoNotOptimize(index.data(Qt::DisplayRole));
        benchmark::DoNotOptimize(index.data(Qt::DecorationRole));
        benchmark::DoNotOptimize(model.hasChildren(index));
    }
}

/// Every list of the window, filled as after a load.
struct TLists {
    TAppLexiconListModel Lexicon;
    TAppSortFromEndModel SortFromEnd;
    TAppCategoryTreeModel Categories;
    std::vector<std::unique_ptr<TAppIndexTreeModel>> Indexes;
    TAppSearchResultsModel Search;

    void Fill(TWdDictionary& dict) {
        Lexicon.SetLexicon(&dict);
        SortFromEnd.SetLexicon(ShowsSortFromEndTab(dict) ? &dict : nullptr);
        Categories.SetLexicon(&dict);
        Indexes.clear();
        for (TWdIndexRecords* index : IndexesWithTabs(dict)) {
            Indexes.push_back(std::make_unique<TAppIndexTreeModel>());
            Indexes.back()->SetIndex(&dict, index);
        }
        Search.Clear();
        AskVisibleRows(Lexicon);
        AskVisibleRows(Categories);
        // Only the active tab's list is painted; the first index tab stands for it.
        if (!Indexes.empty())
            AskVisibleRows(*Indexes.front());
    }
};

} // namespace

// Filling every list after the load: the row maps and counts, and the rows the view first shows.
static void BM_FillListsAfterLoad(benchmark::State& state) {
    REQUIRE_LARGE(state);
    for (auto _ : state) {
        TLists lists;
        lists.Fill(*dict);
        benchmark::DoNotOptimize(lists.Lexicon.rowCount());
    }
    state.counters["rows"] = dict->Records().Count();
}
BENCHMARK(BM_FillListsAfterLoad)->Unit(benchmark::kMillisecond);

// One keystroke in the Lexicon lookup box with the keys made (the list has been typed into before): 200
// random headwords typed letter by letter, each keystroke from the row the last one chose, and the row's
// text and icon as the view then shows them.
static void BM_LookupKeystroke(benchmark::State& state) {
    REQUIRE_LARGE(state);
    TAppLexiconListModel model;
    model.SetLexicon(dict);
    while (model.MakeLookupKeys(10000)) {
    }
    const std::vector<QString> words = TypedHeadwords(dict->Records(), 200);
    int64_t keystrokes = 0;
    for (auto _ : state) {
        for (const QString& word : words) {
            int focused = -1;
            for (qsizetype length = 1; length <= word.size(); ++length) {
                const int row = model.Find(word.left(length), focused);
                if (row >= 0) {
                    focused = row;
                    benchmark::DoNotOptimize(model.index(row).data(Qt::DisplayRole));
                }
                ++keystrokes;
            }
        }
    }
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookupKeystroke)->Unit(benchmark::kMillisecond);

// The first keystroke after a load, no key made yet, for the last letter of the alphabet: the walk makes
// the key of every row it passes.
static void BM_LookupFirstKeystroke(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const QString last = dict->Alphabet().isEmpty() ? QStringLiteral("z") : dict->Alphabet().last();
    for (auto _ : state) {
        TAppLexiconListModel model;
        model.SetLexicon(dict);
        benchmark::DoNotOptimize(model.Find(last, -1));
    }
}
BENCHMARK(BM_LookupFirstKeystroke)->Unit(benchmark::kMillisecond);

// The keys made ahead in idle time after a load, in slices of 2,000 rows: one slice, and the whole list.
static void BM_MakeLookupKeysInSlices(benchmark::State& state) {
    REQUIRE_LARGE(state);
    int slices = 0;
    for (auto _ : state) {
        TAppLexiconListModel model;
        model.SetLexicon(dict);
        slices = 1;
        while (model.MakeLookupKeys(2000))
            ++slices;
    }
    state.counters["per_slice"] =
        benchmark::Counter(static_cast<double>(slices) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeLookupKeysInSlices)->Unit(benchmark::kMillisecond);

// Memory the lists keep per row: right after filling, and with every lookup key made (every row of the
// Lexicon list and of each index tab walked). The lexicon is the engine's and not counted.
static void BM_ListMemoryPerRow(benchmark::State& state) {
    REQUIRE_LARGE(state);
    TLists lists;
    size_t rows = 0, filled = 0, walked = 0;
    for (auto _ : state) {
        lists.Fill(*dict);
        rows = static_cast<size_t>(lists.Lexicon.rowCount() + lists.SortFromEnd.rowCount());
        filled = lists.Lexicon.MemoryBytes() + lists.SortFromEnd.MemoryBytes();
        for (const auto& index : lists.Indexes) {
            rows += static_cast<size_t>(index->rowCount());
            filled += index->MemoryBytes();
        }
        lists.Lexicon.Find(QStringLiteral("\u00ff\u00ff\u00ff"), -1);
        walked = lists.Lexicon.MemoryBytes() + lists.SortFromEnd.MemoryBytes();
        for (const auto& index : lists.Indexes) {
            index->Find(QStringLiteral("\u00ff\u00ff\u00ff"), -1);
            walked += index->MemoryBytes();
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes_per_row_filled"] = static_cast<double>(filled) / static_cast<double>(rows);
    state.counters["bytes_per_row_all_keys"] = static_cast<double>(walked) / static_cast<double>(rows);
}
BENCHMARK(BM_ListMemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

// A whole-lexicon search from the Search tab with its list: the search, the model's rows, the row the
// search selects and the rows the view first shows.
static void BM_SearchWithList(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const QString text = state.range(0) == 0 ? QStringLiteral("water") : QStringLiteral("a*");
    TAppSearchResultsModel model;
    for (auto _ : state) {
        model.Run(*dict, {text, true, false, false});
        const QModelIndex selected = model.SelectionIndex();
        benchmark::DoNotOptimize(selected.data());
        for (int group = 0; group < model.rowCount(); ++group) {
            const QModelIndex parent = model.index(group, 0);
            benchmark::DoNotOptimize(parent.data());
            for (int row = 0; row < std::min(kVisibleRows, model.rowCount(parent)); ++row)
                benchmark::DoNotOptimize(model.index(row, 0, parent).data());
        }
    }
    int hits = 0;
    for (TWdSearchGroup group : kSearchGroups)
        hits += model.Results().Count(group);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SearchWithList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine's search alone, for the share of the list in the figure above.
static void BM_SearchEngineOnly(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const QString text = state.range(0) == 0 ? QStringLiteral("water") : QStringLiteral("a*");
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSearch(*dict, {text, true, false, false}));
}
BENCHMARK(BM_SearchEngineOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
