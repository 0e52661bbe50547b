/*
 * Checks the font style record and the list of installed fonts. The style tests cover the
 * defaults, which fields Assign and Equals take into account, and the text of the description. The
 * font tests use a fake list for name matching, then swap it into the platform services for the
 * length of a scope.
 */
#include "platform/platFontsU.h"
#include "platform/platServicesU.h"
#include "style/classStylesU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(FontStyleInfoTest, NewStyleHasNoEffectsNoLineHeightAndTheDefaultCharacterSet) {
    const TMzFontStyleInfo info;
    EXPECT_EQ(info.Effects(), 0);
    EXPECT_EQ(info.LineHeight(), -1);
    EXPECT_EQ(info.Charset(), 1);
}

TEST(FontStyleInfoTest, AssignLeavesCharacterSetAndDirectionAndEqualsFollowsAssign) {
    TMzFontStyleInfo source;
    source.SetAttributes(u"Doulos SIL"_s, 14, fsBold | fsUnderline, 0x0000FF);
    source.SetEffects(feSmallCaps);
    source.SetLineHeight(18);
    source.SetCharset(178);
    source.SetBiDiMode(Qt::RightToLeft);

    TMzFontStyleInfo copy;
    EXPECT_FALSE(copy.Equals(source));
    copy.Assign(source);
    // Equal although the character sets are 178 and 1 and the directions differ: Equals passes
    // over the two fields that Assign leaves alone.
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.FontName(), u"Doulos SIL"_s);
    EXPECT_EQ(copy.Size(), 14);
    EXPECT_EQ(copy.Color(), 0x0000FFu);
    EXPECT_EQ(copy.Style(), fsBold | fsUnderline);
    EXPECT_EQ(copy.Effects(), feSmallCaps);
    EXPECT_EQ(copy.LineHeight(), 18);
    EXPECT_EQ(copy.Charset(), 1);
    EXPECT_EQ(copy.BiDiMode(), Qt::LeftToRight);

    // Each copied field on its own makes a difference; the font name compares exactly.
    copy.SetFontName(u"doulos sil"_s);
    EXPECT_FALSE(copy.Equals(source));
    // Restores the font name, so that the line height is the only difference in the next check.
    copy.Assign(source);
    copy.SetLineHeight(-1);
    EXPECT_FALSE(copy.Equals(source));
}

TEST(FontStyleInfoTest, DescriptionNamesTheSetBitsInOrder) {
    TMzFontStyleInfo info;
    info.SetAttributes(u"Arial"_s, 9, 0, 0);
    EXPECT_EQ(info.GetDescription(), u"Arial, 9 pt"_s);
    info.SetStyle(fsBold | fsItalic | fsUnderline);
    info.SetEffects(feAllCaps | feSmallCaps);
    EXPECT_EQ(info.GetDescription(), u"Arial, 9 pt, Bold, Italic, Underline, All caps, Small caps"_s);
    // The setters replace the earlier bits, so Bold, Underline and All caps disappear from the
    // text.
    info.SetStyle(fsItalic);
    info.SetEffects(feSmallCaps);
    EXPECT_EQ(info.GetDescription(), u"Arial, 9 pt, Italic, Small caps"_s);
}

TEST(FontListTest, InstalledTestIgnoresCaseAndNeverAcceptsAnEmptyName) {
    // The list itself holds an empty name, so the last check shows that even a listed empty name
    // is refused.
    const TPlFakeFontList fonts({u"Charis SIL"_s, u""_s});
    EXPECT_TRUE(fonts.IsInstalled(u"charis sil"_s));
    // The whole name has to match; the beginning of one is not enough.
    EXPECT_FALSE(fonts.IsInstalled(u"Charis"_s));
    EXPECT_FALSE(fonts.IsInstalled(QString()));
}

TEST(FontListTest, RealListIsRegisteredAndEmptyWithoutAGuiApplication) {
    ASSERT_NE(Platform().Fonts, nullptr);
    EXPECT_TRUE(TPlQtFontList().Families().isEmpty());

    // Declared outside the block so that it outlives the scope that points to it.
    TPlFakeFontList fake({u"Arial"_s});
    {
        TPlScopedServices scope({.Fonts = &fake});
        EXPECT_EQ(Platform().Fonts, &fake);
    }
    // The end of the scope has taken the fake out of the services again.
    EXPECT_NE(Platform().Fonts, &fake);
}
