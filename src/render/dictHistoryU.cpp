/*
 * Keeps the back and forward list of each browser tab. A visit goes through an Add method, which
 * cuts off the items after the current one and appends, leaving FIndex on the newest item;
 * DecIndex and IncIndex then move FIndex without changing the list. The removal methods take out
 * items by record or entry and keep FIndex inside the list. The tab list owns the histories and
 * passes such removals on to each of them.
 */
#include "render/dictHistoryU.h"

#include "core/dictEntryU.h"
#include "core/dictRecordU.h"

#include <algorithm>

namespace {
const QString kHome = QStringLiteral("HOME");

} // namespace

// DropForward must run first, because the item goes to the very end and FIndex jumps there.
TWdHistoryItem& TWdHistory::Append(TWdHistoryItemType type) {
    FItems.push_back(std::make_unique<TWdHistoryItem>());
    FItems.back()->ItemType = type;
    FIndex = GetCount() - 1;
    return *FItems.back();
}

// With FIndex 1 and four items, items 2 and 3 go. An empty list has FIndex 0, so 1 < 0 fails and
// nothing is erased.
void TWdHistory::DropForward() {
    if (FIndex + 1 < GetCount())
        FItems.erase(FItems.begin() + std::max(0, FIndex + 1), FItems.end());
}

void TWdHistory::Add(TWdEntryRecord* record, TWdEntry* entry) {
    DropForward();
    // After DropForward the last item is the one shown, so this compares the new visit with the
    // current page.
    const TWdHistoryItem* last = GetLastItem();
    if (last && last->ItemType == TWdHistoryItemType::hiEntry && last->Record == record &&
        last->Entry == entry) {
        FIndex = GetCount() - 1;
        return;
    }
    TWdHistoryItem& item = Append(TWdHistoryItemType::hiEntry);
    item.Record = record;
    item.Entry = entry;
}

void TWdHistory::Add(TWdCategory* category) {
    DropForward();
    Append(TWdHistoryItemType::hiCategory).Category = category;
}

void TWdHistory::Add(const QString& fileName) {
    DropForward();
    Append(TWdHistoryItemType::hiFile).FileName = fileName;
}

void TWdHistory::Add(const QString& start, TWdCachedPage* page) {
    DropForward();
    const TWdHistoryItem* last = GetLastItem();
    if (last && last->ItemType == TWdHistoryItemType::hiAlphaList && last->Start == start) {
        FIndex = GetCount() - 1;
        return;
    }
    TWdHistoryItem& item = Append(TWdHistoryItemType::hiAlphaList);
    item.Start = start;
    item.Page = page;
}

void TWdHistory::AddHomePage() {
    // Tested before DropForward, so going home from the home page keeps the forward items.
    if (const TWdHistoryItem* current = GetCurrentItem();
        current && current->ItemType == TWdHistoryItemType::hiHome)
        return;
    DropForward();
    Append(TWdHistoryItemType::hiHome).FileName = kHome;
}

TWdHistoryItem* TWdHistory::GetCurrentItem() const {
    return FIndex >= 0 && FIndex < GetCount() ? FItems[static_cast<size_t>(FIndex)].get() : nullptr;
}

TWdHistoryItem* TWdHistory::GetLastItem() const {
    return FItems.empty() ? nullptr : FItems.back().get();
}

void TWdHistory::DecIndex() {
    if (CanGoBack())
        --FIndex;
}

void TWdHistory::IncIndex() {
    if (CanGoForward())
        ++FIndex;
}

void TWdHistory::Delete(int index) {
    if (index < 0 || index >= GetCount())
        return;
    FItems.erase(FItems.begin() + index);
    // The item shown stays the item shown when an earlier one goes.
    if (index < FIndex)
        --FIndex;
    // Deleting the current item leaves FIndex in place, so the next item becomes current; the
    // clamp steps back when there is none. With FIndex 2 of three items, deleting item 2 gives
    // FIndex 1.
    ClampIndex();
}

void TWdHistory::Clear() {
    FItems.clear();
    FIndex = 0;
}

void TWdHistory::ClearPages() {
    for (const auto& item : FItems)
        item->Page = nullptr;
}

void TWdHistory::ClampIndex() {
    // The inner max matters for an empty list: GetCount() - 1 is -1 there, and std::clamp needs an
    // upper bound that is not below the lower one.
    FIndex = std::clamp(FIndex, 0, std::max(0, GetCount() - 1));
}

template <typename TPredicate> void TWdHistory::RemoveIf(TPredicate matches) {
    // Runs from the end because Delete shifts the later items down; going forward would skip the
    // item after each match.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (matches(*FItems[static_cast<size_t>(i)]))
            Delete(i);
    ClampIndex();
}

void TWdHistory::RemoveRecord(const TWdEntryRecord* record) {
    RemoveIf([record](const TWdHistoryItem& item) { return item.Record == record; });
}

void TWdHistory::RemoveEntry(const TWdEntry* entry) {
    RemoveIf([entry](const TWdHistoryItem& item) { return item.Entry == entry; });
}

void TWdHistory::RemoveSubEntriesOf(const TWdEntry* entry, std::vector<const TWdEntry*>& path) {
    // A sub-entry that leads back to one of its own ancestors must not make this walk forever.
    if (std::find(path.begin(), path.end(), entry) != path.end())
        return;
    path.push_back(entry);
    // The branch below a sub-entry is walked before its own items go. The starting entry keeps its
    // items unless a cycle leads back to it.
    for (const TWdEntry* sub : entry->SubEntries()) {
        RemoveSubEntriesOf(sub, path);
        RemoveEntry(sub);
    }
    path.pop_back();
}

void TWdHistory::RemoveSubEntriesOfEntry(const TWdEntry* entry) {
    if (!entry)
        return;
    std::vector<const TWdEntry*> path;
    RemoveSubEntriesOf(entry, path);
    ClampIndex();
}

// Walks the live entry tree, so call it while the record and its sub-entries still exist.
void TWdHistory::RemoveSubEntries(const TWdEntryRecord* record) {
    if (record)
        RemoveSubEntriesOfEntry(record->Entry());
}

TWdHistory* TWdMultiHistoryTabList::Add() {
    FHistories.push_back(std::make_unique<TWdHistory>());
    return FHistories.back().get();
}

TWdHistory* TWdMultiHistoryTabList::GetCurrent() const {
    return FTabIndex >= 0 && FTabIndex < Count() ? FHistories[static_cast<size_t>(FTabIndex)].get() : nullptr;
}

void TWdMultiHistoryTabList::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    FHistories.erase(FHistories.begin() + index);
    // Deleting the last remaining tab gives -1, for which GetCurrent returns null.
    FTabIndex = std::min(FTabIndex, Count() - 1);
}

void TWdMultiHistoryTabList::Clear() {
    FHistories.clear();
    FTabIndex = 0;
}

void TWdMultiHistoryTabList::ClearPages() {
    for (const auto& history : FHistories)
        history->ClearPages();
}

void TWdMultiHistoryTabList::RemoveEntry(const TWdEntry* entry) {
    for (const auto& history : FHistories)
        history->RemoveEntry(entry);
}

void TWdMultiHistoryTabList::RemoveRecord(const TWdEntryRecord* record) {
    for (const auto& history : FHistories)
        history->RemoveRecord(record);
}

void TWdMultiHistoryTabList::RemoveSubEntries(const TWdEntryRecord* record) {
    for (const auto& history : FHistories)
        history->RemoveSubEntries(record);
}
