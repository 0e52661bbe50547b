/*
 * Checks the comparison of words in a writing system under its sorting styles: a simple list of
 * letter groups, built-in comparisons for some languages, and ICU collation by locale or by custom
 * rules. Words can be compared directly or through sort keys, lists of integers that are computed
 * once and compared later. An ICU style needs Initialise to open its collator; until that
 * succeeds, a fallback does the comparing. The tests therefore look at the result of Initialise,
 * the direct order and the keys, and at when keys may be used at all.
 */
#include "text/classCollatorU.h"
#include "text/classWritingSystemSortingU.h"

#include <gtest/gtest.h>

namespace {

using enum TMzWritingSystemSortingStyle;

// Stands in for the writing system that owns a sorting. It supplies the language code, which
// selects the built-in comparison or the ICU locale, and the factory that opens collators.
class TTestParent : public TMzSortingParent {
public:
    explicit TTestParent(QString code = QString(),
                         TMzCollatorFactory* factory = &TMzCollatorFactory::Shared())
        : FCode(std::move(code)), FFactory(factory) {}
    QString GetCode() const override { return FCode; }
    TMzCollatorFactory* GetCollatorFactory() override { return FFactory; }

private:
    QString FCode;
    // Not owned: the factory has to outlive this object, as the shared one does.
    TMzCollatorFactory* FFactory;
};

// Reduces a comparison to -1, 0 or 1, because the tests rely on the sign of a result and not on
// its size.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Compares two words the way a sorted list with cached keys would, so that a test can set this
// beside a direct Compare.
int CompareByKeys(TMzWritingSystemSorting& sorting, const QString& a, const QString& b) {
    TIntegerList keyA;
    TIntegerList keyB;
    sorting.CacheSortIndexes(a, keyA);
    sorting.CacheSortIndexes(b, keyB);
    return TMzWritingSystemSorting::CompareSortKeys(keyA, keyB);
}

struct TOrderCase {
    QString A;
    QString B;
    int Expected; // sign of the comparison
};

class WritingSystemSortingTest : public ::testing::Test {
protected:
    // The switch for ICU is shared by the whole process. Resetting it here also covers a test that
    // stopped at a failed assertion; otherwise later tests would run without ICU.
    void TearDown() override { TMzCollatorFactory::SetIcuAvailableForTesting(true); }
};

TEST_F(WritingSystemSortingTest, SimpleOrderComparesAndKeysAlike) {
    TMzWritingSystemSorting sorting;
    sorting.LoadSortOrder(QStringLiteral("A a | B b | C c | Ch ch | D d"));
    // The groups are numbered from 0, so "ch" is 3 and "c" is 2. "cha" therefore begins with 3 and
    // sorts after "cz", which begins with 2, although "h" comes before "z".
    const std::vector<TOrderCase> cases = {
        {"cha", "cz", 1},  // ch is one letter of a later group than c
        {"cha", "d", -1},  //
        {"Cha", "cha", 0}, // no secondary level inside a group
        {"ab", "abc", -1}, // a word sorts before the longer words it begins
        {"ax", "ad", 1},   // a letter in no group sorts after every group
        {"ax", "ay", -1},  // and among such letters by code point
        {"", "a", -1},     //
        {"b", "b", 0},
    };
    for (const TOrderCase& c : cases) {
        EXPECT_EQ(Sign(sorting.Compare(c.A, c.B)), c.Expected)
            << c.A.toStdString() << " " << c.B.toStdString();
        EXPECT_EQ(Sign(CompareByKeys(sorting, c.A, c.B)), c.Expected)
            << c.A.toStdString() << " " << c.B.toStdString();
    }
    TIntegerList key;
    sorting.CacheSortIndexes(QStringLiteral("chax"), key);
    // "ch" gives 3 and "a" gives 0. "x" is in no group and gives its code point plus 10000, here
    // 120 + 10000 = 10120, which puts it behind the groups of this order.
    EXPECT_EQ(key.Items(), std::vector<int>({3, 0, 'x' + 10000}));
}

TEST_F(WritingSystemSortingTest, ThreeLetterItemsAndLettersBeyondTheBmp) {
    // Keys see three-letter items; the direct comparison stops at two letters.
    const QString gothicAhsa = QString::fromUcs4(U"\U00010330");
    TMzWritingSystemSorting sorting;
    sorting.LoadSortOrder(QStringLiteral("s | c | h | sch | ") + gothicAhsa);
    TIntegerList key;
    sorting.CacheSortIndexes(QStringLiteral("sch") + gothicAhsa + QString::fromUcs4(U"\U00010331"), key);
    // A letter outside the BMP makes one entry, not one per surrogate. The listed letter is group
    // 4, and the unlisted one gives its whole code point plus 10000, 66353 + 10000 = 76353.
    EXPECT_EQ(key.Items(), std::vector<int>({3, 4, 0x10331 + 10000}));
    EXPECT_GT(sorting.Compare(gothicAhsa, QStringLiteral("h")), 0);
    EXPECT_LT(sorting.Compare(gothicAhsa, QString::fromUcs4(U"\U00010331")), 0);
    EXPECT_LT(sorting.Compare(QStringLiteral("s"), QStringLiteral("sch")), 0);
}

TEST_F(WritingSystemSortingTest, SpacesWeighDifferentlyInKeysAndComparison) {
    TMzWritingSystemSorting sorting;
    sorting.LoadSortOrder(QStringLiteral("a | b | c"));
    EXPECT_LT(CompareByKeys(sorting, QStringLiteral("a b"), QStringLiteral("ab")), 0);
    // In a key, a space weighs less than even the first group. If it were skipped, "a c" would
    // count as "ac" and sort after "aa".
    EXPECT_LT(CompareByKeys(sorting, QStringLiteral("a c"), QStringLiteral("aa")), 0);
    // The direct comparison treats an unlisted space like any other letter without a group, so it
    // sorts after "b".
    EXPECT_GT(sorting.Compare(QStringLiteral("a b"), QStringLiteral("ab")), 0);

    // Listing the space as the first group gives it the lowest weight in the direct comparison
    // too.
    TMzWritingSystemSorting listed;
    listed.LoadSortOrder(QStringLiteral("U+0020 | a | b | c"));
    EXPECT_LT(listed.Compare(QStringLiteral("a b"), QStringLiteral("ab")), 0);
}

TEST_F(WritingSystemSortingTest, IgnoredCharactersAndSpaces) {
    TMzWritingSystemSorting sorting;
    sorting.LoadSortOrder(QStringLiteral("a | b | c"));
    // The characters to ignore are separated by spaces, so this loads "-" and "=" but not the
    // space itself.
    sorting.LoadIgnoreChars(QStringLiteral("- ="));
    EXPECT_EQ(sorting.Compare(QStringLiteral("a-b"), QStringLiteral("ab")), 0);
    EXPECT_EQ(sorting.Compare(QStringLiteral("=ab "), QStringLiteral("ab")), 0);
    EXPECT_EQ(CompareByKeys(sorting, QStringLiteral("-a=b-"), QStringLiteral("ab")), 0);
    // Outer spaces are trimmed once the ignored characters are gone, while the space between the
    // letters stays until SetIgnoreSpaces removes it as well.
    EXPECT_EQ(sorting.RemoveIgnoreChars(QStringLiteral(" - a b = ")), QStringLiteral("a b"));
    sorting.SetIgnoreSpaces(true);
    EXPECT_EQ(sorting.RemoveIgnoreChars(QStringLiteral(" - a b = ")), QStringLiteral("ab"));
    EXPECT_EQ(CompareByKeys(sorting, QStringLiteral("a b"), QStringLiteral("ab")), 0);
}

TEST_F(WritingSystemSortingTest, EmptySimpleOrderComparesIgnoringAsciiCase) {
    TMzWritingSystemSorting sorting;
    EXPECT_EQ(sorting.Compare(QStringLiteral("Apple"), QStringLiteral("apple")), 0);
    // By code point "B" (66) would come before "a" (97), so this holds only if case is ignored for
    // the order as well as for equality.
    EXPECT_LT(sorting.Compare(QStringLiteral("apple"), QStringLiteral("Banana")), 0);
}

TEST_F(WritingSystemSortingTest, BuiltInComparisons) {
    struct TCase {
        const char* Code;
        QString A;
        QString B;
        int Expected;
    };
    // The French, Spanish and Portuguese rows treat an accent as a tie-breaker: "élan" sorts after
    // "elan" but before "elbe", since "a" against "b" in the third letter decides first. "œ" is
    // likewise weighed as "oe". The English comparison does not fold accents, so "éa" lands after
    // "f".
    const std::vector<TCase> cases = {
        {"en", "Apple", "apple", 0}, {"EN", "apple", "Banana", -1}, {"en", "éa", "f", 1},
        {"fr", "élan", "elan", 1},   {"fr", "élan", "elbe", -1},    {"fr", "œuf", "oeuf", 1},
        {"fr", "œuf", "of", -1},     {"fr", "Été", "ete", 1},       {"es", "año", "anz", -1},
        {"es", "Ñu", "nu", 1},       {"pt", "São", "Sapo", -1},     {"pt", "ã", "a", 1},
        {"xx", "élan", "elbe", -1}, // no built-in comparison of its own: the French one
    };
    for (const TCase& c : cases) {
        TTestParent parent(QString::fromLatin1(c.Code));
        TMzWritingSystemSorting sorting(&parent);
        sorting.SetSortingStyle(ssBuiltIn);
        EXPECT_TRUE(sorting.Initialise());
        // A built-in comparison works on the two words themselves and has no sort keys to offer.
        EXPECT_FALSE(sorting.CanCacheSortKeys());
        EXPECT_EQ(Sign(sorting.Compare(c.A, c.B)), c.Expected)
            << c.Code << " " << c.A.toStdString() << " " << c.B.toStdString();
    }
}

TEST_F(WritingSystemSortingTest, WithoutIcuTheIcuStylesFallBack) {
    // Has to come before Initialise, which is where the missing library is noticed.
    TMzCollatorFactory::SetIcuAvailableForTesting(false);

    TTestParent french(QStringLiteral("fr"));
    TMzWritingSystemSorting frenchSorting(&french);
    frenchSorting.SetSortingStyle(ssIcuLocale);
    EXPECT_FALSE(frenchSorting.Initialise());
    EXPECT_EQ(frenchSorting.Errors().Text(), QStringLiteral("Could not find ICU DLLs"));
    EXPECT_FALSE(frenchSorting.HasCollator());
    // Initialise has failed, yet comparing still works through the built-in French order. That
    // order has no keys, so caching must be refused as well.
    EXPECT_GT(frenchSorting.Compare(QStringLiteral("élan"), QStringLiteral("elan")), 0);
    EXPECT_LT(frenchSorting.Compare(QStringLiteral("élan"), QStringLiteral("elbe")), 0);
    EXPECT_FALSE(frenchSorting.CanCacheSortKeys());

    // A language without a built-in comparison falls back to its simple order, keys included.
    TTestParent other(QStringLiteral("tio"));
    TMzWritingSystemSorting rules(&other);
    rules.SetSortingStyle(ssIcuCustomRules);
    rules.AddRule(QStringLiteral("&a < z"));
    // Both the rule and this order put "z" before "b", but without ICU the result can come only
    // from the groups, where "z" is 1 and "b" is 2.
    rules.LoadSortOrder(QStringLiteral("a | z | b"));
    EXPECT_FALSE(rules.Initialise());
    EXPECT_LT(rules.Compare(QStringLiteral("z"), QStringLiteral("b")), 0);
    // Asked before any key is built, as keys are meaningful only while this holds.
    ASSERT_TRUE(rules.CanCacheSortKeys());
    EXPECT_LT(CompareByKeys(rules, QStringLiteral("z"), QStringLiteral("b")), 0);
}

TEST_F(WritingSystemSortingTest, IcuStylesUseTheCollator) {
    TTestParent swedish(QStringLiteral("sv"));
    TMzWritingSystemSorting locale(&swedish);
    locale.SetSortingStyle(ssIcuLocale);
    ASSERT_TRUE(locale.Initialise());
    EXPECT_TRUE(locale.Errors().IsEmpty());
    // Swedish places "ö" after "z". Folding the accent away would give "ol" and the opposite
    // result, so this shows that the collator is at work, and the next line shows the same for its
    // keys.
    EXPECT_GT(locale.Compare(QStringLiteral("öl"), QStringLiteral("zebra")), 0);
    EXPECT_GT(CompareByKeys(locale, QStringLiteral("öl"), QStringLiteral("zebra")), 0);

    // Rules win over the locale.
    TMzWritingSystemSorting rules(&swedish);
    rules.SetSortingStyle(ssIcuCustomRules);
    // The rule puts "z" straight after "a" and so before "b", which plain Swedish order would not
    // do.
    rules.SetRules({QStringLiteral("&a < z")});
    ASSERT_TRUE(rules.Initialise());
    EXPECT_LT(rules.Compare(QStringLiteral("zebra"), QStringLiteral("b")), 0);
    EXPECT_LT(rules.Compare(QStringLiteral("zebra"), QStringLiteral("öl")), 0);

    TMzWritingSystemSorting broken(&swedish);
    broken.SetSortingStyle(ssIcuCustomRules);
    broken.SetRules({QStringLiteral("&a < b"), QStringLiteral("&c < < d")});
    EXPECT_FALSE(broken.Initialise());
    // The rules are reported as numbered lines, starting at 1. Counted from 0, offset 3 in the
    // second rule is its first "<".
    EXPECT_EQ(broken.Errors().Text(),
              QStringLiteral("Error parsing ICU rules on line 2, offset 3: &c < < d"));
}

TEST_F(WritingSystemSortingTest, ACollatorOpenedLaterReplacesTheFallback) {
    TTestParent swedish(QStringLiteral("sv"));
    TMzWritingSystemSorting sorting(&swedish);
    sorting.SetSortingStyle(ssIcuLocale);
    // Comparing before Initialise is allowed and uses the fallback, where "öl" counts as "ol". The
    // fallback must not stick: the same comparison turns round once the collator is open.
    EXPECT_LT(sorting.Compare(QStringLiteral("öl"), QStringLiteral("zebra")), 0); // French folding
    ASSERT_TRUE(sorting.Initialise());
    EXPECT_GT(sorting.Compare(QStringLiteral("öl"), QStringLiteral("zebra")), 0);
}

TEST_F(WritingSystemSortingTest, AssignAndClear) {
    TTestParent parent(QStringLiteral("de"));
    TMzWritingSystemSorting source(&parent);
    source.SetSortingStyle(ssIcuCustomRules);
    source.SetRules({QStringLiteral("&a < z")});
    source.LoadSortOrder(QStringLiteral("a | b"));
    source.LoadIgnoreChars(QStringLiteral("-"));
    source.SetIgnoreSpaces(true);
    ASSERT_TRUE(source.Initialise());

    TMzWritingSystemSorting copy(&parent);
    copy.Assign(source);
    EXPECT_EQ(copy.SortingStyle(), ssIcuCustomRules);
    EXPECT_EQ(copy.Rules(), source.Rules());
    EXPECT_TRUE(copy.SortOrder().Equals(source.SortOrder()));
    EXPECT_EQ(copy.Ignore(), QStringList({"-"}));
    EXPECT_TRUE(copy.IgnoreSpaces());
    // Assign copies the settings but not the open collator, so the copy needs its own Initialise
    // before the rules take effect.
    EXPECT_FALSE(copy.HasCollator());
    ASSERT_TRUE(copy.Initialise());
    EXPECT_LT(copy.Compare(QStringLiteral("z"), QStringLiteral("b")), 0);

    copy.Clear();
    EXPECT_FALSE(copy.HasCollator());
    EXPECT_TRUE(copy.Rules().isEmpty());
    EXPECT_TRUE(copy.Ignore().isEmpty());
    EXPECT_EQ(copy.SortOrder().Count(), 0);
    ASSERT_TRUE(copy.Initialise()); // no rules left: the locale "de"
    // The copied rule had put "z" before "b"; with the rule cleared, "z" is back behind it.
    EXPECT_GT(copy.Compare(QStringLiteral("z"), QStringLiteral("b")), 0);
}

TEST_F(WritingSystemSortingTest, KeysCanBeCachedUnlessBuiltIn) {
    TTestParent parent(QStringLiteral("de"));
    const std::vector<std::pair<TMzWritingSystemSortingStyle, bool>> cases = {
        {ssCustomSimple, true}, {ssIcuLocale, true}, {ssIcuCustomRules, true}, {ssBuiltIn, false}};
    for (const auto& [style, canCache] : cases) {
        TMzWritingSystemSorting sorting(&parent);
        sorting.SetSortingStyle(style);
        // The answer below depends on this call for the ICU styles, since it is the open collator
        // that provides their keys.
        sorting.Initialise();
        EXPECT_EQ(sorting.CanCacheSortKeys(), canCache) << int(style);
        EXPECT_EQ(sorting.GetUseBuiltInSortOrder(), style == ssBuiltIn);
    }
}

} // namespace
