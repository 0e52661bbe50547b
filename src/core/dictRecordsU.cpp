/*
 * Puts a lexicon's records in display order and in from-end order, either by sorting them or by
 * reading back a saved order. The creation list owns the records and the other two lists hold bare
 * pointers to them, so a record has to leave both before it is freed. Sorting and inserting first
 * make the sort keys that the comparisons read, and FDoneCachedIndexes remembers that this was
 * done for the whole list. Saved orders name records by creation number, so the records must exist
 * before an order is read.
 */
#include "core/dictRecordsU.h"

#include "base/classWorkSharesU.h"
#include "base/dictProgressU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordKeysU.h"
#include "core/dictRecordU.h"
#include "text/classAtomicFileU.h"
#include "text/classIntegerListU.h"

#include <QFile>
#include <algorithm>

TWdEntryRecords::TWdEntryRecords(TWdLexicon* dictionary) : FDict(dictionary) {
}

TWdEntryRecords::~TWdEntryRecords() = default;

int TWdEntryRecords::IndexOf(const TWdEntryRecord* record) const {
    const auto it = std::find(FList.begin(), FList.end(), record);
    return it == FList.end() ? -1 : int(it - FList.begin());
}

int TWdEntryRecords::DisplayedCount() const {
    return int(
        std::count_if(FList.begin(), FList.end(), [](const TWdEntryRecord* r) { return r->IsDisplayed(); }));
}

void TWdEntryRecords::Clear() {
    FList.clear();
    FEndWordSortedList.clear();
    FCreateList.clear();
    // The keys went with their records, so the next insertion must make keys for the new ones.
    FDoneCachedIndexes = false;
}

TWdEntryRecord* TWdEntryRecords::CreateRecord(bool withEntry) {
    FCreateList.push_back(std::make_unique<TWdEntryRecord>(FDict, Count(), withEntry));
    return FCreateList.back().get();
}

TWdEntryRecord* TWdEntryRecords::Add(bool withEntry) {
    // Tested before FList grows, while the two sizes can still be equal. An empty from-end list
    // has not been built yet and stays empty here; SortFromEndOfWord fills it later.
    const bool fromEndInStep = !FEndWordSortedList.empty() && FEndWordSortedList.size() == FList.size();
    TWdEntryRecord* record = CreateRecord(withEntry);
    FList.push_back(record);
    if (fromEndInStep)
        FEndWordSortedList.push_back(record);
    return record;
}

void TWdEntryRecords::Reserve(int count) {
    FList.reserve(size_t(count));
    FCreateList.reserve(size_t(count));
}

void TWdEntryRecords::Add(TWdEntryRecord* record) {
    FList.push_back(record);
}

namespace {
void EraseFrom(std::vector<TWdEntryRecord*>& list, const TWdEntryRecord* record) {
    // A record that is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

// First position whose record compares greater, so equal records keep their place before the new one.
template <typename Compare>
void InsertSorted(std::vector<TWdEntryRecord*>& list, TWdEntryRecord* record, Compare compare) {
    // The binary search needs a list already sorted by the same comparison. Inserting 5 into 3, 5,
    // 5, 8 puts it just before the 8.
    const auto it = std::upper_bound(list.begin(), list.end(), record,
                                     [&](TWdEntryRecord* a, TWdEntryRecord* b) { return compare(a, b) < 0; });
    list.insert(it, record);
}
} // namespace

void TWdEntryRecords::Insert(TWdEntryRecord* record) {
    // The other records need their keys too: CompareForDisplay uses keys only when both records
    // have one.
    if (!FDoneCachedIndexes)
        CacheAllSortIndexes();
    // CacheSortIndexes keeps a key it finds, so the old one is dropped first in case the name or
    // homonym number has changed.
    record->ClearSortIndexes();
    CacheSortIndexes(record);
    InsertSorted(FList, record, [this](auto* a, auto* b) { return CompareForDisplay(a, b); });
    // An empty from-end list normally means it was never built, and adding one record would leave
    // it incomplete. When the new record is the only one, though, a list of one is complete.
    if (!FEndWordSortedList.empty() || FList.size() == 1)
        InsertSorted(FEndWordSortedList, record, [this](auto* a, auto* b) { return CompareFromEnd(a, b); });
}

void TWdEntryRecords::Remove(TWdEntryRecord* record) {
    EraseFrom(FList, record);
    EraseFrom(FEndWordSortedList, record);
}

void TWdEntryRecords::Delete(int index) {
    Delete(Items(index));
}

void TWdEntryRecords::Delete(TWdEntryRecord* record) {
    // Comes before the erase below, which frees the record and would leave dangling pointers in
    // both lists. The caller's pointer is dead afterwards too.
    Remove(record);
    const auto it = std::find_if(FCreateList.begin(), FCreateList.end(),
                                 [&](const std::unique_ptr<TWdEntryRecord>& r) { return r.get() == record; });
    if (it != FCreateList.end())
        FCreateList.erase(it);
}

void TWdEntryRecords::CacheSortIndexes(TWdEntryRecord* record) const {
    // Without a language that gives integer keys the record stays without one, and comparisons
    // work from the names.
    if (record->SortIndexes() || !CanCacheKeys())
        return;
    record->SetSortIndexes(RecordKeys::Compute(FLanguage, record->RecordName(), record->HomonymIndex()));
}

void TWdEntryRecords::CacheAllSortIndexes() {
    // Each record's key depends on its name alone, and the collator is only read: a large lexicon makes
    // its keys on every core.
    const int count = int(FList.size());
    const int threads = CanCacheKeys() ? KeyThreadCount(count) : 1;
    if (threads > 1)
        RecordKeys::PrepareConcurrentCompute(FLanguage);
    // The shares cover separate index ranges, so each thread sets keys only on its own records.
    RunInShares(count, threads, [this](int first, int end) {
        for (int i = first; i < end; ++i)
            CacheSortIndexes(FList[size_t(i)]);
    });
    // Set even when the language gives no keys, so that Insert does not walk the whole list each
    // time.
    FDoneCachedIndexes = true;
}

void TWdEntryRecords::ReleaseSortIndexes() {
    for (TWdEntryRecord* record : FList)
        record->ClearSortIndexes();
    FDoneCachedIndexes = false;
}

int TWdEntryRecords::KeyThreadCount(int count) const {
    // A thread costs more than a few thousand keys take.
    constexpr int kKeysPerThread = 8000;
    return ShareThreadCount(count, kKeysPerThread, FDict ? FDict->ParseThreads() : 0);
}

bool TWdEntryRecords::CanCacheKeys() const {
    return RecordKeys::CanCache(FLanguage);
}

int TWdEntryRecords::CompareForDisplay(const TWdEntryRecord* a, const TWdEntryRecord* b) const {
    // The homonym number counts only in this branch, as the fallback below is given nothing but
    // the names.
    if (a->SortIndexes() && b->SortIndexes())
        return RecordKeys::CompareFromFront(*a->SortIndexes(), *b->SortIndexes());
    return RecordKeys::CompareNames(FLanguage, a->RecordName(), b->RecordName());
}

int TWdEntryRecords::CompareFromEnd(const TWdEntryRecord* a, const TWdEntryRecord* b) const {
    // Either key may be null here; the names are passed along for that case.
    return RecordKeys::CompareFromEnd(FLanguage, a->SortIndexes(), b->SortIndexes(), a->RecordName(),
                                      b->RecordName());
}

namespace {
// Quicksort's progress is no percentage; a moving bar shows the user the program is alive.
void Tick(TWdProgress* progress) {
    if (progress)
        progress->SetPosition((progress->Position() + 1) % 100);
}
} // namespace

bool TWdEntryRecords::Sort(TWdProgress* progress) {
    // Keys are made before the sort starts, so that its threads only read them.
    CacheAllSortIndexes();
    Tick(progress);
    // Records of equal names keep their file order. Only keys are safe to compare on two threads.
    const int threads = CanCacheKeys() ? KeyThreadCount(int(FList.size())) : 1;
    StableSortInShares(FList.begin(), FList.end(), threads,
                       [this](auto* a, auto* b) { return CompareForDisplay(a, b) < 0; });
    Tick(progress);
    return true;
}

bool TWdEntryRecords::SortFromEndOfWord(TWdProgress* progress) {
    CacheAllSortIndexes();
    // A list of another size is refilled from the display order; one of the same size is sorted
    // again as it stands.
    if (FEndWordSortedList.size() != FList.size())
        FEndWordSortedList = FList;
    Tick(progress);
    // Unlike the sort in Sort, this one is not stable: records that compare equal may end up in
    // any order.
    std::sort(FEndWordSortedList.begin(), FEndWordSortedList.end(),
              [this](auto* a, auto* b) { return CompareFromEnd(a, b) < 0; });
    Tick(progress);
    return true;
}

namespace {
// The caches hold creation numbers, so they are resolved by creation number: the display list may
// already be in sorted order when the from-end cache is read.
bool ReadOrder(const QString& fileName, const std::vector<TWdEntryRecord*>& records,
               std::vector<TWdEntryRecord*>& order) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Indexed by creation number, with null where no record has that number: records 0, 1 and 3
    // give four slots, the third of them null.
    std::vector<TWdEntryRecord*> byNumber;
    for (TWdEntryRecord* record : records) {
        if (size_t(record->RecordIndex()) >= byNumber.size())
            byNumber.resize(size_t(record->RecordIndex()) + 1, nullptr);
        byNumber[size_t(record->RecordIndex())] = record;
    }
    // Read in place, line by line: a large lexicon's cache has a line per record, and a string per line
    // would cost as much as the rest of a cached reopen's sorting step.
    const QByteArray bytes = file.readAll();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    std::vector<bool> seen(byNumber.size(), false);
    order.clear();
    order.reserve(records.size());
    while (p < end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* first = p;
        const char* last = lineEnd;
        // The last line may lack its line break.
        p = lineEnd == end ? end : lineEnd + 1;
        while (first < last && isSpace(*first))
            ++first;
        while (last > first && isSpace(last[-1]))
            --last;
        if (first == last)
            continue;
        // Only digits: anything else, a sign included, is no record number this program wrote.
        size_t n = 0;
        for (const char* c = first; c < last; ++c) {
            if (*c < '0' || *c > '9')
                return false;
            n = n * 10 + size_t(*c - '0');
            // Checking after each digit also keeps n from overflowing on a long run of digits.
            // With 12 slots, "120" is refused at its second digit, when n reaches 12.
            if (n >= byNumber.size())
                return false;
        }
        // Refuses a number without a record and one that already appeared.
        if (!byNumber[n] || seen[n])
            return false;
        seen[n] = true;
        order.push_back(byNumber[n]);
    }
    // As no record can appear twice, equal sizes mean that none is left out. An empty file passes
    // only when there are no records.
    return order.size() == records.size();
}

bool WriteOrder(const QString& fileName, const std::vector<TWdEntryRecord*>& list, QString* error) {
    QByteArray bytes;
    // Eight bytes hold a six-digit number and its line break; longer numbers just make the array
    // grow.
    bytes.reserve(qsizetype(list.size()) * 8);
    for (const TWdEntryRecord* record : list) {
        bytes += QByteArray::number(record->RecordIndex());
        bytes += "\r\n";
    }
    return SaveFileAtomically(fileName, bytes, error);
}
} // namespace

bool TWdEntryRecords::ReadIndexFile(const QString& fileName) {
    std::vector<TWdEntryRecord*> order;
    if (!ReadOrder(fileName, FList, order))
        return false;
    // Replaced only after the whole file was accepted, so a refused file leaves the current order
    // in place.
    FList = std::move(order);
    return true;
}

bool TWdEntryRecords::WriteIndexFile(const QString& fileName, QString* error) const {
    return WriteOrder(fileName, FList, error);
}

bool TWdEntryRecords::ReadFromEndIndexFile(const QString& fileName) {
    std::vector<TWdEntryRecord*> order;
    if (!ReadOrder(fileName, FList, order))
        return false;
    // The list now has as many records as FList, so Add and Insert keep it up to date from here
    // on.
    FEndWordSortedList = std::move(order);
    return true;
}

bool TWdEntryRecords::WriteFromEndIndexFile(const QString& fileName, QString* error) const {
    return WriteOrder(fileName, FEndWordSortedList, error);
}
