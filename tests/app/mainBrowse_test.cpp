/*
 * Drives the main window through browsing: lookup, search, title and status panels, category and
 * index tabs, and closing. For each test the fixture copies the sample lexicon and opens it in a
 * window that is already on screen. The tests then type, click or select, and read the outcome
 * from the navigator's page, the list models and the panels. Messages go to a sink that collects
 * them, so a test can check both their wording and their absence.
 */
#include "app/frmMainU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSearchU.h"
#include "document/dictDictionaryU.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "widgets/wgtPageViewU.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
/// The window with the sample lexicon open, on screen (offscreen), every message kept.
class MainBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        // Set before the lexicon is opened, so that a message raised during the load is kept as
        // well.
        FWindow.SetMessageSink([this](TAppMessageKind, const QString& text) { FMessages << text; });
        FWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
        ASSERT_TRUE(FWindow.OpenLexicon(FCopy->Path(QStringLiteral("sample.db"))));
    }

    // Gives an empty string when the page has no entry, so a comparison fails instead of following
    // a null pointer.
    QString ShownEntry() {
        const TWdShownPage& page = FWindow.Navigator().Page();
        return page.Entry ? page.Entry->Name() : QString();
    }

    /// The captions of the Search list's top rows.
    QStringList SearchGroups() {
        QStringList groups;
        const QAbstractItemModel* model = FWindow.SearchTree()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            groups << model->index(i, 0).data().toString();
        return groups;
    }

    // Brings the Search tab forward before filling it in. The ASSERT ends only this helper, not
    // the test that called it.
    void Search(const QString& text, bool wholeWords = true) {
        FWindow.LeftTabs()->setCurrentWidget(FWindow.SearchBox()->parentWidget());
        FWindow.WholeWords()->setChecked(wholeWords);
        FWindow.SearchBox()->setText(text);
        // click() does nothing on a disabled button, which would otherwise look like a search that
        // found nothing.
        ASSERT_TRUE(FWindow.SearchButton()->isEnabled());
        FWindow.SearchButton()->click();
    }

    // Declared before the window so that it is destroyed after it: the files outlive the window
    // that has them open.
    std::unique_ptr<TLexiconCopy> FCopy;
    TfrmMain FWindow;
    QStringList FMessages;
};
} // namespace

TEST_F(MainBrowseTest, TypingInTheLookupBoxSelectsAndShowsTheEntry) {
    EXPECT_TRUE(FWindow.LeftTabs()->isVisible());
    QTest::keyClicks(FWindow.LookupBox(), QStringLiteral("lu"));
    EXPECT_EQ(ShownEntry(), QStringLiteral("luma"));
    // A row may hold more than the name, so only the text up to the first space is compared.
    EXPECT_EQ(FWindow.LexiconList()->currentIndex().data().toString().section(u' ', 0, 0),
              QStringLiteral("luma"));
    // The keys continue from "lu": "m" and "a" still agree with "luma", and only the "x" finds
    // nothing.
    QTest::keyClicks(FWindow.LookupBox(), QStringLiteral("max"));
    EXPECT_EQ(ShownEntry(), QStringLiteral("luma")) << "a key that matches nothing leaves the selection";
    EXPECT_TRUE(FWindow.TitlePanel()->text().contains(QStringLiteral("luma")));
    EXPECT_TRUE(FWindow.StatusPanel(0)->text().contains(QStringLiteral("Tamelu: ")));
}

TEST_F(MainBrowseTest, AnAlternationWithWholeWordsGroupsItsHits) {
    // The pattern is a regular expression that stands for "lama" or "luma". The number in a
    // caption is the group's count of hits.
    Search(QStringLiteral("l(a|u)ma"));
    EXPECT_EQ(SearchGroups(),
              (QStringList{QStringLiteral("Lexical Entries (2)"), QStringLiteral("Examples (3)")}));
    // Several name matches: the group itself is chosen and its page shown.
    EXPECT_EQ(FWindow.Navigator().Page().Type, TLingPageType::ptSearchResults);
    EXPECT_TRUE(FWindow.SearchButton()->isEnabled());
}

TEST_F(MainBrowseTest, ASearchWithoutHitsShowsAnEmptyGroupAndABlankPage) {
    Search(QStringLiteral("zzzq"));
    // The entries group stays with a count of 0, while a group such as Examples is left out when
    // it has no hits.
    EXPECT_EQ(SearchGroups(), QStringList{QStringLiteral("Lexical Entries (0)")});
    EXPECT_EQ(FWindow.Navigator().Page().Title, QStringLiteral("Glossmere"));
    EXPECT_TRUE(FWindow.PageView()->toPlainText().trimmed().isEmpty());
}

TEST_F(MainBrowseTest, AnInvalidPatternSaysWhyAndLeavesTheListEmpty) {
    // The character class is never closed. The message has to pass on the regular expression
    // engine's own reason, and the list has no row at all, unlike a valid search without hits,
    // which leaves one group.
    Search(QStringLiteral("[abc"), false);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("missing terminating ]"))) << FMessages[0].toStdString();
    EXPECT_EQ(FWindow.SearchTree()->model()->rowCount(), 0);
    EXPECT_TRUE(FWindow.SearchButton()->isEnabled());
}

TEST_F(MainBrowseTest, OneNameMatchShowsItsEntryAndMarksThePhrase) {
    Search(QStringLiteral("luma"));
    EXPECT_EQ(ShownEntry(), QStringLiteral("luma")) << "the first record of the first group";
    const QString page = FWindow.Navigator().Page().Html.join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("class=\"wdHighlight\""))) << page.toStdString();
    // With the search box emptied, choosing the result again shows the entry without marks.
    FWindow.SearchBox()->clear();
    // The group row is made current first, because setting an index that is current already
    // signals no change and the page would not be built again.
    FWindow.SearchTree()->setCurrentIndex(FWindow.SearchTree()->model()->index(0, 0));
    FWindow.SearchTree()->setCurrentIndex(
        FWindow.SearchTree()->model()->index(0, 0, FWindow.SearchTree()->model()->index(0, 0)));
    EXPECT_FALSE(
        FWindow.Navigator().Page().Html.join(u'\n').contains(QStringLiteral("class=\"wdHighlight\"")));
}

TEST_F(MainBrowseTest, SearchFromThePageTakesTheSelectedTextLiterally) {
    // Read as a pattern, "(house" would be an unclosed group and raise a message; the empty
    // message list shows that it was not.
    FWindow.SearchFromPage(QStringLiteral("(house"));
    EXPECT_EQ(FWindow.LeftTabs()->currentWidget(), FWindow.SearchBox()->parentWidget());
    EXPECT_EQ(FWindow.SearchBox()->text(), QStringLiteral("(house"));
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(u'\n').toStdString();
}

TEST_F(MainBrowseTest, NamesReachTheTitlePanelAsText) {
    TTestLexicon lexicon("\\lx a<b>&c\n\\ps n\n\\ge angle\n", QStringLiteral("x<i>.db"));
    // Opening a database that has no configuration otherwise brings up a dialog, which nothing in
    // this test answers.
    FWindow.SetUnattended(true);
    ASSERT_TRUE(FWindow.OpenLexicon(lexicon.Path()));
    TWdEntryRecord* record = FWindow.Dictionary().Records()[0];
    FWindow.ShowItem(record, nullptr, true);
    // The title panel holds HTML, so the name "a<b>&c" must arrive there escaped. The status panel
    // is set to plain text and needs no escaping.
    EXPECT_TRUE(FWindow.TitlePanel()->text().contains(QStringLiteral("a&lt;b&gt;&amp;c")))
        << FWindow.TitlePanel()->text().toStdString();
    EXPECT_EQ(FWindow.StatusPanel(0)->textFormat(), Qt::PlainText);
}

TEST_F(MainBrowseTest, ClosingEmptiesTheListsAndHidesThePanel) {
    FWindow.Action(TAppCommand::acClose)->trigger();
    EXPECT_FALSE(FWindow.LeftTabs()->isVisible());
    EXPECT_EQ(FWindow.LexiconList()->model()->rowCount(), 0);
    EXPECT_TRUE(FWindow.StatusPanel(0)->text().isEmpty());
    EXPECT_TRUE(FWindow.IndexTabs().empty());
}

TEST_F(MainBrowseTest, ACategoryShowsItsPageAndCountAndAnIndexWordItsEntry) {
    ASSERT_TRUE(FWindow.ShowTab(QStringLiteral("category")));
    QTreeView* tree = FWindow.CategoryTree();
    tree->setCurrentIndex(tree->model()->index(0, 0));
    EXPECT_EQ(FWindow.Navigator().Page().Type, TLingPageType::ptCategory);
    EXPECT_TRUE(FWindow.StatusPanel(1)->text().contains(QStringLiteral("Category:")));

    ASSERT_TRUE(FWindow.ShowTab(QStringLiteral("index:en")));
    // "roof" is a word of the English index, not a headword; choosing it shows the entry it
    // belongs to.
    FWindow.TypeInTab(QStringLiteral("roof"));
    EXPECT_EQ(ShownEntry(), QStringLiteral("lama tuku"));
    EXPECT_TRUE(FWindow.StatusPanel(1)->text().startsWith(QStringLiteral(" English: ")));
    // A tab name that does not exist is refused with false.
    EXPECT_FALSE(FWindow.ShowTab(QStringLiteral("index:xx")));
}
