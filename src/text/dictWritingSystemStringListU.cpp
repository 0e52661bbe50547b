/*
 * Sorts a list of strings and drops neighbours that count as the same letter. Ordering goes
 * through the writing system's sorting when there is one and through plain case-insensitive
 * comparison otherwise. Duplicates are judged more loosely than order, and only against the item
 * kept last, so Sort has to run before RemovePrimaryDuplicates.
 */
#include "text/dictWritingSystemStringListU.h"

#include "text/classAccentFoldingU.h"
#include "text/classCollatorU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

namespace {
constexpr int kPrimaryStrength = 0;

bool SameCollatedAtPrimary(TMzCollator& collator, const QString& a, const QString& b) {
    // The collator belongs to the writing system's sorting, so its strength is put back; otherwise
    // later sorts would ignore finer differences.
    const int saved = collator.GetStrength();
    collator.SetStrength(kPrimaryStrength);
    const bool same = collator.Compare(a, b) == 0;
    collator.SetStrength(saved);
    return same;
}

// Without a collator, only the first sort unit is looked at: the alphabet builder asks about letters.
bool SameFirstSortGroup(const TMzSimpleSortOrder& order, const QString& a, const QString& b) {
    const int groupA = order.GetSortIndexForFirstChar(a);
    const int groupB = order.GetSortIndexForFirstChar(b);
    // A negative index means no group was found; without this test two unknown letters would count
    // as equal.
    return groupA >= 0 && groupA == groupB;
}
} // namespace

int TWdWritingSystemStringList::CompareStrings(const QString& a, const QString& b) const {
    if (FLang)
        return FLang->Sorting().Compare(a, b);
    return a.compare(b, Qt::CaseInsensitive);
}

void TWdWritingSystemStringList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const QString& a, const QString& b) { return CompareStrings(a, b) < 0; });
}

bool TWdWritingSystemStringList::IsPrimaryEqual(const QString& a, const QString& b) const {
    if (!FLang)
        return FoldAccents(a.toLower()).compare(FoldAccents(b.toLower()), Qt::CaseInsensitive) == 0;
    if (TMzCollator* collator = FLang->Sorting().Collator())
        return SameCollatedAtPrimary(*collator, a, b);
    return SameFirstSortGroup(FLang->Sorting().SortOrder(), a, b);
}

// Without a writing system, "b", "a", "B" keeps all three, while the sorted "a", "b", "B" becomes
// "a", "b".
void TWdWritingSystemStringList::RemovePrimaryDuplicates() {
    QStringList kept;
    for (const QString& item : FItems)
        if (kept.isEmpty() || !IsPrimaryEqual(kept.last(), item))
            kept.append(item);
    FItems = kept;
}
