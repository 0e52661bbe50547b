/*
 * Presents the lexicon's records as a flat list, in display order or in end-of-word order. A
 * position is a place in the chosen order and a row is a place in the view; they differ only while
 * FRows is filled. Rebuild works out the rows, Record maps a row to its record and RowOfRecord
 * maps back. Rebuild changes the row count, so it must run between beginResetModel and
 * endResetModel, as it does in SetLexicon and Reload.
 */
#include "app/appListLexiconModelU.h"

#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "text/dictWritingSystemU.h"

#include <algorithm>

TAppLexiconListModel::TAppLexiconListModel(QObject* parent) : TAppLexiconListModel(TOrder::oDisplay, parent) {
}

TAppLexiconListModel::TAppLexiconListModel(TOrder order, QObject* parent)
    : QAbstractListModel(parent), FOrder(order) {
}

TAppLexiconListModel::~TAppLexiconListModel() = default;

void TAppLexiconListModel::SetLexicon(TWdLexicon* lexicon) {
    beginResetModel();
    FLexicon = lexicon;
    // The keys were made with the previous lexicon's language, so they are dropped and Rebuild
    // makes new ones. Reload keeps the object and only resets it.
    FKeys.reset();
    Rebuild();
    endResetModel();
}

void TAppLexiconListModel::Reload() {
    beginResetModel();
    Rebuild();
    endResetModel();
}

void TAppLexiconListModel::SetEditMode(bool editMode) {
    // A reset makes views drop their selection and current row, so it is spared when nothing
    // changes.
    if (editMode == FEditMode)
        return;
    FEditMode = editMode;
    Reload();
}

void TAppLexiconListModel::SetRowFont(const QFont& font) {
    FFont = font;
    // With no rows there is no valid index to name in the signal.
    if (FRowCount > 0)
        Q_EMIT dataChanged(index(0), index(FRowCount - 1), {Qt::FontRole});
}

int TAppLexiconListModel::RecordCount() const {
    if (!FLexicon)
        return 0;
    const TWdEntryRecords& records = FLexicon->Records();
    return FOrder == TOrder::oDisplay ? records.Count() : records.EndWordSortedCount();
}

TWdEntryRecord* TAppLexiconListModel::RecordAt(int position) const {
    // The lexicon must be set and the position lie below RecordCount(); neither is checked here.
    const TWdEntryRecords& records = FLexicon->Records();
    return FOrder == TOrder::oDisplay ? records.Items(position) : records.EndWordSortedItems(position);
}

void TAppLexiconListModel::Rebuild() {
    FRows.clear();
    const int count = RecordCount();
    bool allShown = true;
    // Stops at the first record that is not displayed. In edit mode the loop does not run at all,
    // so allShown stays true and every record gets a row.
    for (int i = 0; i < count && allShown && !FEditMode; ++i)
        allShown = RecordAt(i)->IsDisplayed();
    // A map only when some record is left out: a lexicon that shows everything costs no memory a row.
    if (!allShown) {
        // With five records of which positions 1 and 3 are not displayed, FRows becomes 0, 2, 4
        // and FRowCount 3. Going upwards keeps FRows sorted, which the binary search in
        // RowOfRecord relies on.
        for (int i = 0; i < count; ++i)
            if (RecordAt(i)->IsDisplayed())
                FRows.push_back(i);
        FRows.shrink_to_fit();
    }
    // When no record is displayed FRows is empty as well, but FRowCount is 0, so Record's range
    // check refuses the row before the empty map can be taken for "all shown".
    FRowCount = allShown ? count : static_cast<int>(FRows.size());
    if (!FLexicon)
        return;
    // Goes through Record, so FRows and FRowCount must be final before keys are made. In edit mode
    // a record that is not displayed has a row but gets an empty text, which keeps its name out of
    // the lookup.
    const auto keyText = [this](int row) {
        const TWdEntryRecord* record = Record(row);
        return record->IsDisplayed() && record->Entry() ? record->Entry()->Name() : QString();
    };
    if (!FKeys)
        FKeys = std::make_unique<TWdLookupKeys>(FLexicon->Language(), keyText, FRowCount);
    else
        FKeys->Reset(FRowCount);
}

TWdEntryRecord* TAppLexiconListModel::Record(int row) const {
    if (row < 0 || row >= FRowCount)
        return nullptr;
    return RecordAt(FRows.empty() ? row : FRows[static_cast<size_t>(row)]);
}

int TAppLexiconListModel::RowOfRecord(const TWdEntryRecord* record) const {
    if (!record || !FLexicon)
        return -1;
    int position = -1;
    const TWdEntryRecords& records = FLexicon->Records();
    if (FOrder == TOrder::oDisplay) {
        // The main entry knows its record's place unless the records moved since it was numbered.
        const int hint = record->Entry() ? record->Entry()->MainEntryIndex() : -1;
        // The hint counts only if this very record stands at that place; otherwise IndexOf looks
        // for it.
        position = hint >= 0 && hint < records.Count() && records.Items(hint) == record
                       ? hint
                       : records.IndexOf(record);
    } else {
        // The end-of-word order has no such hint, so this walks the records and costs more the
        // longer the lexicon.
        for (int i = 0; i < records.EndWordSortedCount() && position < 0; ++i)
            if (records.EndWordSortedItems(i) == record)
                position = i;
    }
    // Without a map the position is the row. The comparison with FRowCount gives -1 when all
    // records are hidden, and lets a position of -1 through unchanged.
    if (position < 0 || FRows.empty())
        return position < FRowCount ? position : -1;
    // With FRows 0, 2, 4, position 4 is found at row 2, while position 3 lands on the value 4,
    // does not match and gives -1.
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), position);
    return it != FRows.end() && *it == position ? static_cast<int>(it - FRows.begin()) : -1;
}

bool TAppLexiconListModel::MakeLookupKeys(int rows) {
    return FKeys && FKeys->MakeKeysAhead(rows);
}

int TAppLexiconListModel::Find(const QString& typed, int focusedRow) {
    return FKeys ? FKeys->Find(typed, focusedRow) : -1;
}

size_t TAppLexiconListModel::MemoryBytes() const {
    return FRows.capacity() * sizeof(int) + (FKeys ? FKeys->MemoryBytes() : 0);
}

int TAppLexiconListModel::rowCount(const QModelIndex& parent) const {
    // A list has no rows below its rows, so a valid parent must answer 0.
    return parent.isValid() ? 0 : FRowCount;
}

QString TAppLexiconListModel::RowText(const TWdEntryRecord& record) const {
    const TWdEntry* entry = record.Entry();
    if (!entry)
        return QString();
    return FOrder == TOrder::oDisplay ? FormatListEntryText(*entry) : entry->Name();
}

QVariant TAppLexiconListModel::data(const QModelIndex& index, int role) const {
    TWdEntryRecord* record = index.isValid() ? Record(index.row()) : nullptr;
    if (!record)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return RowText(*record);
    case Qt::DecorationRole:
    case TAppListRole::IconKind: {
        if (!record->Entry())
            return QVariant();
        // Both roles need the same icon kind; the decoration is the image for it, and may be
        // absent where IconKind still has a value.
        const TAppListIcon icon = ListIconOf(*record->Entry(), FLexicon->DatabasePath());
        return role == Qt::DecorationRole ? FIcons.Decoration(icon) : QVariant(static_cast<int>(icon));
    }
    case Qt::ForegroundRole:
        return record->IsDisplayed() ? QVariant() : QVariant(kListOmittedColor);
    case Qt::FontRole:
        return FFont ? QVariant(*FFont) : QVariant();
    case Qt::TextAlignmentRole: {
        const TWdWritingSystem* language = FLexicon->Language();
        const bool rightToLeft = language && language->TextDirection() == Qt::RightToLeft;
        // The Sort from End list lines word ends up: on the right for a left-to-right language.
        const bool alignRight = FOrder == TOrder::oDisplay ? rightToLeft : !rightToLeft;
        // AlignAbsolute stops Qt from mirroring AlignRight in a right-to-left layout. An empty
        // variant leaves the alignment to the view.
        return alignRight ? QVariant(int(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    }
    case TAppListRole::Record:
        return QVariant::fromValue(static_cast<void*>(record));
    case TAppListRole::Entry:
        return QVariant::fromValue(static_cast<void*>(record->Entry()));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnRecord);
    default:
        return QVariant();
    }
}
