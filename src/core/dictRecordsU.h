#pragma once

#include <QString>
#include <memory>
#include <vector>

class TWdLexicon;
class TWdEntryRecord;
class TWdProgress;
class TWdWritingSystem;

/// All records of the open lexicon in creation order (owning), display order and sort-from-end order.
class TWdEntryRecords {
public:
    explicit TWdEntryRecords(TWdLexicon* dictionary);
    ~TWdEntryRecords();
    TWdEntryRecords(const TWdEntryRecords&) = delete;
    TWdEntryRecords& operator=(const TWdEntryRecords&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TWdEntryRecord* Items(int i) const { return FList[size_t(i)]; }
    TWdEntryRecord* operator[](int i) const { return Items(i); }
    int IndexOf(const TWdEntryRecord* record) const;

    int CreatedCount() const { return static_cast<int>(FCreateList.size()); }
    TWdEntryRecord* CreatedItems(int i) const { return FCreateList[size_t(i)].get(); }
    int EndWordSortedCount() const { return static_cast<int>(FEndWordSortedList.size()); }
    TWdEntryRecord* EndWordSortedItems(int i) const { return FEndWordSortedList[size_t(i)]; }
    int DisplayedCount() const;

    /// Writing system whose rules order the records; null orders by name, ignoring case.
    TWdWritingSystem* Language() const { return FLanguage; }
    void SetLanguage(TWdWritingSystem* language) { FLanguage = language; }

    void Clear();
    /// Creates a record numbered with the current count, in the creation list only.
    TWdEntryRecord* CreateRecord(bool withEntry = true);
    /// Creates a record and appends it to the display list (and to the from-end list while in step with it).
    /// Without its entry, the record must be parsed (which makes it) before anything else looks at it.
    TWdEntryRecord* Add(bool withEntry = true);
    /// Makes room for that many records in all, so that a load adds them without moving the lists.
    void Reserve(int count);
    void Add(TWdEntryRecord* record);
    /// Places a record at its sorted position, after every record it compares equal to.
    void Insert(TWdEntryRecord* record);
    /// Takes a record out of the display and from-end lists without freeing it.
    void Remove(TWdEntryRecord* record);
    void Delete(int index);
    void Delete(TWdEntryRecord* record);

    bool Sort(TWdProgress* progress);
    bool SortFromEndOfWord(TWdProgress* progress);
    /// Frees every record's sort key once the lists are in order; the next insertion makes them again.
    void ReleaseSortIndexes();
    void CacheAllSortIndexes();
    void CacheSortIndexes(TWdEntryRecord* record) const;

    /// Record-order caches: one creation number per line. Reading accepts only a permutation of the
    /// records; anything else leaves the order as it was and returns false, so the caller sorts anew.
    bool ReadIndexFile(const QString& fileName);
    /// False, with the reason in `error` when given, when the cache could not be written.
    bool WriteIndexFile(const QString& fileName, QString* error = nullptr) const;
    bool ReadFromEndIndexFile(const QString& fileName);
    bool WriteFromEndIndexFile(const QString& fileName, QString* error = nullptr) const;

    /// Display order: negative when a sorts before b.
    int CompareForDisplay(const TWdEntryRecord* a, const TWdEntryRecord* b) const;
    int CompareFromEnd(const TWdEntryRecord* a, const TWdEntryRecord* b) const;

private:
    bool CanCacheKeys() const;
    /// How many threads make the sort keys of `count` records.
    int KeyThreadCount(int count) const;

    std::vector<TWdEntryRecord*> FList;
    std::vector<std::unique_ptr<TWdEntryRecord>> FCreateList;
    std::vector<TWdEntryRecord*> FEndWordSortedList;
    TWdWritingSystem* FLanguage = nullptr;
    bool FDoneCachedIndexes = false;
    TWdLexicon* FDict;
};
