#pragma once

#include <QString>
#include <memory>
#include <vector>

class TWdCategory;
class TWdEntry;
class TWdEntryRecord;
struct TWdCachedPage;

enum class TWdHistoryItemType { hiEntry, hiCategory, hiAlphaList, hiFile, hiHome };

/// One page the user went to. Record, entry, category and page are borrowed: the histories forget them
/// (RemoveRecord, RemoveEntry, ClearPages) before they go.
struct TWdHistoryItem {
    TWdHistoryItemType ItemType = TWdHistoryItemType::hiHome;
    TWdEntryRecord* Record = nullptr;
    TWdEntry* Entry = nullptr;
    TWdCategory* Category = nullptr;
    /// The file of a hiFile item; "HOME" for the home page.
    QString FileName;
    /// The letter of a hiAlphaList item, and its built page while the cache keeps it.
    QString Start;
    TWdCachedPage* Page = nullptr;
};

/// The back and forward list of one browser tab.
class TWdHistory {
public:
    /// Each Add drops the items after the current one (the forward part) and makes the new one current.
    /// The same record and entry as the last item, or the same letter, only moves to the last item.
    void Add(TWdEntryRecord* record, TWdEntry* entry);
    void Add(TWdCategory* category);
    void Add(const QString& fileName);
    void Add(const QString& start, TWdCachedPage* page);
    /// Adds the home page unless it is the current item already.
    void AddHomePage();

    /// The item shown, or null when the index is past the items.
    TWdHistoryItem* GetCurrentItem() const;
    TWdHistoryItem* GetLastItem() const;
    int GetCount() const { return static_cast<int>(FItems.size()); }
    int HistoryIndex() const { return FIndex; }
    bool CanGoBack() const { return FIndex > 0; }
    bool CanGoForward() const { return FIndex < GetCount() - 1; }
    void DecIndex();
    void IncIndex();
    void Delete(int index);
    void Clear();

    /// Forgets every item's page: the cache that owns them is being cleared.
    void ClearPages();
    void RemoveRecord(const TWdEntryRecord* record);
    void RemoveEntry(const TWdEntry* entry);
    /// Removes the items of the entry's sub-entries, theirs first, at any depth.
    void RemoveSubEntriesOfEntry(const TWdEntry* entry);
    /// The same for the record's main entry.
    void RemoveSubEntries(const TWdEntryRecord* record);

private:
    TWdHistoryItem& Append(TWdHistoryItemType type);
    void DropForward();
    void ClampIndex();
    template <typename TPredicate> void RemoveIf(TPredicate matches);
    void RemoveSubEntriesOf(const TWdEntry* entry, std::vector<const TWdEntry*>& path);

    std::vector<std::unique_ptr<TWdHistoryItem>> FItems;
    int FIndex = 0;
};

/// One history per browser tab.
class TWdMultiHistoryTabList {
public:
    /// Appends an empty history; the current tab stays.
    TWdHistory* Add();
    TWdHistory* GetCurrent() const;
    TWdHistory* Items(int i) const { return FHistories[static_cast<size_t>(i)].get(); }
    int Count() const { return static_cast<int>(FHistories.size()); }
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index) { FTabIndex = index; }
    void Delete(int index);
    void Clear();

    void ClearPages();
    void RemoveEntry(const TWdEntry* entry);
    void RemoveRecord(const TWdEntryRecord* record);
    void RemoveSubEntries(const TWdEntryRecord* record);

private:
    std::vector<std::unique_ptr<TWdHistory>> FHistories;
    int FTabIndex = 0;
};
