/*
 * Checks the rules that hide parts of a lexicon by field marker and content. IsOmitted judges one
 * field at a time, while IsOmittedGivenMarkersUsed takes the set of markers present, because the
 * absence of a marker cannot be seen from a single field. The remaining tests cover copying and
 * comparing rule lists and the sentence that describes a rule to the user.
 */
#include "style/dictOmitRulesU.h"
#include "text/dictDisplayNamesU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using RT = TWdRuleTestType;

TEST(OmitRulesTest, SingleFieldMatching) {
    // Each row pairs one rule on the marker "ps" with one field, given by its marker and contents.
    const struct {
        RT test;
        const char* ruleText;
        const char* marker;
        const char* contents;
        bool omitted;
    } cases[] = {
        {RT::ltExists, "", "ps", "", true},
        {RT::ltExists, "", "PS", "n", true}, // markers ignore case
        {RT::ltExists, "", "pd", "n", false},
        {RT::ltContains, "x", "ps", "xyz", true},
        {RT::ltContains, "x", "ps", "XYZ", false}, // contains is case-sensitive
        {RT::ltContains, "", "ps", "xyz", false},  // an empty text is contained nowhere
        {RT::ltContains, "", "ps", "", false},
        {RT::ltEquals, "abc", "ps", "ABC", true}, // equals ignores case
        {RT::ltEquals, "abc", "ps", "abcd", false},
        {RT::ltEquals, "", "ps", "", true},
        {RT::ltEquals, "", "ps", "a", false},
        {RT::ltIsEmpty, "", "ps", "", true},
        {RT::ltIsEmpty, "", "ps", "a", false},
        {RT::ltIsNotEmpty, "", "ps", "a", true},
        {RT::ltIsNotEmpty, "", "ps", "", false},
        {RT::ltDoesNotExist, "", "ps", "", false}, // never decided by one field
    };
    for (const auto& c : cases) {
        TWdOmitRules rules;
        rules.Add(c.test, u"ps"_s, QString::fromUtf8(c.ruleText));
        // The values of the row are added to the message because otherwise a failure in the loop
        // would not tell which row it came from.
        EXPECT_EQ(rules.IsOmitted(QString::fromUtf8(c.marker), QString::fromUtf8(c.contents)), c.omitted)
            << static_cast<int>(c.test) << " '" << c.ruleText << "' " << c.marker << " '" << c.contents
            << "'";
    }
}

TEST(OmitRulesTest, AnyRuleInTheListCanHideTheRecord) {
    TWdOmitRules rules;
    rules.Add(RT::ltEquals, u"ps"_s, u"v"_s);
    rules.Add(RT::ltContains, u"ge"_s, u"secret"_s);
    EXPECT_TRUE(rules.IsOmitted(u"ge"_s, u"a secret word"_s));
    EXPECT_TRUE(rules.IsOmitted(u"ps"_s, u"V"_s));
    // The text "secret" belongs to the rule for ge, so it does not hide a ps field. An empty list
    // hides nothing.
    EXPECT_FALSE(rules.IsOmitted(u"ps"_s, u"secret"_s));
    EXPECT_FALSE(TWdOmitRules().IsOmitted(u"ps"_s, u"v"_s));
}

TEST(OmitRulesTest, MissingMarkerHidesTheRecord) {
    TWdOmitRules rules;
    rules.Add(RT::ltExists, u"xx"_s, {});
    EXPECT_FALSE(rules.IsOmittedGivenMarkersUsed({u"lx"_s})); // only does-not-exist rules count here
    rules.Add(RT::ltDoesNotExist, u"dt"_s, {});
    EXPECT_TRUE(rules.IsOmittedGivenMarkersUsed({u"lx"_s, u"ps"_s}));
    // With no markers at all, dt is missing too and the rule applies. In the next check "DT"
    // counts as dt, since case is ignored.
    EXPECT_TRUE(rules.IsOmittedGivenMarkersUsed({}));
    EXPECT_FALSE(rules.IsOmittedGivenMarkersUsed({u"lx"_s, u"DT"_s}));
}

TEST(OmitRulesTest, AssignCopiesAndEqualsComparesExactlyInOrder) {
    TWdOmitRules rules;
    rules.Add(RT::ltContains, u"ge"_s, u"Abc"_s);
    rules.Add(RT::ltDoesNotExist, u"dt"_s, {});
    TWdOmitRules copy;
    copy.Assign(rules);
    ASSERT_EQ(copy.Count(), 2);
    // Compares pointers: the copy must own separate rule objects, or the edit below would change
    // both lists.
    EXPECT_NE(copy.Item(0), rules.Item(0));
    EXPECT_TRUE(copy.Equals(rules));

    // Differs from the source only in case. Comparing lists is case-sensitive, even though an
    // equals rule ignores case when it is matched against a field.
    copy.Item(0)->SetText(u"abc"_s);
    EXPECT_FALSE(copy.Equals(rules));

    TWdOmitRules swapped;
    swapped.Add(RT::ltDoesNotExist, u"dt"_s, {});
    swapped.Add(RT::ltContains, u"ge"_s, u"Abc"_s);
    EXPECT_FALSE(swapped.Equals(rules));
    // Leaves only the ge rule, which equals the first rule of the other list, so the difference in
    // length has to be noticed.
    swapped.Delete(0);
    EXPECT_FALSE(swapped.Equals(rules));
    // An index past the end is ignored and the one remaining rule stays.
    swapped.Delete(5);
    EXPECT_EQ(swapped.Count(), 1);
}

namespace {
// Puts two extra placeholders in front of the text for "fr" and returns the text unchanged for
// other locales.
class TBracketTranslator : public TWdTranslator {
public:
    QString Translate(const QString& locale, const QString& text) const override {
        return locale == u"fr"_s ? u"[%s|%s] "_s + text : text;
    }
};
} // namespace

TEST(OmitRulesTest, DisplayTextWritesTheMarkerWithBackslashAndFillsPlaceholdersOnce) {
    // The rule's own text contains "%s", which must come out as typed and not be taken for another
    // placeholder.
    const TWdOmitRule contains(RT::ltContains, u"ge"_s, u"50%s off"_s);
    EXPECT_EQ(contains.GetDisplayText(), u"Field marker '\\ge' contains the text '50%s off'."_s);
    EXPECT_EQ(TWdOmitRule(RT::ltDoesNotExist, u"dt"_s, {}).GetDisplayText(),
              u"Field marker '\\dt' does not exist."_s);

    // A translation may put the arguments anywhere; only the first two placeholders are filled.
    const TBracketTranslator translator;
    // Refers to the translator above, which is declared first so that it outlives the scope.
    const TWdScopedTranslator scope(&translator);
    // The translated pattern has four placeholders. The marker and the text fill the two in the
    // brackets, and the two in the sentence stay as they are.
    EXPECT_EQ(TWdOmitRule(RT::ltEquals, u"ps"_s, u"v"_s).GetDisplayText(u"fr"_s),
              u"[\\ps|v] Field marker '%s' equals '%s'."_s);
}
