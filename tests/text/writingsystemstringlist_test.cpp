/*
 * Checks how TWdWritingSystemStringList sorts its items and drops primary duplicates, with a
 * writing system's sort groups, with a collator, or with no writing system at all. Deduplicated
 * runs the whole path on a space-separated string without sorting it first, so the order of the
 * items is part of each case.
 */
#include "text/classCollatorU.h"
#include "text/dictWritingSystemStringListU.h"
#include "text/dictWritingSystemU.h"

#include <gtest/gtest.h>

namespace {
QStringList Split(const char* items) {
    return QString::fromUtf8(items).split(QLatin1Char(' '));
}

QStringList Deduplicated(TWdWritingSystem* ws, const char* items) {
    TWdWritingSystemStringList list(ws);
    for (const QString& item : Split(items))
        list.Add(item);
    list.RemovePrimaryDuplicates();
    return list.Items();
}
} // namespace

TEST(WritingSystemStringListTest, SortsByTheWritingSystemOrAsPlainTextWithoutOne) {
    TWdWritingSystem ws;
    // Ch is a group of its own after C, so cz comes before cha; as plain text the two change
    // places.
    ws.Sorting().LoadSortOrder(QStringLiteral("A a | C c | Ch ch | Z z"));
    TWdWritingSystemStringList list(&ws);
    for (const QString& item : Split("cha Zu cz a"))
        list.Add(item);
    list.Sort();
    EXPECT_EQ(list.Items(), Split("a cz cha Zu"));

    list.SetLang(nullptr);
    list.Sort();
    EXPECT_EQ(list.Items(), Split("a cha cz Zu"));
}

TEST(WritingSystemStringListTest, PrimaryDuplicatesBySortGroupOfTheFirstLetter) {
    TWdWritingSystem english;
    english.SetCode(QStringLiteral("en"));
    english.LoadDefaultCaseAndSortOrderIfBlank();
    // Only neighbours are compared: in "b a A B" the A goes, but B stays because a stands between
    // it and b.
    const struct {
        const char* items;
        const char* kept;
    } cases[] = {
        {"a A b", "a b"},
        {"a á A", "a á A"}, // á is in no group of the English order, so it never matches
        {"b a A B", "b a B"},
        {"ɛ ɛ", "ɛ ɛ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Deduplicated(&english, c.items), Split(c.kept)) << c.items;
}

TEST(WritingSystemStringListTest, PrimaryDuplicatesWithoutWritingSystemFoldCaseAndAccents) {
    EXPECT_EQ(Deduplicated(nullptr, "É e è f F"), Split("É f"));
}

TEST(WritingSystemStringListTest, PrimaryDuplicatesByCollatorRestoreItsStrength) {
    TWdWritingSystem ws;
    ws.SetCode(QStringLiteral("en"));
    TMzCollatorFactory factory;
    ws.SetCollatorFactory(&factory);
    ws.Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssIcuLocale);
    if (!ws.Sorting().Initialise())
        GTEST_SKIP() << "no ICU collator on this machine";
    TMzCollator* collator = ws.Sorting().Collator();
    collator->SetStrength(2);
    EXPECT_EQ(Deduplicated(&ws, "a A á b ab"), Split("a b ab"));
    // Dropping duplicates compares at primary strength, so the 2 set above has to be put back for
    // later comparisons.
    EXPECT_EQ(collator->GetStrength(), 2);
}
