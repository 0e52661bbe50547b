/*
 * Checks searching from the single pattern up to the result tree. Typed text becomes a pattern, a
 * matcher folds pattern and text and compares them, a search collects matching records into four
 * groups, and a last step chooses which node to select. The tests follow this path: the matcher
 * alone, then searches over a small lexicon written below, then the choice of node, the search
 * started from a page, and the sample lexicon. Results are mostly compared as one string of record
 * names, which shows group and order together.
 */
#include "core/dictEntryU.h"
#include "core/dictFieldTextsU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSearchPatternU.h"
#include "core/dictSearchU.h"
#include "core/dictTextMatchU.h"
#include "document/dictDictionaryU.h"
#include "testLexicon.h"
#include "testSupport.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString U(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST(TextMatchTest, PatternsAreFoldedThenEqualOrFoundAnywhere) {
    struct TCase {
        const char* Pattern;
        const char* Text;
        bool Matches;
    };
    // The patterns go to the matcher as they are, without the conversion of typed text.
    // Lower-casing turns the third-group pattern "a\Sc" into "a\sc", so it wants white space
    // between a and c: "a c" matches and "abc" does not.
    const TCase cases[] = {
        {"ous", "House", true},
        {"CAFÉ", "un café noir", true},
        {"cafe", "CAFÉ", true},
        // Equal after folding matches without compiling: an unclosed bracket is no expression.
        {"[É", "[e", true},
        {"[ab", "xab", false},
        // Capital escapes act as lower-case ones, since the pattern is lower-cased first.
        {"a\\Sc", "a c", true},
        {"a\\Sc", "abc", false},
        {"x\\Wy", "xay", true},
        {"a\\D", "a1", true},
        {"a\\D", "ab", false},
        // Plain text and escaped punctuation are found as written; other escapes are expressions.
        {"a\\.b", "a.b", true},
        {"a\\.b", "axb", false},
        {"a.b", "axb", true},
        {"ho(u|o)se", "the hoose", true},
        {"^ho", "a house", false},
    };
    // The four ways to ask must give the same answer. MatchesFolded expects text that the caller
    // has already folded with SearchFoldedText; the others take it raw.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pattern + std::string(" / ") + c.Text);
        const TWdTextMatcher matcher(U(c.Pattern));
        EXPECT_EQ(matcher.Matches(U(c.Text)), c.Matches);
        EXPECT_EQ(matcher.MatchesFolded(SearchFoldedText(U(c.Text))), c.Matches);
        EXPECT_EQ(TextMatchesPattern(U(c.Pattern), U(c.Text)), c.Matches);
        EXPECT_EQ(FieldTextMatchesPattern(U(c.Pattern), U(c.Text)), c.Matches);
    }
    // An expression that does not compile is reported through IsValid and ErrorString, not thrown.
    // A pattern that compiles leaves the message empty.
    const TWdTextMatcher invalid(u"(ab"_s);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.ErrorString().isEmpty());
    EXPECT_TRUE(TWdTextMatcher(u"a\\Sc"_s).ErrorString().isEmpty());
}

TEST(TextMatchTest, TypedWildcardsAndWholeWords) {
    struct TCase {
        const char* Typed;
        bool WholeWords;
        const char* Text;
        bool Matches;
    };
    // "h?t" needs exactly one character in the gap, so "ht" fails. "b*" as a whole word needs a
    // word that begins with b, so it finds "big" in "a big dog" but not the b inside "abig".
    const TCase cases[] = {
        {"(old)", false, "house (old)", true},
        {"(old)", false, "house old", false},
        {"ho(u|o)se", false, "hoose", true},
        {"h?t", false, "hat", true},
        {"h?t", false, "ht", false},
        {"b*", true, "a big dog", true},
        {"b*", true, "Bank", true},
        {"b*", true, "abig", false},
        // The word inside a whole-words pattern is looked for first; a text without it never runs it.
        {"bank", true, "river bank!", true},
        {"bank", true, "embankment", false},
        {"bánk", true, "the BANK.", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed + std::string(" / ") + c.Text);
        const TWdTextMatcher matcher(BuildSearchPattern(U(c.Typed), c.WholeWords));
        EXPECT_EQ(matcher.Matches(U(c.Text)), c.Matches);
    }
}

TEST(TextMatchTest, EscapedTextStandsForItself) {
    // Holds the signs that have a meaning in expressions, together with an accent, so one text
    // shows that each sign is taken literally while folding still applies: "Café" is found as
    // "cafe".
    const QString typed = U("a+b (c) [d] {e} ^x$ | ? * . \\ Café");
    const TWdTextMatcher literal(EscapeSearchText(typed));
    ASSERT_TRUE(literal.IsValid());
    EXPECT_TRUE(literal.Matches(U("so a+b (c) [d] {e} ^x$ | ? * . \\ cafe too")));
    // "aab" is what "a+b" would match as an expression, so this fails only if the plus is taken as
    // a plain sign.
    EXPECT_FALSE(literal.Matches(U("aab (c) [d] {e} ^x$ | ? * . \\ cafe")));
    // Prefix and suffix can be put around escaped text by hand. The unpaired bracket then stays a
    // plain character, while the spaces on both sides satisfy the word boundaries.
    EXPECT_TRUE(TWdTextMatcher(WholeWordsPrefix() + EscapeSearchText(U("(old")) + WholeWordsSuffix())
                    .Matches(U("a (old one")));
}

namespace {

// A first-time configuration does not sort: display order is file order. "tana" and "pipi" have glosses in
// the vernacular
// ("\gv"); mana's sub-entry "kalanu" hangs under its sense.
const QByteArray kLexicon = "\\lx kala\r\n\\ge house ; home\r\n\\xv Kala bolu.\r\n\\xe A big house.\r\n"
                            "\\mr ka1-la2 <pl>\r\n"
                            "\r\n\\lx bolu\r\n\\ge big\r\n\\xv Lama bolu.\r\n\\xe A big (house).\r\n"
                            "\\mr <i>bo</i>-lu3\r\n"
                            "\r\n\\lx tana\r\n\\gv kala\r\n\\ge sun\r\n"
                            "\r\n\\lx mana\r\n\\ge mother\r\n\\se kalanu\r\n\\ge child\r\n"
                            "\r\n\\lx pipi\r\n\\gv wuwu\r\n\\ge bird\r\n"
                            "\r\n\\lx zozo\r\n\\ge house\r\n";

class SearchTest : public ::testing::Test {
protected:
    // Loads the lexicon anew for each test, so a test may hide records or change the sorting
    // without affecting the next. Load errors are not checked here.
    SearchTest() { FLexicon.Load(); }

    TWdDictionary& Dict() { return FLexicon.Dictionary(); }

    // Returns the first record with this name, or null. The tests dereference the result directly,
    // so they may ask only for names that stand in the lexicon text.
    TWdEntryRecord* Record(const QString& name) {
        for (int i = 0; i < Dict().Records().Count(); ++i)
            if (Dict().Records()[i]->RecordName() == name)
                return Dict().Records()[i];
        return nullptr;
    }

    // Finds the language by its role, not its name: the first writing system marked as a gloss
    // language, or null if there is none.
    const TWdWritingSystem* English() {
        for (int i = 0; i < Dict().WritingSystems().Count(); ++i)
            if (Dict().WritingSystems()[i]->GetIsGlossLanguage())
                return Dict().WritingSystems()[i];
        return nullptr;
    }

    /// Each group's record names joined by commas, groups by " | ", in group order.
    static std::string Groups(const TWdSearchResults& results) {
        QStringList groups;
        for (TWdSearchGroup group : kSearchGroups) {
            QStringList names;
            for (const TWdEntryRecord* record : results.Group(group))
                names << record->RecordName();
            // An empty group still adds an empty string, so the three bars are there in each
            // result and a record's group can be read from its place: " |  |  | " means that
            // nothing was found.
            groups << names.join(u',');
        }
        return groups.join(u" | "_s).toStdString();
    }

    // Goes the whole way from typed text to grouped names. The defaults are whole words and all
    // languages.
    std::string Search(const char* text, bool wholeWords = true, bool vernacularOnly = false) {
        return Groups(RunSearch(Dict(), {U(text), wholeWords, vernacularOnly, false}));
    }

    TTestLexicon FLexicon{kLexicon};
};

} // namespace

TEST_F(SearchTest, RecordsFallIntoGroupsInDisplayOrder) {
    // After a failed load there might be no records, and the cases that expect nothing would pass
    // without having checked anything.
    ASSERT_FALSE(Dict().Errors().HasFatalError()) << Dict().Errors().Text().toStdString();
    struct TCase {
        const char* Text;
        bool WholeWords;
        bool VernacularOnly;
        const char* Groups;
    };
    // For "kala*" mana is listed by its sub-entry "kalanu", tana by its vernacular gloss and kala
    // by its example sentence. A record can stand in several groups, as kala does here. Its
    // morphology reads "ka-la", which the pattern does not match, so the last group is empty.
    const TCase cases[] = {
        // Names (a sub-entry's too), vernacular glosses, example texts, each group in display order.
        {"kala*", true, false, "kala,mana | tana | kala | "},
        {"  house  ", true, false, " | kala,zozo | kala,bolu | "},
        {"hous", true, false, " |  |  | "},
        {"hous", false, false, " | kala,zozo | kala,bolu | "},
        // The gloss "house ; home" is searched as "house, home".
        {"house, home", false, false, " | kala |  | "},
        {"ka", true, false, " |  |  | kala"},
        // Only the vernacular: English glosses and translations are not searched.
        {"house", true, true, " |  |  | "},
        {"kala", true, true, "kala | tana | kala | "},
        {"", true, false, " |  |  | "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Blanks around the text are ignored, and an empty text finds nothing, although an empty
        // pattern would match anything.
        EXPECT_EQ(Search(c.Text, c.WholeWords, c.VernacularOnly), c.Groups);
    }
}

TEST_F(SearchTest, OmittedRecordsNeverMatch) {
    // The records stay in the list and are only marked as not displayed. Shown, zozo would be
    // among the definitions for "house" and mana among the names for "kala*".
    Record(u"zozo"_s)->SetDisplayed(false);
    Record(u"mana"_s)->SetDisplayed(false);
    EXPECT_EQ(Search("house"), " | kala | kala,bolu | ");
    EXPECT_EQ(Search("kala*"), "kala | tana | kala | ");
}

TEST_F(SearchTest, NamesAreSearchedWithoutTheIgnoredCharacters) {
    // Only names are compared without the ignored characters. "ka-la" therefore finds the record
    // kala by name, but neither tana's gloss "kala" nor the example "Kala bolu.", which are
    // searched with the hyphen still in the pattern.
    Dict().Language()->Sorting().LoadIgnoreChars(u"-"_s);
    EXPECT_EQ(Search("ka-la"), "kala |  |  | ");
}

TEST_F(SearchTest, AnInvalidPatternGivesTheEnginesMessageAndNoRecords) {
    // The bracket opens a character class that is never closed. Such a search ends with a message
    // and empty groups, so a caller has to look at IsValid to tell it from a search without
    // matches.
    const TWdSearchResults results = RunSearch(Dict(), {u"[ho"_s, false, false, false});
    EXPECT_FALSE(results.IsValid());
    EXPECT_FALSE(results.ErrorString().isEmpty());
    EXPECT_TRUE(results.IsEmpty());
    EXPECT_TRUE(RunSearch(Dict(), {u"house"_s, false, false, false}).IsValid());
}

TEST_F(SearchTest, RecordTestsTakeTheirLanguages) {
    const TWdTextMatcher ka(u"ka"_s);
    const TWdTextMatcher kala(u"kala"_s);
    const TWdTextMatcher house(u"house"_s);
    // The language lists decide which fields of a record are read. The same matcher on the same
    // record gives different answers below: morphology and the example sentence belong to the
    // vernacular, the gloss and the translation to English.
    const TWdSearchLanguages vernacular = {Dict().Language()};
    const TWdSearchLanguages english = {English()};
    const TWdEntryRecord& rec = *Record(u"kala"_s);
    EXPECT_TRUE(rec.IsMorphologyMatch(ka, vernacular));
    EXPECT_FALSE(rec.IsMorphologyMatch(ka, english));
    EXPECT_TRUE(rec.IsExamplesMatch(kala, vernacular));
    EXPECT_FALSE(rec.IsExamplesMatch(kala, english));
    EXPECT_TRUE(rec.IsExamplesMatch(house, english));
    EXPECT_TRUE(rec.IsSearchMatch(house, english));
    EXPECT_FALSE(rec.IsSearchMatch(house, vernacular));
    // The anchors demand the whole name. It is found below the record by the first test and not by
    // the second, which looks at the record's own name.
    EXPECT_TRUE(Record(u"mana"_s)->IsSubEntryNameMatch(TWdTextMatcher(u"^kalanu$"_s)));
    EXPECT_FALSE(Record(u"mana"_s)->IsRecordNameMatch(TWdTextMatcher(u"^kalanu$"_s)));
}

TEST(SearchSubEntryTest, ASubEntryLeadingBackToAnAncestorIsNotWalkedAgain) {
    TWdEntryRecord record(nullptr, 0);
    TWdEntry* top = record.Entry();
    top->SetLexicalName(u"top"_s);
    auto* child = new TWdEntry(&record);
    child->SetLexicalName(u"child"_s);
    top->Fields().AddSubEntry()->SetEntry(child);
    auto* grandchild = new TWdEntry(&record);
    grandchild->SetLexicalName(u"grandchild"_s);
    child->Fields().AddSubEntry()->SetEntry(grandchild);
    // Kova sub-entries point at entries they do not own; one points back at the top.
    TWdSubEntry* back = grandchild->Fields().AddSubEntry();
    // By default a sub-entry frees the entry it is given, which is why child and grandchild are
    // not deleted here. The top entry belongs to the record, so without this call it would be
    // freed twice.
    back->SetFreeEntryOnDestroy(false);
    back->SetEntry(top);

    // The name is two levels down, so the walk has to go on below the first sub-entry.
    EXPECT_TRUE(record.IsSubEntryNameMatch(TWdTextMatcher(u"grandchild"_s)));
    EXPECT_TRUE(record.IsSubEntryNameMatch(TWdTextMatcher(u"^top$"_s)));
    // A pattern that matches nothing gives the walk no reason to stop early, so it must go round
    // the whole ring. It ends only because an entry already on the way is not entered again.
    EXPECT_FALSE(record.IsSubEntryNameMatch(TWdTextMatcher(u"nowhere"_s)));
}

TEST(SearchResultsTest, CaptionsAndTheNodeASearchSelects) {
    // Owns the records; the results below hold bare pointers to them. Five are enough, as no group
    // in the cases asks for more, and one record may stand in several groups.
    std::vector<std::unique_ptr<TWdEntryRecord>> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(std::make_unique<TWdEntryRecord>(nullptr, i));
    using S = TWdSearchSelection;
    using G = TWdSearchGroup;
    struct TCase {
        std::array<int, 4> Counts;
        S::TKind Kind;
        G Group;
        const char* Captions;
    };
    // The first group with records is chosen. If it holds one record, that record is selected; two
    // names or two definitions select the group instead. Examples differ: with four of them the
    // first record is still selected. Captions leave out empty groups, except that a search
    // without results shows "Lexical Entries (0)".
    const TCase cases[] = {
        {{0, 0, 0, 0}, S::ssNothing, G::sgLexicalEntries, "Lexical Entries (0)"},
        {{1, 5, 0, 0}, S::ssFirstRecord, G::sgLexicalEntries, "Lexical Entries (1)|Definitions (5)"},
        {{1, 0, 0, 0}, S::ssFirstRecord, G::sgLexicalEntries, "Lexical Entries (1)"},
        {{2, 0, 0, 0}, S::ssGroup, G::sgLexicalEntries, "Lexical Entries (2)"},
        {{0, 1, 3, 0}, S::ssFirstRecord, G::sgDefinitions, "Definitions (1)|Examples (3)"},
        {{0, 2, 0, 0}, S::ssGroup, G::sgDefinitions, "Definitions (2)"},
        {{0, 0, 4, 1}, S::ssFirstRecord, G::sgExamples, "Examples (4)|Morphology (1)"},
        {{0, 0, 0, 1}, S::ssFirstRecord, G::sgMorphology, "Morphology (1)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Captions);
        TWdSearchResults results;
        for (size_t g = 0; g < kSearchGroups.size(); ++g)
            for (int i = 0; i < c.Counts[g]; ++i)
                results.Group(kSearchGroups[g]).push_back(records[size_t(i)].get());
        const TWdSearchSelection selection = ChooseSearchSelection(results);
        EXPECT_EQ(selection.Kind, c.Kind);
        // With nothing selected the group has no meaning, so it is not compared.
        if (c.Kind != S::ssNothing)
            EXPECT_EQ(selection.Group, c.Group);
        EXPECT_EQ(results.Captions().join(u'|'), U(c.Captions));
    }
}

TEST_F(SearchTest, MorphologyNodesShowTheCleanedMorphology) {
    const TWdEntryRecord& kala = *Record(u"kala"_s);
    // The digits behind the morphemes are removed, so "ka1-la2" shows as "ka-la", while the label
    // in angle brackets stays because it is not a formatting tag. In bolu the italic tags go as
    // well, which leaves "bo-lu".
    EXPECT_EQ(SearchResultText(kala, TWdSearchGroup::sgMorphology), u"ka-la <pl>"_s);
    // Groups other than morphology show the record's name, even though the match lies in an
    // example.
    EXPECT_EQ(SearchResultText(kala, TWdSearchGroup::sgExamples), u"kala"_s);
    EXPECT_EQ(SearchResultText(*Record(u"bolu"_s), TWdSearchGroup::sgMorphology), u"bo-lu"_s);
    // Without a morphology line the name stands in, so the node is not blank.
    EXPECT_EQ(SearchResultText(*Record(u"zozo"_s), TWdSearchGroup::sgMorphology), u"zozo"_s);
}

TEST_F(SearchTest, SearchFromThePage) {
    using A = TWdPageSearchAction;
    EXPECT_EQ(DecidePageSearch(Dict(), u"   "_s).Kind, A::psNothing);

    // One record glosses "kala" in the vernacular, and "kala" is an entry: it is shown.
    const A shown = DecidePageSearch(Dict(), u" kala "_s);
    // The record that glosses "kala" is tana, yet the result is the entry named kala: the gloss
    // decides whether to jump, the name where to.
    ASSERT_EQ(shown.Kind, A::psShowEntry);
    EXPECT_EQ(shown.Record, Record(u"kala"_s));
    EXPECT_EQ(shown.Entry, Record(u"kala"_s)->Entry());
    // The row is the record's place in the display list, not its creation number.
    EXPECT_EQ(shown.Row, Dict().Records().IndexOf(Record(u"kala"_s)));

    // One match but no entry "wuwu", or no vernacular match at all: the Search tab searches instead.
    for (const QString& text : {u"wuwu"_s, u"big (house)"_s}) {
        SCOPED_TRACE(text.toStdString());
        // "wuwu" has its one vernacular gloss in pipi but no entry of that name; "big (house)" has
        // no vernacular gloss at all. Both end in a search for whole words in all languages.
        const A searched = DecidePageSearch(Dict(), text);
        ASSERT_EQ(searched.Kind, A::psRunSearch);
        // The text is handed on unescaped, so it can be shown as the user selected it.
        EXPECT_EQ(searched.Search.Text, text);
        EXPECT_TRUE(searched.Search.WholeWords);
        EXPECT_FALSE(searched.Search.VernacularOnly);
    }

    // The selected text is searched as written, brackets and all; typed, the brackets group.
    const A literal = DecidePageSearch(Dict(), u"big (house)"_s);
    EXPECT_EQ(Groups(RunSearch(Dict(), literal.Search)), " |  | bolu | ");
    // Typed, the brackets form a group and the pattern reads as "big house", which is in kala's
    // translation. Taken literally, as above, the text is found only in bolu's "A big (house)."
    EXPECT_EQ(Search("big (house)"), " |  | kala | ");
}

TEST(SearchSampleTest, TheSampleLexicon) {
    // The sample on a temporary copy: the load writes caches beside it.
    TTestLexicon sample(ReadAllBytes(SamplesPath(u"sample.db"_s)), u"sample.db"_s);
    // The configuration has to lie beside the database before Load is called. It goes into the
    // folder that the lexicon object has already made.
    ASSERT_TRUE(QFile::copy(SamplesPath(u"sample.wdConfig"_s), sample.Folder() + u"/sample.wdConfig"_s));
    TWdDictionary& dict = sample.Load();
    ASSERT_FALSE(dict.Errors().HasFatalError()) << dict.Errors().Text().toStdString();

    // The homonym number is appended even when it is 0, so a record without a number appears as
    // "ngöna0".
    const auto names = [](const TWdSearchResults& results, TWdSearchGroup group) {
        QStringList list;
        for (const TWdEntryRecord* record : results.Group(group))
            list << record->RecordName() + QString::number(record->HomonymIndex());
        return list.join(u',').toStdString();
    };
    // "water": the gloss of ba (1), a definition of tölo (2) and two example translations; the
    // sub-entry "ba mata" has it only in its own definition, which is not ba's.
    const TWdSearchResults water = RunSearch(dict, {u"water"_s, true, false, false});
    ASSERT_TRUE(water.IsValid());
    EXPECT_EQ(names(water, TWdSearchGroup::sgLexicalEntries), "");
    EXPECT_EQ(names(water, TWdSearchGroup::sgDefinitions), "ba1,tölo2");
    EXPECT_EQ(names(water, TWdSearchGroup::sgExamples), "ba1,ngöna0");
    // No name matches, so the definitions are the first group with records; there are two of them,
    // and the group itself is selected.
    const TWdSearchSelection waterSelection = ChooseSearchSelection(water);
    EXPECT_EQ(waterSelection.Kind, TWdSearchSelection::ssGroup);
    EXPECT_EQ(waterSelection.Group, TWdSearchGroup::sgDefinitions);

    // The three homonyms "ba" (the sub-entry "ba mata" stands inside ba (1)): the group is shown.
    const TWdSearchResults ba = RunSearch(dict, {u"ba"_s, true, false, false});
    EXPECT_EQ(names(ba, TWdSearchGroup::sgLexicalEntries), "ba1,ba2,ba3");
    EXPECT_EQ(ChooseSearchSelection(ba).Kind, TWdSearchSelection::ssGroup);
    // Spanish glosses are searched too, accents folded.
    EXPECT_EQ(names(RunSearch(dict, {u"si"_s, true, false, false}), TWdSearchGroup::sgDefinitions), "ba3");
}
