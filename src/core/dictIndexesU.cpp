/*
 * Builds, sorts, caches and prunes the word indexes of a lexicon, in which an item ties a name and
 * homonym number to the senses or entries filed under it. Items are filed by look-up until Sort
 * orders and merges them; after that, or once ReadIndexFile has loaded a cache in its saved order,
 * new ones go to their place by binary search. The links run both ways: an item lists its senses
 * and entries, and these list their items. Removal walks the reverse lists, so a sense or entry
 * must be taken out here before it is freed.
 */
#include "core/dictIndexesU.h"

#include "base/classWorkSharesU.h"
#include "base/dictConfigValuesU.h"
#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordKeysU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "text/classAtomicFileU.h"
#include "text/classIntegerListU.h"
#include "text/classTextEncodingU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <charconv>

namespace {

// Shared by WriteIndexFile and the version readers, so that what is written is also what is looked
// for.
const QString& VersionPrefix() {
    static const QString prefix = QStringLiteral("# Glossmere Version ");
    return prefix;
}

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdIndexes", text);
}

// Takes the pointer out of the list and leaves the object alive; an item that is not listed is
// passed over.
template <typename T> void EraseOne(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

template <typename T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The version written after the prefix of a cache's first line; empty for a line without one.
QString VersionFromFirstLine(QStringView line) {
    if (!line.startsWith(VersionPrefix()))
        return QString();
    const QStringView rest = line.mid(VersionPrefix().size());
    // ReadIndexFileVersion hands over a block that may run on into the next lines, so the version
    // is cut at the first line end.
    const auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return rest.first(end - rest.begin()).trimmed().toString();
}

/// Caches we write are UTF-16 with a byte-order mark; older ones were 8-bit text or UTF-8.
QString DecodeCacheText(const QByteArray& bytes) {
    TMzTextEncoding encoding = TMzTextEncoding::SystemCodePage();
    int markLength = 0;
    if (TMzTextEncoding::DetectByteOrderMark(bytes, &encoding, &markLength))
        return encoding.Decode(QByteArrayView(bytes).sliced(markLength));
    // UTF-8 is tried before the code page: 8-bit text with accented letters rarely passes the
    // validity test, while UTF-8 read as 8-bit text would turn such a letter into several
    // characters.
    if (TMzTextEncoding::IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return TMzTextEncoding::SystemCodePage().Decode(bytes);
}

// CR LF is replaced first, or it would become two line feeds and leave an empty line between the
// real ones. A final line end gives an empty last string, which ReadIndexFile skips.
QStringList SplitLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

/// One cache line: the name up to the tab (the last one, as names may hold tabs but numbers never do),
/// then the object numbers, the last one optionally followed by ":" and the homonym number. Entry numbers
/// carry an "e", because one index can hold items of senses and items of entries (alternative forms).
struct TCacheNumber {
    int Number = 0;
    bool IsEntry = false;
};

struct TCacheLine {
    QString Name;
    QList<TCacheNumber> Numbers;
    // Zero for a line without the ":" part; GetIndexFileString writes that part just for numbers
    // above zero.
    int Homonym = 0;
};

// "run", a tab and "3,e7:2" give the name "run", homonym 2, the sense number 3 and the entry
// number 7. A line without a tab is all name.
TCacheLine ParseCacheLine(const QString& line) {
    TCacheLine parsed;
    const qsizetype tab = line.lastIndexOf(u'\t');
    parsed.Name = tab < 0 ? line : line.left(tab);
    if (tab < 0)
        return parsed;
    QStringList pieces = line.mid(tab + 1).split(u',');
    // Splitting yields at least one piece, even when nothing follows the tab, so there is a last
    // one to take.
    QString& last = pieces.last();
    const qsizetype colon = last.indexOf(u':');
    if (colon >= 0) {
        parsed.Homonym = last.mid(colon + 1).trimmed().toInt();
        last.truncate(colon);
    }
    // A piece that is no number is dropped and the rest are kept; this also covers the empty piece
    // of an item without numbers.
    for (const QString& piece : pieces) {
        QStringView text = QStringView(piece).trimmed();
        TCacheNumber number;
        number.IsEntry = text.startsWith(u'e');
        bool ok = false;
        number.Number = (number.IsEntry ? text.mid(1) : text).toInt(&ok);
        if (ok)
            parsed.Numbers << number;
    }
    return parsed;
}

// The numbers come from a file and may not fit the lists at hand. A null list has no valid
// numbers.
template <typename T> bool InRange(const std::vector<T*>* list, int n) {
    return list && n >= 0 && size_t(n) < list->size();
}

} // namespace

// The first character alone decides: "3rd" is refused, "x3" is accepted.
bool IsIndexableWord(const QString& word) {
    static const QString excluded = QStringLiteral(".,:;|? \"~\u00A9=*0123456789\u2026\u00AB\u201C&");
    return !word.isEmpty() && !excluded.contains(word.front());
}

// Both kinds of bracket share one depth, so "a (b [c] d) e" gives "a  e", keeping the spaces on
// either side. An opening bracket that is not closed drops the rest of the text; a stray closing
// one is dropped by itself, as the depth stops at zero.
QString RemoveBracketedText(const QString& text) {
    QString result;
    result.reserve(text.size());
    int depth = 0;
    for (QChar c : text) {
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            result += c;
    }
    return result.trimmed();
}

// --- TWdIndexRecord

TWdIndexRecord::TWdIndexRecord(TWdIndexRecords* parent, const QString& name)
    : FRecordName(name.trimmed()), FParent(parent) {
}

// Senses and entries hold plain pointers to their items, which would dangle if the item went
// without being taken off their lists.
TWdIndexRecord::~TWdIndexRecord() {
    Unlink();
}

// Edits the reverse lists and leaves the item's own lists as they are, so the loops run over lists
// that do not change. The senses and entries still listed must be alive at this point.
void TWdIndexRecord::Unlink() {
    if (FSenses)
        for (TWdSense* sense : FSenses->List())
            EraseOne(sense->IndexRecords(), this);
    if (FEntries)
        for (TWdEntry* entry : FEntries->List())
            EraseOne(entry->IndexRecords(), this);
}

TWdWritingSystem* TWdIndexRecord::Language() const {
    return FParent ? FParent->Language() : nullptr;
}

// Computed at the first call and kept until ClearSortIndexes. Null when the language's sorting has
// no keys to cache; CompareItems then compares the names themselves.
const TIntegerList* TWdIndexRecord::SortIndexes() {
    if (!FSortIndexes && RecordKeys::CanCache(Language()))
        FSortIndexes = RecordKeys::Compute(Language(), FRecordName, 0);
    return FSortIndexes.get();
}

void TWdIndexRecord::ClearSortIndexes() {
    FSortIndexes.reset();
}

void TWdIndexRecord::Add(TWdSense* sense) {
    // The reverse list is short and mirrors this item's list, so it tells cheaply whether the sense is here.
    if (!sense || Contains(sense->IndexRecords(), this))
        return;
    if (!FSenses)
        FSenses = std::make_unique<TWdSenses>(nullptr, nullptr);
    FSenses->Add(sense);
    // UniqueEntrySenses is picked from the sense list, so the picked list is stale once that list
    // changes.
    FUniqueEntrySenses.reset();
    // Both sides are entered together: the test above, Unlink and the removal methods rely on the
    // two lists agreeing.
    sense->IndexRecords().push_back(this);
}

void TWdIndexRecord::Add(TWdEntry* entry) {
    if (!entry || Contains(entry->IndexRecords(), this))
        return;
    if (!FEntries)
        FEntries = std::make_unique<TWdEntries>();
    FEntries->Add(entry);
    entry->IndexRecords().push_back(this);
}

// The sense must not be null. The item stays in its index even with nothing left on it; freeing it
// is up to the caller.
void TWdIndexRecord::RemoveSense(TWdSense* sense) {
    if (FSenses)
        FSenses->Remove(sense);
    FUniqueEntrySenses.reset();
    EraseOne(sense->IndexRecords(), this);
}

void TWdIndexRecord::RemoveEntry(TWdEntry* entry) {
    if (FEntries)
        FEntries->Remove(entry);
    EraseOne(entry->IndexRecords(), this);
}

bool TWdIndexRecord::HasSenses() const {
    return FSenses && FSenses->Count() > 0;
}

bool TWdIndexRecord::HasEntries() const {
    return FEntries && FEntries->Count() > 0;
}

bool TWdIndexRecord::HasSubItems() const {
    return FSubItems && FSubItems->Count() > 0;
}

// Makes the list at the first call, so HasSubItems is the way to ask without creating one. The
// sub-items sort in this item's language.
TWdIndexRecords& TWdIndexRecord::SubItems() {
    if (!FSubItems)
        FSubItems = std::make_unique<TWdIndexRecords>(TWdIndexType::idxLanguage,
                                                      FParent ? FParent->Dictionary() : nullptr, Language());
    return *FSubItems;
}

// One sense for an entry, the first in list order: senses of entries A, A and B give the first and
// the third. With a single sense the item's own list is returned, so the result is for reading,
// and it holds until the senses are next changed or sorted. Null when there are no senses.
TWdSenses* TWdIndexRecord::UniqueEntrySenses() {
    if (!HasSenses())
        return nullptr;
    if (FSenses->Count() == 1)
        return FSenses.get();
    if (!FUniqueEntrySenses) {
        FUniqueEntrySenses = std::make_unique<TWdSenses>(nullptr, nullptr);
        QSet<const TWdEntry*> seen;
        for (TWdSense* sense : FSenses->List()) {
            const TWdEntry* entry = sense->ParentEntry();
            if (!seen.contains(entry)) {
                seen.insert(entry);
                FUniqueEntrySenses->Add(sense);
            }
        }
    }
    return FUniqueEntrySenses.get();
}

namespace {
// Written digit by digit into the line: a large index lists hundreds of thousands of numbers, and a
// string for each would cost more than the rest of the cache.
void AppendNumber(QString& line, int number) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No terminating zero is written, hence the length taken from end.ptr.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    line.append(QLatin1StringView(digits, end.ptr - digits));
}
} // namespace

// Senses 4 and 9 with homonym 2 give the name, a tab and "4,9:2". ParseCacheLine reads this format
// back, so the two must change together.
QString TWdIndexRecord::GetIndexFileString() const {
    // A line break inside a name would split the line; the cache is read line by line.
    QString line = FRecordName;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    line += u'\t';
    const qsizetype numbersStart = line.size();
    if (HasSenses()) {
        for (const TWdSense* sense : FSenses->List()) {
            if (line.size() > numbersStart)
                line += u',';
            // ReadIndexFile uses these numbers as subscripts into the lists it is given, so a
            // cache fits a lexicon whose senses and entries are still in the same order.
            AppendNumber(line, sense->SenseIndex());
        }
    } else if (HasEntries()) {
        for (const TWdEntry* entry : FEntries->List()) {
            if (line.size() > numbersStart)
                line += u',';
            line += u'e';
            AppendNumber(line, entry->EntryIndex());
        }
    }
    if (FHomonym > 0) {
        line += u':';
        AppendNumber(line, FHomonym);
    }
    return line;
}

// Senses follow the order of the lexicon's own language, entries that of the index's language.
void TWdIndexRecord::Sort() {
    const TWdLexicon* dictionary = FParent ? FParent->Dictionary() : nullptr;
    if (FSenses)
        FSenses->Sort(dictionary ? dictionary->Language() : nullptr);
    if (FEntries)
        FEntries->Sort(Language());
    // Which sense comes first for an entry depends on the order, so the picked list is made anew
    // after a sort.
    FUniqueEntrySenses.reset();
}

// A sense that is on both items ends up here once: Add finds this item in the sense's reverse list
// and does nothing more.
void TWdIndexRecord::TakeObjectsOf(TWdIndexRecord& other) {
    if (other.FSenses) {
        // A copy, because RemoveSense takes senses out of the list that the loop would otherwise
        // be running over.
        const std::vector<TWdSense*> senses = other.FSenses->List();
        for (TWdSense* sense : senses) {
            other.RemoveSense(sense);
            Add(sense);
        }
    }
    if (other.FEntries) {
        const std::vector<TWdEntry*> entries = other.FEntries->List();
        for (TWdEntry* entry : entries) {
            other.RemoveEntry(entry);
            Add(entry);
        }
    }
}

// --- TWdIndexRecords

TWdIndexRecords::TWdIndexRecords(TWdIndexType indexType, TWdLexicon* dictionary, TWdWritingSystem* language)
    : FLang(language), FDictionary(dictionary), FIndexType(indexType) {
}

TWdIndexRecords::~TWdIndexRecords() = default;

std::unique_ptr<TWdIndexRecord> TWdIndexRecords::CreateIndexRecord(const QString& name) {
    return std::make_unique<TWdIndexRecord>(this, name);
}

// Appends without looking for an equal name or keeping the order. ReadIndexFile relies on this to
// keep the items as the cache lists them.
TWdIndexRecord* TWdIndexRecords::Add(const QString& name) {
    FList.push_back(CreateIndexRecord(name));
    return FList.back().get();
}

// FFiled points to items that FList owns, so the two are emptied together. With FSorted false,
// AddIndexRecord goes back to filing by look-up.
void TWdIndexRecords::Clear() {
    FFiled.clear();
    FList.clear();
    FSorted = false;
    FDoneCachedIndexes = false;
}

void TWdIndexRecords::MergeDuplicateRecords() {
    std::vector<std::unique_ptr<TWdIndexRecord>> kept;
    kept.reserve(FList.size());
    for (auto& item : FList) {
        TWdIndexRecord* last = kept.empty() ? nullptr : kept.back().get();
        // Only neighbours are compared, so the list must be sorted first. The names must match
        // exactly: words that sort as equal but are spelled differently stay apart. For example,
        // "a" 0, "a" 0, "a" 1 become two items.
        if (last && last->RecordName() == item->RecordName() && last->HomonymIndex() == item->HomonymIndex())
            last->TakeObjectsOf(*item);
        else
            kept.push_back(std::move(item));
    }
    // Frees the items that were merged away, already emptied by TakeObjectsOf. A pointer to one of
    // them, kept from before the sort, is no longer valid.
    FList = std::move(kept);
}

TWdIndexRecord* TWdIndexRecords::FiledIndexRecord(const QString& name, int homonym) {
    // Before the sort, one item per name and homonym, found by look-up: a large lexicon files the same
    // gloss word tens of thousands of times, and an item for each would be made only to be merged.
    TWdIndexRecord*& item = FFiled[std::pair(name, homonym)];
    // A new key starts with a null pointer, and the variable refers to that slot of FFiled, so
    // assigning to it also files the new item.
    if (!item) {
        item = Add(name);
        item->SetHomonymIndex(homonym);
    }
    return item;
}

// The returned item may already have held other senses. Before the sort it is found by its exact
// name and homonym; afterwards by the language's order.
TWdIndexRecord* TWdIndexRecords::AddIndexRecord(const QString& name, int homonym, TWdSense* sense) {
    if (FSorted)
        return InsertIndexRecord(name, homonym, sense);
    TWdIndexRecord* item = FiledIndexRecord(name, homonym);
    item->Add(sense);
    return item;
}

TWdIndexRecord* TWdIndexRecords::AddIndexRecord(const QString& name, int homonym, TWdEntry* entry) {
    if (FSorted)
        return InsertIndexRecord(name, homonym, entry);
    TWdIndexRecord* item = FiledIndexRecord(name, homonym);
    item->Add(entry);
    return item;
}

TWdIndexRecord* TWdIndexRecords::InsertIndexRecord(const QString& name, int homonym, TWdSense* sense) {
    TWdIndexRecord* item = PlaceIndexRecord(name, homonym);
    item->Add(sense);
    return item;
}

TWdIndexRecord* TWdIndexRecords::InsertIndexRecord(const QString& name, int homonym, TWdEntry* entry) {
    TWdIndexRecord* item = PlaceIndexRecord(name, homonym);
    item->Add(entry);
    return item;
}

// The list must already be in CompareItems order, or the binary search may miss an equal item and
// insert another.
TWdIndexRecord* TWdIndexRecords::PlaceIndexRecord(const QString& name, int homonym) {
    // A whole item is made for the search because CompareItems takes items and their sort keys. It
    // goes into the list if nothing equals it and is freed otherwise.
    std::unique_ptr<TWdIndexRecord> probe = CreateIndexRecord(name);
    probe->SetHomonymIndex(homonym);
    const auto it = std::lower_bound(FList.begin(), FList.end(), probe, [this](const auto& a, const auto& b) {
        return CompareItems(a.get(), b.get()) < 0;
    });
    // The search gives the first item that is not before the probe, which may be a later word, so
    // equality needs its own test.
    if (it != FList.end() && CompareItems(it->get(), probe.get()) == 0)
        return it->get();
    // Inserting before that position keeps the order. Items already handed out stay valid, since
    // the vector moves its owning pointers and not the items.
    return FList.insert(it, std::move(probe))->get();
}

// Goes through the whole list, because a match that ignores case need not follow the language's
// order; it therefore also works before the sort.
TWdIndexRecord* TWdIndexRecords::FindFirstMatchingIndexRecord(const QString& name, int homonym) const {
    for (const auto& item : FList)
        if (item->HomonymIndex() == homonym && item->RecordName().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

int TWdIndexRecords::CompareItems(TWdIndexRecord* a, TWdIndexRecord* b) const {
    int result = 0;
    // Keys are used if both items have them; otherwise the names are compared directly.
    if (FLang && RecordKeys::CanCache(FLang) && a->SortIndexes() && b->SortIndexes())
        result = RecordKeys::CompareFromFront(*a->SortIndexes(), *b->SortIndexes());
    else
        result = RecordKeys::CompareNames(FLang, a->RecordName(), b->RecordName());
    if (result != 0)
        return result;
    // The homonym number decides just between names that compare equal, so "bank" 1 comes before
    // "bank" 2.
    return a->HomonymIndex() < b->HomonymIndex() ? -1 : (a->HomonymIndex() > b->HomonymIndex() ? 1 : 0);
}

void TWdIndexRecords::CacheAllSortIndexes() {
    // Keys computed before the sorting was initialised may come from another comparison: start afresh.
    for (auto& item : FList) {
        item->ClearSortIndexes();
        // Called for its effect of computing and storing the key, so that the sort finds the keys
        // ready.
        item->SortIndexes();
    }
    FDoneCachedIndexes = true;
}

void TWdIndexRecords::SortByPreparedNames() {
    // The language's comparison without keys (a built-in order) would strip the ignored characters of both
    // words at every comparison: strip each word once instead. The order is that of CompareItems.
    const TMzWritingSystemSorting& sorting = FLang->Sorting();
    std::vector<std::pair<QString, std::unique_ptr<TWdIndexRecord>>> named;
    named.reserve(FList.size());
    // The name is read before the pointer moves: std::move is only a cast here, and the move
    // itself happens while the pair is constructed.
    for (auto& item : FList)
        named.emplace_back(sorting.RemoveIgnoreChars(item->RecordName()), std::move(item));
    // The comparison is made once here, so that the two halves of a large index only read it.
    sorting.PrepareCompare();
    StableSortInShares(named.begin(), named.end(), ItemThreadCount(),
                       [&sorting](const auto& a, const auto& b) {
                           if (const int result = sorting.ComparePrepared(a.first, b.first))
                               return result < 0;
                           return a.second->HomonymIndex() < b.second->HomonymIndex();
                       });
    // The pointers in FList were moved out above but its size was kept, so the slots are refilled
    // by position.
    for (size_t i = 0; i < named.size(); ++i)
        FList[i] = std::move(named[i].second);
}

// The steps depend on their order: the sorting is initialised before the keys are computed from
// it, and the items are sorted before equal neighbours are merged.
void TWdIndexRecords::Sort() {
    if (FLang && !FLang->Sorting().GetUseBuiltInSortOrder()) {
        FLang->Sorting().Initialise();
        CacheAllSortIndexes();
    }
    // Stable, so that equal items keep the order they were filed in and every load gives the same index.
    if (FLang && !RecordKeys::CanCache(FLang))
        SortByPreparedNames();
    else
        std::stable_sort(FList.begin(), FList.end(),
                         [this](const auto& a, const auto& b) { return CompareItems(a.get(), b.get()) < 0; });
    MergeDuplicateRecords();
    // The merge may have freed items that FFiled still points to. With FSorted set, new names go
    // through PlaceIndexRecord and no longer need the look-up.
    FFiled.clear();
    FSorted = true;
    // Comes after the merge, so that senses and entries taken over from a duplicate are put in
    // order too.
    SortItems();
}

int TWdIndexRecords::ItemThreadCount() const {
    constexpr int kItemsPerThread = 2000;
    return ShareThreadCount(Count(), kItemsPerThread, FDictionary ? FDictionary->ParseThreads() : 0);
}

void TWdIndexRecords::SortItems() {
    // Each item sorts only its own senses and entries, and the sort orders are only read: a large index
    // sorts its items on every core.
    const int count = int(FList.size());
    const int threads = ItemThreadCount();
    // The comparisons are prepared before the threads start, so that these find them ready instead
    // of making them at the same time. Both languages are needed, as TWdIndexRecord::Sort uses the
    // lexicon's for senses and the index's for entries.
    if (threads > 1) {
        if (FDictionary && FDictionary->Language())
            FDictionary->Language()->Sorting().PrepareCompare();
        if (FLang)
            FLang->Sorting().PrepareCompare();
    }
    RunInShares(count, threads, [this](int first, int end) {
        for (int i = first; i < end; ++i)
            FList[size_t(i)]->Sort();
    });
}

// Ownership passes to the caller, and a caller that ignores the result thereby frees the item.
// Null when the item is not in this list.
std::unique_ptr<TWdIndexRecord> TWdIndexRecords::Remove(TWdIndexRecord* item) {
    const auto it = std::find_if(FList.begin(), FList.end(),
                                 [item](const auto& candidate) { return candidate.get() == item; });
    if (it == FList.end())
        return nullptr;
    // Taken out of its slot first, since erasing the slot would otherwise destroy the item.
    std::unique_ptr<TWdIndexRecord> removed = std::move(*it);
    FList.erase(it);
    FFiled.remove(std::pair(removed->RecordName(), removed->HomonymIndex()));
    return removed;
}

// False means that the file could not be opened, and the index is then empty. True means it was
// read, even if it held no items.
bool TWdIndexRecords::ReadIndexFile(const QString& fileName, const std::vector<TWdSense*>* senses,
                                    const std::vector<TWdEntry*>* entries) {
    Clear();
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = SplitLines(DecodeCacheText(file.readAll()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Just the first line can be the version line; further down, a name may itself begin with
        // "#".
        if (line.isEmpty() || (i == 0 && line.startsWith(u'#')))
            continue;
        const TCacheLine parsed = ParseCacheLine(line);
        TWdIndexRecord* item = Add(parsed.Name);
        item->SetHomonymIndex(parsed.Homonym);
        for (const TCacheNumber& number : parsed.Numbers) {
            const int n = number.Number;
            // Untagged numbers are senses; a caller with only an entry list reads them as entries.
            const bool isEntry = number.IsEntry || !senses;
            // A number outside its list is skipped, while the item stays with whatever else it
            // has.
            if (!isEntry && InRange(senses, n))
                item->Add((*senses)[size_t(n)]);
            else if (isEntry && InRange(entries, n))
                item->Add((*entries)[size_t(n)]);
        }
    }
    // Later insertions compare with the sorting the cache was written with.
    if (FLang && !FLang->Sorting().GetUseBuiltInSortOrder())
        FLang->Sorting().Initialise();
    // The file's order is taken as it stands, without a sort. From here on AddIndexRecord inserts
    // by binary search and relies on that order.
    FSorted = true;
    return true;
}

// Writes the items in list order, which ReadIndexFile later takes as sorted, so Sort has to come
// first. An empty file name returns false without setting an error text.
bool TWdIndexRecords::WriteIndexFile(const QString& fileName, QString* error) const {
    if (fileName.isEmpty())
        return false;
    QStringList lines;
    lines.reserve(Count() + 1);
    lines << VersionPrefix() + ProgramVersionString();
    for (const auto& item : FList)
        lines << item->GetIndexFileString();
    return SaveLinesAtomically(fileName, lines, TMzTextEncoding::Utf16LE(), error);
}

// --- TWdIndexes

TWdIndexes::~TWdIndexes() = default;

// The index is held by pointer, so the one returned stays valid as more are added. An existing
// index of the same type and language is not looked for.
TWdIndexRecords* TWdIndexes::AddIndex(TWdIndexType indexType, TWdWritingSystem* language) {
    FList.push_back(std::make_unique<TWdIndexRecords>(indexType, FDictionary, language));
    return FList.back().get();
}

// A null language matches an index that was added without one.
TWdIndexRecords* TWdIndexes::FindIndex(TWdIndexType indexType, const TWdWritingSystem* language) const {
    for (const auto& index : FList)
        if (index->IndexType() == indexType && index->Language() == language)
            return index.get();
    return nullptr;
}

void TWdIndexes::Sort(TWdProgress* progress) {
    if (progress)
        progress->SetPosition(10);
    const QString interfaceLanguage = FDictionary ? FDictionary->InterfaceLanguage() : QStringLiteral("en");
    // French and Spanish write language names in lower case within a sentence.
    const bool lowerCaseName = interfaceLanguage == u"fr" || interfaceLanguage == u"es";
    for (int i = 0; i < Count(); ++i) {
        TWdIndexRecords* index = Items(i);
        if (progress) {
            QString name = index->Language()
                               ? index->Language()->DisplayNames().GetDisplayName(interfaceLanguage)
                               : Tr("part of speech");
            if (lowerCaseName)
                name = name.toLower();
            progress->SetCaption(Tr("Building %s index...").replace(QStringLiteral("%s"), name));
        }
        index->Sort();
        // With three indexes the position goes to 33, 66 and 100.
        if (progress)
            progress->SetPosition((i + 1) * 100 / Count());
    }
}

QString TWdIndexes::ReadVersionFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = SplitLines(DecodeCacheText(file.read(4096)));
    return lines.isEmpty() ? QString() : VersionFromFirstLine(lines.first());
}

// Reads just the head of the file and accepts only UTF-16 with a byte-order mark, whereas
// ReadVersionFromFile also decodes 8-bit text and UTF-8.
QString TWdIndexes::ReadIndexFileVersion(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Two bytes of mark and 30 characters: the prefix takes 20 of them, which leaves ten for the
    // version.
    const QByteArray head = file.read(2 + 30 * 2);
    if (head.size() < 2)
        return QString();
    // A plain char may be signed, and the byte 0xFF would then be -1 and fail the comparison with
    // 0xFF.
    const auto byte = [&head](qsizetype i) { return static_cast<unsigned char>(head[i]); };
    const bool littleEndian = byte(0) == 0xFF && byte(1) == 0xFE;
    const bool bigEndian = byte(0) == 0xFE && byte(1) == 0xFF;
    if (!littleEndian && !bigEndian)
        return QString();
    QString text;
    // Stops before an odd last byte, which has no partner. The bytes 23 00 in little-endian order
    // give 0x0023, the "#" tested for below.
    for (qsizetype i = 2; i + 1 < head.size(); i += 2)
        text +=
            QChar(littleEndian ? char16_t(byte(i) | byte(i + 1) << 8) : char16_t(byte(i) << 8 | byte(i + 1)));
    if (!text.startsWith(u'#'))
        return QString();
    return VersionFromFirstLine(text);
}

// "2.5.9" is outdated and "2.6" is not. An empty version, as the readers return for a file without
// one, splits into one empty part that is no number, and so counts as outdated.
bool TWdIndexes::IsIndexVersionOutdated(const QString& version) {
    const QStringList parts = version.trimmed().split(u'.');
    // The parts are stored in an array of four, so a longer version must be turned away before the
    // loop.
    if (parts.size() > 4)
        return true;
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return true;
    }
    // Parts left out count as zero, so "2" is read as 2.0 and is outdated, while "3" is not.
    return numbers[0] <= 1 || (numbers[0] == 2 && numbers[1] <= 5);
}

void TWdIndexes::RemoveRecord(TWdEntryRecord* record) {
    if (record && record->Entry())
        RemoveEntry(record->Entry());
}

namespace {
// The item is destroyed here when nothing is left on it, as the pointer returned by Remove is
// dropped; the caller must not use it afterwards.
void FreeIfEmpty(TWdIndexRecord* item) {
    if (!item->HasSenses() && !item->HasEntries() && item->Parent())
        item->Parent()->Remove(item);
}
} // namespace

// Works down through sub-entries and senses before the entry's own items. The entry itself is not
// freed, just its links and the items left empty.
void TWdIndexes::RemoveEntry(TWdEntry* entry) {
    if (!entry)
        return;
    entry->StructureFields().ForEachSubEntry([this](TWdEntry* sub) { RemoveEntry(sub); }, true);
    for (TWdSense* sense : std::vector<TWdSense*>(entry->Senses().List()))
        RemoveSense(sense);
    // The entry is about to be freed or re-parsed: an item of its alternative forms must not keep it.
    for (TWdIndexRecord* item : std::vector<TWdIndexRecord*>(entry->IndexRecords())) {
        // Takes the item off the entry's own list, which is why the loop runs over a copy of it.
        item->RemoveEntry(entry);
        FreeIfEmpty(item);
    }
    entry->IndexRecords().clear();
}

// The reverse list names the items in whichever index they are, so the indexes need not be
// searched for the sense. Sub-entries in its fields and its subsenses follow in the same way,
// RemoveEntry and RemoveSense calling each other down the tree.
void TWdIndexes::RemoveSense(TWdSense* sense) {
    if (!sense)
        return;
    for (TWdIndexRecord* item : std::vector<TWdIndexRecord*>(sense->IndexRecords())) {
        // This shortens the sense's list of items, so the loop needs its copy; the item may then
        // be freed by the next call.
        item->RemoveSense(sense);
        FreeIfEmpty(item);
    }
    sense->IndexRecords().clear();
    for (const TWdFieldObjects* fields : sense->StructureFieldLists())
        if (fields)
            fields->ForEachSubEntry([this](TWdEntry* sub) { RemoveEntry(sub); }, true);
    if (const TWdSenses* subsenses = sense->SubsensesOrNull())
        for (TWdSense* subsense : std::vector<TWdSense*>(subsenses->List()))
            RemoveSense(subsense);
}
