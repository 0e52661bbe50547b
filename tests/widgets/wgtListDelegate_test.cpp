/*
 * Runs the list delegate on a real, shown list view, since the row under the mouse is found from
 * the view's layout. The fixture builds three rows that differ in where their height comes from,
 * and the tests then ask the delegate for size hints and row options. Mouse events are sent
 * straight to the viewport, so the real cursor plays no part.
 */
#include "widgets/wgtListDelegateU.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class ListDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* title = new QStandardItem(QStringLiteral("Lexical Entries (2)"));
        // The rows cover the cases in turn: a height given by the model, a font given by the
        // model, and neither.
        title->setData(18, TWgListRole::RowHeight);
        auto* row = new QStandardItem(QStringLiteral("kala"));
        QFont big = FView.font();
        big.setPointSize(30);
        row->setData(big, Qt::FontRole);
        FModel.appendRow(title);
        FModel.appendRow(row);
        FModel.appendRow(new QStandardItem(QStringLiteral("bolu")));
        FView.setModel(&FModel);
        FDelegate.Attach(&FView);
        FView.resize(300, 200);
        FView.show();
        // A failure here ends the test before its body, which needs rows already laid out for
        // visualRect.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FView));
    }

    void MoveTo(const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, FView.viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(FView.viewport(), &move);
    }

    // Asks for the option the delegate would paint with, so no pixels need comparing.
    bool Underlined(int row) {
        QStyleOptionViewItem option;
        option.initFrom(&FView);
        return FDelegate.RowOption(option, FModel.index(row, 0)).font.underline();
    }

    // Declared before the view so that it is destroyed after it; the view does not own its model.
    QStandardItemModel FModel;
    QListView FView;
    TWgListDelegate FDelegate;
};
} // namespace

TEST_F(ListDelegateTest, RowsTakeTheirModelsHeightOrTheirFontsLineHeight) {
    QStyleOptionViewItem option;
    option.initFrom(&FView);
    EXPECT_EQ(FDelegate.sizeHint(option, FModel.index(0, 0)).height(), 18);
    QFont big = FView.font();
    big.setPointSize(30);
    // The row's own font counts, not the view's, plus 2 pixels.
    EXPECT_EQ(FDelegate.sizeHint(option, FModel.index(1, 0)).height(), QFontMetrics(big).height() + 2);
    EXPECT_EQ(FDelegate.sizeHint(option, FModel.index(2, 0)).height(), QFontMetrics(FView.font()).height() + 2);
    EXPECT_EQ(FDelegate.RowOption(option, FModel.index(1, 0)).font.pointSize(), 30);
}

TEST_F(ListDelegateTest, TheRowUnderTheMouseIsUnderlinedUntilTheMouseLeaves) {
    EXPECT_FALSE(Underlined(1));
    MoveTo(FView.visualRect(FModel.index(1, 0)).center());
    EXPECT_EQ(FDelegate.HotIndex(), FModel.index(1, 0));
    EXPECT_TRUE(Underlined(1));
    EXPECT_FALSE(Underlined(2));

    MoveTo(FView.visualRect(FModel.index(2, 0)).center());
    EXPECT_FALSE(Underlined(1));
    EXPECT_TRUE(Underlined(2));

    // Without this event the last row passed over would stay hot.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(FView.viewport(), &leave);
    EXPECT_FALSE(FDelegate.HotIndex().isValid());
    EXPECT_FALSE(Underlined(2));
    // The view still paints its rows through the delegate.
    EXPECT_FALSE(FView.grab().isNull());
}
