/*
 * Edits, renames, adds, copies and deletes records in a loaded sample lexicon and checks that the
 * document's lists follow. The fixture gives each test its own copy of the sample, loaded, with
 * the English index picked out. A test finds a record by name and homonym number, changes it
 * through the dictionary, then looks up glosses in the index and, in most cases, walks the lists,
 * so that a pointer left to a removed entry or sense gets read.
 */
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "testSupport.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RecordEditingTest : public ::testing::Test {
protected:
    // Works on a copy because the tests change the document and loading may write beside it. A
    // failed ASSERT here keeps the test body from running, so the bodies can rely on a loaded
    // dictionary and a set index.
    void SetUp() override {
        for (const QString& name : {QStringLiteral("sample.db"), QStringLiteral("sample.wdConfig")})
            ASSERT_TRUE(QFile::copy(SamplesPath(name), Dir.filePath(name)));
        Dict.SetDatabaseFileName(Dir.filePath(QStringLiteral("sample.db")));
        TWdProgress progress;
        ASSERT_TRUE(Dict.ReadFromFile(progress));
        English = Dict.Indexes().Items(0);
        ASSERT_EQ(English->Language()->GetOutputName(), QStringLiteral("English"));
    }

    // The first record in display order with this name and exactly this homonym number, or null.
    // The default 0 does not mean "whichever number": it finds only a record whose index is 0.
    TWdEntryRecord* Find(const QString& name, int homonym = 0) {
        for (int i = 0; i < Dict.Records().Count(); ++i)
            if (Dict.Records()[i]->RecordName() == name && Dict.Records()[i]->HomonymIndex() == homonym)
                return Dict.Records()[i];
        return nullptr;
    }

    /// The headwords an English index item leads to; reading them touches every sense the index keeps.
    QStringList Leads(const QString& word) {
        QStringList names;
        // Items without a sense list are passed over before the list is dereferenced. A word that
        // is not indexed gives an empty list, which the tests read as "gone from the index".
        for (int i = 0; i < English->Count(); ++i)
            if (English->Items(i)->RecordName() == word && English->Items(i)->Senses())
                for (const TWdSense* sense : English->Items(i)->Senses()->List())
                    names << sense->ParentEntry()->Name();
        return names;
    }

    /// Everything the document lists stays valid and densely numbered.
    void ExpectConsistentLists() {
        // Each entry and sense stores its own position, so a removal in the middle has to renumber
        // those behind it. A failing ASSERT leaves only this helper; the calling test goes on.
        for (size_t i = 0; i < Dict.Entries().size(); ++i)
            ASSERT_EQ(Dict.Entries()[i]->EntryIndex(), int(i));
        for (size_t i = 0; i < Dict.Senses().size(); ++i)
            ASSERT_EQ(Dict.Senses()[i]->SenseIndex(), int(i));
        // Held in a std::function because the lambda calls itself for the child categories.
        // Reading the name of each listed entry touches the entry itself, not just the pointer.
        const std::function<void(const TWdCategory*)> walk = [&](const TWdCategory* category) {
            for (const TWdEntry* entry : category->EntryList())
                EXPECT_FALSE(entry->Name().isEmpty());
            for (int i = 0; i < category->Count(); ++i)
                walk(category->Items(i));
        };
        for (int i = 0; i < Dict.Categories().Count(); ++i)
            walk(Dict.Categories().Items(i));
        for (int i = 0; i < English->Count(); ++i)
            Leads(English->Items(i)->RecordName());
    }

    // Declared before the dictionary, so it is destroyed after it: the folder outlives the
    // document that was loaded from it.
    QTemporaryDir Dir;
    TWdDictionary Dict;
    // Points into the dictionary's indexes and is fetched once, in SetUp. The tests go on using it
    // after an edit, so an edit has to update this index in place and not replace it.
    TWdIndexRecords* English = nullptr;
};

} // namespace

TEST_F(RecordEditingTest, AnEditedRecordIsParsedIndexedSortedAndDated) {
    TWdEntryRecord* record = Find(QStringLiteral("ba"), 2);
    ASSERT_NE(record, nullptr);
    // Makes sure that "go" leads to this record alone; only then does the empty result after the
    // edit prove that the old gloss was taken out.
    ASSERT_EQ(Leads(QStringLiteral("go")), QStringList{"ba"});
    const QStringList lines = {"\\lx yuwa", "\\ps v", "\\ge wander", "\\dt 01/Jan/2000", "", ""};
    EXPECT_TRUE(Dict.UpdateRecordFromEditorLines(record, lines));

    EXPECT_EQ(record->RecordName(), QStringLiteral("yuwa"));
    // The new lines carry no homonym number, so the old 2 must not survive the edit.
    EXPECT_EQ(record->HomonymIndex(), 0);
    EXPECT_TRUE(Leads(QStringLiteral("go")).isEmpty());
    EXPECT_EQ(Leads(QStringLiteral("wander")), QStringList{"yuwa"});
    EXPECT_EQ(Dict.Records()[Dict.Records().Count() - 1], record) << "sorted to the end of the alphabet";
    // Six lines went in, the last two of them blank; the trailing blanks are cut off and four
    // remain.
    ASSERT_EQ(record->EditedLines()->size(), 4);
    // The date line is rewritten where it stands: index 3 still holds the date field, but with
    // another date, and the count of four shows that no second one was appended.
    EXPECT_NE(record->EditedLines()->at(3), QStringLiteral("\\dt 01/Jan/2000"));
    EXPECT_TRUE(record->EditedLines()->at(3).startsWith(QStringLiteral("\\dt ")));
    EXPECT_TRUE(Dict.NeedsSave());
    ExpectConsistentLists();
}

// The load frees the records' sort keys once sorted; the first edit that moves a record makes them again.
TEST_F(RecordEditingTest, ARenamedRecordMovesToItsPlaceAmongTheOthers) {
    TWdEntryRecord* record = Find(QStringLiteral("ba"), 2);
    ASSERT_NE(record, nullptr);
    const TMzWritingSystemSorting& sorting = Dict.Language()->Sorting();
    // Compares neighbours and accepts equality, because homonyms share one name and compare as 0.
    const auto expectInOrder = [&] {
        for (int i = 1; i < Dict.Records().Count(); ++i)
            EXPECT_LE(sorting.Compare(Dict.Records()[i - 1]->RecordName(), Dict.Records()[i]->RecordName()),
                      0)
                << Dict.Records()[i - 1]->RecordName().toStdString() << " before "
                << Dict.Records()[i]->RecordName().toStdString();
    };
    // One record is renamed three times, each time starting from the place the previous name gave
    // it: to the end with "yuwa", towards the front with "a", then back among the other "ba"
    // homonyms.
    for (const char* name : {"yuwa", "a", "ba"}) {
        EXPECT_TRUE(
            Dict.UpdateRecordFromEditorLines(record, {u"\\lx "_s + QLatin1StringView(name), "\\ge g"}));
        EXPECT_EQ(record->RecordName(), QLatin1StringView(name));
        expectInOrder();
    }
    ExpectConsistentLists();
}

TEST_F(RecordEditingTest, DeletingARecordLeavesNothingPointingAtIt) {
    const int records = Dict.Records().Count();
    const size_t entries = Dict.Entries().size();
    TWdEntryRecord* record = Find(QStringLiteral("ba"), 1);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(Leads(QStringLiteral("water")), QStringList{"ba"});
    // Counts what the delete must take along: 1 for the record's main entry plus the sub-entries
    // that belong to it, so a record with one sub-entry gives 2. This has to be done beforehand,
    // while the record still exists to be compared with.
    const size_t ownEntries =
        1 + size_t(std::count_if(Dict.Entries().begin(), Dict.Entries().end(), [&](const TWdEntry* e) {
            return e->IsSubEntry() && e->ParentRecord() == record;
        }));
    Dict.DeleteRecord(record);
    EXPECT_EQ(Dict.Records().Count(), records - 1);
    EXPECT_EQ(Dict.Entries().size(), entries - ownEntries);
    EXPECT_TRUE(Leads(QStringLiteral("water")).isEmpty());
    EXPECT_TRUE(Dict.NeedsSave());
    ExpectConsistentLists();
}

TEST_F(RecordEditingTest, NewAndCopiedRecordsStartFromTemplateAndSource) {
    TWdEntryRecord* added = Dict.AddNewRecord();
    ASSERT_TRUE(added->HasEditedLines());
    EXPECT_TRUE(added->EditedLines()->first().startsWith(QStringLiteral("\\lx")));
    TWdEntryRecord* source = Find(QStringLiteral("ba"), 3);
    TWdEntryRecord* copy = Dict.AddCopyOfRecord(source);
    // The copy takes the source's lines one for one, with nothing renumbered or dated anew at this
    // point.
    EXPECT_EQ(*copy->EditedLines(), source->Lines());
    // The sample's 54 records plus the new one and the copy.
    EXPECT_EQ(Dict.Records().Count(), 56);
    EXPECT_TRUE(Dict.NeedsSave());
}
