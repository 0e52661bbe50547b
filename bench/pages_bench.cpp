#include "base/dictProgressU.h"
#include "benchLargeInputU.h"
#include "core/dictEntryU.h"
#include "core/dictLookupU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSearchU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "platform/platMeasureU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictPageNavigatorU.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

// The pages, search and lookup of the main window on the 150,000-record input of bench/make_large.py
// (bench/run.sh makes it; GLOSSMERE_BENCH_LARGE names another file).
namespace {

struct TPages {
    TPlFixedMeasure Measure;
    TWdDocumentWriterSettings Settings;
    TWdMainPageSource Source;
    explicit TPages(TWdDictionary* dict) : Source(dict, &Settings) { Source.SetMeasure(&Measure); }
};

/// The letter whose page is the largest: the one with the most records.
QString LargestLetter(TWdDictionary& dict) {
    static const QString letter = [&] {
        TPages pages(&dict);
        QString best;
        qsizetype bestSize = -1;
        for (const QString& candidate : dict.Alphabet()) {
            QStringList html;
            TWdLinkList links;
            pages.Source.BuildLetterPage(candidate, html, links);
            if (links.Count() > bestSize) {
                bestSize = links.Count();
                best = candidate;
            }
        }
        return best;
    }();
    return letter;
}

} // namespace

static void BM_LargestLetterPage(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const QString letter = LargestLetter(*dict);
    TPages pages(dict);
    int links = 0;
    for (auto _ : state) {
        QStringList html;
        TWdLinkList list;
        pages.Source.BuildLetterPage(letter, html, list);
        links = list.Count();
        benchmark::DoNotOptimize(html);
    }
    state.counters["entries_linked"] = links;
    state.SetLabel("letter " + letter.toStdString());
}
BENCHMARK(BM_LargestLetterPage)->Unit(benchmark::kMillisecond);

// A letter that begins no word: what testing every record against the letter costs by itself.
static void BM_EmptyLetterPage(benchmark::State& state) {
    REQUIRE_LARGE(state);
    TPages pages(dict);
    for (auto _ : state) {
        QStringList html;
        TWdLinkList list;
        pages.Source.BuildLetterPage(QStringLiteral("\u00A7"), html, list);
        benchmark::DoNotOptimize(html);
    }
}
BENCHMARK(BM_EmptyLetterPage)->Unit(benchmark::kMillisecond);

// Showing a letter page that the cache holds: alternating between two cached letters, so every show is a
// real page change with a history item.
static void BM_LetterPageFromCache(benchmark::State& state) {
    REQUIRE_LARGE(state);
    TPages pages(dict);
    TWdPageNavigator navigator(&pages.Source);
    const QString letters[2] = {LargestLetter(*dict), dict->Alphabet().value(0)};
    navigator.ShowLetterPage(letters[0]);
    navigator.ShowLetterPage(letters[1]);
    int next = 0;
    for (auto _ : state) {
        navigator.ShowLetterPage(letters[next]);
        benchmark::DoNotOptimize(navigator.Page().Html);
        next = 1 - next;
    }
}
BENCHMARK(BM_LetterPageFromCache)->Unit(benchmark::kMicrosecond);

// The Search tab's search of every language for a plain word, with whole words on.
static void BM_SearchPlainWord(benchmark::State& state) {
    REQUIRE_LARGE(state);
    size_t hits = 0;
    for (auto _ : state) {
        TWdSearchRequest request;
        request.Text = QStringLiteral("water");
        const TWdSearchResults results = RunSearch(*dict, request);
        hits = 0;
        for (TWdSearchGroup group : kSearchGroups)
            hits += results.Group(group).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchPlainWord)->Unit(benchmark::kMillisecond);

// One keystroke in the lookup box with the rows' keys made (the list has been typed into before): typing
// 200 random headwords letter by letter, each keystroke starting from the row the last one chose.
static void BM_LookupKeystroke(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const TWdEntryRecords& records = dict->Records();
    TWdLookupKeys keys(
        dict->Settings().GetLanguage(),
        [&](int row) { return records[row]->IsDisplayed() ? records[row]->Entry()->Name() : QString(); },
        records.Count());
    for (int row = 0; row < keys.Count(); ++row)
        keys.Key(row);
    const std::vector<QString> words = TypedHeadwords(records, 200);
    int64_t keystrokes = 0;
    for (auto _ : state) {
        for (const QString& word : words) {
            int focused = -1;
            for (qsizetype length = 1; length <= word.size(); ++length) {
                focused = keys.Find(word.left(length), focused);
                ++keystrokes;
            }
            benchmark::DoNotOptimize(focused);
        }
    }
    state.counters["per_keystroke"] = benchmark::Counter(
        static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookupKeystroke)->Unit(benchmark::kMillisecond);

// The first keystroke after a load, when no key is made yet: the walk makes the keys of every row it
// passes. The worst letter is the last of the alphabet.
static void BM_LookupFirstKeystroke(benchmark::State& state) {
    REQUIRE_LARGE(state);
    const TWdEntryRecords& records = dict->Records();
    const QString last = dict->Alphabet().isEmpty() ? QStringLiteral("z") : dict->Alphabet().last();
    for (auto _ : state) {
        TWdLookupKeys keys(
            dict->Settings().GetLanguage(),
            [&](int row) { return records[row]->IsDisplayed() ? records[row]->Entry()->Name() : QString(); },
            records.Count());
        benchmark::DoNotOptimize(keys.Find(last, -1));
    }
}
BENCHMARK(BM_LookupFirstKeystroke)->Unit(benchmark::kMillisecond);
