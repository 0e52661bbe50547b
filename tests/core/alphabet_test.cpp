/*
 * Builds small dictionaries in memory and checks the letters they report and the entries they find
 * for a typed word. Tests add records through the fixture, then call BuildAlphabet or
 * LoadOrBuildWordInitialLetters before reading letters, or
 * AssignIndexNumbersAndBuildEntryAndSenseLists before looking up words. Main, the dictionary's own
 * main writing system, steers both halves: its alphabet, sort order, ignored characters and
 * selected head word form decide what counts as a first letter or as a match. Affixes are set on
 * the dictionary itself and widen look-ups to roots.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldObjectU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "platform/platFileSystemU.h"
#include "platform/platServicesU.h"
#include "testSupport.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class AlphabetTest : public ::testing::Test {
protected:
    // Main is borrowed from Dict and never deleted here. GoogleTest makes a new fixture for each
    // test, so changes to Main's sorting or alphabet do not reach the next test.
    void SetUp() override {
        // The settings start with a main language, which ignores "-" and "=" in sorting.
        Main = Dict.Language();
    }
    // The record is created inside Dict's record list, so callers use the returned pointer without
    // freeing it. Homonym index 0 is what a record gets when the test does not care about
    // homonyms.
    TWdEntryRecord* AddRecord(const QString& name, int homonym = 0) {
        TWdEntryRecord* record = Dict.Records().Add();
        record->Entry()->SetLexicalName(name);
        record->SetHomonymIndex(homonym);
        return record;
    }
    void AddRecords(const QStringList& names) {
        for (const QString& name : names)
            AddRecord(name);
    }
    // Roots are searched by default; passing false limits the look-up to the word itself, so
    // "unlocks" no longer leads to "lock".
    TWdEntry* Find(const QString& word, bool searchRoots = true) const {
        return Dict.GetEntryFromWord(word, searchRoots);
    }

    TWdDictionary Dict;
    TWdWritingSystem* Main = nullptr;
};
} // namespace

TEST_F(AlphabetTest, ConfiguredAlphabetMarksLettersNoWordBeginsWith) {
    // Without a sort order "chat" counts under "c", as does "Cat" once its case is folded, and the
    // blank name gives no letter. That leaves "b" and "ch" without words.
    Main->LoadAlphabet(QStringLiteral("a b c ch"));
    AddRecords({"apple", "Cat", "chat", "  "});
    Dict.BuildAlphabet(nullptr);
    EXPECT_EQ(Dict.Alphabet(), (QStringList{"a", "b", "c", "ch"}));
    EXPECT_EQ(Dict.UnusedAlphabet(), (QStringList{"b", "ch"})) << "without a sort order «ch» is no letter";
    EXPECT_FALSE(Dict.IsLetterUsed(QStringLiteral("b")));
    EXPECT_TRUE(Dict.IsLetterUsed(QStringLiteral("c")));
    EXPECT_TRUE(Dict.IsLetterUsed(QStringLiteral("B"))) << "only the exact letter is unused";

    // Once the sort order lists "ch Ch" as a group, "chat" counts for "ch" instead of "c". The
    // initial letters keep the word's own spelling, hence "C" from "Cat", yet "c" is not reported
    // as unused, so that comparison disregards case.
    Main->Sorting().LoadSortOrder(QStringLiteral("a A | b B | c C | ch Ch"));
    Dict.BuildAlphabet(nullptr);
    EXPECT_EQ(Dict.WordInitialLetters(), (QStringList{"a", "C", "ch"}));
    EXPECT_EQ(Dict.UnusedAlphabet(), QStringList{"b"});
}

TEST_F(AlphabetTest, DerivedAlphabetFoldsCaseAndAccentsAndSkipsPunctuation) {
    // No alphabet is configured, so the letters come from the words: "a" from three spellings, "b"
    // from "beta", "c" from "=clitic" and "ça". The "c" is reported without its cedilla although
    // the group lists "ç" first. "*ka", "?unknown" and "`grave" add no "k", "u" or "g".
    Main->Sorting().LoadSortOrder(QStringLiteral("a A \u00E1 | b B | \u00E7 c"));
    // "-" and "=" are ignorable here, so "=clitic" begins with "c".
    AddRecords(
        {"\u00E1baco", "apple", "Ant", "*ka", "=clitic", "?unknown", "`grave", "beta", "\u00E7a", "\u2026"});
    Dict.BuildAlphabet(nullptr);
    EXPECT_EQ(Dict.Alphabet(), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(Dict.UnusedAlphabet().isEmpty());
}

TEST_F(AlphabetTest, WordInitialLettersFollowTheAlphabetSelection) {
    // The two forms begin with different letters, so the single letter returned shows which form
    // was read. The second call has to give "x" although the first has already produced "y": a
    // changed selection may not leave the old letters in place.
    TWdEntryRecord* record = AddRecord(QStringLiteral("xlexical"));
    record->Entry()->SetCitationForm(QStringLiteral("ycitation"));
    Main->SetAlphaSelect(TLingAlphaSelect::asLexicalCitationForm);
    Dict.LoadOrBuildWordInitialLetters();
    EXPECT_EQ(Dict.WordInitialLetters(), QStringList{"y"});
    Main->SetAlphaSelect(TLingAlphaSelect::asLexicalEntryName);
    Dict.LoadOrBuildWordInitialLetters();
    EXPECT_EQ(Dict.WordInitialLetters(), QStringList{"x"});
}

TEST_F(AlphabetTest, LetterCachesKeepEveryCharacterWhileNewerThanTheDatabase) {
    // The services point to the fake file system, so it is declared before the scope and outlives
    // it. Through it the test sets file times directly instead of waiting for the clock.
    TPlFakeFileSystem fs;
    TPlServices services;
    services.FileSystem = &fs;
    TPlScopedServices scope(services);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("lex.db"));
    WriteAllBytes(database, "\\lx x\r\n");
    // Caches are kept beside configured lexicons only.
    const QString config = dir.filePath(QStringLiteral("lex.wdConfig"));
    WriteAllBytes(config, "<glossmereConfig/>");
    // Both older than any cache written now, whatever the file system's clock resolution.
    fs.SetModifiedTime(database, 1000);
    fs.SetModifiedTime(config, 1000);
    Dict.SetDatabaseFileName(database);
    // The letter "𐐷" takes two UTF-16 units, so code that takes a single QChar as the first letter
    // would cut it in half in the list or the cache. "z" is there to be the one letter without a
    // word.
    Main->LoadAlphabet(QString::fromUtf8("ŋ a 𐐷 z"));
    AddRecords({QString::fromUtf8("ŋaŋa"), QString::fromUtf8("𐐷x"), "apa"});
    Dict.BuildAlphabet(nullptr);
    const QStringList letters = Dict.WordInitialLetters();
    EXPECT_EQ(letters.size(), 3);
    EXPECT_TRUE(letters.contains(QString::fromUtf8("𐐷")));
    EXPECT_EQ(Dict.UnusedAlphabet(), QStringList{"z"});

    // While the caches are newer, new words do not change the letters: the caches are read.
    AddRecords({"zebra"});
    Dict.BuildAlphabet(nullptr);
    EXPECT_EQ(Dict.WordInitialLetters(), letters);
    EXPECT_EQ(Dict.UnusedAlphabet(), QStringList{"z"});

    // A database time 100 seconds ahead makes the caches just written the older files, so the
    // letters are built anew. "zebra" now counts: four initial letters, and "z" is no longer
    // unused.
    fs.SetModifiedTime(database, QDateTime::currentMSecsSinceEpoch() + 100000);
    Dict.BuildAlphabet(nullptr);
    EXPECT_EQ(Dict.WordInitialLetters().size(), 4);
    EXPECT_TRUE(Dict.UnusedAlphabet().isEmpty());
}

TEST_F(AlphabetTest, PossibleRootsStripPrefixesThenSuffixesAndIgnoreEmptyAffixes) {
    // For "unlocks" the list reads: "locks" without the prefix, "lock" without the suffix as well,
    // "unlock" without the suffix alone, then "lock" again without both. The empty affixes must
    // add nothing, or the word itself would appear as its own root. A word that is nothing but a
    // prefix leaves an empty root, while an empty word has no roots.
    Dict.SetAffixes(QStringList{"", "un"}, QStringList{"s", ""});
    EXPECT_EQ(Dict.GetPossibleRootList(QStringLiteral("unlocks")),
              (QStringList{"locks", "lock", "unlock", "lock"}));
    EXPECT_EQ(Dict.GetPossibleRootList(QStringLiteral("un")), QStringList{""});
    EXPECT_TRUE(Dict.GetPossibleRootList(QStringLiteral("")).isEmpty());

    TWdEntryRecord* lock = AddRecord(QStringLiteral("lock"));
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    EXPECT_EQ(Find(QStringLiteral("unlocks")), lock->Entry());
    EXPECT_EQ(Find(QStringLiteral("unlocks"), false), nullptr);
}

// Look-ups try the roots once each, in their order: homonymous affix records file an affix many times,
// which repeats every root as often in the full list.
TEST_F(AlphabetTest, DistinctRootsAreThePossibleRootsWithoutTheirRepeats) {
    Dict.SetAffixes(QStringList{"un", "re", "un", "un", "re"}, QStringList{"s", "ed", "s", "s"});
    // The expected list keeps the first occurrence of each root, so order is compared as well as
    // content. The words cover both affix kinds together, a prefix repeated within the word, a
    // word with a suffix only, and words with no affix at all.
    for (const char* word : {"unrelocks", "reunlocked", "unununs", "locks", "x", ""}) {
        QStringList expected;
        for (const QString& root : Dict.GetPossibleRootList(QString::fromLatin1(word)))
            if (!expected.contains(root))
                expected << root;
        EXPECT_EQ(Dict.GetDistinctRootList(QString::fromLatin1(word)), expected) << word;
    }
    // Guards the loop above: if the full list held no repeats, both methods would agree without
    // proving anything.
    EXPECT_GT(Dict.GetPossibleRootList(QStringLiteral("unrelocks")).size(),
              Dict.GetDistinctRootList(QStringLiteral("unrelocks")).size());

    // The distinct affixes are kept between look-ups: an edit that files or takes back an affix is seen.
    Dict.FileAffix(QStringLiteral("-ing"), true);
    // The hyphen in "-ing" files it as a suffix, and "locking" without it is "lock". The flag true
    // files the affix and false takes it back; both must refresh the distinct affixes kept from
    // the previous look-up.
    EXPECT_TRUE(Dict.GetDistinctRootList(QStringLiteral("locking")).contains(QStringLiteral("lock")));
    Dict.FileAffix(QStringLiteral("-ing"), false);
    EXPECT_FALSE(Dict.GetDistinctRootList(QStringLiteral("locking")).contains(QStringLiteral("lock")));
    Dict.SetAffixes({}, {});
    EXPECT_TRUE(Dict.GetDistinctRootList(QStringLiteral("unrelocks")).isEmpty());
}

TEST_F(AlphabetTest, WordLookupLoosensStepByStep) {
    Main->Sorting().LoadIgnoreChars(QStringLiteral("'"));
    TWdEntry* bank1 = AddRecord(QStringLiteral("bank"), 1)->Entry();
    TWdEntry* bank2 = AddRecord(QStringLiteral("bank"), 2)->Entry();
    TWdEntry* Bank = AddRecord(QStringLiteral("Bank"))->Entry();
    TWdEntry* suffix = AddRecord(QStringLiteral("-ka"))->Entry();
    TWdEntry* prefix = AddRecord(QStringLiteral("mi-"))->Entry();
    TWdEntry* ki = AddRecord(QStringLiteral("ki"))->Entry();
    TWdEntry* cafe = AddRecord(QStringLiteral("caf\u00E9"))->Entry();
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();
    // Exact matches win, so "Bank" finds its own record, while "BANK" falls to the first "bank". A
    // trailing number selects a homonym, with or without spaces. Hyphens loosen one way only: "mi"
    // finds "mi-" and "-ki" finds "ki", but "ka" does not find "-ka". A bracketed part is passed
    // over, accents may be left out, and a number alone is no word.
    const struct {
        const char* word;
        TWdEntry* found;
    } cases[] = {
        {"bank", bank1},     {"bank2", bank2}, {"bank 2 ", bank2}, {"bank3", bank1},
        {"Bank", Bank},      {"BANK", bank1},  {"b'ank", bank1},   {"-ka", suffix},
        {"ka", nullptr},     {"mi", prefix},   {"-ki", ki},        {"(to) ki", ki},
        {"CAF\u00C9", cafe}, {"cafe", cafe},   {"2", nullptr},     {"", nullptr},
    };
    // A homonym number nobody has still finds the record with that lexical form.
    for (const auto& c : cases)
        EXPECT_EQ(Find(QString::fromUtf8(c.word)), c.found) << c.word;
    // The index look-up honours the homonym number too, and answers -1 where the entry look-up
    // gives null.
    EXPECT_EQ(Dict.GetEntryIndexFromWord(QStringLiteral("bank2")), bank2->EntryIndex());
    EXPECT_EQ(Dict.GetEntryIndexFromWord(QStringLiteral("nothing")), -1);
}

TEST_F(AlphabetTest, SubEntryLookupStaysWithinTheEntry) {
    TWdEntryRecord* record = AddRecord(QStringLiteral("bank"));
    TWdSense* sense = record->Entry()->Senses().Add();
    TWdSubEntry* field = sense->Fields().AddSubEntry();
    // The field takes the new entry, so the test does not delete it. The sub-entry is built on the
    // same record as its main entry.
    field->SetEntry(new TWdEntry(record));
    field->Entry()->SetLexicalName(QStringLiteral("bank account"));
    AddRecord(QStringLiteral("river"));
    Dict.AssignIndexNumbersAndBuildEntryAndSenseLists();

    // Case is ignored here too. "river" belongs to another record and "bank" is the main entry
    // itself, so neither counts as a sub-entry within it; the dictionary-wide look-up does reach
    // sub-entries.
    EXPECT_EQ(Dict.GetSubEntryWithinEntry(QStringLiteral("Bank Account"), record->Entry()), field->Entry());
    EXPECT_EQ(Dict.GetSubEntryWithinEntry(QStringLiteral("river"), record->Entry()), nullptr);
    EXPECT_EQ(Dict.GetSubEntryWithinEntry(QStringLiteral("bank"), record->Entry()), nullptr);
    EXPECT_EQ(Find(QStringLiteral("bank account")), field->Entry());
}
