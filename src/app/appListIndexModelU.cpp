/*
 * Turns one index into a two-level tree, with index items on top and the entries behind them
 * below. IndexItemEntries decides which entries hang under an item, and the child count, the child
 * data and IndexTarget go through it, so a child row number means the same entry in each while the
 * index is unchanged. SetIndex sets the index and makes the lookup keys, which read item names
 * back through FIndex. When the items change, Reload must follow so that the rows and the keys
 * agree with the index again.
 */
#include "app/appListIndexModelU.h"

#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictSenseU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

std::vector<TWdEntry*> IndexItemEntries(TWdIndexRecord& item) {
    std::vector<TWdEntry*> entries;
    if (item.HasSenses()) {
        const TWdSenses* unique = item.UniqueEntrySenses();
        // Under a part of speech even a single entry gets a row. Elsewhere one unique sense leaves
        // the list empty, because IndexTarget already shows that entry for the item itself.
        const bool partOfSpeech =
            item.Parent() && item.Parent()->IndexType() == TWdIndexType::idxPartOfSpeech;
        if (unique && (partOfSpeech || unique->Count() >= 2))
            for (int i = 0; i < unique->Count(); ++i)
                entries.push_back(unique->Items(i)->ParentEntry());
    } else if (item.HasEntries() && item.Entries()->Count() >= 2) {
        // Reached only by an item without senses; one whose senses gave no rows does not fall back
        // to its entries.
        for (int i = 0; i < item.Entries()->Count(); ++i)
            entries.push_back(item.Entries()->Items(i));
    }
    return entries;
}

namespace {
TAppIndexTarget ShowEntry(TWdEntry* entry) {
    if (!entry)
        return {};
    return {TAppIndexTarget::itEntry, entry->ParentRecord(), entry, nullptr};
}
} // namespace

TAppIndexTarget IndexTarget(TWdIndexRecord& item, int entryRow) {
    // Uses the same list the child rows are made from. A row past its end, such as row 2 of two
    // entries, gives the default target of kind itNothing.
    if (entryRow >= 0) {
        const std::vector<TWdEntry*> entries = IndexItemEntries(item);
        return entryRow < static_cast<int>(entries.size()) ? ShowEntry(entries[static_cast<size_t>(entryRow)])
                                                           : TAppIndexTarget{};
    }
    if (item.HasSenses()) {
        const TWdSenses* unique = item.UniqueEntrySenses();
        // One unique sense means the senses share an entry, so the first sense of the full list is
        // enough to find it. Several, or no unique list at all, lead to the item's page.
        if (unique && unique->Count() == 1)
            return ShowEntry(item.Senses()->Items(0)->ParentEntry());
        return {TAppIndexTarget::itItemPage, nullptr, nullptr, &item};
    }
    if (item.HasEntries()) {
        if (item.Entries()->Count() == 1)
            return ShowEntry(item.Entries()->Items(0));
        return {TAppIndexTarget::itItemPage, nullptr, nullptr, &item};
    }
    return {};
}

TAppIndexTreeModel::TAppIndexTreeModel(QObject* parent) : TAppTwoLevelModel(parent) {
}

TAppIndexTreeModel::~TAppIndexTreeModel() = default;

void TAppIndexTreeModel::SetIndex(TWdLexicon* lexicon, TWdIndexRecords* index) {
    beginResetModel();
    FLexicon = lexicon;
    // An index without a lexicon is dropped, so a set FIndex implies a set FLexicon.
    FIndex = lexicon ? index : nullptr;
    // The old keys belong to the previous index. The new ones keep a callback that reads FIndex
    // when it is called, so they are made only after FIndex is set and only when it is not null.
    FKeys.reset();
    if (FIndex)
        FKeys = std::make_unique<TWdLookupKeys>(
            FIndex->Language(), [this](int row) { return FIndex->Items(row)->RecordName(); },
            FIndex->Count());
    endResetModel();
}

void TAppIndexTreeModel::Reload() {
    beginResetModel();
    // Keys exist only while FIndex is set, so this test also guards the FIndex call. Reset gets
    // the new count because items may have come or gone.
    if (FKeys)
        FKeys->Reset(FIndex->Count());
    endResetModel();
}

Qt::LayoutDirection TAppIndexTreeModel::Direction() const {
    // Falls back from the index's language to the lexicon's, then to left-to-right when neither is
    // there.
    const TWdWritingSystem* language = FIndex && FIndex->Language() ? FIndex->Language()
                                       : FLexicon                   ? FLexicon->Language()
                                                                    : nullptr;
    return language ? language->TextDirection() : Qt::LeftToRight;
}

TWdIndexRecord* TAppIndexTreeModel::Item(int row) const {
    if (!FIndex || row < 0 || row >= FIndex->Count())
        return nullptr;
    return FIndex->Items(row);
}

TAppIndexTarget TAppIndexTreeModel::Target(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    if (IsTopRow(index)) {
        TWdIndexRecord* item = Item(index.row());
        return item ? IndexTarget(*item) : TAppIndexTarget{};
    }
    // For an entry row the parent's row finds the item and the row itself becomes entryRow; a top
    // row leaves entryRow at -1.
    TWdIndexRecord* item = Item(ParentRow(index));
    return item ? IndexTarget(*item, index.row()) : TAppIndexTarget{};
}

bool TAppIndexTreeModel::MakeLookupKeys(int rows) {
    return FKeys && FKeys->MakeKeysAhead(rows);
}

int TAppIndexTreeModel::Find(const QString& typed, int focusedRow) {
    return FKeys ? FKeys->Find(typed, focusedRow) : -1;
}

int TAppIndexTreeModel::TopRowCount() const {
    return FIndex ? FIndex->Count() : 0;
}

int TAppIndexTreeModel::ChildRowCount(int topRow) const {
    // Builds the whole list just to count it, which keeps the count in step with the rows data()
    // can serve.
    TWdIndexRecord* item = Item(topRow);
    return item ? static_cast<int>(IndexItemEntries(*item).size()) : 0;
}

QVariant TAppIndexTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FIndex)
        return QVariant();
    if (IsTopRow(index)) {
        TWdIndexRecord* item = Item(index.row());
        return item ? ItemData(*item, role) : QVariant();
    }
    TWdIndexRecord* item = Item(ParentRow(index));
    if (!item)
        return QVariant();
    // The list is made anew on each call, so work added to IndexItemEntries is paid for each role
    // of each entry row the view asks for.
    const std::vector<TWdEntry*> entries = IndexItemEntries(*item);
    if (index.row() >= static_cast<int>(entries.size()) || !entries[static_cast<size_t>(index.row())])
        return QVariant();
    return EntryData(*item, *entries[static_cast<size_t>(index.row())], role);
}

QVariant TAppIndexTreeModel::ItemData(TWdIndexRecord& item, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return IndexItemText(item, Direction());
    case Qt::FontRole:
        return FRowFont ? QVariant(*FRowFont) : QVariant();
    case Qt::ForegroundRole:
        return FRowColor ? QVariant(*FRowColor) : QVariant();
    case TAppListRole::IndexItem:
        // The cast to void* is needed because ListRowPointer reads the variant back as void*; a
        // typed pointer would come back as null.
        return QVariant::fromValue(static_cast<void*>(&item));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnIndexItem);
    default:
        return QVariant();
    }
}

QVariant TAppIndexTreeModel::EntryData(TWdIndexRecord& item, TWdEntry& entry, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return entry.Name();
    case Qt::FontRole:
        return FEntryFont ? QVariant(*FEntryFont) : QVariant();
    case Qt::ForegroundRole:
        return kListNavy;
    case TAppListRole::IndexItem:
        // An entry row hands out its parent item here, while the Entry role tells which of the
        // item's entries it is.
        return QVariant::fromValue(static_cast<void*>(&item));
    case TAppListRole::Entry:
        return QVariant::fromValue(static_cast<void*>(&entry));
    case TAppListRole::Record:
        return QVariant::fromValue(static_cast<void*>(entry.ParentRecord()));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnIndexEntry);
    default:
        return QVariant();
    }
}
