/*
 * Checks the cache of rendered pages and the back-and-forward history kept for each tab. Records
 * and entries come from a small lexicon written inline, and the tests compare entry and page
 * pointers as well as counts and indexes. Histories refer to entries of the dictionary and to
 * pages of the cache, so several tests remove a record, or empty the cache, and then look at what
 * the histories still hold. The tab list passes such removals on to its tabs.
 */
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictHistoryU.h"
#include "render/dictPageCacheU.h"
#include "testLexicon.h"

#include <gtest/gtest.h>

using HT = TWdHistoryItemType;

TEST(PageCacheTest, PagesAreFoundByExactTitleAndKeepCopies) {
    TWdCachedPages cache;
    TWdLinkList links;
    links.Add(QStringLiteral(">b"));
    QStringList html{QStringLiteral("<p>a</p>")};
    // The page must hold its own copies, because both sources are emptied before the page is read
    // back.
    TWdCachedPage* page = cache.Add(QStringLiteral("A  -  a"), html, links);
    html.clear();
    links.Clear();
    EXPECT_EQ(cache.GetPageFromTitle(QStringLiteral("A  -  a")), page);
    EXPECT_EQ(page->Html, QStringList{QStringLiteral("<p>a</p>")});
    ASSERT_EQ(page->Links.Count(), 1);
    EXPECT_EQ(page->Links.Strings(0), QStringLiteral(">b"));
    // The lookup is case-sensitive: "a  -  a" does not find the page stored as "A  -  a".
    EXPECT_EQ(cache.GetPageFromTitle(QStringLiteral("a  -  a")), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.GetPageFromTitle(QStringLiteral("A  -  a")), nullptr);
}

class HistoryTest : public ::testing::Test {
protected:
    // "a" has the sub-entries "asub" and "asubsub"; "b" stands alone.
    HistoryTest()
        : Lexicon("\\lx a\n\\ge x\n\\se asub\n\\ge y\n\\se asubsub\n\\ge w\n\\lx b\n\\ge z\n"),
          Dict(Lexicon.Load()) {}

    TWdEntryRecord* Record(int i) { return Dict.Records().Items(i); }
    // Returns null when no entry has the name, so callers assert on the result before using it.
    TWdEntry* EntryNamed(const QString& name) {
        for (TWdEntry* entry : Dict.Entries())
            if (entry->Name() == name)
                return entry;
        return nullptr;
    }

    // Must stay declared before Dict: members are initialised in declaration order, and Dict is
    // bound to the result of Lexicon.Load().
    TTestLexicon Lexicon;
    TWdDictionary& Dict;
};

TEST_F(HistoryTest, AddingDropsTheForwardPartAndSkipsRepeats) {
    TWdHistory history;
    TWdEntryRecord* a = Record(0);
    TWdEntryRecord* b = Record(1);
    history.AddHomePage();
    history.AddHomePage();
    EXPECT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetCurrentItem()->FileName, QStringLiteral("HOME"));
    history.Add(a, a->Entry());
    history.Add(a, a->Entry());
    history.Add(QStringLiteral("k"), nullptr);
    history.Add(QStringLiteral("k"), nullptr);
    history.Add(b, b->Entry());
    // Seven calls leave four items, HOME, a, k and b, because each immediate repeat is skipped.
    ASSERT_EQ(history.GetCount(), 4);
    EXPECT_FALSE(history.CanGoForward());

    // Two steps back go from index 3 to index 1, which is a, with HOME behind it and k ahead.
    history.DecIndex();
    history.DecIndex();
    EXPECT_EQ(history.GetCurrentItem()->ItemType, HT::hiEntry);
    EXPECT_TRUE(history.CanGoBack());
    EXPECT_TRUE(history.CanGoForward());
    // Going somewhere from the middle forgets where Forward led.
    history.Add(QStringLiteral("file.htm"));
    // Adding at index 1 drops k and b, leaving HOME, a and the file, with the index on the new
    // last item.
    ASSERT_EQ(history.GetCount(), 3);
    EXPECT_EQ(history.HistoryIndex(), 2);
    EXPECT_EQ(history.GetCurrentItem()->ItemType, HT::hiFile);
    // The same entry as the last item after the truncation only moves to it.
    history.DecIndex();
    history.Add(a, a->Entry());
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.HistoryIndex(), 1);
}

TEST_F(HistoryTest, RemovingARecordsSubEntriesTakesTheirItemsFromEveryTabAndKeepsAValidIndex) {
    TWdEntry* sub = EntryNamed(QStringLiteral("asub"));
    TWdEntry* subsub = EntryNamed(QStringLiteral("asubsub"));
    ASSERT_TRUE(sub && subsub);
    TWdEntryRecord* a = Record(0);
    TWdEntryRecord* b = Record(1);
    TWdMultiHistoryTabList tabs;
    TWdHistory* first = tabs.Add();
    TWdHistory* second = tabs.Add();
    EXPECT_EQ(tabs.TabIndex(), 0);
    // Each tab ends up with b, asub and asubsub and its index at 2, so removing the last two items
    // must also pull the index back to 0.
    for (TWdHistory* history : {first, second}) {
        history->Add(b, b->Entry());
        history->Add(a, sub);
        history->Add(a, subsub);
    }
    tabs.RemoveSubEntries(a);
    for (TWdHistory* history : {first, second}) {
        ASSERT_EQ(history->GetCount(), 1);
        EXPECT_EQ(history->HistoryIndex(), 0);
        EXPECT_EQ(history->GetCurrentItem()->Entry, b->Entry());
    }
    tabs.RemoveRecord(b);
    EXPECT_EQ(first->GetCount(), 0);
    EXPECT_EQ(first->GetCurrentItem(), nullptr);
    EXPECT_FALSE(first->CanGoBack());
    EXPECT_FALSE(first->CanGoForward());
}

TEST_F(HistoryTest, TabsAndCachedPages) {
    TWdCachedPages cache;
    TWdCachedPage* page = cache.Add(QStringLiteral("K  -  k"), {}, {});
    TWdMultiHistoryTabList tabs;
    tabs.Add()->Add(QStringLiteral("k"), page);
    tabs.Add()->Add(QStringLiteral("k"), page);
    tabs.SetTabIndex(1);
    // The items point at the cached page, so these pointers are cleared before the cache is
    // emptied. The start word stays and still tells what the item showed.
    tabs.ClearPages();
    cache.Clear();
    for (int i = 0; i < tabs.Count(); ++i) {
        EXPECT_EQ(tabs.Items(i)->GetCurrentItem()->Page, nullptr);
        EXPECT_EQ(tabs.Items(i)->GetCurrentItem()->Start, QStringLiteral("k"));
    }
    // Tab 1 is the current one and also the last, so the index has to fall back to 0. Deleting the
    // remaining tab leaves no current history.
    tabs.Delete(1);
    EXPECT_EQ(tabs.TabIndex(), 0);
    EXPECT_EQ(tabs.GetCurrent(), tabs.Items(0));
    tabs.Delete(0);
    EXPECT_EQ(tabs.GetCurrent(), nullptr);
}
