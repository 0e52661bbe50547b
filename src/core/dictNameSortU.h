#pragma once

#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QString>
#include <algorithm>
#include <utility>
#include <vector>

/// Orders a list by a name taken once per item: with the writing system's comparison, or ignoring case
/// without one. Stable, so equal names keep their order from one load to the next.
template <class T, class NameFn>
void SortByName(std::vector<T*>& list, const TWdWritingSystem* writingSystem, NameFn nameOf) {
    if (list.size() < 2)
        return;
    // The ignored characters are stripped once per name rather than at every comparison: an index item of
    // a large lexicon lists thousands of senses.
    const TMzWritingSystemSorting* sorting = writingSystem ? &writingSystem->Sorting() : nullptr;
    std::vector<std::pair<QString, T*>> named;
    named.reserve(list.size());
    for (T* item : list)
        named.emplace_back(sorting ? sorting->RemoveIgnoreChars(nameOf(item)) : nameOf(item), item);
    std::stable_sort(named.begin(), named.end(), [sorting](const auto& a, const auto& b) {
        if (sorting)
            return sorting->ComparePrepared(a.first, b.first) < 0;
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < named.size(); ++i)
        list[i] = named[i].second;
}
