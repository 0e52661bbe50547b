/*
 * Checks the model of search results, a tree of two levels with groups at the top and their
 * records below. The fixture loads a copy of the sample lexicon, and the tests run searches on it
 * and compare the rows, the suggested selection and the links from rows back to records. A search
 * without hits and a pattern that cannot be used are told apart by the result of `Run` and by the
 * rows left behind.
 */
#include "app/appListSearchModelU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// Group captions with their records' texts after a colon, one line a group.
QStringList Rows(const QAbstractItemModel& model) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        QStringList children;
        for (int child = 0; child < model.rowCount(group); ++child)
            children << model.index(child, 0, group).data().toString();
        // A group without records keeps the colon and the space after it, as in "Lexical Entries
        // (0): ".
        lines << group.data().toString() + u": "_s + children.join(u',');
    }
    return lines;
}

// Loading is done in `SetUp` because the `ASSERT_` macros return from the function, which a
// constructor does not allow; when one fails there, the test body is not run. The members are
// destroyed from the last to the first: the model before the dictionary it searched, and the
// dictionary before the copy of its files.
class SearchListTest : public ::testing::Test {
protected:
    void SetUp() override {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        LoadThroughThread(FDict, FCopy->Path(u"sample.db"_s));
        ASSERT_FALSE(FDict.Errors().HasFatalError()) << FDict.Errors().Text().toStdString();
    }
    bool Run(const QString& text, bool wholeWords = true) { return FModel.Run(FDict, {text, wholeWords}); }

    std::unique_ptr<TLexiconCopy> FCopy;
    TWdDictionary FDict;
    TAppSearchResultsModel FModel;
    QAbstractItemModelTester FTester{&FModel, QAbstractItemModelTester::FailureReportingMode::Warning};
};
} // namespace

TEST_F(SearchListTest, GroupsListTheirRecordsAndTheSearchSelectsAsTheEngineChooses) {
    EXPECT_EQ(FModel.rowCount(), 0);
    ASSERT_TRUE(Run(u"water"_s));
    EXPECT_EQ(Rows(FModel), (QStringList{u"Definitions (2): ba,tölo"_s, u"Examples (2): ba,ngöna"_s}));
    // Two gloss matches and no name: the group page.
    const QModelIndex definitions = FModel.index(0, 0);
    EXPECT_EQ(FModel.SelectionIndex(), definitions);
    EXPECT_EQ(definitions.data(TAppListRole::SearchGroup).toInt(), int(TWdSearchGroup::sgDefinitions));
    EXPECT_EQ(definitions.data(TWgListRole::RowHeight).toInt(), kListTitleRowHeight);
    EXPECT_EQ(definitions.data(Qt::ForegroundRole).value<QColor>(), kListNavy);
    // Must hold before the next lines, which dereference the pointer.
    ASSERT_NE(FModel.GroupRecords(definitions), nullptr);
    EXPECT_EQ(FModel.GroupRecords(definitions)->size(), 2u);
    const QModelIndex tolo = FModel.index(1, 0, definitions);
    EXPECT_EQ(tolo.parent(), definitions);
    EXPECT_EQ(FModel.Record(tolo), FModel.GroupRecords(definitions)->at(1));
    EXPECT_EQ(ListRecord(tolo), FModel.Record(tolo));
    EXPECT_EQ(FModel.Group(tolo), TWdSearchGroup::sgDefinitions);

    // One name match: its record is selected.
    ASSERT_TRUE(Run(u"aka"_s));
    const QModelIndex selected = FModel.SelectionIndex();
    // A valid parent means that a record's row is selected and not a group's, unlike after the
    // search for "water".
    ASSERT_TRUE(selected.parent().isValid());
    EXPECT_EQ(selected.data().toString(), u"aka"_s);
    EXPECT_EQ(FModel.Group(selected), TWdSearchGroup::sgLexicalEntries);

    // An alternation inside a word with whole words finds either word; wrapped whole in parentheses
    // the text is taken literally.
    ASSERT_TRUE(Run(u"a(ka|mi)"_s));
    // Compares the first group alone, so this search may have further groups.
    EXPECT_EQ(Rows(FModel).first().toStdString(), "Lexical Entries (2): aka,ami");
    ASSERT_TRUE(Run(u"(aka|ami)"_s));
    EXPECT_EQ(Rows(FModel), QStringList{u"Lexical Entries (0): "_s});
}

// Finding nothing is a successful search: `Run` returns true and one group with no records
// remains, with nothing to select. A bad pattern makes `Run` return false, sets the error text and
// leaves no rows at all.
TEST_F(SearchListTest, NoHitsShowOneEmptyGroupAndABadPatternNoRows) {
    ASSERT_TRUE(Run(u"zzzq"_s));
    EXPECT_EQ(Rows(FModel), QStringList{u"Lexical Entries (0): "_s});
    EXPECT_FALSE(FModel.SelectionIndex().isValid());
    EXPECT_EQ(FModel.GroupRecords(FModel.index(0, 0))->size(), 0u);

    // The bracket is never closed, so this is not a valid regular expression.
    EXPECT_FALSE(Run(u"[ab"_s, false));
    EXPECT_FALSE(FModel.Results().ErrorString().isEmpty());
    EXPECT_EQ(FModel.rowCount(), 0);

    // Fills the model again, so that `Clear` has rows to remove; it also shows that a search works
    // after a failed one.
    ASSERT_TRUE(Run(u"water"_s));
    FModel.Clear();
    EXPECT_EQ(FModel.rowCount(), 0);
}
