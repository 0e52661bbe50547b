/*
 * Follows two sub-entries, one placed before its parent sense has a gloss and one after, through
 * everything that is derived from a record. The fixture loads a two-record lexicon, and its
 * helpers turn the entry list, the English index and the categories into plain name lists. The
 * tests compare those lists after a fresh load, after a load from the caches, and after the record
 * is edited and then deleted.
 */
#include "core/dictCategoryU.h"
#include "document/dictDictionaryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "testCli.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"

#include <gtest/gtest.h>

namespace {

// "osub" hangs among the fields of sense 1 before any gloss of it; "zsub" after a gloss, the usual place.
const QByteArray kLexicon =
    "\\lx main\r\n\\sn 1\r\n\\se osub\r\n\\ge og\r\n\\sd animals\r\n\\sn 2\r\n\\ge two\r\n"
    "\r\n\\lx zed\r\n\\ge zg\r\n\\se zsub\r\n\\ge zsg\r\n";

class SubEntryTest : public ::testing::Test {
protected:
    /// Configured, so that the load writes its caches.
    SubEntryTest() {
        // The first load gives a dictionary whose configuration can be written; the second then
        // runs with that file in place. A further load in a test can therefore start from the
        // caches.
        FLexicon.Load();
        EXPECT_TRUE(FLexicon.Dictionary().WriteConfigFile());
        FLexicon.Load();
    }

    TWdDictionary& Dict() { return FLexicon.Dictionary(); }

    QStringList EntryNames() {
        QStringList names;
        for (const TWdEntry* entry : Dict().Entries())
            names << entry->Name();
        return names;
    }

    /// The headwords the English index leads to from `word`; reading them touches every sense it keeps.
    QStringList Leads(const QString& word) {
        // A headword appears once for each sense found, so a duplicate in the index shows up as a
        // repeated name. An unknown word gives an empty list.
        QStringList names;
        for (int i = 0; i < Dict().Indexes().Count(); ++i) {
            const TWdIndexRecords* index = Dict().Indexes().Items(i);
            if (!index->Language() || index->Language()->GetOutputName() != QStringLiteral("English"))
                continue;
            for (int j = 0; j < index->Count(); ++j)
                if (index->Items(j)->RecordName() == word && index->Items(j)->Senses())
                    for (const TWdSense* sense : index->Items(j)->Senses()->List())
                        names << sense->ParentEntry()->Name();
        }
        return names;
    }

    // Looks at the top level of the category tree only; a domain nested deeper gives an empty
    // list.
    QStringList Filed(const QString& domain) {
        QStringList names;
        for (int i = 0; i < Dict().Categories().Count(); ++i)
            if (Dict().Categories().Items(i)->DomainName() == domain)
                for (const TWdEntry* entry : Dict().Categories().Items(i)->EntryList())
                    names << entry->Name();
        return names;
    }

    // Entries and senses store their own position in the dictionary's lists, so inserting or
    // removing a record must renumber all that follow.
    void ExpectDenseNumbers() {
        for (size_t i = 0; i < Dict().Entries().size(); ++i)
            EXPECT_EQ(Dict().Entries()[i]->EntryIndex(), int(i)) << Dict().Entries()[i]->Name().toStdString();
        for (size_t i = 0; i < Dict().Senses().size(); ++i)
            EXPECT_EQ(Dict().Senses()[i]->SenseIndex(), int(i));
    }

    TTestLexicon FLexicon{kLexicon};
};

} // namespace

TEST_F(SubEntryTest, ASubEntryBeforeTheSensesGlossIsNumberedIndexedAndFiled) {
    ASSERT_FALSE(Dict().Errors().HasFatalError()) << Dict().Errors().Text().toStdString();
    EXPECT_EQ(EntryNames(), (QStringList{"main", "osub", "zed", "zsub"}));
    ExpectDenseNumbers();
    // The sub-entry refers to its main entry by position in the entry list, and "main" is at 0.
    EXPECT_EQ(Dict().Entries()[1]->MainEntryIndex(), 0);
    // The two numbered senses and one for each of the glosses "og", "zg" and "zsg" make five.
    EXPECT_EQ(Dict().Senses().size(), 5u);
    EXPECT_EQ(Leads(QStringLiteral("og")), QStringList{"osub"});
    EXPECT_EQ(Filed(QStringLiteral("animals")), QStringList{"osub"});

    const TCliRun info = RunCli({QStringLiteral("info"), FLexicon.Path()});
    // The leading line end matters: without it "entries: 4" would also match inside a "subentries:
    // 4" line.
    EXPECT_TRUE(info.out.contains(QStringLiteral("\nentries: 4\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("\nsubentries: 2\n"))) << info.out.toStdString();
}

TEST_F(SubEntryTest, ReloadFromTheCachesKeepsTheSubEntrysGlosses) {
    FLexicon.Load();
    // Without this check the glosses below could come from a rebuilt index and prove nothing about
    // the caches.
    ASSERT_EQ(Dict().IndexMode(), TWdIndexMode::imLoadIndex);
    EXPECT_EQ(Leads(QStringLiteral("og")), QStringList{"osub"});
    EXPECT_EQ(Leads(QStringLiteral("zg")), QStringList{"zed"});
    EXPECT_EQ(Leads(QStringLiteral("zsg")), QStringList{"zsub"});
}

TEST_F(SubEntryTest, EditingOrDeletingTheRecordTakesTheSubEntryAlong) {
    TWdEntryRecord* main = Dict().Records()[0];
    ASSERT_EQ(main->RecordName(), QStringLiteral("main"));
    // The new lines rename the sub-entry, change its gloss and drop sense 2, so anything left of
    // "osub" or "og" is stale. The record object must survive the update, since the same pointer
    // is deleted below.
    Dict().UpdateRecordFromEditorLines(main, {"\\lx main", "\\sn 1", "\\se nsub", "\\ge ng", "\\sd animals"});
    EXPECT_EQ(EntryNames(), (QStringList{"main", "nsub", "zed", "zsub"}));
    EXPECT_TRUE(Leads(QStringLiteral("og")).isEmpty());
    EXPECT_EQ(Leads(QStringLiteral("ng")), QStringList{"nsub"});
    EXPECT_EQ(Filed(QStringLiteral("animals")), QStringList{"nsub"});
    ExpectDenseNumbers();

    Dict().DeleteRecord(main);
    EXPECT_EQ(EntryNames(), (QStringList{"zed", "zsub"}));
    EXPECT_TRUE(Leads(QStringLiteral("ng")).isEmpty());
    EXPECT_TRUE(Filed(QStringLiteral("animals")).isEmpty());
    // With the first record gone, "zed" has to move down to position 0.
    ExpectDenseNumbers();
}
