/*
 * Checks how records are ordered: the integer keys they compare by, sorting from the front and
 * from the end of the word, saving an order to a file, and inserting into or removing from a
 * sorted list. The key tests call the comparisons directly; the others add records to a
 * dictionary, name them through their entries and sort. A record keeps its creation number
 * wherever sorting moves it, and the order files hold these numbers, so they fit only a dictionary
 * whose records were created in the same sequence.
 */
#include "core/dictEntryU.h"
#include "core/dictRecordKeysU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "testSupport.h"
#include "text/classIntegerListU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Builds the key through Add, one value at a time, so a value that does not fit a byte widens the
// key on the way.
TIntegerList Key(std::initializer_list<int> values) {
    TIntegerList key;
    for (int v : values)
        key.Add(v);
    return key;
}

class RecordsTest : public ::testing::Test {
protected:
    // Appends without sorting, so the display order stays the order of the calls until a test
    // sorts. Homonym 0 stands for a record without a number.
    TWdEntryRecord* AddRecord(const QString& name, int homonym = 0) {
        TWdEntryRecord* record = FDict.Records().Add();
        record->Entry()->SetLexicalName(name);
        record->SetHomonymIndex(homonym);
        return record;
    }
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < FDict.Records().Count(); ++i)
            names << FDict.Records()[i]->RecordName();
        return names;
    }
    TWdDictionary FDict;
    QTemporaryDir FDir;
};
} // namespace

TEST(RecordKeysTest, FrontComparisonPutsNumberedHomonymsFirst) {
    // «ba» is [1,2]; homonyms append -2 and their number.
    const TIntegerList ba = Key({1, 2}), ba1 = Key({1, 2, -2, 1}), ba2 = Key({1, 2, -2, 2}),
                       bad = Key({1, 2, 4});
    EXPECT_LT(RecordKeys::CompareFromFront(ba1, ba2), 0);
    // The third place decides: ba2 has -2 there, while ba has ended and counts as -1. That is why
    // -2 marks a homonym: it sorts below the end of a key, and the numbered ones come before the
    // plain name.
    EXPECT_LT(RecordKeys::CompareFromFront(ba2, ba), 0);
    // Here the end counts as -1 against 4, so a word comes before its own extensions.
    EXPECT_LT(RecordKeys::CompareFromFront(ba, bad), 0);
    EXPECT_EQ(RecordKeys::CompareFromFront(ba, Key({1, 2})), 0);
}

TEST(RecordKeysTest, ByteKeysAndWholeIntegerKeysCompareAsTheirValues) {
    // Collator keys are held a byte each, a key with a homonym number or a large weight as integers: every
    // pair must order as the plain lists of their values do, whichever way each is held.
    const std::vector<std::vector<int>> values = {
        {},         {0},           {1, 2},          {1, 2, 0},   {1, 2, 255},  {1, 2, 128, 7},
        {255, 255}, {1, 2, -2, 1}, {1, 2, -2, 300}, {1, 2, 256}, {200, 10010}, {0, 0, 0},
    };
    std::vector<TIntegerList> keys;
    for (const std::vector<int>& list : values) {
        TIntegerList key;
        // Reserves fewer places than the longer lists need, so Add also has to grow past the
        // reservation.
        key.Reserve(2);
        for (int v : list)
            key.Add(v);
        EXPECT_EQ(key.Items(), list);
        keys.push_back(key);
    }
    // The plain rule that the real comparison must reproduce: the shorter list is read as if
    // filled up with -1. So {} against {0} gives -1, while {1, 2} against {1, 2, -2, 1} gives 1,
    // because -1 is greater than -2.
    const auto reference = [](const std::vector<int>& a, const std::vector<int>& b) {
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const int x = i < a.size() ? a[i] : -1;
            const int y = i < b.size() ? b[i] : -1;
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    };
    // Runs all 144 ordered pairs of the 12 keys: each against itself, and each pair both ways
    // round, so bytes meet bytes, integers meet integers and the two forms meet each other.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < keys.size(); ++j) {
            EXPECT_EQ(RecordKeys::CompareFromFront(keys[i], keys[j]), reference(values[i], values[j]))
                << i << " " << j;
            EXPECT_EQ(keys[i] == keys[j], values[i] == values[j]) << i << " " << j;
        }
    // A byte key widened by a later value keeps what it held.
    TIntegerList widened = Key({5, 6});
    widened.Add(-2);
    EXPECT_FALSE(widened.IsBytes());
    EXPECT_EQ(widened.Items(), (std::vector<int>{5, 6, -2}));
}

TEST(RecordKeysTest, BackComparisonLooksAtEndingsThenHomonyms) {
    // «aba» and «ba» end alike: the shorter runs out first (-1) and sorts first.
    EXPECT_LT(RecordKeys::CompareFromBack(Key({2, 1}), Key({1, 2, 1})), 0);
    // The last values, 1 and 2, decide before the 3 and the 2 in front of them are looked at.
    EXPECT_LT(RecordKeys::CompareFromBack(Key({3, 1}), Key({2, 2})), 0);
    // The homonym tail is not part of the ending: both keys end alike in {2, 1}, and then the one
    // without a number comes first, the opposite of the order from the front.
    EXPECT_LT(RecordKeys::CompareFromBack(Key({2, 1}), Key({2, 1, -2, 1})), 0);
    EXPECT_LT(RecordKeys::CompareFromBack(Key({2, 1, -2, 1}), Key({2, 1, -2, 2})), 0);
    // The last character takes two UTF-16 units in a QString. Reversing unit by unit would swap
    // them and break the character.
    EXPECT_EQ(RecordKeys::Reversed(QString::fromUtf8("chat𐐷")), QString::fromUtf8("𐐷tahc"));
}

TEST_F(RecordsTest, OrderCacheMustBeAPermutationOfTheRecords) {
    for (const char* name : {"c", "a", "b"})
        AddRecord(QString::fromLatin1(name));
    const QString cache = FDir.filePath(QStringLiteral("order.idx"));
    // The records are created as c = 0, a = 1, b = 2, so "1 2 0" reads as a, b, c. Blank lines and
    // a missing last line break are accepted; a number out of range, a repeated one, a missing
    // one, a word and a negative number are each refused.
    struct Case {
        QByteArray text;
        bool accepted;
    } cases[] = {
        {"1\r\n2\r\n0\r\n", true},   {"\r\n1\r\n\r\n2\r\n0", true}, {"1\r\n2\r\n3\r\n", false},
        {"1\r\n1\r\n0\r\n", false},  {"1\r\n2\r\n", false},         {"1\r\nx\r\n0\r\n", false},
        {"-1\r\n2\r\n0\r\n", false},
    };
    for (const Case& c : cases) {
        WriteAllBytes(cache, c.text);
        EXPECT_EQ(FDict.Records().ReadIndexFile(cache), c.accepted) << c.text.data();
        // A refused file must leave the order as it was, not half applied.
        EXPECT_EQ(Names(), c.accepted ? QStringList({"a", "b", "c"}) : QStringList({"c", "a", "b"}));
        FDict.Records().ReadIndexFile(FDir.filePath(QStringLiteral("missing.idx")));
        if (c.accepted) {
            // Puts the records back in creation order, c, a, b, for the next case. This works
            // because the numbers mean creation numbers and not present positions.
            WriteAllBytes(cache, "0\r\n1\r\n2\r\n");
            FDict.Records().ReadIndexFile(cache);
        }
    }
    EXPECT_FALSE(FDict.Records().ReadIndexFile(FDir.filePath(QStringLiteral("missing.idx"))));
}

TEST_F(RecordsTest, CachesWriteCreationNumbersAndReadThemBack) {
    for (const char* name : {"c", "a", "b"})
        AddRecord(QString::fromLatin1(name));
    TWdEntryRecords& records = FDict.Records();
    records.Sort(nullptr);
    records.SortFromEndOfWord(nullptr);
    const QString order = FDir.filePath(QStringLiteral("o.idx"));
    const QString fromEnd = FDir.filePath(QStringLiteral("e.idx"));
    ASSERT_TRUE(records.WriteIndexFile(order));
    ASSERT_TRUE(records.WriteFromEndIndexFile(fromEnd));
    // One creation number per line, in sorted order: a was created second (1), b third (2) and c
    // first (0).
    EXPECT_EQ(ReadAllBytes(order), QByteArray("1\r\n2\r\n0\r\n"));

    // Creates the same names in the same sequence, which gives the numbers in the files the same
    // meaning here.
    TWdDictionary other;
    for (const char* name : {"c", "a", "b"})
        other.Records().Add()->Entry()->SetLexicalName(QString::fromLatin1(name));
    // The display list is already sorted when the from-end cache is read: it must resolve creation numbers.
    ASSERT_TRUE(other.Records().ReadIndexFile(order));
    ASSERT_TRUE(other.Records().ReadFromEndIndexFile(fromEnd));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(other.Records()[i]->RecordIndex(), records[i]->RecordIndex());
        EXPECT_EQ(other.Records().EndWordSortedItems(i)->RecordIndex(),
                  records.EndWordSortedItems(i)->RecordIndex());
    }
}

TEST_F(RecordsTest, InsertGoesAfterEqualRecordsAndDeleteFrees) {
    AddRecord("a");
    TWdEntryRecord* b = AddRecord("B");
    AddRecord("c");
    FDict.Records().Sort(nullptr);
    // CreateRecord makes the record without listing it, so it can be named before Insert looks for
    // its place by that name.
    TWdEntryRecord* another = FDict.Records().CreateRecord();
    another->Entry()->SetLexicalName(QStringLiteral("b"));
    FDict.Records().Insert(another);
    // "B" and "b" compare as equal, and the inserted record goes behind the equal one that was
    // there before.
    EXPECT_EQ(Names(), (QStringList{"a", "B", "b", "c"}));
    EXPECT_EQ(FDict.Records().IndexOf(another), 2);
    FDict.Records().Delete(b);
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
    // Four records were made and one deleted; the count goes down with the delete.
    EXPECT_EQ(FDict.Records().CreatedCount(), 3);
}

namespace {
// Adds a language with a small alphabet of its own to the records, so the expected orders follow
// from the sort string. Letters in one group between bars are equal, and the groups rank from left
// to right.
class SortedRecordsTest : public RecordsTest {
protected:
    SortedRecordsTest() {
        FLanguage.Sorting().LoadSortOrder(QStringLiteral("a A | b B | c C | ch Ch | d D | i I | t T"));
        FDict.Records().SetLanguage(&FLanguage);
    }
    // Reads either the display list or the separate from-end list, each with its own count. The
    // homonym number is appended only where there is one, so "ba" and "ba1" can be told apart in
    // the expected lists.
    QStringList Listed(bool fromEnd) const {
        QStringList names;
        const TWdEntryRecords& records = FDict.Records();
        const int n = fromEnd ? records.EndWordSortedCount() : records.Count();
        for (int i = 0; i < n; ++i) {
            const TWdEntryRecord* r = fromEnd ? records.EndWordSortedItems(i) : records[i];
            names << r->RecordName() +
                         (r->HasHomonymIndex() ? QString::number(r->HomonymIndex()) : QString());
        }
        return names;
    }
    TWdWritingSystem FLanguage;
};
} // namespace

TEST_F(SortedRecordsTest, HomonymsSortByNumberBeforeTheUnnumbered) {
    AddRecord("ba", 2);
    AddRecord("ba");
    // The sort string has no z, but that does not matter here: "cz" and "cha" are already decided
    // at their first letters, c and ch.
    AddRecord("cz");
    AddRecord("ba", 1);
    AddRecord("cha");
    AddRecord("B");
    FDict.Records().Sort(nullptr);
    // Members of one group are equal, so «B» and «ba» order by length; «ch» is a letter after «c».
    EXPECT_EQ(Listed(false), (QStringList{"B", "ba1", "ba2", "ba", "cz", "cha"}));
}

TEST_F(SortedRecordsTest, FromEndOrderComparesEndingsThenHomonyms) {
    AddRecord("dat");
    AddRecord("bat", 2);
    AddRecord("bat");
    AddRecord("chat");
    AddRecord("bat", 1);
    AddRecord("at");
    FDict.Records().SortFromEndOfWord(nullptr);
    // Each name ends in "at", so the letter before it decides: none, then b, ch, d. Among the
    // three "bat" the one without a number leads, while the order from the front puts it last.
    EXPECT_EQ(Listed(true), (QStringList{"at", "bat", "bat1", "bat2", "chat", "dat"}));
}

TEST_F(SortedRecordsTest, InsertAfterEqualKeyAndRenameMovesRecord) {
    AddRecord("ba");
    AddRecord("di");
    FDict.Records().Sort(nullptr);
    TWdEntryRecord* same = FDict.Records().CreateRecord();
    same->Entry()->SetLexicalName(QStringLiteral("Ba"));
    FDict.Records().Insert(same);
    // "Ba" has the same key as "ba", so insertion puts it directly behind.
    EXPECT_EQ(Listed(false), (QStringList{"ba", "Ba", "di"}));
    // What the editor does on a rename: take out, re-key, insert again.
    FDict.Records().Remove(same);
    // Remove takes the record off the list without freeing it, unlike Delete, so it can still be
    // renamed. The name changes while the record is out because Insert finds the place by the key
    // of the new name.
    same->Entry()->SetLexicalName(QStringLiteral("da"));
    FDict.Records().Insert(same);
    EXPECT_EQ(Listed(false), (QStringList{"ba", "da", "di"}));
}
