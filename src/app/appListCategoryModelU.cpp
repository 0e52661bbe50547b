/*
 * Presents the lexicon's categories and entries as a one-column Qt tree. An index carries the
 * parent category in its internal pointer, and its row counts shown children only; ShownChildren
 * maps such rows to positions in the lexicon's own lists and caches them in FShown. CategoryAt and
 * EntryAt resolve an index through that cache, and the Qt overrides build on them. The positions
 * hold only while the lists and displayed flags stay as they were, so a change must be followed by
 * Reload or SetLexicon.
 */
#include "app/appListCategoryModelU.h"

#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"

#include <algorithm>

TAppCategoryTreeModel::TAppCategoryTreeModel(QObject* parent) : QAbstractItemModel(parent) {
}

void TAppCategoryTreeModel::SetLexicon(TWdLexicon* lexicon) {
    beginResetModel();
    FLexicon = lexicon;
    // The cache is keyed by category pointers, so those of the former lexicon have to go before
    // the view asks for rows again.
    FShown.clear();
    endResetModel();
}

void TAppCategoryTreeModel::Reload() {
    beginResetModel();
    FShown.clear();
    endResetModel();
}

void TAppCategoryTreeModel::SetEditMode(bool editMode) {
    // A reset makes views lose their selection and open branches, so it is spared when nothing
    // changes.
    if (editMode == FEditMode)
        return;
    FEditMode = editMode;
    Reload();
}

void TAppCategoryTreeModel::SetRowFont(const QFont& font) {
    QFont plain = font;
    plain.setBold(false);
    plain.setItalic(false);
    FRowFont = plain;
}

// A category with no sub-categories counts as holding entries even when it has none. Null stands
// for the top level, which holds categories.
bool TAppCategoryTreeModel::HoldsEntries(const TWdCategory* category) {
    return category && category->Count() == 0;
}

bool TAppCategoryTreeModel::IsShown(const TWdCategory& category) const {
    return FEditMode || category.HasVisibleEntries();
}

bool TAppCategoryTreeModel::IsShown(const TWdEntry& entry) const {
    // An entry without a parent record appears in edit mode only.
    return FEditMode || (entry.ParentRecord() && entry.ParentRecord()->IsDisplayed());
}

TWdCategory* TAppCategoryTreeModel::ChildCategory(const TWdCategory* parent, int position) const {
    return parent ? parent->Items(position) : FLexicon->Categories().Items(position);
}

// The list is worked out once for each category and kept, even when it is empty. The reference
// points into FShown, where a later insertion can move things, so use it before asking for another
// category.
const std::vector<int>& TAppCategoryTreeModel::ShownChildren(const TWdCategory* category) const {
    const auto found = FShown.constFind(category);
    if (found != FShown.constEnd())
        return *found;
    std::vector<int> shown;
    if (FLexicon) {
        if (HoldsEntries(category)) {
            const std::vector<TWdEntry*>& entries = category->EntryList();
            // Positions are added in ascending order, which the binary search in IndexOfCategory
            // relies on. If entry 1 of three is hidden the list is {0, 2}, so row 1 stands for
            // entry 2.
            for (size_t i = 0; i < entries.size(); ++i)
                if (IsShown(*entries[i]))
                    shown.push_back(static_cast<int>(i));
        } else {
            const int count = category ? category->Count() : FLexicon->Categories().Count();
            for (int i = 0; i < count; ++i)
                if (IsShown(*ChildCategory(category, i)))
                    shown.push_back(i);
        }
    }
    return *FShown.insert(category, std::move(shown));
}

TWdCategory* TAppCategoryTreeModel::ParentOf(const QModelIndex& index) {
    return static_cast<TWdCategory*>(index.internalPointer());
}

TWdCategory* TAppCategoryTreeModel::CategoryAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    TWdCategory* parent = ParentOf(index);
    if (HoldsEntries(parent))
        return nullptr;
    return ChildCategory(parent, ShownChildren(parent)[static_cast<size_t>(index.row())]);
}

TWdEntry* TAppCategoryTreeModel::EntryAt(const QModelIndex& index) const {
    TWdCategory* parent = index.isValid() ? ParentOf(index) : nullptr;
    // A null parent does not hold entries, so invalid indexes and top-level rows both leave here.
    if (!HoldsEntries(parent))
        return nullptr;
    return parent->EntryList()[static_cast<size_t>(ShownChildren(parent)[static_cast<size_t>(index.row())])];
}

QModelIndex TAppCategoryTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return QModelIndex();
    TWdCategory* category = parent.isValid() ? CategoryAt(parent) : nullptr;
    // An entry has no children. Without this test its null category would be taken for the top
    // level, and the whole tree would repeat below each entry.
    if (parent.isValid() && !category)
        return QModelIndex();
    if (row >= static_cast<int>(ShownChildren(category).size()))
        return QModelIndex();
    // The parent is stored, not the row's own object. Whether that parent holds entries then tells
    // which kind of object the row is.
    return createIndex(row, 0, category);
}

QModelIndex TAppCategoryTreeModel::parent(const QModelIndex& child) const {
    TWdCategory* category = child.isValid() ? ParentOf(child) : nullptr;
    // The internal pointer is itself the parent, so only its own row has to be found; rows of the
    // top level have none.
    return category ? IndexOfCategory(category) : QModelIndex();
}

QModelIndex TAppCategoryTreeModel::IndexOfCategory(const TWdCategory* category) const {
    if (!FLexicon || !category)
        return QModelIndex();
    TWdCategory* parent = category->Parent();
    int position = -1;
    if (parent) {
        position = parent->IndexOf(category);
    } else {
        const TWdCategories& top = FLexicon->Categories();
        for (int i = 0; i < top.Count() && position < 0; ++i)
            if (top.Items(i) == category)
                position = i;
    }
    const std::vector<int>& shown = ShownChildren(parent);
    // With shown {0, 2, 5}, position 2 is found at row 1, while position 3 lands on 5 and so is a
    // hidden category.
    const auto it = std::lower_bound(shown.begin(), shown.end(), position);
    if (position < 0 || it == shown.end() || *it != position)
        return QModelIndex();
    return createIndex(static_cast<int>(it - shown.begin()), 0, parent);
}

int TAppCategoryTreeModel::rowCount(const QModelIndex& parent) const {
    if (!FLexicon)
        return 0;
    if (!parent.isValid())
        return static_cast<int>(ShownChildren(nullptr).size());
    const TWdCategory* category = CategoryAt(parent);
    return category ? static_cast<int>(ShownChildren(category).size()) : 0;
}

int TAppCategoryTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TAppCategoryTreeModel::hasChildren(const QModelIndex& parent) const {
    // The answer is exact, so a category whose children are all hidden gets no expander. The price
    // is that the child list of each category asked about is worked out before it is opened.
    return rowCount(parent) > 0;
}

QVariant TAppCategoryTreeModel::data(const QModelIndex& index, int role) const {
    if (!FLexicon || !index.isValid())
        return QVariant();
    // An index made by this model gives either a category or an entry, depending on what its
    // parent holds.
    if (TWdCategory* category = CategoryAt(index))
        return CategoryData(*category, role);
    if (TWdEntry* entry = EntryAt(index))
        return EntryData(*entry, role);
    return QVariant();
}

QVariant TAppCategoryTreeModel::CategoryData(TWdCategory& category, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return category.IndexAndDisplayName(FLexicon->InterfaceLanguage());
    case Qt::ForegroundRole: {
        // Purple marks the categories that break the tree's usual shape: a user-defined category that
        // is split further, a standard one that is not.
        const bool hasSubcategories = category.Count() > 0;
        const bool userDefined = FLexicon->Categories().CategoryStyle() == TWdCategoryStyle::csUserDefined;
        // Equal values are the two unusual cases: both true for a split user-defined category,
        // both false for an unsplit standard one.
        return userDefined == hasSubcategories ? kListPurple : kListNavy;
    }
    case Qt::FontRole:
        return FTitleFont ? QVariant(*FTitleFont) : QVariant();
    case TWgListRole::RowHeight:
        return kListTitleRowHeight;
    case TAppListRole::Category:
        // The variant holds a plain void pointer, so whoever reads it must cast it back to
        // TWdCategory.
        return QVariant::fromValue(static_cast<void*>(&category));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnCategory);
    default:
        return QVariant();
    }
}

QVariant TAppCategoryTreeModel::EntryData(TWdEntry& entry, int role) const {
    TWdEntryRecord* record = entry.ParentRecord();
    switch (role) {
    case Qt::DisplayRole:
        return entry.Name();
    case Qt::DecorationRole:
    // Both roles start from the same icon: one returns its picture, the other its number.
    case TAppListRole::IconKind: {
        const TAppListIcon icon = ListIconOf(entry, FLexicon->DatabasePath());
        return role == Qt::DecorationRole ? FIcons.Decoration(icon) : QVariant(static_cast<int>(icon));
    }
    case Qt::ForegroundRole:
        // Outside edit mode IsShown leaves such entries out, so this colour belongs to edit mode.
        // An entry without a record keeps the view's colour.
        return record && !record->IsDisplayed() ? QVariant(kListOmittedColor) : QVariant();
    case Qt::FontRole:
        return FRowFont ? QVariant(*FRowFont) : QVariant();
    case TAppListRole::Record:
        // This is a null pointer for an entry without a record, so readers have to test it.
        return QVariant::fromValue(static_cast<void*>(record));
    case TAppListRole::Entry:
        return QVariant::fromValue(static_cast<void*>(&entry));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnRecord);
    default:
        return QVariant();
    }
}
