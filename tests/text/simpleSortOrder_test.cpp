/*
 * Checks a sort order made of groups of letters, written as text with "|" between groups and
 * spaces between the items of a group. The position of a group is its sort index, and an item can
 * be several letters long, such as "ch". Looking up an item, splitting off the first sort unit of
 * a word and reversing a word all rest on these items. Lengths are given in UTF-16 units, although
 * items are limited by letters, so letters outside the BMP appear throughout.
 */
#include "text/classSimpleSortOrderU.h"

#include <gtest/gtest.h>

namespace {

// Both Deseret letters lie outside the BMP and take two UTF-16 units each.
const QString kDeseretCapital = QString::fromUcs4(U"\U00010400");
const QString kDeseretSmall = QString::fromUcs4(U"\U00010428");

TMzSimpleSortOrder MakeOrder(const QString& text) {
    TMzSimpleSortOrder order;
    order.LoadFromString(text);
    return order;
}

TEST(SimpleSortOrderTest, LoadsGroupsAndWritesThemBack) {
    const TMzSimpleSortOrder order = MakeOrder(QStringLiteral("A a | B b|| C c Ç ç | U+0020"));
    // The empty group between the two bars is dropped, so four groups remain. A space separates
    // items and has to be written as U+0020 to be an item itself.
    ASSERT_EQ(order.Count(), 4);
    EXPECT_EQ(order[2], QStringList({"C", "c", "Ç", "ç"}));
    EXPECT_EQ(order[3], QStringList({" "}));
    EXPECT_TRUE(MakeOrder(order.ToString()).Equals(order));
    // The order inside a group counts for equality, even though it does not affect the sort index.
    EXPECT_FALSE(MakeOrder(QStringLiteral("a A | b B")).Equals(MakeOrder(QStringLiteral("A a | b B"))));
    EXPECT_EQ(MakeOrder(QString()).Count(), 0);
}

TEST(SimpleSortOrderTest, LooksUpItemsOfOneToThreeLetters) {
    // "a" stands in groups 0 and 5, and the first one wins. "tsch" keeps its place as group 4 but
    // is too long to be found. The Deseret letter with "ab" is three letters in four units and is
    // found, so the limit counts letters.
    TMzSimpleSortOrder order =
        MakeOrder(QStringLiteral("a A | c C | ch Ch | sch | tsch | x a | ") + kDeseretCapital + u' ' +
                  kDeseretSmall + u' ' + kDeseretSmall + QStringLiteral("ab"));
    const std::vector<std::pair<QString, int>> cases = {{"a", 0},
                                                        {"C", 1},
                                                        {"ch", 2},
                                                        {"sch", 3},
                                                        {"tsch", -1},
                                                        {"x", 5},
                                                        {"h", -1},
                                                        {"", -1},
                                                        {kDeseretSmall, 6},
                                                        {kDeseretSmall + QStringLiteral("ab"), 6},
                                                        {kDeseretSmall + u'a', -1}};
    for (const auto& [item, group] : cases)
        EXPECT_EQ(order.GetSortIndex(item), group) << item.toStdString();

    // Editing the order drops the look-up caches.
    order.Delete(0);
    // With group 0 gone, "x a" moves from 5 to 4 and is now the first group with "a". A stale
    // cache would still answer 0.
    EXPECT_EQ(order.GetSortIndex(QStringLiteral("a")), 4);
    order.Add({"a"});
    // The new group goes to the end, as number 6, so the earlier one still wins.
    EXPECT_EQ(order.GetSortIndex(QStringLiteral("a")), 4);
    EXPECT_EQ(order.GetSortIndex(QStringLiteral("tsch")), -1);
}

TEST(SimpleSortOrderTest, FirstSortUnitOfAWord) {
    const TMzSimpleSortOrder order =
        MakeOrder(QStringLiteral("a | c | ch | sch | ") + kDeseretSmall + QStringLiteral("a"));
    struct TCase {
        QString Word;
        int Group;
        int Length;
    };
    // The longest item that fits is taken: "schon" gives "sch" and "chat" gives "ch", not "c". The
    // last row has length 3 because its item is one surrogate pair plus "a".
    const std::vector<TCase> cases = {{"schon", 3, 3},
                                      {"chat", 2, 2},
                                      {"cat", 1, 1},
                                      {"zoo", -1, 0},
                                      {"c", 1, 1},
                                      {"", -1, 0},
                                      {kDeseretSmall + "at", 4, 3}};
    for (const TCase& c : cases) {
        // Starts at -1 to show that a word without a match really sets the length to 0.
        int length = -1;
        EXPECT_EQ(order.GetSortIndexForFirstChar(c.Word, &length), c.Group) << c.Word.toStdString();
        EXPECT_EQ(length, c.Length) << c.Word.toStdString();
    }
    EXPECT_EQ(order.GetNumOfCharsInFirstChar(QStringLiteral("schon"), 0), 3);
    EXPECT_EQ(order.GetNumOfCharsInFirstChar(QStringLiteral("xchat"), 1), 2);
    EXPECT_EQ(order.GetNumOfCharsInFirstChar(QStringLiteral("xchat"), 0), 1);
    // This letter is in no group, yet the answer is 2 and not 1, so that a caller stepping through
    // the word does not split the pair.
    EXPECT_EQ(order.GetNumOfCharsInFirstChar(kDeseretCapital + "b", 0), 2);
    EXPECT_EQ(MakeOrder(QString()).GetNumOfCharsInFirstChar(QStringLiteral("chat"), 0), 1);
}

TEST(SimpleSortOrderTest, ReverseWordKeepsSortUnitsAndLettersWhole) {
    const TMzSimpleSortOrder order = MakeOrder(QStringLiteral("a | c | ch | t"));
    const TMzSimpleSortOrder empty;
    // The word is cut into units and the units are put in reverse: "chat" is ch, a, t and becomes
    // "tach". With an empty order the units are single letters, but surrogate pairs still stay
    // whole.
    const std::vector<std::tuple<const TMzSimpleSortOrder*, QString, QString>> cases = {
        {&order, "chat", "tach"},
        {&order, "ach", "cha"},
        {&empty, "chat", "tahc"},
        {&order, "", ""},
        {&empty, kDeseretCapital + "ab" + kDeseretSmall, kDeseretSmall + "ba" + kDeseretCapital},
    };
    for (const auto& [sortOrder, word, reversed] : cases)
        EXPECT_EQ(sortOrder->ReverseWord(word), reversed) << word.toStdString();
}

} // namespace
