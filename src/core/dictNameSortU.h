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
    std::vector<std::pair<QString, T*>> named;
    named.reserve(list.size());
    for (T* item : list)
        named.emplace_back(nameOf(item), item);
    std::stable_sort(named.begin(), named.end(), [writingSystem](const auto& a, const auto& b) {
        if (writingSystem)
            return writingSystem->Sorting().Compare(a.first, b.first) < 0;
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < named.size(); ++i)
        list[i] = named[i].second;
}
