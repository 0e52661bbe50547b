/*
 * Loads small marker-coded records into a test lexicon and checks the tree of entries, senses,
 * sub-entries and fields that parsing builds from them. Each test writes a database, mostly with a
 * copy of the sample configuration, loads it, and then walks the dictionary through the fixture's
 * short accessors. Load has to come before those accessors, since they all go through the lexicon
 * it creates. Reparse runs the parser again over the same dictionary, which shows both that
 * nothing is collected twice and that settings changed in memory take effect. Objects fetched
 * before a reparse must be fetched again after it.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictFieldObjectsU.h"
#include "core/dictFieldRelationsU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictSfmFileParserU.h"
#include "files/dictSfmRecordParserU.h"
#include "style/dictOmitRulesU.h"
#include "testLexicon.h"
#include "testSupport.h"
#include "text/dictWritingSystemsU.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
/// A lexicon configured like the sample (Tamelu with English and Spanish glosses), from the given records.
class RecordParserTest : public ::testing::Test {
protected:
    // Each call replaces the lexicon object, so nothing obtained from an earlier Load may be kept.
    // Tests that loop over cases therefore go through Entry() and Sense() again after every call.
    TWdDictionary& Load(const QByteArray& records) {
        FLexicon = std::make_unique<TTestLexicon>("\\_sh v3.0  400  QRV\n\n" + records);
        // The configuration has to be in the folder before FLexicon->Load() runs, because the load
        // reads it together with the database.
        WriteAllBytes(FLexicon->Folder() + u"/test.wdConfig"_s,
                      ReadAllBytes(SamplesPath(u"sample.wdConfig"_s)));
        TWdDictionary& dict = FLexicon->Load();
        // An ASSERT macro returns without a value and can't be used in a function that returns a
        // reference, so a failed load is only recorded here and the test carries on.
        EXPECT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
        // Shows that the copied configuration was found. Otherwise the markers and languages that
        // the tests expect would not be the sample's.
        EXPECT_FALSE(dict.IsFirstTimeConfig());
        return dict;
    }
    /// Parses every record again, as a second load over the same records does.
    void Reparse() {
        // Only the parser runs again; the configuration is not read from disk. Settings that a
        // test changes in memory are therefore the ones this pass uses.
        TWdSfmFileParser parser(&Dict());
        parser.Execute(nullptr);
    }
    TWdDictionary& Dict() { return FLexicon->Dictionary(); }
    TWdEntryRecord* Record(int i) { return Dict().Records().CreatedItems(i); }
    TWdEntry* Entry(int i = 0) { return Record(i)->Entry(); }
    // The sense index comes first and the record second: Sense(1) is the second sense of the first
    // record, and Sense(0, 1) the first sense of the second.
    TWdSense* Sense(int i, int record = 0) { return Entry(record)->Senses().Items(i); }
    TWdWritingSystem* English() {
        return Dict().Settings().WritingSystems().GetLanguageFromName(u"English"_s);
    }

    // Checks kind and position at once: the result is null when there is no field list, and also
    // when the last field is of another type, even if a T stands earlier in the list.
    template <class T> static T* Last(const TWdFieldObjects* fields) {
        return fields ? dynamic_cast<T*>(fields->GetLast()) : nullptr;
    }
    // A sense without a number gives an empty string, so the length of the list is also the number
    // of senses.
    static QStringList SenseNumbers(const TWdEntry* entry) {
        QStringList numbers;
        for (const TWdSense* sense : entry->Senses().List())
            numbers << sense->SenseNumber();
        return numbers;
    }
    // Counts sub-entries only. Other fields fail the cast, and the short circuit then leaves n
    // alone. For a cross reference followed by sub-entries A and B, n = 1 passes the reference,
    // drops to 0 at A and matches at B. A null list or too few sub-entries gives null.
    static TWdEntry* SubEntry(const TWdFieldObjects* fields, int n = 0) {
        for (int i = 0; fields && i < fields->Count(); ++i)
            if (auto* sub = dynamic_cast<TWdSubEntry*>(fields->Items(i)); sub && n-- == 0)
                return sub->Entry();
        return nullptr;
    }

    // Null until a test creates a lexicon. The test framework builds a new fixture for each test,
    // so no lexicon is shared between tests.
    std::unique_ptr<TTestLexicon> FLexicon;
};
} // namespace

// The hyphen's side decides the list, and the stem is stored without it: "ka-" gives the prefix
// "ka" and "-ni" the suffix "ni". A lone hyphen and a plain word give neither. The second pass
// would double the lists if they were not emptied or checked for duplicates.
TEST_F(RecordParserTest, HyphenatedFormsAreAffixesOnceEvenAfterAReparse) {
    TWdDictionary& dict = Load("\\lx ka-\n\\ge a\n\\lx -ni\n\\ge my\n\\lx -\n\\ge dash\n\\lx word\n");
    EXPECT_EQ(dict.Prefixes(), QStringList{u"ka"_s});
    EXPECT_EQ(dict.Suffixes(), QStringList{u"ni"_s});
    Reparse();
    EXPECT_EQ(dict.Prefixes(), QStringList{u"ka"_s});
    EXPECT_EQ(dict.Suffixes(), QStringList{u"ni"_s});
}

TEST_F(RecordParserTest, PartOfSpeechBeforeTheGlossAndAfterIt) {
    Load("\\lx a\n\\ps n\n\\ge one\n\\ps v\n\\ge run\n");
    ASSERT_EQ(Entry()->Senses().Count(), 2);
    EXPECT_EQ(Sense(0)->PartOfSpeechText(), u"n"_s);
    EXPECT_EQ(Sense(1)->PartOfSpeechText(), u"v"_s);
    EXPECT_EQ(Sense(1)->Gloss().Texts(English()), u"run"_s);
    // The last field of the entry is still "n", so the second \ps, which came after a gloss, went
    // to the new sense and not to the entry.
    const auto* entryPs = Last<TWdPartOfSpeech>(&Entry()->Fields());
    ASSERT_NE(entryPs, nullptr);
    EXPECT_EQ(entryPs->FirstText(), u"n"_s);
}

// A number met while the current sense is empty renames that sense: \sn 1 directly followed by \sn
// 2 leaves one sense, "2". With \ps n in front, the same two lines give senses "1" and "2". A
// gloss before the first number makes a sense whose number stays empty.
TEST_F(RecordParserTest, SenseNumbersStartSensesWhenTheCurrentOneHasContent) {
    struct Case {
        const char* record;
        QStringList numbers;
        // A part of speech is carried into later senses that have none of their own, so \ps v
        // before the first gloss also gives "v" for the sense that \sn 2 starts.
        QStringList partsOfSpeech;
    } cases[] = {
        {"\\lx a\n\\sn 1\n\\ge a\n\\sn 2\n\\ge b\n", {u"1"_s, u"2"_s}, {u""_s, u""_s}},
        {"\\lx a\n\\sn 1\n\\sn 2\n\\ge b\n", {u"2"_s}, {u""_s}},
        {"\\lx a\n\\ps n\n\\sn 1\n\\sn 2\n\\ge b\n", {u"1"_s, u"2"_s}, {u"n"_s, u"n"_s}},
        {"\\lx a\n\\ps v\n\\ge go\n\\sn 2\n\\ge walk\n", {u""_s, u"2"_s}, {u"v"_s, u"v"_s}},
    };
    for (const Case& c : cases) {
        Load(c.record);
        EXPECT_EQ(SenseNumbers(Entry()), c.numbers) << c.record;
        QStringList partsOfSpeech;
        for (const TWdSense* sense : Entry()->Senses().List())
            partsOfSpeech << sense->PartOfSpeechText();
        EXPECT_EQ(partsOfSpeech, c.partsOfSpeech) << c.record;
    }
}

// The sub-entry has reached sense 1. A following \sn 2 continues its numbering and stays inside
// it, while \sn 3 does not follow on from 1 and so goes back to the main entry, whose numbers
// become 1 and 3.
TEST_F(RecordParserTest, SenseNumberThatSkipsAheadLeavesTheSubEntry) {
    struct Case {
        const char* last;
        QStringList mainNumbers;
        QStringList subNumbers;
    } cases[] = {
        {"\\sn 3\n\\ge third\n", {u"1"_s, u"3"_s}, {u"1"_s}},
        {"\\sn 2\n\\ge second\n", {u"1"_s}, {u"1"_s, u"2"_s}},
    };
    for (const Case& c : cases) {
        // The QByteArray is needed because two plain character pointers can't be added.
        Load(QByteArray("\\lx main\n\\sn 1\n\\ge first\n\\se sub\n\\sn 1\n\\ge inner\n") + c.last);
        EXPECT_EQ(SenseNumbers(Entry()), c.mainNumbers) << c.last;
        // The sub-entry belongs to the sense that was current at \se. It stays under the first
        // main sense even when the main entry gains another one afterwards.
        const TWdEntry* sub = SubEntry(Sense(0)->FieldsOrNull());
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->LexicalName(), u"sub"_s);
        EXPECT_TRUE(sub->IsSubEntry());
        EXPECT_EQ(sub->ParentRecord(), Record(0));
        EXPECT_EQ(SenseNumbers(sub), c.subNumbers) << c.last;
    }
}

TEST_F(RecordParserTest, SecondSubEntryHangsUnderTheMainEntryAgain) {
    Load("\\lx noki\n\\ps n\n\\ge child\n\\se noki fefe\n\\ge girl\n\\se noki tama\n\\ge boy\n");
    const TWdFieldObjects* fields = Sense(0)->FieldsOrNull();
    // Index 1 exists only if index 0 does, so this one check covers both lines below. It would
    // fail if the second sub-entry had been nested inside the first.
    ASSERT_NE(SubEntry(fields, 1), nullptr);
    EXPECT_EQ(SubEntry(fields, 0)->Senses().Items(0)->Gloss().Texts(English()), u"girl"_s);
    EXPECT_EQ(SubEntry(fields, 1)->Senses().Items(0)->Gloss().Texts(English()), u"boy"_s);
    // Parsing again frees the old sub-entries; nothing may still point at them.
    Reparse();
    // The field list is fetched anew, because the earlier pointer belongs to the tree from before
    // the reparse.
    EXPECT_EQ(SubEntry(Sense(0)->FieldsOrNull(), 1)->LexicalName(), u"noki tama"_s);
}

// Repeated glosses are joined with " ; " but definitions and reversals with "; ", and an
// underscore becomes a space. After a definition that ends in a full stop, the next one follows
// with a space alone: "Big." and "\"Very\" big.)" become one running text. When a definition came
// first, the first sense keeps only the first gloss, "big".
TEST_F(RecordParserTest, GlossesDefinitionsAndReversals) {
    struct Case {
        const char* fields;
        QString gloss;
        QString definition;
        QString reversal;
    } cases[] = {
        {"\\ge big\n\\ge large\n", u"big ; large"_s, QString(), QString()},
        {"\\de Of great size\n\\ge big\n\\ge large\n", u"big"_s, u"Of great size"_s, QString()},
        {"\\ge one_two\n", u"one two"_s, QString(), QString()},
        {"\\de first\n\\de second\n", QString(), u"first; second"_s, QString()},
        {"\\de Big.\n\\ge b\n\\de \"Very\" big.)\n", u"b"_s, u"Big. \"Very\" big.)"_s, QString()},
        {"\\ge tree\n\\re *\n", u"tree"_s, QString(), u"*"_s},
        {"\\ge tree\n\\re wood_land\n\\re forest\n", u"tree"_s, QString(), u"wood land; forest"_s},
    };
    for (const Case& c : cases) {
        Load(QByteArray("\\lx a\n") + c.fields);
        const TWdSense* sense = Sense(0);
        EXPECT_EQ(sense->Gloss().Texts(English()), c.gloss) << c.fields;
        // A sense may have no definition or reversal object at all. That counts as empty text
        // here, so the check doesn't tell a missing object from an empty one.
        EXPECT_EQ(sense->DefinitionOrNull() ? sense->DefinitionOrNull()->Texts(English()) : QString(),
                  c.definition)
            << c.fields;
        EXPECT_EQ(sense->ReversalOrNull() ? sense->ReversalOrNull()->Texts(English()) : QString(), c.reversal)
            << c.fields;
    }
}

TEST_F(RecordParserTest, ReversalStarKeepsTheSenseOutOfTheIndex) {
    TWdDictionary& dict = Load("\\lx a\n\\ge hidden\n\\re *\n\\lx b\n\\ge shown\n");
    const TWdIndexRecords* index = dict.Indexes().FindIndex(TWdIndexType::idxLanguage, English());
    ASSERT_NE(index, nullptr);
    QStringList names;
    for (int i = 0; i < index->Count(); ++i)
        names << index->Items(i)->RecordName();
    // Without this check an empty index would also pass the next one.
    EXPECT_TRUE(names.contains(u"shown"_s)) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains(u"hidden"_s)) << names.join(u',').toStdString();
}

TEST_F(RecordParserTest, CrossReferencesAndTheirGloss) {
    Load("\\lx a\n\\ge x\n\\cf ema ; ami\n\\ce mother_dear\n\\mn ba, bo\n");
    // The two fields are the \cf list and the \mn list. The \ce line adds no field of its own but
    // fills in the gloss of a reference already there.
    ASSERT_EQ(Sense(0)->Fields().Count(), 2);
    const auto* refs = dynamic_cast<TWdCrossRefs*>(Sense(0)->Fields().Items(0));
    ASSERT_NE(refs, nullptr);
    ASSERT_EQ(refs->Count(), 2);
    EXPECT_EQ(refs->Items(0)->Text(), u"ema"_s);
    // References from one \cf line are chained: each but the last is kept with its successor. The
    // gloss that follows goes to the last reference, "ami".
    EXPECT_TRUE(refs->Items(0)->KeepWithNext());
    EXPECT_EQ(refs->Items(1)->Text(), u"ami"_s);
    EXPECT_FALSE(refs->Items(1)->KeepWithNext());
    EXPECT_EQ(refs->Items(1)->Gloss().Texts(English()), u"mother dear"_s);
    const auto* main = Last<TWdMainCrossRefs>(Sense(0)->FieldsOrNull());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Count(), 2);
}

TEST_F(RecordParserTest, CrossReferenceGlossWithoutAReferenceIsDropped) {
    Load("\\lx a\n\\cf b\n\\lx c\n\\ce lost\n\\ge x\n");
    // The \ce line has no reference before it within its own record, although the previous record
    // ended with one, so no field may result.
    EXPECT_EQ(Entry(1)->Senses().Items(0)->Fields().Count(), 0);
}

// A \lf line without "=" continues the function named before it, \le glosses the newest item, and
// \sy adds to "Syn" under that same name. All these lines end up as one function with the items
// large, huge and vast.
TEST_F(RecordParserTest, LexicalFunctionsAndTheirUse) {
    TWdDictionary& dict = Load("\\lx a\n\\ge big\n\\lf Syn = large\n\\lf huge\n\\le enormous\n\\sy vast\n");
    const auto* functions = Last<TWdLexicalFunctions>(Sense(0)->FieldsOrNull());
    ASSERT_NE(functions, nullptr);
    const TWdLexicalFunction* syn = functions->Find(u"Syn"_s);
    ASSERT_NE(syn, nullptr);
    ASSERT_EQ(syn->Count(), 3);
    EXPECT_EQ(syn->SubItems(1)->Text(), u"huge"_s);
    EXPECT_EQ(syn->SubItems(1)->Gloss().Texts(English()), u"enormous"_s);
    EXPECT_EQ(syn->SubItems(2)->Text(), u"vast"_s);
    EXPECT_EQ(functions->Count(), 1);
    EXPECT_TRUE(dict.FieldUsageInfo().UsedLexFns().contains(u"Syn"_s));
}

TEST_F(RecordParserTest, ExamplesWithReferenceBeforeOrAfter) {
    // With the default setting, \rf opens an example that the next \xv fills in. A second \xe is
    // appended to the translation after a space, and a second \xv starts a new example.
    Load("\\lx a\n\\ge x\n\\rf 3.1\n\\xv text\n\\xe gloss\n\\xe more\n\\xv second\n");
    auto* examples = Last<TWdExamples>(Sense(0)->FieldsOrNull());
    ASSERT_NE(examples, nullptr);
    ASSERT_EQ(examples->Count(), 2);
    EXPECT_EQ(examples->Items(0)->Reference(), u"3.1"_s);
    EXPECT_EQ(examples->Items(0)->Text(), u"text"_s);
    EXPECT_EQ(examples->Items(0)->Translations().Texts(English()), u"gloss more"_s);
    EXPECT_EQ(examples->Items(1)->Text(), u"second"_s);

    // Now \rf belongs to the example before it. The first \rf has none, so "3.1" is dropped and
    // must not slip onto the example that follows.
    Dict().Settings().SetRefAfterExample(true);
    Reparse();
    examples = Last<TWdExamples>(Sense(0)->FieldsOrNull());
    ASSERT_NE(examples, nullptr);
    ASSERT_EQ(examples->Count(), 2);
    EXPECT_TRUE(examples->Items(0)->Reference().isEmpty()) << "nothing before the reference to attach to";
    EXPECT_EQ(examples->Items(0)->Text(), u"text"_s);
}

TEST_F(RecordParserTest, ParadigmsAndWhereFieldsGo) {
    TWdDictionary& dict =
        Load("\\lx a\n\\pl ,\n\\ph [a]\n\\ge x\n\\pl aa\n\\sfx aa.wav\n\\sg a1\n\\pdl Poss\n"
             "\\pdv ani\n\\pde my a\n\\sn 2\n\\bw kata\n\\ge y\n");
    // \ph stands before the first \ge and goes to the entry. The empty \pl line before it must
    // leave nothing behind, or the count would be 2.
    EXPECT_EQ(Entry()->Fields().Count(), 1) << "a field before the first gloss belongs to the entry";
    EXPECT_NE(Last<TWdPhoneticForms>(&Entry()->Fields()), nullptr);
    const auto* paradigms = Last<TWdParadigms>(Sense(0)->FieldsOrNull());
    ASSERT_NE(paradigms, nullptr);
    ASSERT_EQ(paradigms->Count(), 3) << "\"\\pl ,\" adds nothing";
    EXPECT_EQ(paradigms->Items(0)->Caption(), u"Pl"_s);
    // \sfx gives its sound to the paradigm just read, which is "aa".
    EXPECT_EQ(paradigms->Items(0)->Sound(), u"aa.wav"_s);
    EXPECT_EQ(paradigms->Items(1)->Caption(), u"Sg"_s);
    // \pdl, \pdv and \pde describe one paradigm between them: its label, its form and its gloss.
    EXPECT_EQ(paradigms->Items(2)->Text(), u"ani"_s);
    EXPECT_EQ(paradigms->Items(2)->Gloss().Texts(English()), u"my a"_s);
    // The labels come out in alphabetical order and once each, although they were read as Pl, Sg,
    // Poss. The parentheses keep the macro from splitting its arguments at the commas in the
    // braces.
    EXPECT_EQ((QStringList{u"Pl"_s, u"Poss"_s, u"Sg"_s}), dict.FieldUsageInfo().UsedParadigms());
    EXPECT_NE(Last<TWdBorrowedWord>(Sense(1)->FieldsBeforeDefOrNull()), nullptr)
        << "a field before the gloss of a later sense";
}

TEST_F(RecordParserTest, DatesReadDayMonthYear) {
    // Dates are numbers of days since 30 December 1899, with the time of day as a fraction: 14
    // March 2025 is 45730, and 12:00 adds 0.5. Zero is the result for text that can't be read,
    // such as a month in first place, a fourth part or 31 February.
    const auto days = [](int y, int m, int d) { return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))); };
    struct Case {
        QString text;
        double value;
    } cases[] = {
        {u"14/Mar/2025"_s, days(2025, 3, 14)},
        {u"14/03/2025"_s, days(2025, 3, 14)},
        {u"2/august/2025"_s, days(2025, 8, 2)},
        {u"14 March, 2025"_s, days(2025, 3, 14)},
        {u"14/Mar/98"_s, days(1998, 3, 14)},
        {u" 3/MAR/2025 "_s, days(2025, 3, 3)},
        {u"14/ Mar /2025"_s, days(2025, 3, 14)},
        {u"014/Mar/2025"_s, days(2025, 3, 14)},
        {u"0/Mar/2025"_s, 0},
        {u"14/Mar/2025/1"_s, 0},
        {u"14/03/2025 12:00"_s, days(2025, 3, 14) + 0.5},
        {u"14/03/2025 06:00:00"_s, days(2025, 3, 14) + 0.25},
        {u"14/03/2025 noon"_s, 0},
        {u"Mar/14/2025"_s, 0},
        {u"31/Feb/2025"_s, 0},
        {u"someday"_s, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadDateField(c.text), c.value) << c.text.toStdString();
    Load("\\lx a\n\\se b\n\\dt 12/Dec/2026\n");
    EXPECT_DOUBLE_EQ(Entry()->DateModified(), days(2026, 12, 12)) << "the date belongs to the main entry";
}

TEST_F(RecordParserTest, OmittedRecordsAreParsedOnlyWhenTheLexiconIsEditable) {
    const QByteArray records = "\\lx a\n\\ps interj\n\\ge yes\n\\lx b\n\\ge no\n";
    TWdDictionary& dict = Load(records);
    // Marker and text match without regard to case: the rule says "PS" and "Interj", the record
    // \ps interj.
    dict.Settings().OmitRules().Add(TWdRuleTestType::ltEquals, u"PS"_s, u"Interj"_s);
    Reparse();
    EXPECT_FALSE(Record(0)->IsDisplayed());
    EXPECT_TRUE(Record(1)->IsDisplayed());
    EXPECT_EQ(Sense(0)->Gloss().Texts(English()), u"yes"_s) << "an editable lexicon parses on";

    dict.Settings().SetPermission(TWdPermission::wdEdit, false);
    Reparse();
    EXPECT_FALSE(Record(0)->IsDisplayed());
    // The sense already exists when the parser stops at \ps, but the \ge line after it is never
    // read.
    EXPECT_EQ(Entry(0)->Senses().Count(), 1);
    EXPECT_TRUE(Sense(0)->Gloss().IsEmpty()) << "parsing stops at the omitted field";

    // The old rule has to go first, or it would still hide the first record. The new one hides
    // records that have no \ps line, so the results of the two records swap.
    dict.Settings().OmitRules().Clear();
    dict.Settings().OmitRules().Add(TWdRuleTestType::ltDoesNotExist, u"ps"_s, QString());
    Reparse();
    EXPECT_TRUE(Record(0)->IsDisplayed());
    EXPECT_FALSE(Record(1)->IsDisplayed());
}

TEST_F(RecordParserTest, SampleLexicon) {
    // Goes around the fixture's Load because the sample is a complete database with its own header
    // and file name. The configuration is stored beside it under the same base name.
    FLexicon = std::make_unique<TTestLexicon>(ReadAllBytes(SamplesPath(u"sample.db"_s)), u"sample.db"_s);
    WriteAllBytes(FLexicon->Folder() + u"/sample.wdConfig"_s,
                  ReadAllBytes(SamplesPath(u"sample.wdConfig"_s)));
    TWdDictionary& dict = FLexicon->Load();
    ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();
    ASSERT_EQ(dict.Records().Count(), 54);

    std::map<QString, TWdEntryRecord*> byKey;
    for (int i = 0; i < dict.Records().Count(); ++i) {
        TWdEntryRecord* record = dict.Records().CreatedItems(i);
        EXPECT_TRUE(record->IsDisplayed());
        // The homonym number makes the key unique among records of the same name; it is 0 for a
        // word without homonyms, as in "lama0".
        byKey[record->RecordName() + QString::number(record->HomonymIndex())] = record;
    }
    // count() is used because operator[] would insert a null record for a missing key.
    ASSERT_TRUE(byKey.count(u"ba1"_s) && byKey.count(u"ba2"_s) && byKey.count(u"ba3"_s));
    ASSERT_TRUE(byKey.count(u"lama0"_s) && byKey.count(u"ngara1"_s) && byKey.count(u"aka0"_s));

    const TWdEntry* ba = byKey[u"ba1"_s]->Entry();
    EXPECT_EQ(SenseNumbers(ba), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(ba->Senses().Items(1)->Gloss().Texts(English()), u"juice; sap"_s);
    const TWdEntry* spring = SubEntry(ba->Senses().Items(1)->FieldsOrNull());
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->LexicalName(), u"ba mata"_s);
    EXPECT_EQ(spring->Senses().Items(0)->Gloss().Texts(English()), u"spring"_s);
    EXPECT_EQ(ba->SoundFileName(), u"sounds/ba1.wav"_s);

    const TWdEntry* aka = byKey[u"aka0"_s]->Entry();
    const auto* domains = Last<TWdSemanticDomains>(aka->Senses().Items(0)->FieldsOrNull());
    ASSERT_NE(domains, nullptr);
    EXPECT_EQ(domains->Items(0)->DomainName(), u"3.1 Family"_s);
    EXPECT_DOUBLE_EQ(aka->DateModified(), double(QDate(1899, 12, 30).daysTo(QDate(2025, 3, 14))));

    TWdEntry* lama = byKey[u"lama0"_s]->Entry();
    EXPECT_TRUE(lama->Fields().HasPictures()) << "the picture comes before the first sense number";
    EXPECT_NE(SubEntry(lama->Senses().Items(1)->FieldsOrNull()), nullptr);

    TWdEntry* ngara = byKey[u"ngara1"_s]->Entry();
    // HasSound is read after this call, which looks for the files below the given folder.
    ngara->CheckIfImagesAndSoundsExist(SamplesPath(QString()));
    EXPECT_TRUE(ngara->HasSound());
    EXPECT_TRUE(ngara->Fields().HasPictures());
    TWdEntry* luma = byKey[u"luma0"_s]->Entry();
    // The name is set but no such file exists, so a name alone must not count as a sound.
    luma->SetSoundFileName(u"sounds/none.wav"_s);
    luma->CheckIfImagesAndSoundsExist(SamplesPath(QString()));
    EXPECT_FALSE(luma->HasSound());
}
