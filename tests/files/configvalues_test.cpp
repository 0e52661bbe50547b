/*
 * Runs fixed texts and values through the converters for settings and compares each result with
 * the expected one. Booleans, colours, integers, direction, version, timestamp and entity escaping
 * have their own cases, and colours and encoded texts are also sent there and back. The tables
 * hold edge cases next to plain ones, because the fallback for unusable text is part of the
 * contract. The tests share no state, so their order does not matter.
 */
#include "base/dictConfigValuesU.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Surrounding blanks and letter case are ignored, but the whole remaining word must match: "y" is
// true, while "yes please" and "t" are false. Digits are compared as text and not as numbers, so
// "01" and "-1" are false although they are not zero.
TEST(ConfigValuesTest, Booleans) {
    const std::vector<std::pair<QString, bool>> cases = {
        {u"true"_s, true}, {u"TRUE"_s, true},     {u" Yes "_s, true},  {u"y"_s, true},
        {u"1"_s, true},    {u"\ttrue\n"_s, true}, {u"false"_s, false}, {u""_s, false},
        {u"no"_s, false},  {u"0"_s, false},       {u"t"_s, false},     {u"yes please"_s, false},
        {u"01"_s, false},  {u"-1"_s, false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ConfigBoolFromString(text), expected) << text.toStdString();
    EXPECT_EQ(ConfigBoolToString(true), u"true"_s);
    EXPECT_EQ(ConfigBoolToString(false), u"false"_s);
}

TEST(ConfigValuesTest, ColourNamesAndRgbLayout) {
    struct TCase {
        QString Name;
        int Red, Green, Blue;
    };
    const std::vector<TCase> cases = {
        {u"black"_s, 0, 0, 0},        {u"maroon"_s, 128, 0, 0},   {u"red"_s, 255, 0, 0},
        {u"green"_s, 0, 128, 0},      {u"yellow"_s, 255, 255, 0}, {u"navy"_s, 0, 0, 128},
        {u"purple"_s, 128, 0, 128},   {u"teal"_s, 0, 128, 128},   {u"gray"_s, 128, 128, 128},
        {u"silver"_s, 192, 192, 192}, {u"blue"_s, 0, 0, 255},     {u"aqua"_s, 0, 255, 255},
        {u"white"_s, 255, 255, 255},
    };
    for (const TCase& c : cases) {
        // The name goes in as capitals and must come back in small letters, so one pass covers the
        // case-blind lookup and the spelling that is written.
        const TMzColor color = ColorFromName(c.Name.toUpper());
        EXPECT_EQ(color, MzRgb(c.Red, c.Green, c.Blue)) << c.Name.toStdString();
        EXPECT_EQ(ColorToName(color), c.Name);
    }
    // Red lies in the low byte.
    EXPECT_EQ(ColorFromName(u"red"_s), 0x0000FFu);
    EXPECT_EQ(ColorFromName(u"blue"_s), 0xFF0000u);
    // The bytes of 0x123456 all differ, so a swapped component would show: red is the low byte
    // 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(MzRed(0x123456), 0x56);
    EXPECT_EQ(MzGreen(0x123456), 0x34);
    EXPECT_EQ(MzBlue(0x123456), 0x12);

    // Names without an entry fall back to black. Unlike booleans, colour names are not trimmed, so
    // " red" is unknown too.
    for (const QString& unknown : {u"grey"_s, u""_s, u" red"_s, u"fuchsia"_s})
        EXPECT_EQ(ColorFromName(unknown), MzRgb(0, 0, 0)) << unknown.toStdString();
    // A colour without a word also becomes black, so writing MzRgb(1, 2, 3) as a name and reading
    // it back loses the colour.
    EXPECT_EQ(ColorToName(MzRgb(1, 2, 3)), u"black"_s);
    // A system colour has no word, even when it looks like one.
    EXPECT_EQ(ColorToName(MzSystemColor(5)), u"black"_s);
}

TEST(ConfigValuesTest, SystemColoursResolveToThePalette) {
    EXPECT_EQ(MzColorToRgb(MzSystemColor(8)), MzRgb(0, 0, 0));       // window text
    EXPECT_EQ(MzColorToRgb(MzSystemColor(5)), MzRgb(255, 255, 255)); // window
    EXPECT_EQ(MzColorToRgb(MzSystemColor(200)), MzRgb(0, 0, 0));     // no such index
    EXPECT_EQ(MzColorToRgb(MzRgb(10, 20, 30)), MzRgb(10, 20, 30));
    // 300 is 256 + 44 and leaves 44, -1 has all low bits set and leaves 255, and 256 leaves 0.
    EXPECT_EQ(MzRgb(300, -1, 256), MzRgb(44, 255, 0)); // each component cut to 8 bits
}

// A number may have blanks around it, one sign, and then decimal digits or hexadecimal ones after
// "$" or "0x". The sign comes before the prefix, so "-$10" is -16. The lowest int is spelled
// -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(ConfigValuesTest, Integers) {
    const std::vector<std::pair<QString, int>> cases = {
        {u"10"_s, 10},
        {u" 12 "_s, 12},
        {u"-1"_s, -1},
        {u"+3"_s, 3},
        {u"$0409"_s, 0x409},
        {u"$fF"_s, 255},
        {u"0x1A"_s, 26},
        {u"-$10"_s, -16},
        {u"2147483647"_s, 2147483647},
        {u"-2147483648"_s, -2147483647 - 1},
    };
    // The fallback 99 is not among the expected values, so a text that failed to parse cannot pass
    // by chance.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ConfigIntFromString(text, 99), expected) << text.toStdString();
    // One unusable character rejects the whole text, and so does a value one past the int range.
    // The Arabic-Indic digit U+0661 shows that being a Unicode digit is not enough.
    for (const QString& bad : {u""_s, u"abc"_s, u"12px"_s, u"1 2"_s, u"$"_s, u"$G1"_s, u"--1"_s, u"+-1"_s,
                               u"2147483648"_s, u"1.5"_s, u"\u0661"_s, u"0x"_s}) {
        // A failed parse must leave the caller's variable as it was, so a default set beforehand
        // survives.
        int value = 7;
        EXPECT_FALSE(TryConfigIntFromString(bad, &value)) << bad.toStdString();
        EXPECT_EQ(value, 7);
        EXPECT_EQ(ConfigIntFromString(bad, 23), 23) << bad.toStdString();
    }
}

TEST(ConfigValuesTest, DirectionVersionAndTimestamp) {
    EXPECT_TRUE(ConfigIsRightToLeft(u" RTL "_s));
    EXPECT_TRUE(ConfigIsRightToLeft(u"rtl"_s));
    EXPECT_FALSE(ConfigIsRightToLeft(u"ltr"_s));
    EXPECT_FALSE(ConfigIsRightToLeft(u"r t l"_s));
    EXPECT_EQ(ConfigDirectionToString(true), u"RTL"_s);
    EXPECT_EQ(ConfigDirectionToString(false), u"LTR"_s);

    // A third component of zero is dropped, which gives "2.5" and not "2.5.0".
    EXPECT_EQ(ConfigVersionString(2, 5, 0), u"2.5"_s);
    EXPECT_EQ(ConfigVersionString(2, 5, 3), u"2.5.3"_s);
    EXPECT_EQ(ConfigTimestamp(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1))), u"2024-03-07T09:05:01"_s);
    EXPECT_EQ(ConfigTimestamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), u"2024-12-31T23:59:59"_s);
}

TEST(ConfigValuesTest, EscapingSurvivesTheSecondDecoding) {
    // This character lies above U+FFFF, so a QString holds it as two surrogate units. It must
    // still come out as the single reference &#128512;.
    const QString grin = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(ConfigEscapeXml(u"a&b <c> \"d\" é"_s), u"a&amp;b &lt;c&gt; &quot;d&quot; é"_s);
    // Characters up to U+00FF get named entities here, as with &yuml;, while U+0101 becomes the
    // decimal &#257;. ConfigEscapeXml above leaves é as it is.
    EXPECT_EQ(ConfigEscapeCategoryCode(u"1.2 & <x> \"é\u00A0\u00FF\u0101"_s + grin),
              u"1.2 &amp; &lt;x&gt; &quot;&eacute;&nbsp;&yuml;&#257;&#128512;"_s);

    // Whatever the decoder does not accept stays in the text letter by letter: hexadecimal
    // references, &quot;, zero, numbers too large, and 55357, which is 0xD83D, half of a surrogate
    // pair.
    const std::vector<std::pair<QString, QString>> decodes = {
        {u"&#233;t&#233;"_s, u"été"_s},
        {u"a &amp; b &lt;i&gt;"_s, u"a & b <i>"_s},
        {u"&amp;lt;"_s, u"&lt;"_s}, // decoded once, not twice
        {u"&#128512;"_s, grin},
        {u"&#;&#x41;&#12a;&#0;&#55357;&quot; &"_s, u"&#;&#x41;&#12a;&#0;&#55357;&quot; &"_s},
        {u"&#99999999999;"_s, u"&#99999999999;"_s},
    };
    for (const auto& [text, expected] : decodes)
        EXPECT_EQ(ConfigDecodeEntities(text), expected) << text.toStdString();

    // The writer encodes texts that the reader decodes a second time, so that they come back unchanged.
    for (const QString& text : {u"Fish & <b>chips</b>"_s, u"&#233; literally"_s, u"a&amp;b \"q\""_s})
        EXPECT_EQ(ConfigDecodeEntities(ConfigEncodeEntities(text)), text) << text.toStdString();
}

} // namespace
