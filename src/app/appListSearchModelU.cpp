/*
 * Shows search results as a two-level tree, with groups on top and their records below. New
 * results come in through SetResults, which Run uses too; it fills FResults, FGroups and FHasRows
 * within one reset, and Clear empties the same three. The other methods read them together: an
 * empty FGroups means the lone zero-hit row if FHasRows is set, and no rows if it is not.
 */
#include "app/appListSearchModelU.h"

#include "core/dictRecordU.h"

TAppSearchResultsModel::TAppSearchResultsModel(QObject* parent) : TAppTwoLevelModel(parent) {
}

bool TAppSearchResultsModel::Run(TWdLexicon& lexicon, const TWdSearchRequest& request) {
    SetResults(RunSearch(lexicon, request));
    // The results were moved into the model, so validity is read from FResults.
    return FResults.IsValid();
}

void TAppSearchResultsModel::SetResults(TWdSearchResults results) {
    beginResetModel();
    FResults = std::move(results);
    // Must follow the move, since the groups are read from FResults and index its lists from then
    // on.
    FGroups = FResults.ShownGroups();
    FHasRows = FResults.IsValid();
    endResetModel();
}

void TAppSearchResultsModel::Clear() {
    beginResetModel();
    FResults = TWdSearchResults();
    FGroups.clear();
    FHasRows = false;
    endResetModel();
}

void TAppSearchResultsModel::SetTitleFont(const QFont& font) {
    // Works on a copy, so the caller's font keeps its weight.
    QFont bold = font;
    bold.setBold(true);
    FTitleFont = bold;
}

QModelIndex TAppSearchResultsModel::SelectionIndex() const {
    const TWdSearchSelection selection = ChooseSearchSelection(FResults);
    // The test for empty FGroups keeps the zero-hit row from being selected, as it has no group or
    // record behind it.
    if (selection.Kind == TWdSearchSelection::ssNothing || FGroups.empty())
        return QModelIndex();
    const QModelIndex group = index(0, 0);
    return selection.Kind == TWdSearchSelection::ssGroup ? group : index(0, 0, group);
}

std::optional<TWdSearchGroup> TAppSearchResultsModel::Group(const QModelIndex& index) const {
    if (!index.isValid())
        return std::nullopt;
    if (FGroups.empty())
        return FHasRows ? std::optional(TWdSearchGroup::sgLexicalEntries) : std::nullopt;
    // A record row takes its group from its parent: the third record under the second group has
    // parent row 1 and so belongs to FGroups[1].
    const int row = IsTopRow(index) ? index.row() : ParentRow(index);
    return FGroups[static_cast<size_t>(row)];
}

const std::vector<TWdEntryRecord*>* TAppSearchResultsModel::GroupRecords(const QModelIndex& index) const {
    if (!index.isValid() || !IsTopRow(index))
        return nullptr;
    const std::optional<TWdSearchGroup> group = Group(index);
    // The pointer leads into FResults, so it must not be kept past the next SetResults, Run or
    // Clear.
    return group ? &FResults.Group(*group) : nullptr;
}

TWdEntryRecord* TAppSearchResultsModel::Record(const QModelIndex& index) const {
    if (!index.isValid() || IsTopRow(index))
        return nullptr;
    // Record rows exist only under a group in FGroups, since ChildRowCount gives 0 without one, so
    // Group has a value here. The row is not checked against the list; the index must come from
    // the current results.
    return FResults.Group(*Group(index))[static_cast<size_t>(index.row())];
}

int TAppSearchResultsModel::TopRowCount() const {
    return FGroups.empty() ? (FHasRows ? 1 : 0) : static_cast<int>(FGroups.size());
}

int TAppSearchResultsModel::ChildRowCount(int topRow) const {
    // The zero-hit row has nothing below it; otherwise topRow must be a valid place in FGroups.
    return FGroups.empty() ? 0 : FResults.Count(FGroups[static_cast<size_t>(topRow)]);
}

QVariant TAppSearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (IsTopRow(index))
        return GroupData(index.row(), role);
    TWdEntryRecord* record = Record(index);
    return record ? RecordData(*Group(index), *record, role) : QVariant();
}

QVariant TAppSearchResultsModel::GroupData(int row, int role) const {
    // The zero-hit row stands for an empty Lexical Entries group.
    const TWdSearchGroup group =
        FGroups.empty() ? TWdSearchGroup::sgLexicalEntries : FGroups[static_cast<size_t>(row)];
    switch (role) {
    case Qt::DisplayRole:
        // The count is taken from the results for the zero-hit row too.
        return SearchGroupCaption(group, FResults.Count(group));
    case Qt::FontRole:
        return FTitleFont ? QVariant(*FTitleFont) : QVariant();
    case Qt::ForegroundRole:
        return kListNavy;
    case TWgListRole::RowHeight:
        return kListTitleRowHeight;
    case TAppListRole::SearchGroup:
        return static_cast<int>(group);
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnSearchGroup);
    default:
        return QVariant();
    }
}

QVariant TAppSearchResultsModel::RecordData(TWdSearchGroup group, TWdEntryRecord& record, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return SearchResultText(record, group);
    case Qt::FontRole:
        return FRowFont ? QVariant(*FRowFont) : QVariant();
    case TAppListRole::SearchGroup:
        return static_cast<int>(group);
    case TAppListRole::Record:
        return QVariant::fromValue(static_cast<void*>(&record));
    case TAppListRole::Entry:
        // The entry may be null; ListEntry then gives null to the reader.
        return QVariant::fromValue(static_cast<void*>(record.Entry()));
    case TAppListRole::NodeKind:
        return static_cast<int>(TAppListNode::lnRecord);
    default:
        return QVariant();
    }
}
