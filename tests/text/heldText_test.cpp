/*
 * Checks the conversion between UTF-16 text and the bytes it is held in. Well-formed text is held
 * as plain UTF-8, while lone surrogates, which UTF-8 cannot express, get a form that IsWellFormed
 * rejects but ToUtf16 turns back into the same units. Other invalid bytes come out as replacement
 * characters and are not restored.
 */
#include "text/classHeldTextU.h"

#include <gtest/gtest.h>

namespace {
// Takes raw code units, so that halves of surrogate pairs can be put in any order.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t u : units)
        text += QChar(u);
    return text;
}
} // namespace

TEST(HeldTextTest, LoneSurrogatesSurviveTheWayThereAndBack) {
    const QString cases[] = {
        Units({u'a', 0xD800, u'b'}),
        Units({0xDC00}),
        Units({0xDBFF}),
        Units({0xDC00, 0xD800}),         // a pair in the wrong order is two lone halves
        Units({0xD801, 0xDC37, 0xD801}), // a whole pair, then half of one
        Units({u'x', 0xDFFF, 0x00E9, 0x20AC}),
    };
    for (const QString& text : cases) {
        const QByteArray held = HeldText::FromUtf16(text);
        EXPECT_FALSE(HeldText::IsWellFormed(held));
        EXPECT_EQ(HeldText::ToUtf16(held), text) << held.toHex(' ').toStdString();
    }
}

TEST(HeldTextTest, WellFormedTextIsPlainUtf8) {
    const QString text = QString::fromUtf8("\\lx ŋa 𐐷 café € \r\n");
    EXPECT_EQ(HeldText::FromUtf16(text), text.toUtf8());
    EXPECT_TRUE(HeldText::IsWellFormed(text.toUtf8()));
    EXPECT_EQ(HeldText::ToUtf16(text.toUtf8()), text);
}

TEST(HeldTextTest, StrayBytesAreNotWellFormedAndReadAsReplacementCharacters) {
    // Some literals are split so that a hex escape ends in time: in "\xFFdef" the letters would be
    // read as further hex digits.
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ab\xFF", u"ab\uFFFD"_qs},
        {"\xC0\x80", u"\uFFFD\uFFFD"_qs},                     // overlong
        {"\xE2\x82", u"\uFFFD\uFFFD"_qs},                     // cut short
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"_qs}, // past U+10FFFF
        {"12345678\x80", u"12345678\uFFFD"_qs},               // after a run of ASCII
        {"abc\xFF"
         "defghijk",
         u"abc\uFFFDdefghijk"_qs}, // within eight bytes checked at once
        {"ab\xC5\x8B"
         "cdefgh\xE2\x82"
         "xyz",
         u"ab\u014Bcdefgh\uFFFD\uFFFDxyz"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(HeldText::IsWellFormed(c.bytes)) << c.bytes.toHex(' ').toStdString();
        // A bad sequence gives one U+FFFD per byte, not one per sequence: the two bytes E2 82 give
        // two, F4 90 80 80 gives four.
        EXPECT_EQ(HeldText::ToUtf16(c.bytes), c.text) << c.bytes.toHex(' ').toStdString();
    }
}
