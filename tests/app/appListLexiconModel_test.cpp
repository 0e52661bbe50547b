/*
 * Checks the list models that show a lexicon's records as rows: which records appear, how typed
 * text finds a row and what a row displays. Most tests use a fixture with five short records, so
 * that expected rows can be worked out by hand; the last loads a copy of the sample lexicon for
 * homonyms and sound icons. Record numbers and row numbers are different things here, and they
 * part as soon as a record is omitted or the list is sorted from the end of the word.
 */
#include "app/appListLexiconModelU.h"
#include "core/dictEntryU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// File order is display order in a first-time configuration.
const QByteArray kLexicon = "\\lx aba\r\n\\ge one\r\n"
                            "\r\n\\lx abb\r\n\\ge two\r\n"
                            "\r\n\\lx abba\r\n\\ge three\r\n"
                            "\r\n\\lx abc\r\n\\ge four\r\n"
                            "\r\n\\lx bca\r\n\\ge five\r\n";

QStringList Rows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

// The members are declared in order of dependence: the model points into the lexicon and the
// tester watches the model, so they are destroyed the other way round. The tester is already
// attached when the constructor body sets the lexicon, so it sees that change too.
class LexiconListTest : public ::testing::Test {
protected:
    LexiconListTest() {
        FLexicon.Load();
        FModel.SetLexicon(&Dict());
    }
    TWdDictionary& Dict() { return FLexicon.Dictionary(); }
    TWdEntryRecord* Record(int i) { return Dict().Records()[i]; }

    TTestLexicon FLexicon{kLexicon};
    TAppLexiconListModel FModel;
    // In this mode the tester logs an inconsistent model as a warning and does not fail the test
    // by itself.
    QAbstractItemModelTester FTester{&FModel, QAbstractItemModelTester::FailureReportingMode::Warning};
};
} // namespace

TEST_F(LexiconListTest, RecordsNotDisplayedAreLeftOutExceptInEditMode) {
    EXPECT_EQ(Rows(FModel), (QStringList{"aba", "abb", "abba", "abc", "bca"}));
    Record(1)->SetDisplayed(false);
    FModel.Reload();
    EXPECT_EQ(Rows(FModel), (QStringList{"aba", "abba", "abc", "bca"}));
    EXPECT_EQ(FModel.RowOfRecord(Record(1)), -1);
    // Record 3 ("abc") moves up from row 3 to row 2, because record 1 no longer takes a row.
    EXPECT_EQ(FModel.RowOfRecord(Record(3)), 2);
    EXPECT_EQ(FModel.Record(2), Record(3));
    EXPECT_EQ(ListRecord(FModel.index(2)), Record(3));
    EXPECT_FALSE(FModel.index(0).data(Qt::ForegroundRole).isValid());

    // Made after the first `Reload`, so that it counts only the reset caused by the edit mode.
    QSignalSpy reset(&FModel, &QAbstractItemModel::modelReset);
    FModel.SetEditMode(true);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(FModel.rowCount(), 5);
    EXPECT_EQ(FModel.RowOfRecord(Record(1)), 1);
    EXPECT_EQ(FModel.index(1).data(Qt::ForegroundRole).value<QColor>(), kListOmittedColor);
    EXPECT_FALSE(FModel.index(0).data(Qt::ForegroundRole).isValid());
    // Looked up, an omitted record is passed over even when it is shown.
    EXPECT_EQ(FModel.Find(u"abb"_s, -1), 2);

    FModel.SetEditMode(false);
    EXPECT_EQ(FModel.rowCount(), 4);
    FModel.SetLexicon(nullptr);
    EXPECT_EQ(FModel.rowCount(), 0);
    EXPECT_EQ(FModel.Find(u"a"_s, -1), -1);
}

TEST_F(LexiconListTest, TypingOnKeepsTheMatchUnlessTheRowAboveMatchesToo) {
    // `Focused` is the row the search starts from, -1 for none, and `Row` the one expected, -1 for
    // no match. "ABC" finding "abc" and "  Bc " finding "bca" show that case and surrounding
    // spaces do not count.
    struct TStep {
        const char* Typed;
        int Focused;
        int Row;
    };
    const TStep steps[] = {
        {"ab", -1, 0},
        // From the focused row while the row before it does not match.
        {"abb", 0, 1},
        {"abba", 1, 2},
        // "abb" above matches "abb" too: the walk starts at the top, the first match wins.
        {"abb", 2, 1},
        {"ABC", 1, 3},
        // Nothing matches: the selection stays where it is (the caller keeps its row).
        {"abx", 3, -1},
        {"  Bc ", 3, 4},
        {"", 4, -1},
    };
    const auto walk = [&] {
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.Typed);
            EXPECT_EQ(FModel.Find(QString::fromUtf8(step.Typed), step.Focused), step.Row);
        }
    };
    walk();
    // Keys made ahead in slices find the same rows.
    FModel.Reload();
    // Five records in slices of three: the first call leaves two to do and returns true, the
    // second finishes them and returns false.
    EXPECT_TRUE(FModel.MakeLookupKeys(3));
    EXPECT_FALSE(FModel.MakeLookupKeys(3));
    walk();
}

// Read backwards the words are aba, abba, acb (bca), bba (abb) and cba (abc), which gives the
// expected order.
TEST_F(LexiconListTest, SortFromEndFollowsTheEndOfWordOrderByNameAlone) {
    Dict().Records().SortFromEndOfWord(nullptr);
    TAppSortFromEndModel model;
    model.SetLexicon(&Dict());
    // By the reversed words: aba, abba, bca, abb, abc.
    EXPECT_EQ(Rows(model), (QStringList{"aba", "abba", "bca", "abb", "abc"}));
    // `Record(3)` is still "abc" after the sort, so the records keep their file order and only the
    // rows of this model differ.
    EXPECT_EQ(model.RowOfRecord(Record(3)), 4);
    // The mask ignores any vertical alignment flag that comes in the same value.
    EXPECT_EQ(model.index(0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(FModel.index(0).data(Qt::TextAlignmentRole).isValid());
}

TEST(LexiconListSampleTest, RowsShowHomonymsPartsOfSpeechAndSoundIcons) {
    const auto copy = CopySampleLexicon();
    ASSERT_TRUE(copy->IsComplete());
    TWdDictionary dict;
    LoadThroughThread(dict, copy->Path(u"sample.db"_s));
    ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
    TAppLexiconListModel model;
    model.SetLexicon(&dict);
    // Outside edit mode the list has one row for each displayed record.
    ASSERT_EQ(model.rowCount(), dict.Records().DisplayedCount());

    const int ba = model.Find(u"ba"_s, -1);
    // Stops the test here, since -1 would give an invalid index and make the checks below
    // meaningless.
    ASSERT_GE(ba, 0);
    const QModelIndex row = model.index(ba);
    EXPECT_EQ(row.data().toString(), u"ba (1) - n."_s);
    EXPECT_EQ(row.data(TAppListRole::IconKind).toInt(), int(TAppListIcon::liSound));
    EXPECT_EQ(ListEntry(row), ListRecord(row)->Entry());
    EXPECT_EQ(model.RowOfRecord(ListRecord(row)), ba);
    // The next homonym follows, found by typing on from it.
    EXPECT_EQ(model.index(ba + 1).data().toString().left(6), u"ba (2)"_s);
    EXPECT_EQ(model.Find(u"bö"_s, ba), ba + 3);
}
