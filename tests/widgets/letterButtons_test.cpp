/*
 * Checks the geometry of the letter strip in both its layouts, and that a click reports the
 * caption of an enabled button.
 */
#include "widgets/wgtLetterButtonsU.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(LetterButtons, AColumnStacksItsLettersAndReportsTheOneClicked) {
    TWgLetterButtons strip(TWgLetterButtons::TLayout::blColumn);
    strip.SetButtons({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ng")}, {true, false, true},
                     QSize(23, 17), strip.font());
    strip.resize(strip.sizeHint());
    strip.show();
    QSignalSpy clicked(&strip, &TWgLetterButtons::Clicked);

    ASSERT_EQ(strip.Count(), 3);
    EXPECT_LT(strip.Button(0)->y(), strip.Button(1)->y());
    // A button 17 high plus one pixel between neighbours gives the step of 18.
    EXPECT_EQ(strip.Button(1)->y() - strip.Button(0)->y(), 18);
    EXPECT_FALSE(strip.Button(1)->isEnabled()) << "a letter no word begins with";
    EXPECT_EQ(strip.sizeHint().width(), 26);
    QTest::mouseClick(strip.Button(2), Qt::LeftButton);
    // The second click lands on the disabled b and must add no signal, which leaves ng as the
    // single report.
    QTest::mouseClick(strip.Button(1), Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toString(), QStringLiteral("ng"));
}

TEST(LetterButtons, RowsWrapAtThePanelsWidthAndAnEmptyStripIsNarrow) {
    TWgLetterButtons panel(TWgLetterButtons::TLayout::blRows);
    QStringList captions;
    for (char16_t c = u'a'; c <= u'j'; ++c)
        captions << QString(QChar(c));
    panel.SetButtons(captions, {}, QSize(20, 20), panel.font());
    // Room for four buttons of 20 with gaps of 2 in 100 pixels.
    EXPECT_EQ(panel.heightForWidth(100), 3 * 21 - 1 + 2);
    panel.resize(100, panel.heightForWidth(100));
    panel.show();
    // Ten letters at four a row fill rows of 4, 4 and 2, so index 4 opens the second row: 2 pixels
    // in, and 20 + 1 down.
    EXPECT_EQ(panel.Button(4)->pos(), QPoint(2, 21));

    TWgLetterButtons empty(TWgLetterButtons::TLayout::blColumn);
    EXPECT_EQ(empty.sizeHint().width(), 7);
}
