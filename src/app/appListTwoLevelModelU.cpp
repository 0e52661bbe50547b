/*
 * Answers a Qt view's questions about the tree from row numbers alone, while a derived class
 * supplies the two row counts. The range check in index() goes through rowCount(), so an index is
 * made only for a row that exists at that moment.
 */
#include "app/appListTwoLevelModelU.h"

QModelIndex TAppTwoLevelModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return QModelIndex();
    // Row 2 under top row 4 carries 5, which parent() turns back into row 4.
    return createIndex(row, 0, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex TAppTwoLevelModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || IsTopRow(child))
        return QModelIndex();
    return createIndex(ParentRow(child), 0, quintptr(0));
}

int TAppTwoLevelModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return TopRowCount();
    return IsTopRow(parent) ? ChildRowCount(parent.row()) : 0;
}

int TAppTwoLevelModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TAppTwoLevelModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}
