#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictPageNavigatorU.h"
#include "testLexicon.h"

#include <gtest/gtest.h>

namespace {
/// Pages that say what they are, and counts of how often each kind was built.
class TFakeSource : public TWdPageSource {
public:
    int LetterBuilds = 0;
    int EntryBuilds = 0;
    // The field types passed to the latest entry build, which shows whether a display switch got
    // through to the source.
    TWdFieldTypes LastEntryItems;

    void BuildEntryPage(TWdEntry* entry, TWdFieldTypes items, QStringList& html,
                        TWdLinkList& links) override {
        ++EntryBuilds;
        LastEntryItems = items;
        html << QStringLiteral("entry ") + entry->Name();
        // The only link of an entry page, so index 0 leads to the page of letter b and index 1 is
        // already out of range.
        links.Add(QStringLiteral(">b"));
    }
    void BuildLetterPage(const QString& start, QStringList& html, TWdLinkList& links) override {
        ++LetterBuilds;
        html << QStringLiteral("letter ") + start;
        // The links follow the order of Entries and ignore `start`: on any letter page 0, 1 and 2
        // are a, b and c.
        for (TWdEntry* entry : Entries)
            links.Add(entry->Name(), entry);
    }
    void BuildCategoryPage(TWdCategory*, QStringList& html, TWdLinkList&) override { html << "category"; }
    void BuildSearchResultsPage(const std::vector<TWdEntryRecord*>& records, QStringList& html,
                                TWdLinkList&) override {
        html << QStringLiteral("results %1").arg(records.size());
    }
    void BuildIndexRecordPage(TWdIndexRecord*, QStringList& html, TWdLinkList&) override { html << "index"; }
    void BuildHomePage(QStringList& html, TWdLinkList& links) override {
        html << "home";
        links.Add(QStringLiteral(">a"));
    }
    bool HasLexicon() const override { return true; }
    // Only counted; the test on edits and deletions compares the count before and after a change.
    void LexiconChanged() override { ++LexiconChanges; }
    int LexiconChanges = 0;
    // Letter "a" gives "A  -  a". The cache test looks a page up by this title, and the tab titles
    // show it too.
    QString LetterTitle(const QString& start) const override { return start.toUpper() + "  -  " + start; }
    QString EntryTitle(const TWdEntry* entry) const override { return entry->Name(); }
    QString CategoryTitle(const TWdCategory*) const override { return QStringLiteral("category"); }

    std::vector<TWdEntry*> Entries;
};

class PageNavigatorTest : public ::testing::Test {
protected:
    // The hook is set before the first page is shown, and the source has its entries before a
    // letter page can be asked for.
    PageNavigatorTest()
        : Lexicon("\\lx a\n\\ge x\n\\lx b\n\\ge y\n\\lx c\n\\ge z\n"), Dict(Lexicon.Load()),
          Navigator(&Source) {
        for (int i = 0; i < 3; ++i)
            Source.Entries.push_back(Record(i)->Entry());
        Navigator.SetBeforeRedisplay([this] { ++Commits; });
        Navigator.ShowHome();
    }
    TWdEntryRecord* Record(int i) { return Dict.Records().Items(i); }
    void ShowRecord(int i) { Navigator.ShowEntry(Record(i), nullptr); }
    // The fake writes one line for a page, so the first line identifies it; a page without lines
    // gives an empty string.
    QString Shown() const { return Navigator.Page().Html.value(0); }

    // The order of the members matters: Dict is bound to what Lexicon.Load() returns and Navigator
    // takes the address of Source, so Lexicon and Source have to be declared before their users
    // and are destroyed after them.
    TTestLexicon Lexicon;
    TWdDictionary& Dict;
    TFakeSource Source;
    TWdPageNavigator Navigator;
    int Commits = 0;
};
} // namespace

TEST_F(PageNavigatorTest, HistoryMovesBackAndForwardAndDropsTheForwardPart) {
    ShowRecord(0);
    ShowRecord(0); // the same entry twice is one item
    ShowRecord(1);
    ShowRecord(2);
    // Home, a, b and c.
    EXPECT_EQ(Navigator.History()->GetCount(), 4);
    Navigator.Back();
    Navigator.Back();
    EXPECT_EQ(Shown(), "entry a");
    EXPECT_TRUE(Navigator.CanGoForward());
    // From a, the second of four items, the new page replaces b and c: home, a, letter b.
    Navigator.ShowLetterPage(QStringLiteral("b"));
    EXPECT_FALSE(Navigator.CanGoForward());
    EXPECT_EQ(Navigator.History()->GetCount(), 3);
    // Leaves only the three Back calls below in the count. The last one has nowhere to go, yet it
    // runs the hook as well.
    Commits = 0;
    Navigator.Back();
    Navigator.Back();
    EXPECT_EQ(Navigator.Page().Type, TLingPageType::ptHome);
    EXPECT_FALSE(Navigator.CanGoBack());
    Navigator.Back(); // nothing further back
    EXPECT_EQ(Shown(), "home");
    EXPECT_EQ(Commits, 3); // every move asked the editor to commit first, once
}

TEST_F(PageNavigatorTest, HomeTwiceIsOneItem) {
    Navigator.ShowHome();
    EXPECT_EQ(Navigator.History()->GetCount(), 1);
    EXPECT_EQ(Navigator.Page().Title, "Glossmere");
}

TEST_F(PageNavigatorTest, LetterPagesComeFromTheCacheUntilADisplaySwitchDropsThem) {
    Navigator.ShowLetterPage(QStringLiteral("a"));
    ShowRecord(1);
    // This adds a fourth item to the history, but the page comes from the cache, so the build
    // count stays at 1.
    Navigator.ShowLetterPage(QStringLiteral("a"));
    EXPECT_EQ(Source.LetterBuilds, 1);
    EXPECT_EQ(Navigator.Page().Title, "A  -  a");
    EXPECT_EQ(Navigator.Page().Links.Count(), 3);

    Navigator.SetDisplaySwitch(TWdFieldType::wdImage, false); // pictures only show the page again
    EXPECT_EQ(Source.LetterBuilds, 1);
    // A letter page is on show, so both changes of this switch drop the cache and build that page
    // again: builds 2 and 3.
    Navigator.SetDisplaySwitch(TWdFieldType::wdExample, false);
    Navigator.SetDisplaySwitch(TWdFieldType::wdExample, true);
    EXPECT_EQ(Source.LetterBuilds, 3); // rebuilt from scratch each time
    EXPECT_EQ(Navigator.Cache().Count(), 1);

    // The older item lost its page with the cache; it finds the one built for the current item.
    Navigator.Back();
    Navigator.Back();
    EXPECT_EQ(Shown(), "letter a");
    EXPECT_EQ(Source.LetterBuilds, 3);
    // Compares pointers, not text: the older item must hold the very page that is in the cache,
    // not an equal copy.
    EXPECT_EQ(Navigator.History()->GetCurrentItem()->Page, Navigator.Cache().GetPageFromTitle("A  -  a"));
}

TEST_F(PageNavigatorTest, DisplaySwitchesReachTheEntryPage) {
    ShowRecord(0);
    // The defaults before any switch is touched: the vernacular gloss is off and morphology is on.
    EXPECT_FALSE(Source.LastEntryItems.Contains(TWdFieldType::wdVernacularGloss));
    EXPECT_TRUE(Source.LastEntryItems.Contains(TWdFieldType::wdMorphology));
    Navigator.SetDisplaySwitch(TWdFieldType::wdMorphology, false);
    // One build for showing the record and one for the switch.
    EXPECT_EQ(Source.EntryBuilds, 2);
    EXPECT_FALSE(Source.LastEntryItems.Contains(TWdFieldType::wdMorphology));
    EXPECT_EQ(Navigator.History()->GetCount(), 2); // shown again, not added again
}

TEST_F(PageNavigatorTest, ClicksShowLettersAndEntriesAndHandTheRestBack) {
    // The home page is on show, and its link 0 is ">a".
    TWdLinkAction action = Navigator.Click(QStringLiteral("0"), Lexicon.Folder(), &Dict);
    EXPECT_EQ(action.Kind, TWdLinkActionKind::laLetterPage);
    EXPECT_EQ(Shown(), "letter a");
    // Now read against the letter page, where index 2 is the third entry.
    action = Navigator.Click(QStringLiteral("2"), Lexicon.Folder(), &Dict);
    EXPECT_EQ(action.Kind, TWdLinkActionKind::laEntry);
    EXPECT_EQ(Shown(), "entry c");
    EXPECT_EQ(Navigator.History()->GetCount(), 3);

    // An index equal to the list's length does nothing.
    action = Navigator.Click(QString::number(Navigator.Page().Links.Count()), Lexicon.Folder(), &Dict);
    // The page of c has one link, so its count gives "1", just past the only valid index 0.
    EXPECT_EQ(action.Kind, TWdLinkActionKind::laNothing);
    EXPECT_EQ(Shown(), "entry c");
    EXPECT_EQ(Navigator.History()->GetCount(), 3);
}

TEST_F(PageNavigatorTest, TabsKeepTheirOwnHistories) {
    ShowRecord(0);
    Navigator.OpenInNewTab(Record(1), nullptr, false); // Ctrl: opened, not shown
    EXPECT_EQ(Navigator.Tabs().Count(), 2);
    EXPECT_EQ(Shown(), "entry a");
    Navigator.OpenInNewTab(Record(2), nullptr, true); // Ctrl+Shift: opened and shown
    EXPECT_EQ(Shown(), "entry c");
    // The tabs are now 0: a, 1: b, 2: c, since the tab opened in the background already took index
    // 1.
    EXPECT_EQ(Navigator.Tabs().TabIndex(), 2);
    Navigator.SetTab(1);
    EXPECT_EQ(Shown(), "entry b");
    // Closing a tab to the left moves the current index from 1 to 0, while the page on show stays
    // b.
    Navigator.CloseTab(0);
    EXPECT_EQ(Navigator.Tabs().TabIndex(), 0);
    EXPECT_EQ(Shown(), "entry b");
    // This time the current tab itself goes, and c moves into index 0 and is shown.
    Navigator.CloseTab(0);
    EXPECT_EQ(Shown(), "entry c");
    Navigator.CloseTab(0); // the last tab stays
    EXPECT_EQ(Navigator.Tabs().Count(), 1);
}

TEST_F(PageNavigatorTest, CtrlClicksOpenEntriesInNewTabsAndTabsAreTitledByWhatTheyShow) {
    Navigator.ShowLetterPage(QStringLiteral("a"));
    Navigator.ClickInNewTab(QStringLiteral("1"), Lexicon.Folder(), &Dict, false);
    EXPECT_EQ(Shown(), "letter a");
    EXPECT_EQ(Navigator.Tabs().TabIndex(), 0);
    // Tab 0 is still in front, so "2" is looked up in the letter page and not in the page of b
    // just opened.
    Navigator.ClickInNewTab(QStringLiteral("2"), Lexicon.Folder(), &Dict, true);
    EXPECT_EQ(Shown(), "entry c");
    EXPECT_EQ(Navigator.Tabs().TabIndex(), 2);
    // A new tab starts with the entry alone; no home page is put before it.
    EXPECT_EQ(Navigator.History()->GetCount(), 1);

    // A letter link with Ctrl held stays in its tab.
    const TWdLinkAction action = Navigator.ClickInNewTab(QStringLiteral("0"), Lexicon.Folder(), &Dict, true);
    EXPECT_EQ(action.Kind, TWdLinkActionKind::laLetterPage);
    // The current page was c, whose link 0 is ">b"; the page opened in tab 2, and the count of
    // tabs stays at 3.
    EXPECT_EQ(Shown(), "letter b");
    EXPECT_EQ(Navigator.Tabs().Count(), 3);

    Navigator.OpenHomeInNewTab();
    // Adds a tab that has shown nothing yet; it gets the same title as the home page.
    Navigator.Tabs().Add();
    EXPECT_EQ(Navigator.TabTitles(), (QStringList{"A  -  a", "b", "B  -  b", "Glossmere", "Glossmere"}));
    // An index past the five tabs also falls back to that title.
    EXPECT_EQ(Navigator.TabTitle(9), "Glossmere");
}

TEST_F(PageNavigatorTest, DeletedRecordsLeaveTheHistoriesAndResetClearsEverything) {
    ShowRecord(0);
    ShowRecord(1);
    Navigator.ShowLetterPage(QStringLiteral("c"));
    // What the pages know of where words lead holds the records' entries: an edit or a deletion drops it.
    const int changes = Source.LexiconChanges;
    Navigator.RecordCommitted(Record(0));
    EXPECT_EQ(Source.LexiconChanges, changes + 1);
    Navigator.RecordDeleted(Record(1));
    EXPECT_EQ(Source.LexiconChanges, changes + 2);
    // Home, a, b and letter c were four items; deleting the record of b takes its item out of the
    // middle.
    EXPECT_EQ(Navigator.History()->GetCount(), 3);
    // With b gone, the item before letter c is a.
    Navigator.Back();
    EXPECT_EQ(Shown(), "entry a");

    Navigator.Reset();
    EXPECT_EQ(Navigator.Tabs().Count(), 1);
    // Reset leaves one tab with an empty history. It does not show the home page, which would
    // count as an item.
    EXPECT_EQ(Navigator.History()->GetCount(), 0);
    EXPECT_EQ(Navigator.Cache().Count(), 0);
    EXPECT_FALSE(Navigator.CanGoBack());
}
