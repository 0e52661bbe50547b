/*
 * Draws list rows from a style option it completes itself, underlining the item under the mouse.
 * Attach connects it to a view and filters the viewport's events; mouse moves go to SetHot, which
 * repaints the old and the new item. FHot is a persistent index, so it follows its item when rows
 * are inserted or moved and turns invalid when the item is removed.
 */
#include "widgets/wgtListDelegateU.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

TWgListDelegate::TWgListDelegate(QObject* parent) : QStyledItemDelegate(parent) {
}

void TWgListDelegate::Attach(QAbstractItemView* view) {
    // Serves one view: a second Attach replaces both pointers, and eventFilter then ignores moves
    // over the first view.
    FView = view;
    FViewport = view->viewport();
    view->setItemDelegate(this);
    // Without tracking, moves arrive only while a button is held.
    view->setMouseTracking(true);
    FViewport->installEventFilter(this);
}

QStyleOptionViewItem TWgListDelegate::RowOption(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    QStyleOptionViewItem styled = option;
    initStyleOption(&styled, index);
    // The whole index is compared, column included, so in a view of several columns just the cell
    // under the mouse is underlined.
    if (index.isValid() && index == QModelIndex(FHot))
        styled.font.setUnderline(true);
    return styled;
}

void TWgListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The base class styles the option again from the model; the underline is put on the font it ends
    // with, so the model's font role is applied here and the hot row keeps its underline.
    QStyleOptionViewItem styled = RowOption(option, index);
    const QWidget* widget = styled.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, widget);
}

QSize TWgListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QVariant height = index.data(TWgListRole::RowHeight);
    // A height of zero or less counts as absent.
    if (height.isValid() && height.toInt() > 0) {
        size.setHeight(height.toInt());
    } else {
        // The option is filled from the model first, so that the item's own font is measured: a
        // font height of 16 gives a row of 18.
        QStyleOptionViewItem styled = option;
        initStyleOption(&styled, index);
        size.setHeight(QFontMetrics(styled.font).height() + 2);
    }
    return size;
}

bool TWgListDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (FViewport && watched == FViewport) {
        if (event->type() == QEvent::MouseMove) {
            SetHot(FView->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        } else if (event->type() == QEvent::Leave && FHot.isValid()) {
            // Clears the index without SetHot, which would call the view; only the viewport is
            // used here.
            FHot = QModelIndex();
            FViewport->update();
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void TWgListDelegate::SetHot(const QModelIndex& index) {
    // Moves within one item end here and cause no repaint.
    if (index == QModelIndex(FHot))
        return;
    const QModelIndex old = FHot;
    FHot = index;
    if (!FView)
        return;
    if (old.isValid())
        FView->update(old);
    if (index.isValid())
        FView->update(index);
}
