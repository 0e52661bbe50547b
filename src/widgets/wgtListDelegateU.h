#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

/// Roles the browsing lists' models give beyond Qt's own (Qt::FontRole, Qt::ForegroundRole,
/// Qt::DecorationRole, Qt::TextAlignmentRole, which the delegate applies as Qt does).
namespace TWgListRole {
enum : int {
    /// int: the row's height in pixels; absent for the default height (the text height of the row's
    /// font + 2).
    RowHeight = Qt::UserRole + 1,
    /// First role free for a model's own data.
    FirstModelRole = Qt::UserRole + 16,
};
}

/// Draws the rows of the browsing lists: each with the font, colour and height its model gives, and the
/// row under the mouse underlined.
class TWgListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TWgListDelegate(QObject* parent = nullptr);

    /// Draws the view's rows and follows the mouse over its viewport for the underline.
    void Attach(QAbstractItemView* view);
    /// The row under the mouse; invalid when none.
    QModelIndex HotIndex() const { return FHot; }
    /// The option a row is drawn with: the model's font, colour and alignment, underlined when hot.
    QStyleOptionViewItem RowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHot(const QModelIndex& index);

    QAbstractItemView* FView = nullptr;
    /// The view's viewport, kept apart: it still gets events (a Leave) while the view is being destroyed,
    /// when the view may no longer be asked for anything.
    QWidget* FViewport = nullptr;
    QPersistentModelIndex FHot;
};
