/*
 * Checks the list class TWdWritingSystems: what a new entry starts with, how gloss languages are
 * set up by name, how entries are found, ordered and removed, and how a whole list is copied.
 * TLexiconLanguages supplies a list with a main language and two gloss languages. Add and
 * AddByName create entries that the list owns, while Add with a pointer only borrows one. Copying
 * ties each entry to its original through AssignLink, and the original's link has to vanish when
 * its copy does.
 */
#include "platform/platConvertersU.h"
#include "text/classCollatorU.h"
#include "text/dictWritingSystemsU.h"

#include <gtest/gtest.h>

namespace {
using Type = TWdWritingSystemType;
using Style = TMzWritingSystemSortingStyle;

// Stores an English name because the tests read it back through GetOutputName, which prefers
// English. The list keeps ownership of the returned pointer.
TWdWritingSystem* AddNamed(TWdWritingSystems& list, const char* name, Type type) {
    TWdWritingSystem* ws = list.Add();
    ws->DisplayNames().Add(QStringLiteral("en"), QString::fromUtf8(name));
    ws->SetLanguageType(type);
    return ws;
}

QStringList Names(const TWdWritingSystems& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list[i]->GetOutputName());
    return names;
}

// A lexicon with its main language and two gloss languages.
struct TLexiconLanguages {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the three pointers below are made by calling into it. The starting order is Testish,
    // English, French at indexes 0 to 2.
    TWdWritingSystems List;
    TWdWritingSystem* Main = AddNamed(List, "Testish", Type::ltLexiconMain);
    TWdWritingSystem* English = List.AddByName(QStringLiteral("English"));
    TWdWritingSystem* French = List.AddByName(QStringLiteral("French"));
};
} // namespace

TEST(WritingSystemsTest, AddCreatesAnOwnedWritingSystemThatIgnoresAffixMarks) {
    TWdWritingSystems list;
    TWdWritingSystem* ws = list.Add();
    EXPECT_EQ(ws->Parent(), &list);
    EXPECT_EQ(ws->LanguageType(), Type::ltNone);
    EXPECT_EQ(ws->Sorting().Ignore(), QStringList({QStringLiteral("-"), QStringLiteral("=")}));
    // Both marks are skipped wherever they stand, inside the word or at its end.
    EXPECT_EQ(ws->Sorting().Compare(QStringLiteral("re-do="), QStringLiteral("redo")), 0);
    EXPECT_EQ(list.Main(), ws);
}

TEST(WritingSystemsTest, GlossPresetsByExactName) {
    // There can be fewer sort groups than letters because accented letters share a group with
    // their plain form: French has 36 lower-case letters in 26 groups. Arabic has no case, hence 0
    // lower-case letters, but still 27 groups.
    const struct {
        const char* name;
        const char* marker;
        Style style;
        Qt::LayoutDirection direction;
        int lowerCase;
        int sortGroups;
    } cases[] = {
        {"English", "e", Style::ssBuiltIn, Qt::LeftToRight, 26, 26},
        {"French", "n", Style::ssBuiltIn, Qt::LeftToRight, 36, 26},
        {"German", "g", Style::ssCustomSimple, Qt::LeftToRight, 30, 26},
        {"Spanish", "n", Style::ssBuiltIn, Qt::LeftToRight, 33, 26},
        {"Portuguese", "n", Style::ssBuiltIn, Qt::LeftToRight, 40, 26},
        {"Arabic", "r", Style::ssCustomSimple, Qt::RightToLeft, 0, 27},
        {"Russian", "n", Style::ssCustomSimple, Qt::LeftToRight, 33, 33},
    };
    for (const auto& c : cases) {
        TWdWritingSystems list(nullptr, {QStringLiteral("en"), QStringLiteral("fr")});
        TWdWritingSystem* ws = list.AddByName(QString::fromUtf8(c.name));
        EXPECT_EQ(ws->LanguageType(), Type::ltGloss) << c.name;
        EXPECT_TRUE(ws->IsIndexed()) << c.name;
        EXPECT_EQ(ws->MarkerChar(), QString::fromUtf8(c.marker)) << c.name;
        EXPECT_EQ(ws->Sorting().SortingStyle(), c.style) << c.name;
        EXPECT_EQ(ws->TextDirection(), c.direction) << c.name;
        EXPECT_EQ(ws->CaseInfo().LowerCase().size(), c.lowerCase) << c.name;
        EXPECT_EQ(ws->Sorting().SortOrder().Count(), c.sortGroups) << c.name;
        EXPECT_EQ(ws->Sorting().Ignore().size(), 2) << c.name;
        EXPECT_EQ(ws->DisplayNames().Count(), 2) << c.name;
        EXPECT_EQ(ws->GetOutputName(), QString::fromUtf8(c.name));
    }

    TWdWritingSystems list;
    const TWdWritingSystem* arabic = list.AddByName(QStringLiteral("Arabic"));
    // U+0625, an alef with hamza, belongs to the first group and U+0626, a yeh with hamza, to the
    // last: 27 groups end at index 26.
    EXPECT_EQ(arabic->Sorting().SortOrder().GetSortIndex(QString(QChar(0x0625))), 0);
    EXPECT_EQ(arabic->Sorting().SortOrder().GetSortIndex(QString(QChar(0x0626))), 26);
}

TEST(WritingSystemsTest, OtherNamesOnlyNameTheWritingSystem) {
    TWdWritingSystems list;
    // The presets need the exact spelling, so the small e leaves an entry without type, marker or
    // sort order. Looking up an existing entry by name ignores case instead.
    const TWdWritingSystem* lower = list.AddByName(QStringLiteral("english"));
    EXPECT_EQ(lower->LanguageType(), Type::ltNone);
    EXPECT_EQ(lower->DisplayNames().GetDisplayNameOrBlank(QStringLiteral("en")), QStringLiteral("english"));
    EXPECT_EQ(lower->Sorting().SortOrder().Count(), 0);
    EXPECT_TRUE(lower->MarkerChar().isEmpty());

    // An empty name still adds an entry, with no name stored but with the two ignored marks that
    // Add sets.
    const TWdWritingSystem* blank = list.AddByName(QString());
    EXPECT_EQ(blank->DisplayNames().Count(), 0);
    EXPECT_EQ(blank->Sorting().Ignore().size(), 2);
    EXPECT_EQ(list.Count(), 2);
}

TEST(WritingSystemsTest, AlternativesGoBeforeTheFirstGlossAndAreNumbered) {
    TLexiconLanguages lexicon;
    TWdWritingSystem* first = lexicon.List.AddAlternative(QStringLiteral("Script A"));
    TWdWritingSystem* second = lexicon.List.AddAlternative(QStringLiteral("Script B"));
    EXPECT_EQ(Names(lexicon.List),
              QStringList({QStringLiteral("Testish"), QStringLiteral("Script A"), QStringLiteral("Script B"),
                           QStringLiteral("English"), QStringLiteral("French")}));
    EXPECT_EQ(first->MarkerChar(), QStringLiteral("1"));
    EXPECT_EQ(second->MarkerChar(), QStringLiteral("2"));
    EXPECT_TRUE(second->IsIndexed());
    EXPECT_EQ(lexicon.List.AlternativeLanguageCount(), 2);

    TWdWritingSystems noGloss;
    AddNamed(noGloss, "Testish", Type::ltLexiconMain);
    noGloss.AddAlternative(QStringLiteral("Script A"));
    EXPECT_EQ(noGloss[1]->GetOutputName(), QStringLiteral("Script A"));
}

TEST(WritingSystemsTest, LookUpsByTypeNameMarkerAndCode) {
    TLexiconLanguages lexicon;
    TWdWritingSystems& list = lexicon.List;
    list.AddAlternative(QStringLiteral("Script A"));
    const TWdWritingSystemTypes vernacular = {Type::ltLexiconMain, Type::ltLexiconAlternative};
    EXPECT_EQ(list.CountByType(vernacular), 2);
    // The index counts matching entries only, so 1 is the second vernacular entry, while 2 is past
    // the last one and gives null.
    EXPECT_EQ(list.GetByType(vernacular, 1)->GetOutputName(), QStringLiteral("Script A"));
    EXPECT_EQ(list.GetByType(vernacular, 2), nullptr);
    EXPECT_EQ(list.GetFirstGlossLanguage(), lexicon.English);
    EXPECT_EQ(list.GetLexiconLanguage(), lexicon.Main);
    EXPECT_TRUE(list.IncludesLexiconLanguage());
    EXPECT_EQ(list.GetGlossLanguageCount(), 2);

    EXPECT_EQ(list.GetLanguageFromName(QStringLiteral("FRENCH")), lexicon.French);
    EXPECT_EQ(list.GetLanguageFromName(QString()), nullptr);
    EXPECT_EQ(list.GetLanguageFromMarkerChar(QStringLiteral("e")), lexicon.English);
    // Markers are compared with case, unlike names and codes.
    EXPECT_EQ(list.GetLanguageFromMarkerChar(QStringLiteral("E")), nullptr);
    EXPECT_TRUE(list.IsMarkerCharUsed(QStringLiteral("1")));
    // French has no stored code: it is derived from the name.
    EXPECT_TRUE(list.HasCode(QStringLiteral("FR")));
    EXPECT_FALSE(list.HasCode(QStringLiteral("de")));
}

TEST(WritingSystemsTest, MainLanguageSwapsPlacesWithTheChosenOne) {
    TLexiconLanguages lexicon;
    TWdWritingSystem* alternative = lexicon.List.AddAlternative(QStringLiteral("Script A"));
    // The order before this call is Testish, Script A, English, French. Place and type both change
    // hands, so the list still has one main language, and the old one must end up indexed as an
    // alternative.
    lexicon.List.UseAsMainLexiconLanguage(alternative);
    EXPECT_EQ(lexicon.List.Main(), alternative);
    EXPECT_EQ(alternative->LanguageType(), Type::ltLexiconMain);
    EXPECT_EQ(lexicon.List[1], lexicon.Main);
    EXPECT_EQ(lexicon.Main->LanguageType(), Type::ltLexiconAlternative);
    EXPECT_TRUE(lexicon.Main->IsIndexed());
}

TEST(WritingSystemsTest, ReorderingAndRemoving) {
    TLexiconLanguages lexicon;
    TWdWritingSystems& list = lexicon.List;
    // Valid indexes run from 0 to 2, so both calls have one outside the range and must leave the
    // order alone.
    list.Exchange(0, 3);
    list.Exchange(-1, 0);
    EXPECT_EQ(list[0], lexicon.Main);
    // Moving shifts the others along; a swap would have given French, English, Testish.
    list.ChangePosition(QStringLiteral("French"), 0);
    EXPECT_EQ(Names(list),
              QStringList({QStringLiteral("French"), QStringLiteral("Testish"), QStringLiteral("English")}));
    list.ChangePosition(QStringLiteral("French"), 2);
    EXPECT_EQ(Names(list),
              QStringList({QStringLiteral("Testish"), QStringLiteral("English"), QStringLiteral("French")}));

    // Lives on the stack and is destroyed before the list, so it has to be out of the list by
    // then.
    TWdWritingSystem borrowed;
    borrowed.DisplayNames().Add(QStringLiteral("en"), QStringLiteral("Borrowed"));
    list.Add(&borrowed);
    EXPECT_TRUE(list.HasLanguage(&borrowed));
    list.RemoveLanguage(QStringLiteral("borrowed"));
    EXPECT_FALSE(list.HasLanguage(&borrowed));
    EXPECT_EQ(borrowed.GetOutputName(), QStringLiteral("Borrowed")); // not freed: not owned
    list.Remove(lexicon.English);
    EXPECT_EQ(Names(list), QStringList({QStringLiteral("Testish"), QStringLiteral("French")}));
    EXPECT_FALSE(list.HasLanguage(QStringLiteral("English")));
}

TEST(WritingSystemsTest, AssignCopiesAndLinksBothWays) {
    TLexiconLanguages lexicon;
    lexicon.Main->SetCode(QStringLiteral("qaa"));
    // Held by pointer so that the copy can be destroyed in the middle of the test, while the
    // originals are still there to be checked.
    auto copy = std::make_unique<TWdWritingSystems>();
    copy->Add(); // replaced by the assignment
    copy->Assign(lexicon.List);
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_TRUE(copy->Equals(lexicon.List));
    for (int i = 0; i < copy->Count(); ++i) {
        EXPECT_NE((*copy)[i], lexicon.List[i]);
        EXPECT_EQ((*copy)[i]->AssignLink(), lexicon.List[i]);
        EXPECT_EQ(lexicon.List[i]->AssignLink(), (*copy)[i]);
        EXPECT_EQ((*copy)[i]->Parent(), copy.get());
    }
    EXPECT_EQ(copy->GetLanguageFromAssignLink(lexicon.French), (*copy)[2]);
    (*copy)[0]->SetMarkerChar(QStringLiteral("v"));
    EXPECT_FALSE(copy->Equals(lexicon.List));

    // Takes the original and removes the entry made from it, so the copy shrinks to 2 while the
    // original itself stays usable.
    copy->RemoveLanguageAsAssignLink(lexicon.English);
    EXPECT_EQ(copy->Count(), 2);
    EXPECT_EQ(lexicon.English->AssignLink(), nullptr); // its copy is gone
    copy.reset();
    EXPECT_EQ(lexicon.Main->AssignLink(), nullptr);
}

TEST(WritingSystemsTest, WritingSystemsBorrowTheCollectionsCollatorFactory) {
    TMzCollatorFactory factory;
    TWdWritingSystems list(&factory);
    TWdWritingSystem* ws = list.Add();
    EXPECT_EQ(ws->GetCollatorFactory(), &factory);
    list.SetCollatorFactory(nullptr);
    EXPECT_EQ(ws->GetCollatorFactory(), &factory); // remembered
}

TEST(WritingSystemsTest, ConvertersInitialiseOnlyWhenAllCan) {
    TWdWritingSystems list;
    list.Add();
    // No mapping file means nothing to convert, so the missing engine does not matter.
    EXPECT_TRUE(list.InitialiseRecodexConverters(nullptr, QString()));
    list.Add()->SetRecodexMappingFilename(QStringLiteral("missing.map"));
    TPlNullTextConverter absent;
    // One entry that cannot be converted makes the whole call fail, although the first one needs
    // no converter.
    EXPECT_FALSE(list.InitialiseRecodexConverters(&absent, QString()));
}
