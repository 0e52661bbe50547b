/*
 * Compares the cost of sorting one large headword list by ICU rules and by a simple letter order.
 * Each benchmark sets up its own sorting object and passes it to a shared loop, which times key
 * making and sorting together. The words are read from the databases once, before timing begins.
 */
#include "text/classCollatorU.h"
#include "text/classWritingSystemSortingU.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kWordCount = 150000;

/// Headwords of every real lexicon, repeated until there are kWordCount of them.
const QStringList& Headwords() {
    static const QStringList words = [] {
        QStringList all;
        for (const char* name : {"hdi", "teop", "kalamang", "nen", "sanzhi", "tseltal", "chintang"}) {
            QFile file(QStringLiteral(GLOSSMERE_SHARED_DATA "/%1/db.sfm").arg(QString::fromLatin1(name)));
            // A lexicon that is not there is passed over, and the list is made from the others.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
                // The space after the marker keeps longer markers out. Everything past the first
                // space is the word, so "\lx kala nu" gives "kala nu".
                if (line.startsWith(u"\\lx ") || line.startsWith(u"\\lex "))
                    all.append(line.section(u' ', 1).trimmed());
            }
        }
        all.removeAll(QString());
        QStringList words;
        // With 40,000 headwords, place 40,000 takes word 0 again. The result has either kWordCount
        // words or, when no headword was found, none; the empty test also keeps the remainder from
        // dividing by zero.
        for (int i = 0; !all.isEmpty() && words.size() < kWordCount; ++i)
            words.append(all[i % all.size()]);
        return words;
    }();
    return words;
}

// Gives the ICU benchmark's sorting object the shared collator factory; the simple order is set up
// without a parent.
class TBenchParent : public TMzSortingParent {
public:
    QString GetCode() const override { return QString(); }
    TMzCollatorFactory* GetCollatorFactory() override { return &TMzCollatorFactory::Shared(); }
};

/// Computes every key once, then sorts the words by their keys, as record sorting does.
void SortByKeys(benchmark::State& state, TMzWritingSystemSorting& sorting) {
    const QStringList& words = Headwords();
    if (words.size() < kWordCount) {
        state.SkipWithError("the real lexicons were not found");
        return;
    }
    for (auto _ : state) {
        std::vector<TIntegerList> keys(static_cast<size_t>(words.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            sorting.CacheSortIndexes(words[static_cast<int>(i)], keys[i]);
        // Positions are sorted instead of the words or keys, so a swap moves one int and keys[i]
        // still belongs to words[i].
        std::vector<int> order(keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // Repeated headwords have equal keys; the stable sort leaves them in list order.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return TMzWritingSystemSorting::CompareSortKeys(keys[size_t(a)], keys[size_t(b)]) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * words.size());
}

void BM_SortByIcuRuleKeys(benchmark::State& state) {
    TBenchParent parent;
    TMzWritingSystemSorting sorting(&parent);
    sorting.SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuCustomRules);
    // In ICU syntax "<" makes a new letter and "<<<" a case variant, so "ch" becomes a letter
    // after "c" and "cz" comes before "cha".
    sorting.SetRules({QStringLiteral("&c < ch <<< Ch <<< CH"), QStringLiteral("&k < kʼ <<< Kʼ"),
                      QStringLiteral("&n < ñ <<< Ñ"), QStringLiteral("&a < aˁ")});
    sorting.LoadIgnoreChars(QStringLiteral("- ="));
    // The style and rules must be set by now, as this call prepares the sorting from them.
    if (!sorting.Initialise()) {
        state.SkipWithError("the ICU rules did not open");
        return;
    }
    SortByKeys(state, sorting);
}
BENCHMARK(BM_SortByIcuRuleKeys)->Unit(benchmark::kMillisecond);

void BM_SortBySimpleOrderKeys(benchmark::State& state) {
    TMzWritingSystemSorting sorting;
    sorting.LoadSortOrder(
        QStringLiteral("A a | B b | C c | Ch ch | D d | E e | F f | G g | H h | I i | J j | K k "
                       "| L l | M m | N n | Ñ ñ | O o | P p | Q q | R r | S s | T t | Ts ts | U u "
                       "| V v | W w | X x | Y y | Z z | ʼ"));
    sorting.LoadIgnoreChars(QStringLiteral("- ="));
    SortByKeys(state, sorting);
}
BENCHMARK(BM_SortBySimpleOrderKeys)->Unit(benchmark::kMillisecond);

} // namespace
