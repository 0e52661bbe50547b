/*
 * Pins down a hash table with string keys: how a requested size turns into a bucket count, what
 * the hash variants return, and how entries are added, found, counted and removed. Exact hash
 * values are checked because they decide the bucket a key lands in, which the closing statistics
 * test builds on.
 */
#include "text/classHashTableU.h"

#include <gtest/gtest.h>

namespace {

TEST(HashTableTest, BucketCountIsPrime) {
    // The result may lie on either side of the request and need not be the nearest prime: 30 rises
    // to 31, but 100 falls to 97 although 101 is closer.
    const std::vector<std::pair<int, int>> cases = {{1023, 1021}, {30, 31}, {4, 5},       {2, 2},   {3, 3},
                                                    {25, 23},     {7, 7},   {1021, 1021}, {100, 97}};
    for (const auto& [requested, buckets] : cases)
        EXPECT_EQ(TMzHashTable(requested).Size(), buckets) << requested;
}

TEST(HashTableTest, HashTypes) {
    // Only as many bytes as the key has characters count: "ab" hashes the bytes 0x61 and 0x00.
    EXPECT_EQ(TMzHashTable::Hash(QStringLiteral("ab"), 1), 0x61u * 43u);
    EXPECT_EQ(TMzHashTable::Hash(QStringLiteral("ab"), 3), 0x61u * 31u);
    EXPECT_EQ(TMzHashTable::Hash(QStringLiteral("ab"), 2), 0x61u << 5);
    EXPECT_EQ(TMzHashTable::Hash(QStringLiteral("ab"), 4), 0x61u << 4);
    // The ELF hash folds the top four bits back and clears them.
    EXPECT_EQ(TMzHashTable::Hash(QStringLiteral("zzzzzzzzzzzzzzzz"), 4) & 0xF0000000u, 0u);
    // A hash type outside the known ones, here 9, falls back to type 1.
    EXPECT_EQ(TMzHashTable(10, 9).HashType(), 1);
    EXPECT_EQ(TMzHashTable(10, 4).HashType(), 4);
}

TEST(HashTableTest, AddSearchDelete) {
    TMzHashTable table(30, 3);
    int payload = 7;
    EXPECT_TRUE(table.Add(1, QStringLiteral("lx")));
    EXPECT_TRUE(table.Add(&payload, QStringLiteral("ps")));
    EXPECT_TRUE(table.Add(3, &payload, QStringLiteral("Lx")));
    // A key that is already present is refused, so the count stays at 3. Keys are case-sensitive,
    // which is why "Lx" went in beside "lx".
    EXPECT_FALSE(table.Add(9, QStringLiteral("lx")));
    EXPECT_EQ(table.Count(), 3);

    const TMzHashData* found = table.Search(QStringLiteral("lx"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Num, 1);
    ASSERT_NE(table.Search(QStringLiteral("ps")), nullptr);
    EXPECT_EQ(table.Search(QStringLiteral("ps"))->Ref, &payload);
    EXPECT_EQ(table.Search(QStringLiteral("LX")), nullptr);
    EXPECT_GE(table.SearchCount(), 3);

    EXPECT_TRUE(table.Delete(QStringLiteral("lx")));
    EXPECT_FALSE(table.Delete(QStringLiteral("lx")));
    EXPECT_EQ(table.Search(QStringLiteral("lx")), nullptr);
    QStringList keys = table.GetStrings();
    // The order of the keys follows the buckets, so they are sorted before comparing.
    keys.sort();
    EXPECT_EQ(keys, QStringList({"Lx", "ps"}));
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Size(), 31);
}

TEST(HashTableTest, BucketStatistics) {
    // Two buckets: "a" (0x61) and "c" (0x63) share bucket 1, "b" is alone in bucket 0.
    TMzHashTable table(2);
    EXPECT_DOUBLE_EQ(table.Stdev(), 0.0);
    for (const char* key : {"a", "b", "c"})
        table.Add(0, QString::fromLatin1(key));
    EXPECT_EQ(table.Count(0), 1);
    EXPECT_EQ(table.Count(1), 2);
    // A bucket index past the end counts as empty.
    EXPECT_EQ(table.Count(5), 0);
    EXPECT_EQ(table.OccupatedCount(), 2);
    // The counts 1 and 2 have the mean 1.5, so the deviation over the whole population is 0.5; a
    // sample deviation would be about 0.71.
    EXPECT_DOUBLE_EQ(table.Stdev(), 0.5);
}

} // namespace
