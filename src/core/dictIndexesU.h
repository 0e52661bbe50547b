#pragma once

#include <QString>
#include <memory>
#include <vector>

class TIntegerList;
class TWdDictionary;
class TWdEntries;
class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecords;
class TWdProgress;
class TWdSense;
class TWdSenses;
class TWdWritingSystem;

enum class TWdIndexType { idxLanguage, idxPartOfSpeech };

/// One index item: a word of the index's language and the senses or entries it leads to.
class TWdIndexRecord {
public:
    TWdIndexRecord(TWdIndexRecords* parent, const QString& name);
    ~TWdIndexRecord();
    TWdIndexRecord(const TWdIndexRecord&) = delete;
    TWdIndexRecord& operator=(const TWdIndexRecord&) = delete;

    const QString& RecordName() const { return FRecordName; }
    TWdIndexRecords* Parent() const { return FParent; }
    TWdWritingSystem* Language() const;
    int HomonymIndex() const { return FHomonym; }
    void SetHomonymIndex(int homonym) { FHomonym = homonym; }
    /// The cached sort key, computed on demand; null when the language cannot cache keys.
    const TIntegerList* SortIndexes();

    /// Files a sense (or an entry) here and adds this item to its reverse list.
    void Add(TWdSense* sense);
    void Add(TWdEntry* entry);
    void RemoveSense(TWdSense* sense);
    void RemoveEntry(TWdEntry* entry);
    bool HasSenses() const;
    bool HasEntries() const;
    bool HasSubItems() const;
    /// Borrowed lists; null until something is filed.
    TWdSenses* Senses() const { return FSenses.get(); }
    TWdEntries* Entries() const { return FEntries.get(); }
    TWdIndexRecords& SubItems();
    /// The first sense of each distinct entry among the senses; null without senses.
    TWdSenses* UniqueEntrySenses();
    /// The cache line: name, tab, comma-separated sense (else entry) numbers, ":" homonym when > 0.
    QString GetIndexFileString() const;
    /// Orders the senses by their entries' names in the main language, the entries by name.
    void Sort();

private:
    QString FRecordName;
    std::unique_ptr<TIntegerList> FSortIndexes;
    TWdIndexRecords* FParent;
    int FHomonym = 0;
    std::unique_ptr<TWdIndexRecords> FSubItems;
    std::unique_ptr<TWdEntries> FEntries;
    std::unique_ptr<TWdSenses> FSenses;
    std::unique_ptr<TWdSenses> FUniqueEntrySenses;
};

/// One index: the items of one writing system's words (or of parts of speech), owned, in index order.
class TWdIndexRecords {
public:
    TWdIndexRecords(TWdIndexType indexType, TWdDictionary* dictionary, TWdWritingSystem* language);
    virtual ~TWdIndexRecords();
    TWdIndexRecords(const TWdIndexRecords&) = delete;
    TWdIndexRecords& operator=(const TWdIndexRecords&) = delete;

    virtual std::unique_ptr<TWdIndexRecord> CreateIndexRecord(const QString& name);
    virtual void MergeDuplicateRecords();
    /// Appends an item at the end.
    virtual TWdIndexRecord* Add(const QString& name);

    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TWdIndexRecord* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdIndexRecord* AddIndexRecord(const QString& name, int homonym, TWdSense* sense);
    TWdIndexRecord* AddIndexRecord(const QString& name, int homonym, TWdEntry* entry);
    TWdIndexRecord* FindFirstMatchingIndexRecord(const QString& name, int homonym) const;
    void Sort();
    /// Replaces the items by a cache file's, resolving numbers against `senses` or `entries` (one is null).
    bool ReadIndexFile(const QString& fileName, const std::vector<TWdSense*>* senses,
                       const std::vector<TWdEntry*>* entries);
    /// Failures are ignored, as for every cache.
    bool WriteIndexFile(const QString& fileName) const;
    /// Unlinks the item without freeing it.
    std::unique_ptr<TWdIndexRecord> Remove(TWdIndexRecord* item);
    /// The order of two items: by sort key or comparison, then by homonym number.
    int CompareItems(TWdIndexRecord* a, TWdIndexRecord* b) const;

    TWdWritingSystem* Language() const { return FLang; }
    TWdDictionary* Dictionary() const { return FDictionary; }
    TWdIndexType IndexType() const { return FIndexType; }
    bool Sorted() const { return FSorted; }

private:
    std::vector<std::unique_ptr<TWdIndexRecord>> FList;
    TWdWritingSystem* FLang;
    TWdDictionary* FDictionary;
    TWdIndexType FIndexType;
    bool FSorted = false;
    bool FDoneCachedIndexes = false;
};

/// The document's indexes: at most one per (type, writing system).
class TWdIndexes {
public:
    explicit TWdIndexes(TWdDictionary* dictionary) : FDictionary(dictionary) {}
    ~TWdIndexes();

    void Clear() { FList.clear(); }
    int Count() const { return static_cast<int>(FList.size()); }
    TWdIndexRecords* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    TWdIndexRecords* AddIndex(TWdIndexType indexType, TWdWritingSystem* language);
    TWdIndexRecords* FindIndex(TWdIndexType indexType, const TWdWritingSystem* language) const;
    /// Sorts every index, showing "Building <language> index..." for each.
    void Sort(TWdProgress* progress);
    /// The version a cache file was written by; empty when its first line carries none.
    static QString ReadVersionFromFile(const QString& fileName);
    void RemoveRecord(TWdEntryRecord* record);
    void RemoveEntry(TWdEntry* entry);
    void RemoveSense(TWdSense* sense);

private:
    std::vector<std::unique_ptr<TWdIndexRecords>> FList;
    TWdDictionary* FDictionary;
};
