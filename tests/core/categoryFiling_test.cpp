/*
 * Files entries in a category tree by the domain codes of their senses and takes them out again.
 * MakeEntry builds an entry with given codes and File passes its senses one by one to AddEntry,
 * which lists the entry under the matching categories and points the sense's domain at one of
 * them. RemoveEntry undoes both sides. The tests keep ownership of the entries they file, as the
 * category lists hold bare pointers.
 */
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictSenseU.h"

#include <gtest/gtest.h>

namespace {

/// An entry with one sense per code list, each sense carrying those user-defined domain codes.
std::unique_ptr<TWdEntry> MakeEntry(int entryIndex, const std::vector<QStringList>& senseCodes) {
    // The entry belongs to no record or dictionary, so nothing numbers it. The index set by hand
    // is what the category lists are sorted by.
    auto entry = std::make_unique<TWdEntry>(nullptr);
    entry->SetEntryIndex(entryIndex);
    for (const QStringList& codes : senseCodes) {
        TWdSense* sense = entry->Senses().Add();
        for (const QString& code : codes)
            sense->Fields().AddSemanticDomain(code, TWdCategoryStyle::csUserDefined);
    }
    return entry;
}

// AddEntry runs once per sense, so an entry with two senses under one category is offered to it
// twice.
void File(TWdCategories& tree, TWdEntry* entry) {
    for (TWdSense* sense : entry->Senses().List())
        tree.AddEntry(entry, sense);
}

std::vector<int> Indexes(const TWdCategory* category) {
    std::vector<int> result;
    for (const TWdEntry* entry : category->EntryList())
        result.push_back(entry->EntryIndex());
    return result;
}

// Works only for entries whose first sense has its domain list as the first field, as MakeEntry
// builds them when the first sense has a code.
const TWdSemanticDomain* FirstDomain(TWdEntry* entry) {
    const auto* domains =
        dynamic_cast<const TWdSemanticDomains*>(entry->Senses().Items(0)->Fields().Items(0));
    return domains->Items(0);
}

} // namespace

TEST(CategoryFilingTest, EntriesAreListedOnceInEntryIndexOrder) {
    TWdCategories tree;
    TWdCategory* fish = tree.Add();
    fish->SetDomainName(QStringLiteral("Nfish"));
    auto twoSenses = MakeEntry(5, {{QStringLiteral("Nfish")}, {QStringLiteral("Nfish")}});
    auto early = MakeEntry(1, {{QStringLiteral("Nfish")}});
    auto middle = MakeEntry(3, {{QStringLiteral("Nfish")}});
    // Entries arrive as 5, 1, 3 and come out as 1, 3, 5, so a new one is inserted at its place.
    // Neither the two senses of entry 5 nor the second filing of entry 3 leads to a double
    // listing.
    File(tree, twoSenses.get());
    File(tree, early.get());
    EXPECT_EQ(Indexes(fish), (std::vector<int>{1, 5}));
    File(tree, middle.get());
    File(tree, middle.get());
    EXPECT_EQ(Indexes(fish), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(FirstDomain(middle.get())->Category(), fish);
}

TEST(CategoryFilingTest, OneCodeUnderTwoCategoriesFilesAndRemovesInBoth) {
    TWdCategories tree;
    TWdCategory* animals = tree.Add();
    animals->SetDomainName(QStringLiteral("Animals"));
    TWdCategory* fishAsAnimal = animals->Add(QStringLiteral("Nfish"));
    TWdCategory* food = tree.Add();
    food->SetDomainName(QStringLiteral("Food"));
    TWdCategory* fishAsFood = food->Add(QStringLiteral("Nfish"));
    TWdCategory* lowerCase = tree.Add();
    lowerCase->SetDomainName(QStringLiteral("nfish"));

    auto entry = MakeEntry(0, {{QStringLiteral("Nfish")}});
    File(tree, entry.get());
    EXPECT_EQ(fishAsAnimal->EntryCount(), 1);
    EXPECT_EQ(fishAsFood->EntryCount(), 1);
    EXPECT_EQ(lowerCase->EntryCount(), 0) << "codes are matched exactly";
    // A domain can point to only one category, though the entry is listed under both.
    EXPECT_EQ(FirstDomain(entry.get())->Category(), fishAsFood) << "the last match in tree order";

    // Removal has to search beyond the domain's own pointer: that leads to "Food" only, and the
    // entry would stay listed under "Animals". The pointer is cleared as well.
    tree.RemoveEntry(entry.get());
    EXPECT_EQ(fishAsAnimal->EntryCount(), 0);
    EXPECT_EQ(fishAsFood->EntryCount(), 0);
    EXPECT_EQ(FirstDomain(entry.get())->Category(), nullptr);
}

TEST(CategoryFilingTest, SemanticIndexesMatchByIndexOnly) {
    TWdCategories tree;
    TWdCategory* sky = tree.Add();
    sky->SetSemanticIndex(QStringLiteral("1.1"));
    sky->SetDomainName(QStringLiteral("Sky"));
    auto byIndex = std::make_unique<TWdEntry>(nullptr);
    // The code carries both index and name, and its leading "1.1" finds the category. The second
    // entry has just the name "Sky", which does not match a category that has an index.
    byIndex->Senses().Add()->Fields().AddSemanticDomain(QStringLiteral("1.1 Sky"),
                                                        TWdCategoryStyle::csTSQVennic);
    auto byName = MakeEntry(1, {{QStringLiteral("Sky")}});
    File(tree, byIndex.get());
    File(tree, byName.get());
    ASSERT_EQ(sky->EntryCount(), 1);
    EXPECT_EQ(sky->EntryList()[0], byIndex.get());
}

TEST(CategoryFilingTest, SubEntriesOfARemovedEntryLeaveTheTree) {
    TWdCategories tree;
    TWdCategory* fish = tree.Add();
    fish->SetDomainName(QStringLiteral("Nfish"));
    // One sense without codes: the outer entry is filed nowhere itself, so only its sub-entry can
    // be found in the tree.
    auto entry = MakeEntry(0, {{}});
    TWdSubEntry* sub = entry->Senses().Items(0)->Fields().AddSubEntry();
    // Release hands the sub-entry over to the field, which keeps it from then on.
    sub->SetEntry(MakeEntry(1, {{QStringLiteral("Nfish")}}).release());
    File(tree, sub->Entry());
    ASSERT_EQ(fish->EntryCount(), 1);
    // Removing the outer entry must go through the sub-entries in its senses, or the category
    // would keep a pointer to one of them.
    tree.RemoveEntry(entry.get());
    EXPECT_EQ(fish->EntryCount(), 0);
}
