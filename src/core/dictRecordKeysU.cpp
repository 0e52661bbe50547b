/*
 * Turns names into lists of integer weights and orders records by them, from the front or from the
 * back. A homonym number travels as a two-item tail after the weights, which the backward
 * comparison takes off before it looks at the name. When keys are missing or do not suit the sort
 * order, the backward comparison reverses the names themselves and compares those.
 */
#include "core/dictRecordKeysU.h"

#include "text/classIntegerListU.h"
#include "text/classSimpleSortOrderU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QList>
#include <algorithm>
#include <cstring>

namespace RecordKeys {

namespace {
// Being below kExhausted, the mark ends a name before any longer one: [3, 1, -2, 2] sorts before
// [3, 1, 20], and also before the unnumbered [3, 1].
constexpr int kHomonymMark = -2;
constexpr int kExhausted = -1;

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
} // namespace

bool CanCache(const TWdWritingSystem* language) {
    return language && language->Sorting().CanCacheSortKeys();
}

bool UsesSimpleOrder(const TWdWritingSystem* language) {
    if (!language)
        return false;
    const TMzWritingSystemSorting& sorting = language->Sorting();
    return sorting.SortingStyle() == TMzWritingSystemSortingStyle::ssCustomSimple &&
           sorting.SortOrder().Count() > 0;
}

void PrepareConcurrentCompute(const TWdWritingSystem* language) {
    if (language)
        language->Sorting().PrepareKeys();
}

std::unique_ptr<TIntegerList> Compute(const TWdWritingSystem* language, const QString& name, int homonym) {
    auto key = std::make_unique<TIntegerList>();
    // Without a language nothing of the name enters the key, so such keys cannot tell names apart.
    if (language)
        language->Sorting().CacheSortIndexes(name, *key);
    if (homonym > 0) {
        key->Add(kHomonymMark);
        key->Add(homonym);
    }
    return key;
}

int CompareFromFront(const TIntegerList& a, const TIntegerList& b) {
    if (a.IsBytes() && b.IsBytes()) {
        // A key that runs out first is smaller, as kExhausted is below every byte.
        const int common = std::min(a.Count(), b.Count());
        // The test for a common length keeps memcmp away from the data of an empty key.
        if (const int order = common > 0 ? std::memcmp(a.Bytes(), b.Bytes(), size_t(common)) : 0)
            return order < 0 ? -1 : 1;
        return Sign(a.Count() - b.Count());
    }
    const int n = std::max(a.Count(), b.Count());
    for (int i = 0; i < n; ++i) {
        const int x = i < a.Count() ? a[i] : kExhausted;
        const int y = i < b.Count() ? b[i] : kExhausted;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

namespace {
int SplitHomonym(const TIntegerList& key, int* length) {
    const int n = key.Count();
    // At least one weight must precede the mark: [5, 9, -2, 3] gives length 2 and homonym 3, while
    // [-2, 3] is left whole with homonym 0.
    if (n >= 3 && key[n - 2] == kHomonymMark) {
        *length = n - 2;
        return key[n - 1];
    }
    *length = n;
    return 0;
}
} // namespace

int CompareFromBack(const TIntegerList& a, const TIntegerList& b) {
    int lengthA = 0;
    int lengthB = 0;
    // Left in place, the homonym numbers would be compared first and outrank the letters.
    const int homonymA = SplitHomonym(a, &lengthA);
    const int homonymB = SplitHomonym(b, &lengthB);
    const int n = std::max(lengthA, lengthB);
    for (int i = 1; i <= n; ++i) {
        // Here i counts from the end, so [1, 20] and [3, 1, 20] tie twice, then -1 against 3 puts
        // the shorter first.
        const int x = i <= lengthA ? a[lengthA - i] : kExhausted;
        const int y = i <= lengthB ? b[lengthB - i] : kExhausted;
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Homonyms decide only between equal names, with an unnumbered one (0) before number 1.
    return Sign(homonymA - homonymB);
}

int CompareNames(const TWdWritingSystem* language, const QString& a, const QString& b) {
    if (language)
        return Sign(language->Sorting().Compare(a, b));
    return Sign(QString::compare(a, b, Qt::CaseInsensitive));
}

int CompareFromEnd(const TWdWritingSystem* language, const TIntegerList* keyA, const TIntegerList* keyB,
                   const QString& a, const QString& b) {
    if (UsesSimpleOrder(language) && keyA && keyB)
        return CompareFromBack(*keyA, *keyB);
    // Only the names are compared here, so homonyms of one name come out equal.
    return CompareNames(language, Reversed(language, a), Reversed(language, b));
}

QString Reversed(const TWdWritingSystem* language, const QString& name) {
    // A digraph of the sort order stays in order, so "chat" reads "tach" backwards.
    if (language)
        return language->Sorting().ReverseWord(name);
    return Reversed(name);
}

QString Reversed(const QString& name) {
    // Going by code points keeps surrogate pairs whole, though a combining mark ends up ahead of
    // its base letter.
    const QList<uint> codePoints = name.toUcs4();
    QString result;
    result.reserve(name.size());
    for (auto it = codePoints.crbegin(); it != codePoints.crend(); ++it)
        result += QString::fromUcs4(reinterpret_cast<const char32_t*>(&*it), 1);
    return result;
}

} // namespace RecordKeys
