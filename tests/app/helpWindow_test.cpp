/*
 * Checks the help pages held in the Qt resources under :/help/ against the topic list of the help
 * window, and then the window itself. The first two tests read the HTML as plain text, so pages,
 * links and topic names must agree without anything being displayed. The other two drive real
 * windows, following the history through back, forward and links, and asking the data module for
 * help twice.
 */
#include "app/appDataModuleU.h"
#include "app/appHelpWindowU.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(HelpWindow, EveryTopicHasAPageAndEveryLinkBetweenPagesLeadsToOne) {
    static const QRegularExpression href(u"href=\"([^\"]*)\""_s);
    for (const QString& topic : TLingHelpWindow::Topics()) {
        SCOPED_TRACE(topic.toStdString());
        QFile page(u":/help/%1.html"_s.arg(topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(u"<title>"_s));
        for (auto match = href.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            SCOPED_TRACE(target.toStdString());
            EXPECT_TRUE(QFile::exists(u":/help/"_s + target));
            // Dropping five characters turns a file name into a topic: "editing.html" is looked up
            // as "editing".
            EXPECT_TRUE(TLingHelpWindow::Topics().contains(target.chopped(5)));
        }
    }
}

TEST(HelpWindow, ContentsLeadToEveryOtherTopic) {
    QFile contents(u":/help/contents.html"_s);
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(contents.readAll());
    // Skipping the first topic relies on the contents page heading the list.
    for (const QString& topic : TLingHelpWindow::Topics().mid(1))
        EXPECT_TRUE(html.contains(u"href=\"%1.html\""_s.arg(topic))) << topic.toStdString();
}

TEST(HelpWindow, OpensATopicByNameAndGoesBackToTheOneBefore) {
    TLingHelpWindow window;
    EXPECT_TRUE(window.ShowTopic(u"searching"_s));
    EXPECT_EQ(window.CurrentTopic(), u"searching"_s);
    EXPECT_TRUE(window.Browser()->toPlainText().contains(u"Whole words"_s));
    EXPECT_TRUE(window.windowTitle().startsWith(u"Searching"_s));
    EXPECT_FALSE(window.BackAction()->isEnabled());

    // An unknown name returns false but still moves the window to the contents, and that move is a
    // history step, so Back becomes enabled.
    EXPECT_FALSE(window.ShowTopic(u"no such topic"_s));
    EXPECT_EQ(window.CurrentTopic(), u"contents"_s);
    EXPECT_TRUE(window.BackAction()->isEnabled());
    window.BackAction()->trigger();
    EXPECT_EQ(window.CurrentTopic(), u"searching"_s);
    EXPECT_TRUE(window.ForwardAction()->isEnabled());

    // What a click on a link of the page does.
    window.Browser()->setSource(window.Browser()->source().resolved(QUrl(u"shortcuts.html"_s)));
    EXPECT_EQ(window.CurrentTopic(), u"shortcuts"_s);
    window.ContentsAction()->trigger();
    EXPECT_EQ(window.CurrentTopic(), u"contents"_s);
}

TEST(HelpWindow, DataModuleOpensOneHelpWindowAtTheTopicAsked) {
    TLingDataModule module(nullptr, u"/nonexistent"_s);
    module.ShowHelp(u"editing"_s);
    module.ShowHelp(u"exporting"_s);
    // The window is found among the application's top-level widgets; a second ShowHelp that made
    // its own window would give two here.
    std::vector<TLingHelpWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<TLingHelpWindow*>(widget))
            windows.push_back(help);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->CurrentTopic(), u"exporting"_s);
}
