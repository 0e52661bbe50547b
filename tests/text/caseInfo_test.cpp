/*
 * Checks how letters are mapped between cases, first by Unicode's one-to-one mappings and then by
 * lists and groups that a user supplies. Loaded lists or groups take precedence, and Unicode
 * decides for letters that are in no group. An empty result means that the group is known but has
 * no form in the wanted case.
 */
#include "text/classCaseInfoU.h"

#include <gtest/gtest.h>

namespace {

using enum TMzWritingSystemCaseType;

TEST(CaseInfoTest, SystemCaseMapsLetterByLetter) {
    // Deseret letters take two UTF-16 units each, so the mapping has to go by code point and not
    // by unit.
    const QString deseretCapital = QString::fromUcs4(U"\U00010400");
    const QString deseretSmall = QString::fromUcs4(U"\U00010428");
    // Full-string mappings would give "SS", "FI", "i̇" or a final sigma here.
    const std::vector<std::pair<QString, QString>> upper = {
        {"ß", "ß"}, {"ﬁ", "ﬁ"}, {"ſ", "S"}, {"straße", "STRAßE"}, {"ı", "I"}, {deseretSmall, deseretCapital}};
    for (const auto& [text, mapped] : upper)
        EXPECT_EQ(TMzWritingSystemCaseInfo::SystemUpperCase(text), mapped) << text.toStdString();
    const std::vector<std::pair<QString, QString>> lower = {
        {"İ", "i"}, {"ΟΔΟΣ", "οδοσ"}, {"ẞ", "ß"}, {"I", "i"}, {deseretCapital + "A", deseretSmall + "a"}};
    for (const auto& [text, mapped] : lower)
        EXPECT_EQ(TMzWritingSystemCaseInfo::SystemLowerCase(text), mapped) << text.toStdString();

    // With nothing loaded, the object must give the same results as the static system functions.
    TMzWritingSystemCaseInfo info;
    EXPECT_EQ(info.CaseType(), ctUnicodeDefault);
    EXPECT_EQ(info.ToUpperCase(QStringLiteral("ß")), QStringLiteral("ß"));
    EXPECT_EQ(info.ToLowerCase(QStringLiteral("İ")), QStringLiteral("i"));
}

TEST(CaseInfoTest, CustomListsAndAssociations) {
    TMzWritingSystemCaseInfo info;
    // The arguments are the lower-case list, the upper-case list and the groups, which are
    // separated by bars. A group may mix several letters, as c and ç here, and the lists decide
    // which members count as lower or upper case.
    info.Load(QStringLiteral("a c ç ch ŋ"), QStringLiteral("A C Ç CH Ŋ"),
              QStringLiteral("A a | C c Ç ç | Ch CH ch | Ŋ ŋ | X Y | Ɓ ɓ"));
    EXPECT_EQ(info.CaseType(), ctCustom);
    // A text already in the target list is returned as it is, so Ç keeps its form in upper case.
    // Otherwise the first member of its group that is in the target list is taken: for Ç in lower
    // case both c and ç qualify, and c comes first.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        // text, lower, upper
        {"a", "a", "A"},
        {"Ç", "c", "Ç"}, // the first lower-case member of its group   {"Ch", "ch", "CH"}, // Ch is in no
                         // list: its group decides
        {"ŋ", "ŋ", "Ŋ"},
        {"X", "", ""}, // a group without a member of the target list
        {"b", "b", "B"},
        {"É", "é", "É"}, // in no group: Unicode's case
        {"Ɓ", "", ""},
        {"", "", ""},
    };
    for (const auto& [text, lower, upper] : cases) {
        EXPECT_EQ(info.ToLowerCase(text), lower) << text.toStdString();
        EXPECT_EQ(info.ToUpperCase(text), upper) << text.toStdString();
    }
    EXPECT_TRUE(info.IsLowerCase(QStringLiteral("ch")));
    EXPECT_FALSE(info.IsLowerCase(QStringLiteral("CH")));
    EXPECT_TRUE(info.IsUpperCase(QStringLiteral("Ŋ")));
}

TEST(CaseInfoTest, FallsBackToAMemberBeginningWithATargetLetter) {
    TMzWritingSystemCaseInfo info;
    // No digraph is in either list, so the first letter decides. In upper case `Ch` and `CH` both
    // begin with the listed C, and `Ch` comes first in its group. No member of the Dz group begins
    // with c, so the result is empty.
    info.Load(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("Dz DZ dz | Ch CH ch"));
    EXPECT_EQ(info.ToLowerCase(QStringLiteral("CH")), QStringLiteral("ch"));
    EXPECT_EQ(info.ToUpperCase(QStringLiteral("ch")), QStringLiteral("Ch"));
    EXPECT_EQ(info.ToLowerCase(QStringLiteral("DZ")), QString());
}

TEST(CaseInfoTest, SameLetterOrDifferentCase) {
    TMzWritingSystemCaseInfo unicode;
    TMzWritingSystemCaseInfo custom;
    // Only the groups are loaded, without lists. Members of one group count as the same letter, so
    // c matches Ç, while B and b, which are in no group, are still matched by Unicode.
    custom.LoadCaseAssociations(QStringLiteral("A a | C c Ç ç | E e"));
    const std::vector<std::tuple<QString, QString, bool, bool>> cases = {
        // a, b, with Unicode case, with the associations
        {"a", "a", true, true}, {"A", "a", true, true}, {"c", "Ç", false, true},  {"a", "e", false, false},
        {"B", "b", true, true}, {"É", "é", true, true}, {"e", "é", false, false}, {"c", "b", false, false},
    };
    for (const auto& [a, b, withUnicode, withCustom] : cases) {
        EXPECT_EQ(unicode.IsSameLetterOrDifferentCase(a, b), withUnicode)
            << a.toStdString() << b.toStdString();
        EXPECT_EQ(custom.IsSameLetterOrDifferentCase(a, b), withCustom) << a.toStdString() << b.toStdString();
    }
}

TEST(CaseInfoTest, LoadIfBlankClearAndAssign) {
    TMzWritingSystemCaseInfo info;
    // One list is enough to make the case type custom.
    info.LoadLowerCase(QStringLiteral("a b"));
    EXPECT_EQ(info.CaseType(), ctCustom);
    // Each part is filled only if it is still blank: the lower-case list keeps a and b, while the
    // upper-case list and the groups are taken from here.
    info.LoadIfBlank(QStringLiteral("x y"), QStringLiteral("X Y"), QStringLiteral("X x | Y y"));
    EXPECT_EQ(info.LowerCase(), QStringList({"a", "b"}));
    EXPECT_EQ(info.UpperCase(), QStringList({"X", "Y"}));
    EXPECT_EQ(info.Case().Count(), 2);
    // The index is that of the group and not of the letter: y is in the second group, so 1.
    EXPECT_EQ(info.Case().GetIndex(QStringLiteral("y")), 1);
    EXPECT_EQ(info.Case().GetIndex(QStringLiteral("z")), -1);

    TMzWritingSystemCaseInfo copy;
    copy.Assign(info);
    EXPECT_TRUE(copy.Equals(info));
    // Clearing the source must not touch the copy, which therefore no longer equals it.
    info.Clear();
    EXPECT_EQ(info.CaseType(), ctUnicodeDefault);
    EXPECT_TRUE(info.LowerCase().isEmpty());
    EXPECT_FALSE(copy.Equals(info));

    // Loading three empty strings must leave the Unicode default in place and not create an empty
    // custom set.
    TMzWritingSystemCaseInfo blank;
    blank.Load(QString(), QString(), QString());
    EXPECT_EQ(blank.CaseType(), ctUnicodeDefault);
}

} // namespace
