/*
 * Checks how formatting codes such as |fv{...}, fv:word and |b...|r are turned into start and end
 * markers, or removed. Two routes are covered: the regular expression functions, where options
 * choose the bar or the colon form, and the plain functions, which try both forms themselves.
 * RemoveFormattingCodes goes further and strips known codes and angle bracket tags together. Most
 * cases sit in tables, one row for each rule about where a code begins or its run ends.
 */
#include "text/dictFormattingCodesU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kStart = u"<b>"_s;
const QString kEnd = u"</b>"_s;

struct TFormatCase {
    const char* name;
    QString code;
    QString text;
    QString expected;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of TFormatCase; a
// failing row is then shown by its name.
void PrintTo(const TFormatCase& c, std::ostream* os) {
    *os << c.name;
}

struct TRegExCase {
    const char* name;
    QString code;
    TWdFormatOptions options;
    QString text;
    QString expected;
};

void PrintTo(const TRegExCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

// Holds no state; it ties TRegExCase to the TEST_P and to the instantiation below, which must both
// use this class name.
class AddFormatByRegExTest : public ::testing::TestWithParam<TRegExCase> {};

TEST_P(AddFormatByRegExTest, WrapsRuns) {
    const TRegExCase& c = GetParam();
    // The call takes text before code, while the struct lists code first; both are QString, so a
    // swap would still compile.
    EXPECT_EQ(AddFormatByRegEx(c.text, c.code, kStart, kEnd, c.options), c.expected);
}

// A braced run goes to "}", or to the end of the text if the brace is not closed. An unbraced run
// stops before a space, comma or full stop, which stays in the text: "|fvbig, |fvsmall." gives
// "<b>big</b>, <b>small</b>.". The colon form counts only where a word can begin, so "(fv:big)" is
// formatted and "xfv:big" is not. A form whose option is not given is left as it stands.
INSTANTIATE_TEST_SUITE_P(
    FormattingCodes, AddFormatByRegExTest,
    ::testing::Values(
        TRegExCase{"BracedBar", u"fv"_s, foBarType, u"|fv{big} house"_s, u"<b>big</b> house"_s},
        TRegExCase{"ColonRun", u"fv"_s, foColonType, u"fv:big house"_s, u"<b>big</b> house"_s},
        TRegExCase{"BracedColon", u"fv"_s, foColonType, u"fv:{big house} rest"_s, u"<b>big house</b> rest"_s},
        TRegExCase{"BarRunKeepsTerminator", u"fv"_s, foBarType, u"|fvbig, |fvsmall."_s,
                   u"<b>big</b>, <b>small</b>."_s},
        TRegExCase{"BarRunAtEnd", u"fv"_s, foBarType, u"a |fvbig"_s, u"a <b>big</b>"_s},
        TRegExCase{"UnclosedBraceRunsToEnd", u"fv"_s, foBarType, u"|fv{big house"_s, u"<b>big house</b>"_s},
        TRegExCase{"ColonAfterParenthesis", u"fv"_s, foColonType, u"(fv:big)"_s, u"(<b>big</b>)"_s},
        TRegExCase{"ColonInsideWordIsText", u"fv"_s, foColonType, u"xfv:big"_s, u"xfv:big"_s},
        TRegExCase{"ColonOptionLeavesBar", u"fv"_s, foColonType, u"|fv{big}"_s, u"|fv{big}"_s},
        TRegExCase{"BarOptionLeavesColon", u"fv"_s, foBarType, u"fv:big"_s, u"fv:big"_s},
        TRegExCase{"BothOptions", u"fv"_s, foBarType | foColonType, u"|fv{a} fv:b"_s, u"<b>a</b> <b>b</b>"_s},
        TRegExCase{"CaseSensitive", u"fv"_s, foBarType | foColonType, u"|FV{big} FV:x |fv{y}"_s,
                   u"|FV{big} FV:x <b>y</b>"_s},
        TRegExCase{"OtherCodeUntouched", u"fe"_s, foBarType, u"|fv{big} |fe{small}"_s,
                   u"|fv{big} <b>small</b>"_s},
        // A user style tag is taken literally: "a+" must not also match "|aa".
        TRegExCase{"CodeWithMetacharacters", u"a+"_s, foBarType, u"|a+{x} |aa{y}"_s, u"<b>x</b> |aa{y}"_s}));

TEST(FormattingCodesTest, RegExFormatsAreInsertedLiterally) {
    // RTF formats carry backslashes and digits that a replacement string would read as back references.
    EXPECT_EQ(AddFormatByRegEx(u"|fv{big} |fvdog"_s, u"fv"_s, u"{\\f1 "_s, u"}\\0"_s, foBarType),
              u"{\\f1 big}\\0 {\\f1 dog}\\0"_s);
}

TEST(FormattingCodesTest, RemoveFormattingCodeByRegExKeepsTheRun) {
    // One call handles both forms: the code, its bar or colon and its braces go, and the comma
    // after the braced run stays.
    EXPECT_EQ(RemoveFormattingCodeByRegEx(u"|fv{big} house, fv:small"_s, u"fv"_s, foBarType | foColonType),
              u"big house, small"_s);
}

class AddFormatTest : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(AddFormatTest, WrapsRuns) {
    const TFormatCase& c = GetParam();
    EXPECT_EQ(AddFormat(c.text, c.code, kStart, kEnd), c.expected);
}

// The codes b, i and r open a run that may hold spaces and lasts until the paired code or the end
// of the text; the closing code is consumed, so "|rplain|bbold" gives "<b>plain</b>bold". Other
// codes take one word or a braced run. A colon followed by a space or by nothing is text, and the
// search goes on past it: "fv: not fv:this" formats only "this". Whether "}" ends an unbraced run
// depends on what came before: it does in "|fvab}c", but not once a braced run has been handled.
INSTANTIATE_TEST_SUITE_P(
    FormattingCodes, AddFormatTest,
    ::testing::Values(
        TFormatCase{"PairedBold", u"b"_s, u"|bbold|r plain"_s, u"<b>bold</b> plain"_s},
        TFormatCase{"PairedItalicTwice", u"i"_s, u"|ione|r and |itwo|r"_s, u"<b>one</b> and <b>two</b>"_s},
        TFormatCase{"PairedUnclosedTakesRest", u"b"_s, u"|bnever closed"_s, u"<b>never closed</b>"_s},
        TFormatCase{"ResetEndsAtBold", u"r"_s, u"|rplain|bbold"_s, u"<b>plain</b>bold"_s},
        TFormatCase{"CodeGivenWithBar", u"|b"_s, u"|bbold|r"_s, u"<b>bold</b>"_s},
        TFormatCase{"ColonAtStart", u"fv"_s, u"fv:big house"_s, u"<b>big</b> house"_s},
        TFormatCase{"ColonRunAtEnd", u"fv"_s, u"a fv:big"_s, u"a <b>big</b>"_s},
        TFormatCase{"ColonInsideWordIsText", u"fv"_s, u"xfv:big"_s, u"xfv:big"_s},
        TFormatCase{"ColonFollowedBySpaceIsText", u"fv"_s, u"fv: big"_s, u"fv: big"_s},
        TFormatCase{"SkippedColonThenRealOne", u"fv"_s, u"fv: not fv:this"_s, u"fv: not <b>this</b>"_s},
        TFormatCase{"ColonAtVeryEnd", u"fv"_s, u"ends fv:"_s, u"ends fv:"_s},
        TFormatCase{"ColonAtEndFallsBackToBar", u"fv"_s, u"|fvword fv:"_s, u"<b>word</b> fv:"_s},
        TFormatCase{"ColonAfterParenthesis", u"fv"_s, u"(fv:big) x"_s, u"(<b>big</b>) x"_s},
        // Space is tried before "(", and the first preceding character that occurs at all decides.
        TFormatCase{"PrecedingCharactersInOrder", u"fv"_s, u"(fv:a) fv:b"_s, u"(fv:a) <b>b</b>"_s},
        TFormatCase{"BracedBar", u"fv"_s, u"|fv{big house} rest"_s, u"<b>big house</b> rest"_s},
        TFormatCase{"BracedColon", u"fv"_s, u"fv:{big house}."_s, u"<b>big house</b>."_s},
        TFormatCase{"UnclosedBraceTakesRest", u"fv"_s, u"|fv{big house"_s, u"<b>big house</b>"_s},
        TFormatCase{"RunEndsAtFullStop", u"fv"_s, u"|fvbig. Next"_s, u"<b>big</b>. Next"_s},
        TFormatCase{"RunEndsAtAngleBracket", u"fv"_s, u"|fvbig<br>"_s, u"<b>big</b><br>"_s},
        TFormatCase{"RunEndsAtSeparatorTriple", u"fv"_s, u"|fvone#;#two"_s, u"<b>one</b>#;#two"_s},
        TFormatCase{"LoneHashIsText", u"fv"_s, u"|fvone#two"_s, u"<b>one#two</b>"_s},
        TFormatCase{"BraceEndsRunBeforeAnyBracedRun", u"fv"_s, u"|fvab}c"_s, u"<b>ab</b>}c"_s},
        TFormatCase{"BraceIsTextAfterBracedRun", u"fv"_s, u"|fv{x} |fvab}c"_s, u"<b>x</b> <b>ab}c</b>"_s},
        TFormatCase{"EmptyBracedRunDropsCode", u"fv"_s, u"|fv{}x"_s, u"x"_s},
        TFormatCase{"EmptyRunDropsCode", u"fv"_s, u"a |fv, b"_s, u"a , b"_s},
        TFormatCase{"EveryOccurrence", u"fv"_s, u"|fvone |fvtwo"_s, u"<b>one</b> <b>two</b>"_s}));

TEST(FormattingCodesTest, RemoveFormattingCodeKeepsTheRun) {
    // The closing "|r" goes with its "|b", though only "b" was asked for.
    EXPECT_EQ(RemoveFormattingCode(u"|bbold|r plain"_s, u"b"_s), u"bold plain"_s);
    EXPECT_EQ(RemoveFormattingCode(u"see fv:{big house}"_s, u"fv"_s), u"see big house"_s);
}

// userTags names the codes to strip beyond the built-in ones; "em" is removed only when it is
// listed there.
struct TRemoveCase {
    const char* name;
    QStringList userTags;
    QString text;
    QString expected;
};

void PrintTo(const TRemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveFormattingCodesTest : public ::testing::TestWithParam<TRemoveCase> {};

TEST_P(RemoveFormattingCodesTest, LeavesPlainText) {
    const TRemoveCase& c = GetParam();
    EXPECT_EQ(RemoveFormattingCodes(c.text, c.userTags), c.expected);
}

// Tags go whether paired, self-closing or lone, but brackets that form no tag are kept as text: "x
// < y > z" comes out with both escaped, while a ">" with no "<" in the text stays raw. A colon
// after something that is no code, as in "10:30", is left alone. In "|fv{<i>big</i>}" both layers
// must go, the code around the tag and the tag itself, leaving "big".
INSTANTIATE_TEST_SUITE_P(
    FormattingCodes, RemoveFormattingCodesTest,
    ::testing::Values(TRemoveCase{"PairedTags", {}, u"a <i>b</i>"_s, u"a b"_s},
                      TRemoveCase{"StrayAngleBracketsEscaped", {}, u"x < y > z"_s, u"x &lt; y &gt; z"_s},
                      TRemoveCase{"SelfClosingTag", {}, u"line<br/>break"_s, u"linebreak"_s},
                      TRemoveCase{"OnlyATag", {}, u"<br/>"_s, u""_s},
                      TRemoveCase{"LoneClosingTag", {}, u"a</b>b"_s, u"ab"_s},
                      TRemoveCase{"GreaterThanAlone", {}, u"3 > 2"_s, u"3 > 2"_s},
                      TRemoveCase{
                          "BarAndColonCodes", {}, u"|fv{big} house, fe:small"_s, u"big house, small"_s},
                      TRemoveCase{"PairedCodes", {}, u"|bbold|r and |iital|r"_s, u"bold and ital"_s},
                      TRemoveCase{"ColonThatIsNoCode", {}, u"at 10:30"_s, u"at 10:30"_s},
                      TRemoveCase{"UserStyleTag", {u"em"_s}, u"|em{loud} voice"_s, u"loud voice"_s},
                      TRemoveCase{"UnknownTagStays", {}, u"|em{loud} voice"_s, u"|em{loud} voice"_s},
                      TRemoveCase{"CodesThenTags", {}, u"|fv{<i>big</i>}"_s, u"big"_s}));
