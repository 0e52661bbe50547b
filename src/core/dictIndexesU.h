#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class TIntegerList;
class TWdLexicon;
class TWdEntries;
class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecords;
class TWdProgress;
class TWdSense;
class TWdSenses;
class TWdWritingSystem;

enum class TWdIndexType { idxLanguage, idxPartOfSpeech };

/// Words that begin with a digit, a space or one of a few punctuation marks are never index items:
/// they are explanations ("3 times", "... of"), not words.
bool IsIndexableWord(const QString& word);
/// The text without its bracketed stretches (round and square, nested ones included), trimmed.
QString RemoveBracketedText(const QString& text);

/// One index item: a word of the index's language and the senses or entries it leads to.
/// Senses and entries are borrowed; each keeps the reverse list of the items that point at it, and an
/// item leaves those lists when it is freed, so nothing is left pointing at a freed item.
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
    /// Forgets the key, so the next request computes it with the sorting as it is now.
    void ClearSortIndexes();

    /// Files a sense (or an entry) here and adds this item to its reverse list.
    void Add(TWdSense* sense);
    void Add(TWdEntry* entry);
    /// Takes the sense (entry) out of this item and this item out of its reverse list.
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
    /// The cache line: name, tab, comma-separated sense numbers (else entry numbers, each after an "e"),
    /// ":" homonym when > 0.
    QString GetIndexFileString() const;
    /// Orders the senses by their entries' names in the main language, the entries by name.
    void Sort();
    /// Moves the senses and entries of `other` here, leaving it empty.
    void TakeObjectsOf(TWdIndexRecord& other);

private:
    void Unlink();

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
    TWdIndexRecords(TWdIndexType indexType, TWdLexicon* dictionary, TWdWritingSystem* language);
    virtual ~TWdIndexRecords();
    TWdIndexRecords(const TWdIndexRecords&) = delete;
    TWdIndexRecords& operator=(const TWdIndexRecords&) = delete;

    virtual std::unique_ptr<TWdIndexRecord> CreateIndexRecord(const QString& name);
    /// Merges neighbours with exactly the same name (case included) and homonym number.
    virtual void MergeDuplicateRecords();
    /// Appends an item at the end.
    virtual TWdIndexRecord* Add(const QString& name);

    /// Frees all items; the index is no longer sorted.
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    TWdIndexRecord* Items(int i) const { return FList[static_cast<size_t>(i)].get(); }
    /// Appends while the index is unsorted; once sorted, inserts in place (`InsertIndexRecord`).
    TWdIndexRecord* AddIndexRecord(const QString& name, int homonym, TWdSense* sense);
    TWdIndexRecord* AddIndexRecord(const QString& name, int homonym, TWdEntry* entry);
    /// Files the object under an item that compares equal, else under a new item at its sorted place.
    TWdIndexRecord* InsertIndexRecord(const QString& name, int homonym, TWdSense* sense);
    TWdIndexRecord* InsertIndexRecord(const QString& name, int homonym, TWdEntry* entry);
    /// The first item with that name (ignoring case) and homonym number, or null.
    TWdIndexRecord* FindFirstMatchingIndexRecord(const QString& name, int homonym) const;
    void Sort();
    /// Replaces the items by a cache file's, resolving sense numbers against `senses` and entry numbers
    /// against `entries`; without `senses`, every number is an entry's. False when the file cannot be read.
    bool ReadIndexFile(const QString& fileName, const std::vector<TWdSense*>* senses,
                       const std::vector<TWdEntry*>* entries);
    /// False, with the reason in `error` when given, when the cache could not be written.
    bool WriteIndexFile(const QString& fileName, QString* error = nullptr) const;
    /// Unlinks the item without freeing it.
    std::unique_ptr<TWdIndexRecord> Remove(TWdIndexRecord* item);
    /// The order of two items: by sort key or comparison, then by homonym number.
    int CompareItems(TWdIndexRecord* a, TWdIndexRecord* b) const;

    TWdWritingSystem* Language() const { return FLang; }
    TWdLexicon* Dictionary() const { return FDictionary; }
    TWdIndexType IndexType() const { return FIndexType; }
    bool Sorted() const { return FSorted; }

private:
    /// The item an object with that name goes under once the index is sorted: an equal one, or a new one.
    TWdIndexRecord* PlaceIndexRecord(const QString& name, int homonym);
    void CacheAllSortIndexes();
    /// How many threads sort the items, or their senses and entries.
    int ItemThreadCount() const;
    void SortByPreparedNames();
    /// Sorts the senses and entries of every item.
    void SortItems();
    TWdIndexRecord* FiledIndexRecord(const QString& name, int homonym);

    std::vector<std::unique_ptr<TWdIndexRecord>> FList;
    /// The items of an index not yet sorted, by name and homonym.
    QHash<std::pair<QString, int>, TWdIndexRecord*> FFiled;
    TWdWritingSystem* FLang;
    TWdLexicon* FDictionary;
    TWdIndexType FIndexType;
    bool FSorted = false;
    bool FDoneCachedIndexes = false;
};

/// The document's indexes: at most one per (type, writing system).
class TWdIndexes {
public:
    explicit TWdIndexes(TWdLexicon* dictionary) : FDictionary(dictionary) {}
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
    /// The version in the head of a UTF-16 cache (either byte order); empty for any other file.
    static QString ReadIndexFileVersion(const QString& fileName);
    /// True when the version cannot be parsed or comes before the caches that keep every character.
    static bool IsIndexVersionOutdated(const QString& version);
    void RemoveRecord(TWdEntryRecord* record);
    void RemoveEntry(TWdEntry* entry);
    void RemoveSense(TWdSense* sense);

private:
    std::vector<std::unique_ptr<TWdIndexRecords>> FList;
    TWdLexicon* FDictionary;
};
