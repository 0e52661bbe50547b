/*
 * Checks the tree models for categories and for index words by flattening them to indented text
 * and comparing whole trees. The fixture loads a lexicon of five entries; each test arranges
 * categories, flags or indexes in it, hands it to a model and reads back rows, colours and the
 * entry or index item a row leads to. Rows give back the lexicon's own objects, so these are
 * compared by pointer.
 */
#include "app/appListCategoryModelU.h"
#include "app/appListIndexModelU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// Each row's text, its children indented below it.
QStringList Tree(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex(), int depth = 0) {
    // An invalid index stands for the root, so the default arguments walk the whole model. A row's
    // children come straight after it, two spaces deeper: an entry in a subcategory is at depth 2
    // and gets four.
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + index.data().toString();
        lines << Tree(model, index, depth + 1);
    }
    return lines;
}

// A first-time configuration keeps file order and indexes the English glosses.
const QByteArray kLexicon = "\\lx kala\r\n\\ps n\r\n\\ge house\r\n\\ge home\r\n"
                            "\r\n\\lx bolu\r\n\\ps n\r\n\\ge big\r\n\\ge house\r\n"
                            "\r\n\\lx tana\r\n\\sn 1\r\n\\ge sun\r\n\\sn 2\r\n\\ge sun\r\n"
                            "\r\n\\lx mana\r\n\\ge big\r\n"
                            "\r\n\\lx zozo\r\n\\ps v\r\n\\ge bird\r\n";

// A null parent makes a top-level category in the given list; otherwise the new one goes under its
// parent and the list is not used.
TWdCategory* AddCategory(TWdCategory* parent, TWdCategories& top, const char* index, const char* name) {
    TWdCategory* category = parent ? parent->Add() : top.Add();
    category->SetSemanticIndex(QString::fromUtf8(index));
    category->DisplayNames().Add(u"en"_s, QString::fromUtf8(name));
    return category;
}

// Positions follow the file: 0 kala, 1 bolu, 2 tana, 3 mana, 4 zozo. The lexicon member is built
// before the constructor's body runs, so Load can be called there, and each test gets a fixture of
// its own.
class ListTreesTest : public ::testing::Test {
protected:
    ListTreesTest() { FLexicon.Load(); }
    TWdDictionary& Dict() { return FLexicon.Dictionary(); }
    TWdEntryRecord* Record(int i) { return Dict().Records()[i]; }
    TWdEntry* Entry(int i) { return Record(i)->Entry(); }

    TTestLexicon FLexicon{kLexicon};
};
} // namespace

TEST_F(ListTreesTest, CategoriesShowSubcategoriesOrEntriesThatAreDisplayed) {
    TWdCategories& categories = Dict().Categories();
    TWdCategory* world = AddCategory(nullptr, categories, "1", "World");
    TWdCategory* sky = AddCategory(world, categories, "1.1", "Sky");
    TWdCategory* earth = AddCategory(world, categories, "1.2", "Earth");
    TWdCategory* people = AddCategory(nullptr, categories, "2", "People");
    sky->EntryList() = {Entry(2), Entry(4)};
    earth->EntryList() = {Entry(1)};
    people->EntryList() = {Entry(3)};
    Record(1)->SetDisplayed(false);
    Record(3)->SetDisplayed(false);

    TAppCategoryTreeModel model;
    // Made before the model is filled, so that it also follows the signals of later changes. In
    // this mode it logs a broken model rule as a warning and does not stop the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetLexicon(&Dict());
    // Earth and People hold only omitted entries.
    EXPECT_EQ(Tree(model), (QStringList{u"1. World"_s, u"  1.1. Sky"_s, u"    tana"_s, u"    zozo"_s}));
    const QModelIndex skyRow = model.IndexOfCategory(sky);
    EXPECT_EQ(ListCategory(skyRow), sky);
    EXPECT_EQ(skyRow.parent(), model.IndexOfCategory(world));
    EXPECT_EQ(skyRow.data(TWgListRole::RowHeight).toInt(), kListTitleRowHeight);
    const QModelIndex zozo = model.index(1, 0, skyRow);
    EXPECT_EQ(ListEntry(zozo), Entry(4));
    EXPECT_EQ(ListRecord(zozo), Record(4));
    EXPECT_EQ(zozo.parent(), skyRow);
    EXPECT_FALSE(model.IndexOfCategory(people).isValid());

    // User-defined categories that are split further are purple, the others navy.
    EXPECT_EQ(model.IndexOfCategory(world).data(Qt::ForegroundRole).value<QColor>(), kListPurple);
    EXPECT_EQ(skyRow.data(Qt::ForegroundRole).value<QColor>(), kListNavy);
    // In a standard list it is the other way round.
    categories.SetCategoryStyle(TWdCategoryStyle::csTSQVennic);
    // The model is not told of the new style, and skyRow is still the index from before: a colour
    // is worked out from the style when it is asked for.
    EXPECT_EQ(model.IndexOfCategory(world).data(Qt::ForegroundRole).value<QColor>(), kListNavy);
    EXPECT_EQ(skyRow.data(Qt::ForegroundRole).value<QColor>(), kListPurple);

    // Edit mode brings back the omitted entries together with their categories: four rows become
    // eight.
    model.SetEditMode(true);
    EXPECT_EQ(Tree(model), (QStringList{u"1. World"_s, u"  1.1. Sky"_s, u"    tana"_s, u"    zozo"_s,
                                        u"  1.2. Earth"_s, u"    bolu"_s, u"2. People"_s, u"  mana"_s}));
    const QModelIndex bolu = model.index(0, 0, model.IndexOfCategory(earth));
    EXPECT_EQ(bolu.data(Qt::ForegroundRole).value<QColor>(), kListOmittedColor);
    // An invalid value leaves the colour to the view, so a displayed entry looks ordinary beside
    // an omitted one.
    EXPECT_FALSE(model.index(0, 0, skyRow).data(Qt::ForegroundRole).isValid());

    model.SetLexicon(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ListTreesTest, IndexWordsLeadingToSeveralEntriesHaveOneRowForEach) {
    TWdIndexRecords* english = nullptr;
    for (int i = 0; i < Dict().Indexes().Count(); ++i)
        if (Dict().Indexes().Items(i)->IndexType() == TWdIndexType::idxLanguage)
            english = Dict().Indexes().Items(i);
    ASSERT_NE(english, nullptr);
    TAppIndexTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.SetIndex(&Dict(), english);
    // "big" and "house" in two entries each; "sun" twice in one entry has no rows under it.
    EXPECT_EQ(Tree(model), (QStringList{u"big"_s, u"  bolu"_s, u"  mana"_s, u"bird"_s, u"home"_s, u"house"_s,
                                        u"  bolu"_s, u"  kala"_s, u"sun"_s}));
    // Items are sorted, not in file order: big 0, bird 1, home 2, house 3, sun 4. The entries
    // under house are sorted too, so kala is row 1 although it comes first in the file.
    const QModelIndex house = model.index(3, 0);
    const QModelIndex kala = model.index(1, 0, house);
    EXPECT_EQ(kala.parent(), house);
    EXPECT_EQ(kala.data(Qt::ForegroundRole).value<QColor>(), kListNavy);
    // The row of an entry still leads back to the index word above it, here house.
    EXPECT_EQ(ListIndexItem(kala), model.Item(3));

    struct TCase {
        QModelIndex Row;
        TAppIndexTarget::TKind Kind;
        TWdEntry* Entry;
    };
    // A word leads to a page of its own when several entries share it. "sun" (row 4) occurs twice
    // but in tana alone, and "bird" (row 1) only in zozo, so both go straight to the entry.
    const TCase cases[] = {
        {house, TAppIndexTarget::itItemPage, nullptr},
        {kala, TAppIndexTarget::itEntry, Entry(0)},
        {model.index(4, 0), TAppIndexTarget::itEntry, Entry(2)},
        {model.index(1, 0), TAppIndexTarget::itEntry, Entry(4)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row.data().toString().toStdString());
        const TAppIndexTarget target = model.Target(c.Row);
        EXPECT_EQ(target.Kind, c.Kind);
        EXPECT_EQ(target.Entry, c.Entry);
        if (c.Entry)
            EXPECT_EQ(target.Record, c.Entry->ParentRecord());
        else
            EXPECT_EQ(target.Item, ListIndexItem(c.Row));
    }

    // The lookup walks the items only, never the entries under them.
    EXPECT_EQ(model.Find(u"bo"_s, -1), -1);
    EXPECT_EQ(model.Find(u"Ho"_s, -1), 2);
    EXPECT_EQ(model.Find(u"hou"_s, 2), 3);
    model.SetIndex(&Dict(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(ListTreesTest, EveryPartOfSpeechListsItsEntries) {
    Dict().Settings().SetHasPartOfSpeechIndex(true);
    // The fixture loaded the lexicon before the setting was changed, so the index is built here,
    // ahead of the search for it.
    Dict().BuildPartOfSpeechIndex();
    TWdIndexRecords* index = Dict().Indexes().FindIndex(TWdIndexType::idxPartOfSpeech, nullptr);
    ASSERT_NE(index, nullptr);
    TAppIndexTreeModel model;
    model.SetIndex(&Dict(), index);
    // tana and mana have no \ps and appear nowhere. Unlike in the gloss index, a word with a
    // single entry still has a row under it: v has zozo.
    EXPECT_EQ(Tree(model), (QStringList{u"n"_s, u"  bolu"_s, u"  kala"_s, u"v"_s, u"  zozo"_s}));
    // One entry is shown directly, from the item as from its row.
    EXPECT_EQ(model.Target(model.index(1, 0)).Entry, Entry(4));
    EXPECT_EQ(model.Target(model.index(0, 0, model.index(1, 0))).Entry, Entry(4));

    // A right-to-left tree shows bare words.
    Dict().Language()->SetTextDirection(Qt::RightToLeft);
    EXPECT_EQ(model.index(0, 0).data().toString(), u" n"_s);
}
