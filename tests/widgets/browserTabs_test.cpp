/*
 * Drives the tab strip through SetTabs and through real clicks, with signal spies on what it
 * reports. Tabs set by the program are shown silently, while a user's click or close is reported
 * by index and acted on elsewhere.
 */
#include "widgets/wgtBrowserTabsU.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(BrowserTabs, ShowsTheTabsItIsGivenWithoutReportingThem) {
    TWgBrowserTabs tabs;
    QSignalSpy chosen(&tabs, &TWgBrowserTabs::TabChosen);

    tabs.SetTabs({u"Glossmere"_s}, 0);
    EXPECT_TRUE(tabs.isHidden()) << "one tab: no strip";

    tabs.SetTabs({u"Glossmere"_s, u"lama"_s, u"A  -  a"_s}, 2);
    EXPECT_FALSE(tabs.isHidden());
    EXPECT_EQ(tabs.Count(), 3);
    EXPECT_EQ(tabs.Current(), 2);
    EXPECT_EQ(tabs.Title(1), u"lama"_s);

    // The current index 2 no longer exists in the shorter list; moving to 0 must still not count
    // as a choice.
    tabs.SetTabs({u"ba"_s, u"lama"_s}, 0);
    EXPECT_EQ(tabs.Count(), 2);
    EXPECT_EQ(tabs.Title(0), u"ba"_s);
    EXPECT_EQ(tabs.Current(), 0);
    EXPECT_EQ(chosen.count(), 0);
}

TEST(BrowserTabs, ReportsTheTabChosenAndTheTabClosedAndLeavesTheTabsToTheNavigator) {
    TWgBrowserTabs tabs;
    tabs.resize(600, 40);
    tabs.SetTabs({u"Glossmere"_s, u"lama"_s, u"ba"_s}, 0);
    tabs.show();
    // The click below is aimed by tabRect, so the window has to be on screen and laid out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    QSignalSpy chosen(&tabs, &TWgBrowserTabs::TabChosen);
    QSignalSpy closed(&tabs, &TWgBrowserTabs::TabClosed);
    QTabBar* bar = tabs.TabBar();
    EXPECT_EQ(bar->tabRect(1).width(), TWgBrowserTabs::kTabWidth);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);

    auto* close = qobject_cast<QAbstractButton*>(bar->tabButton(1, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toInt(), 1);
    // Closing is a request: all three tabs stay until the owner calls SetTabs again.
    EXPECT_EQ(tabs.Count(), 3);
}
