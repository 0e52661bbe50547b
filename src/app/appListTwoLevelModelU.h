#pragma once

#include <QAbstractItemModel>

/// A tree of two levels, as the index and Search lists are: top rows, and rows under some of them. A top
/// row's index carries 0, a row under one its parent's row + 1, so an index needs no node of its own.
class TAppTwoLevelModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;

protected:
    virtual int TopRowCount() const = 0;
    virtual int ChildRowCount(int topRow) const = 0;

    static bool IsTopRow(const QModelIndex& index) { return index.internalId() == 0; }
    /// The row of the top row a lower row stands under.
    static int ParentRow(const QModelIndex& child) { return static_cast<int>(child.internalId()) - 1; }
};
