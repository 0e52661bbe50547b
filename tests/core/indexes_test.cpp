/*
 * Files the senses and entries of a small in-memory dictionary into its word indexes and checks
 * the items that result: their names, order, homonym numbers and links. Items and senses point at
 * each other, so merging, removing, rebuilding and clearing have to keep both sides in step.
 * Filing works only in index creation mode, and an index that has been sorted takes later items at
 * their sorted place. Cache files refer to senses and entries by number, so the numbers are
 * assigned before items are turned into text. Tests without the fixture cover the version at the
 * head of a cache and when it counts as outdated.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictIndexesU.h"
#include "core/dictLangTextListU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictConfigFileWriterU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using WT = TWdWritingSystemType;

/// Letters that sort alike whatever their case, so "Run" and "run" have the same key.
QString CaseBlindOrder() {
    // Builds "a A | b B | ... | z Z": a space joins letters of the same rank, and a bar starts the
    // next rank.
    QStringList groups;
    for (char c = 'a'; c <= 'z'; ++c)
        groups << QStringLiteral("%1 %2").arg(QChar(c), QChar(c).toUpper());
    return groups.join(QStringLiteral(" | "));
}

// Each test gets a fresh dictionary with a gloss language and an alternative lexicon language,
// each having its own index. The helpers add records and senses straight to the dictionary,
// without parsing any text.
class IndexesTest : public ::testing::Test {
protected:
    // The case-blind order is loaded for the gloss language only, before its index is added.
    // Creation mode has to be set as well, since in another mode such as imLoadIndex the filing
    // calls add no items and the tests would see empty indexes.
    void SetUp() override {
        Main = Dict.Language();
        Alt = AddLanguage(WT::ltLexiconAlternative, true);
        Gloss = AddLanguage(WT::ltGloss, true);
        Gloss->Sorting().LoadSortOrder(CaseBlindOrder());
        GlossIndex = Dict.Indexes().AddIndex(TWdIndexType::idxLanguage, Gloss);
        AltIndex = Dict.Indexes().AddIndex(TWdIndexType::idxLanguage, Alt);
        Dict.SetIndexMode(TWdIndexMode::imCreateIndex);
    }
    TWdWritingSystem* AddLanguage(WT type, bool indexed) {
        TWdWritingSystem* ws = Dict.WritingSystems().Add();
        ws->SetLanguageType(type);
        ws->SetIsIndexed(indexed);
        return ws;
    }
    // Homonym 0 stands for a name without a homonym number. The name matters even where a test
    // never reads it back, because sorting orders the senses of an item by the names of their
    // entries.
    TWdEntryRecord* AddRecord(const QString& name, int homonym = 0) {
        TWdEntryRecord* record = Dict.Records().Add();
        record->Entry()->SetLexicalName(name);
        record->SetHomonymIndex(homonym);
        return record;
    }
    /// A sense glossed `gloss`, filed the way the record parser files it.
    TWdSense* AddGlossedSense(TWdEntryRecord* record, const QString& gloss, TWdWritingSystem* ws = nullptr) {
        TWdSense* sense = record->Entry()->Senses().Add();
        // Without a writing system the gloss goes to the gloss language and so to GlossIndex;
        // passing Alt sends it to AltIndex.
        sense->Gloss().Add(ws ? ws : Gloss, gloss);
        Dict.AddToIndexRecords(sense->Gloss(), record, sense);
        return sense;
    }
    // Names in the index's current order, which is filing order until Sort() is called; comparing
    // the whole list therefore checks order and count together.
    static QStringList Names(const TWdIndexRecords* index) {
        QStringList names;
        for (int i = 0; i < index->Count(); ++i)
            names << index->Items(i)->RecordName();
        return names;
    }
    // An item made from an alternative form holds entries and may have no sense list, so null
    // becomes an empty vector. The list is returned as a copy, which later changes to the item
    // don't touch.
    static std::vector<TWdSense*> Senses(const TWdIndexRecord* item) {
        return item->Senses() ? item->Senses()->List() : std::vector<TWdSense*>();
    }

    // The pointers below lead to objects obtained from Dict, and the fixture deletes none of them.
    TWdDictionary Dict;
    TWdWritingSystem* Main = nullptr;
    TWdWritingSystem* Alt = nullptr;
    TWdWritingSystem* Gloss = nullptr;
    TWdIndexRecords* GlossIndex = nullptr;
    TWdIndexRecords* AltIndex = nullptr;
};
} // namespace

// Semicolons separate items, and a bracketed part at the start is dropped, even with another
// nested in it. "(heavy)" stays in "stone (heavy)" but goes where the gloss opens with a bracket.
// Pieces starting with a digit, symbol or quotation mark are not filed. Tags are removed before
// that check, so "<b>bold</b> word" still gives "bold word".
TEST_F(IndexesTest, GlossesAreSplitCleanedAndFilteredIntoItems) {
    const struct {
        const char* gloss;
        QStringList items;
    } cases[] = {
        {"run; go quickly", {"run", "go quickly"}},
        {"(to) run", {"run"}},
        {"[lit. (very) big] stone (heavy)", {"stone"}},
        {"stone (heavy)", {"stone (heavy)"}},
        {"3 times", {}},
        {"... of; *; & co; \u00ABquoted\u00BB; \u201Cquoted\u201D; \u2026 more", {}},
        {"run;; ", {"run"}},
        {"to_run_fast", {"to run fast"}},
        {"<b>bold</b> word", {"bold word"}},
        {"x &lt; y", {"x < y"}},
        {"", {}},
    };
    TWdEntryRecord* record = AddRecord(QStringLiteral("word"));
    for (const auto& c : cases) {
        // The record is shared and gains a sense with every case, so the index is emptied first;
        // otherwise items of earlier cases would show up in the names.
        GlossIndex->Clear();
        TWdSense* sense = AddGlossedSense(record, QString::fromUtf8(c.gloss));
        EXPECT_EQ(Names(GlossIndex), c.items) << c.gloss;
        // All pieces of one gloss lead back to the same sense: "run; go quickly" makes two items,
        // each holding just this sense.
        for (int i = 0; i < GlossIndex->Count(); ++i)
            EXPECT_EQ(Senses(GlossIndex->Items(i)), std::vector<TWdSense*>{sense}) << c.gloss;
    }
}

// A reversal takes precedence over the gloss in the same language. The gloss list is kept apart
// from the senses here and reused for each of them, which works only because every filing call
// empties it.
TEST_F(IndexesTest, ReversalsReplaceOrSuppressGlossesAndTheGivenListIsEmptied) {
    TWdEntryRecord* record = AddRecord(QStringLiteral("word"));
    TWdLangTextList parserList;

    // A reversal of "*" keeps the sense out of the index altogether: neither "run" nor the
    // asterisk becomes an item.
    TWdSense* starred = record->Entry()->Senses().Add();
    starred->Reversal().Add(Gloss, QStringLiteral("*"));
    parserList.Add(Gloss, QStringLiteral("run"));
    Dict.AddToIndexRecords(parserList, record, starred);
    EXPECT_EQ(GlossIndex->Count(), 0);
    EXPECT_TRUE(parserList.IsEmpty());

    // Here the reversal has text, so "dash" is filed and the gloss "run" is not.
    TWdSense* replaced = record->Entry()->Senses().Add();
    replaced->Reversal().Add(Gloss, QStringLiteral("dash"));
    parserList.Add(Gloss, QStringLiteral("run"));
    Dict.AddToIndexRecords(parserList, record, replaced);

    // The list is empty by now, and the reversal alone is enough to make an item.
    TWdSense* reversalOnly = record->Entry()->Senses().Add();
    reversalOnly->Reversal().Add(Gloss, QStringLiteral("sprint"));
    Dict.AddToIndexRecords(parserList, record, reversalOnly);
    EXPECT_EQ(Names(GlossIndex), (QStringList{"dash", "sprint"}));
    EXPECT_EQ(Senses(GlossIndex->Items(1)), std::vector<TWdSense*>{reversalOnly});
}

// Two separate conditions block filing: a record that is not displayed, and a mode other than
// index creation. Emptying the list must not depend on either.
TEST_F(IndexesTest, NothingIsFiledOutsideIndexCreationOrForHiddenRecordsYetTheListIsStillEmptied) {
    TWdEntryRecord* hidden = AddRecord(QStringLiteral("hidden"));
    hidden->SetDisplayed(false);
    TWdLangTextList parserList;
    parserList.Add(Gloss, QStringLiteral("secret"));
    Dict.AddToIndexRecords(parserList, hidden, hidden->Entry()->Senses().Add());
    EXPECT_TRUE(parserList.IsEmpty()) << "the next sense would be filed under these glosses";

    // From here on the mode is the obstacle, as the next record is left displayed.
    Dict.SetIndexMode(TWdIndexMode::imLoadIndex);
    TWdEntryRecord* shown = AddRecord(QStringLiteral("shown"));
    parserList.Add(Gloss, QStringLiteral("open"));
    Dict.AddToIndexRecords(parserList, shown, shown->Entry()->Senses().Add());
    EXPECT_TRUE(parserList.IsEmpty());
    // Covers both halves of the test: neither "secret" nor "open" has become an item.
    EXPECT_EQ(GlossIndex->Count(), 0);
}

// The same record gives homonym number 0 to its item in the gloss index but 2 to its item in the
// alternative index, since there the item is a form of the headword and not a translation of it.
TEST_F(IndexesTest, AlternativeFormsCarryTheRecordsHomonymNumber) {
    TWdEntryRecord* record = AddRecord(QStringLiteral("bank"), 2);
    AddGlossedSense(record, QStringLiteral("shore"));
    AddGlossedSense(record, QStringLiteral("banque"), Alt);
    ASSERT_EQ(GlossIndex->Count(), 1);
    ASSERT_EQ(AltIndex->Count(), 1);
    EXPECT_EQ(GlossIndex->Items(0)->HomonymIndex(), 0);
    EXPECT_EQ(AltIndex->Items(0)->HomonymIndex(), 2);

    TWdEntry* entry = record->Entry();
    // Alternative forms are cleaned like glosses, so "(old) bancu" is filed as "bancu". The item
    // points at the entry itself instead of at one of its senses.
    entry->Names().Add(Alt, QStringLiteral("(old) bancu"));
    Dict.AddAltFormsToIndexRecords(entry);
    ASSERT_EQ(AltIndex->Count(), 2);
    EXPECT_EQ(AltIndex->Items(1)->RecordName(), QStringLiteral("bancu"));
    EXPECT_FALSE(AltIndex->Items(1)->HasSenses());
    ASSERT_TRUE(AltIndex->Items(1)->HasEntries());
    EXPECT_EQ(AltIndex->Items(1)->Entries()->Items(0), entry);
    // The text of an item contains the entry's number, so numbers are assigned first. In "e0:2"
    // the "e" marks an entry, 0 is its number as the first entry, and 2 after the colon is the
    // homonym number.
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    EXPECT_EQ(AltIndex->Items(1)->GetIndexFileString(), QStringLiteral("bancu\te0:2"));
}

// Two rules meet here: items merge only when their spelling is identical, while "run" and "Run",
// equal in sort order, remain two items in the order they were filed.
TEST_F(IndexesTest, SortingMergesExactDuplicatesAndKeepsOneSensePerEntryUnique) {
    TWdEntryRecord* zeta = AddRecord(QStringLiteral("zeta"));
    TWdEntryRecord* alpha = AddRecord(QStringLiteral("alpha"));
    TWdSense* zetaRun = AddGlossedSense(zeta, QStringLiteral("run"));
    TWdSense* alphaRun = AddGlossedSense(alpha, QStringLiteral("run"));
    TWdSense* walk1 = AddGlossedSense(alpha, QStringLiteral("walk"));
    // Both halves of this gloss reach the same item, which must list the sense once and not twice.
    TWdSense* walk2 = AddGlossedSense(alpha, QStringLiteral("walk; walk"));
    AddGlossedSense(zeta, QStringLiteral("Run"));
    GlossIndex->Sort();

    ASSERT_EQ(Names(GlossIndex), (QStringList{"run", "Run", "walk"})) << "«Run» is no exact duplicate";
    const TWdIndexRecord* run = GlossIndex->Items(0);
    // Senses follow their entries' names.
    EXPECT_EQ(Senses(run), (std::vector<TWdSense*>{alphaRun, zetaRun}));
    // The two senses belong to different entries, so both remain; alpha comes before zeta although
    // zeta was filed first.
    EXPECT_EQ(GlossIndex->Items(0)->UniqueEntrySenses()->List(), (std::vector<TWdSense*>{alphaRun, zetaRun}));
    // Both senses belong to alpha. The full list keeps them, while the list with one sense per
    // entry keeps only the first, walk1.
    TWdIndexRecord* walk = GlossIndex->Items(2);
    EXPECT_EQ(Senses(walk), (std::vector<TWdSense*>{walk1, walk2})) << "one sense is filed once";
    EXPECT_EQ(walk->UniqueEntrySenses()->List(), std::vector<TWdSense*>{walk1});
    // The link back from the sense is also single after the merge, and it names the item that
    // survived.
    EXPECT_EQ(walk2->IndexRecords(), std::vector<TWdIndexRecord*>{walk});
}

TEST_F(IndexesTest, ExactDuplicatesAreOneItemEvenWhenAnEqualSpellingWasFiledBetween) {
    // "run" and "Run" sort alike here; the second "run" still joins the first, not an item of its own.
    TWdEntryRecord* record = AddRecord(QStringLiteral("word"));
    TWdSense* first = AddGlossedSense(record, QStringLiteral("run"));
    AddGlossedSense(record, QStringLiteral("Run"));
    TWdSense* third = AddGlossedSense(record, QStringLiteral("run"));
    // Equal keys keep their filing order, giving run, Run, run. Merging only identical neighbours
    // would leave the third as an item of its own.
    GlossIndex->Sort();
    ASSERT_EQ(Names(GlossIndex), (QStringList{"run", "Run"}));
    EXPECT_EQ(Senses(GlossIndex->Items(0)), (std::vector<TWdSense*>{first, third}));
}

// Inserting into a sorted index is looser than Sort(): a new gloss joins the first item that
// compares equal, even if its spelling differs, while Sort() merges identical spellings only.
TEST_F(IndexesTest, InsertionIntoASortedIndexReusesAnItemThatComparesEqual) {
    TWdEntryRecord* record = AddRecord(QStringLiteral("word"));
    AddGlossedSense(record, QStringLiteral("run"));
    AddGlossedSense(record, QStringLiteral("Run"));
    AddGlossedSense(record, QStringLiteral("walk"));
    GlossIndex->Sort();
    ASSERT_EQ(GlossIndex->Count(), 3);

    // "RUN" has the same key as "run" and "Run", so it adds a sense to the first of them and no
    // fourth spelling appears. "jog" matches nothing and is inserted before them.
    TWdSense* shouted = AddGlossedSense(record, QStringLiteral("RUN"));
    TWdSense* jog = AddGlossedSense(record, QStringLiteral("jog"));
    EXPECT_EQ(Names(GlossIndex), (QStringList{"jog", "run", "Run", "walk"}));
    EXPECT_EQ(Senses(GlossIndex->Items(1)).back(), shouted);
    EXPECT_EQ(Senses(GlossIndex->Items(0)), std::vector<TWdSense*>{jog});
    // The search compares by sort order, so "RUN" finds "run". The number has to match too: these
    // items carry homonym number 0, and asking for 1 finds nothing.
    EXPECT_EQ(GlossIndex->FindFirstMatchingIndexRecord(QStringLiteral("RUN"), 0), GlossIndex->Items(1));
    EXPECT_EQ(GlossIndex->FindFirstMatchingIndexRecord(QStringLiteral("run"), 1), nullptr);
}

// Removing a record has to take its senses out of shared items, drop the items that are then
// empty, and clear the links from the senses back to the items.
TEST_F(IndexesTest, RemovingARecordFreesOnlyItemsLeftEmpty) {
    TWdEntryRecord* gone = AddRecord(QStringLiteral("gone"));
    TWdEntryRecord* kept = AddRecord(QStringLiteral("kept"));
    // "run" will be shared with the other record and must survive; "vanish" belongs to this sense
    // alone and must go.
    TWdSense* goneSense = AddGlossedSense(gone, QStringLiteral("run; vanish"));
    AddGlossedSense(kept, QStringLiteral("run"));
    // A sub-entry's senses go with its record.
    auto* subField = gone->Entry()->Fields().AddSubEntry();
    // The sub-entry is created for the same record, and its sense is filed under that record
    // below, so one removal has to reach both levels.
    subField->SetEntry(new TWdEntry(gone));
    subField->Entry()->SetLexicalName(QStringLiteral("gone away"));
    TWdSense* subSense = subField->Entry()->Senses().Add();
    subSense->Gloss().Add(Gloss, QStringLiteral("departed"));
    Dict.AddToIndexRecords(subSense->Gloss(), gone, subSense);
    gone->Entry()->Names().Add(Alt, QStringLiteral("gonne"));
    Dict.AddAltFormsToIndexRecords(gone->Entry());
    // Sorting first merges the two "run" items into one with two senses, so the removal is tested
    // on an item it may only shrink.
    GlossIndex->Sort();
    AltIndex->Sort();

    Dict.Indexes().RemoveRecord(gone);
    EXPECT_EQ(Names(GlossIndex), QStringList{"run"});
    EXPECT_EQ(Senses(GlossIndex->Items(0)).size(), 1u);
    EXPECT_TRUE(goneSense->IndexRecords().empty());
    EXPECT_TRUE(subSense->IndexRecords().empty());
    EXPECT_EQ(AltIndex->Count(), 0) << "an item must not keep an entry that is about to be freed";
    // A null record must be accepted without effect.
    Dict.Indexes().RemoveRecord(nullptr);
}

// Within a record, a sense with the same part of speech as the one just before it is not filed
// again. The first record reads n, n, v, none, n: the second n is skipped, the last one is filed
// because v came between, and the sense without a part of speech is left out.
TEST_F(IndexesTest, PartOfSpeechIndexFilesRunsOfSensesOnce) {
    Dict.Settings().SetHasPartOfSpeechIndex(true);
    TWdEntryRecord* first = AddRecord(QStringLiteral("first"));
    TWdEntryRecord* second = AddRecord(QStringLiteral("second"));
    const auto addSense = [&](TWdEntryRecord* record, const char* partOfSpeech) {
        TWdSense* sense = record->Entry()->Senses().Add();
        // An empty string leaves the sense with no part of speech at all.
        if (*partOfSpeech)
            sense->PartOfSpeech().Add(Gloss, QString::fromLatin1(partOfSpeech));
        return sense;
    };
    TWdSense* n1 = addSense(first, "n");
    addSense(first, "n");
    TWdSense* v = addSense(first, "v");
    addSense(first, "");
    TWdSense* n2 = addSense(first, "n");
    // A new record starts a new run, so this sense is filed; its "N" joins the item "n" instead of
    // making another.
    TWdSense* capitalN = addSense(second, "N");
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    Dict.BuildPartOfSpeechIndex();
    Dict.BuildPartOfSpeechIndex(); // rebuilding replaces the items

    // This index belongs to no single language, so it is looked up with a null writing system.
    const TWdIndexRecords* index = Dict.Indexes().FindIndex(TWdIndexType::idxPartOfSpeech, nullptr);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(Names(index), (QStringList{"n", "v"}));
    EXPECT_EQ(Senses(index->Items(0)), (std::vector<TWdSense*>{n1, n2, capitalN}));
    EXPECT_EQ(Senses(index->Items(1)), std::vector<TWdSense*>{v});
    // After two builds the sense still has one link, so the first build's items were unlinked and
    // not just replaced.
    EXPECT_EQ(n1->IndexRecords().size(), 1u);
}

// Writes both indexes, reads them into separate copies and compares the items as text. The senses
// are numbered 0 to 2 in the order they are added, and the entries are 0 and 1.
TEST_F(IndexesTest, CachesRoundTripEveryCharacterHomonymsAndNumbers) {
    TWdEntryRecord* first = AddRecord(QStringLiteral("first"), 1);
    TWdEntryRecord* second = AddRecord(QStringLiteral("second"), 3);
    AddGlossedSense(first, QString::fromUtf8("日本語; ñandú"));
    // The first letter of "𐐷 deseret" takes two UTF-16 units, so both the filter on the first
    // character and the file have to treat the pair as one letter.
    AddGlossedSense(second, QString::fromUtf8("ñandú; 𐐷 deseret"));
    AddGlossedSense(second, QString::fromUtf8("ŋaŋa"), Alt);
    second->Entry()->Names().Add(Alt, QString::fromUtf8("ŋoŋo"));
    Dict.AddAltFormsToIndexRecords(second->Entry());
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    GlossIndex->Sort();
    AltIndex->Sort();
    QTemporaryDir dir;
    const QString glossCache = dir.filePath(QStringLiteral("gloss.idx"));
    const QString altCache = dir.filePath(QStringLiteral("alt.idx"));
    ASSERT_TRUE(GlossIndex->WriteIndexFile(glossCache));
    ASSERT_TRUE(AltIndex->WriteIndexFile(altCache));
    // The file starts with the little-endian byte-order mark and then "# G", two bytes per
    // character. The length 8 is given because the zero bytes would otherwise end the array early.
    EXPECT_TRUE(ReadAllBytes(glossCache).startsWith(QByteArray("\xFF\xFE#\0 \0G\0", 8)));
    EXPECT_EQ(TWdIndexes::ReadIndexFileVersion(glossCache), TWdConfigFileWriter::ProgramVersion());
    EXPECT_EQ(TWdIndexes::ReadVersionFromFile(glossCache), TWdConfigFileWriter::ProgramVersion());
    EXPECT_FALSE(TWdIndexes::IsIndexVersionOutdated(TWdIndexes::ReadIndexFileVersion(glossCache)));

    // The copies are not added to the dictionary's indexes, yet their items link to the same
    // senses. Reading turns the numbers into pointers through the lists passed in; the gloss cache
    // names no entries, so null will do there.
    TWdIndexRecords glossCopy(TWdIndexType::idxLanguage, &Dict, Gloss);
    TWdIndexRecords altCopy(TWdIndexType::idxLanguage, &Dict, Alt);
    ASSERT_TRUE(glossCopy.ReadIndexFile(glossCache, &Dict.Senses(), nullptr));
    ASSERT_TRUE(altCopy.ReadIndexFile(altCache, &Dict.Senses(), &Dict.Entries()));
    // A cache that has been read counts as sorted without a call to Sort(), so the order of lines
    // in the file is the order of the index.
    EXPECT_TRUE(glossCopy.Sorted());
    const auto lines = [](const TWdIndexRecords& index) {
        QStringList result;
        for (int i = 0; i < index.Count(); ++i)
            result << index.Items(i)->GetIndexFileString();
        return result;
    };
    EXPECT_EQ(lines(glossCopy), lines(*GlossIndex));
    // One index holds items of senses and of entries (alternative forms): each number says which.
    EXPECT_EQ(lines(altCopy), (QStringList{QString::fromUtf8("ŋaŋa\t2:3"), QString::fromUtf8("ŋoŋo\te1:3")}));
    ASSERT_EQ(altCopy.Count(), 2);
    EXPECT_EQ(altCopy.Items(1)->Entries()->Items(0), second->Entry());
    EXPECT_EQ(Names(&glossCopy).size(), 3);
    // Sense 0 was split into two items, "日本語" and "ñandú"; two in the original and two in the copy
    // make 4.
    EXPECT_EQ(Dict.Senses()[0]->IndexRecords().size(), 4u) << "original and copy items both point at it";
    // A failed read still empties the index. The copy's two links to sense 0 go with its items,
    // which leaves the 2 of the original.
    EXPECT_FALSE(
        glossCopy.ReadIndexFile(dir.filePath(QStringLiteral("missing.idx")), &Dict.Senses(), nullptr));
    EXPECT_EQ(glossCopy.Count(), 0);
    EXPECT_EQ(Dict.Senses()[0]->IndexRecords().size(), 2u) << "freed items leave the reverse lists";
}

// Only senses 0 and 1 exist. Of "1,7,-1,x,0:4" the numbers 7 and -1 are out of range and x is no
// number; 1 and 0 remain in that order, and 4 is the homonym number. The name is read as UTF-8 or,
// where the bytes are not valid UTF-8, as a single-byte encoding. The header line may be absent,
// and only the last tab separates name from numbers.
TEST_F(IndexesTest, OlderEightBitCachesAreReadAndBadNumbersIgnored) {
    TWdEntryRecord* record = AddRecord(QStringLiteral("word"));
    AddGlossedSense(record, QStringLiteral("a"));
    AddGlossedSense(record, QStringLiteral("b"));
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("old.idx"));
    const struct {
        QByteArray bytes;
        QString name;
    } cases[] = {
        {"# Glossmere Version 2.5\r\ncaf\xC3\xA9\t1,7,-1,x,0:4\r\n\r\n", QString::fromUtf8("café")},
        {"caf\xE9\t1,7,-1,x,0:4\n", QString::fromUtf8("café")},
        {"# Glossmere Version 2.5\rtab\tin name\t1,0:4", QStringLiteral("tab\tin name")},
    };
    for (const auto& c : cases) {
        WriteAllBytes(cache, c.bytes);
        TWdIndexRecords index(TWdIndexType::idxLanguage, &Dict, Gloss);
        ASSERT_TRUE(index.ReadIndexFile(cache, &Dict.Senses(), nullptr)) << c.bytes.data();
        ASSERT_EQ(index.Count(), 1) << c.bytes.data();
        EXPECT_EQ(index.Items(0)->RecordName(), c.name);
        EXPECT_EQ(index.Items(0)->HomonymIndex(), 4);
        EXPECT_EQ(Senses(index.Items(0)), (std::vector<TWdSense*>{Dict.Senses()[1], Dict.Senses()[0]}));
    }
    // The file still holds the last case, whose header line ends with a lone CR.
    EXPECT_EQ(TWdIndexes::ReadVersionFromFile(cache), QStringLiteral("2.5"));
    EXPECT_EQ(TWdIndexes::ReadIndexFileVersion(cache), QString()) << "no UTF-16 byte-order mark";
}

TEST(IndexVersionTest, VersionsFromTheHeadOfTheCache) {
    // Encodes text by hand with its byte-order mark, so the result doesn't depend on the byte
    // order of the machine.
    const auto utf16 = [](const QString& text, bool bigEndian) {
        QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            // The length is passed explicitly because the high byte of an ASCII character is zero:
            // "#" is 0x00 and 0x23, and without a length the zero would be lost.
            bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1}
                               : QByteArray{&low, 1} + QByteArray{&high, 1};
        }
        return bytes;
    };
    const struct {
        QByteArray bytes;
        QString version;
    } cases[] = {
        {utf16(QStringLiteral("# Glossmere Version 3.0\r\nrun\t0\r\n"), false), "3.0"},
        {utf16(QStringLiteral("# Glossmere Version 2.6.1\r\n"), true), "2.6.1"},
        {utf16(QStringLiteral("# Glossmere Version 3.1"), false), "3.1"},
        {utf16(QStringLiteral("# Glossmere Version 10.20.30.40.50.60"), false), "10.20.30.4"},
        {utf16(QStringLiteral("run\t0\r\n"), false), ""},
        {utf16(QStringLiteral("#"), false), ""},
        {QByteArray("\xEF\xBB\xBF# Glossmere Version 3.0\r\n"), ""},
        {QByteArray("# Glossmere Version 3.0\r\n"), ""},
        {QByteArray("\xFF"), ""},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("v.idx"));
    for (const auto& c : cases) {
        WriteAllBytes(file, c.bytes);
        EXPECT_EQ(TWdIndexes::ReadIndexFileVersion(file), c.version) << c.bytes.toHex().data();
    }
    // A file that can't be opened gives an empty version, just like one without a header.
    EXPECT_EQ(TWdIndexes::ReadIndexFileVersion(dir.filePath(QStringLiteral("missing"))), QString());
}

// Caches count as current from 2.6 on, with absent parts taken as zero: "2" is outdated, "3" is
// not. Text that is not a clean dotted number, such as "3..1" or "3.x", is outdated, and so is the
// empty string that ReadIndexFileVersion returns when it finds no version. Surrounding spaces are
// ignored.
TEST(IndexVersionTest, OutdatedVersions) {
    const struct {
        const char* version;
        bool outdated;
    } cases[] = {
        {"", true},      {"abc", true},  {"1.9.9", true},  {"2", true},        {"2.5", true},
        {"2.5.9", true}, {"2.6", false}, {"3", false},     {"3.0.0.1", false}, {"3..1", true},
        {"3.x", true},   {"0.9", true},  {" 3.0 ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWdIndexes::IsIndexVersionOutdated(QString::fromLatin1(c.version)), c.outdated)
            << c.version;
}

// A built-in order keeps no keys: the sort strips ignored characters once per word and must still agree
// with the comparison that sorted insertion uses.
TEST_F(IndexesTest, BuiltInOrderSortsLikeTheItemComparison) {
    // Replaces the case-blind order from SetUp() before anything is filed, so sorting and
    // comparing both use the built-in one.
    Gloss->SetCode(QStringLiteral("en"));
    Gloss->Sorting().SetSortingStyle(TMzWritingSystemSortingStyle::ssBuiltIn);
    Gloss->Sorting().LoadIgnoreChars(QStringLiteral("-"));
    TWdEntryRecord* record = AddRecord(QStringLiteral("ka"));
    for (const char* gloss : {"zebra", "-ball", "apple", "Éclair", "ball", "eagle"})
        AddGlossedSense(record, QString::fromUtf8(gloss));
    GlossIndex->Sort();
    const QStringList names = Names(GlossIndex);
    EXPECT_EQ(names.first(), QStringLiteral("apple"));
    EXPECT_LT(names.indexOf(QStringLiteral("eagle")), names.indexOf(QStringLiteral("zebra")));
    EXPECT_EQ(names.indexOf(QStringLiteral("-ball")) + 1, names.indexOf(QStringLiteral("ball")))
        << "equal once the hyphen is ignored, so filing order stays";
    // Every neighbouring pair must be in order by the comparison used for insertion; if the two
    // disagreed, a later insertion could search the wrong part of the list. This is also the only
    // check that covers the place of "Éclair".
    for (int i = 0; i + 1 < GlossIndex->Count(); ++i)
        EXPECT_LE(GlossIndex->CompareItems(GlossIndex->Items(i), GlossIndex->Items(i + 1)), 0)
            << names.join(u',').toStdString();
}
