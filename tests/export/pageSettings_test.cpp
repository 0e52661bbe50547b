/*
 * Checks the page setup that the exports use: its defaults, the page size for a paper code, and
 * copying. The default paper is asked from a replaceable source. A TMzScopedPaperSizeSource puts a
 * fake one in force for its block, so it has to exist before the settings object under test is
 * constructed.
 */
#include "render/dictDocumentWriterSettingsPageU.h"

#include <gtest/gtest.h>

TEST(PageSettingsTest, DefaultsTakeThePrintersPaperElseA4) {
    {
        const TMzScopedPaperSizeSource noPrinter(nullptr);
        const TMzPageSettings page;
        EXPECT_EQ(page.PaperSize(), TMzPageSettings::kPaperA4);
        EXPECT_EQ(page.NumColumns(), 0u);
        EXPECT_TRUE(page.IsLineBetweenColumns());
        EXPECT_DOUBLE_EQ(page.MarginTop(), 2.0);
        EXPECT_DOUBLE_EQ(page.MarginLeft(), 1.8);
        EXPECT_DOUBLE_EQ(page.MarginBottom(), 2.0);
        EXPECT_DOUBLE_EQ(page.MarginRight(), 1.8);
        EXPECT_DOUBLE_EQ(page.GutterMargin(), 0.0);
        EXPECT_FALSE(page.MirrorMargins());
        EXPECT_DOUBLE_EQ(page.CustomPaperWidth(), 21.0);
        EXPECT_DOUBLE_EQ(page.CustomPaperHeight(), 29.7);
    }
    {
        const TMzScopedPaperSizeSource letterPrinter([] { return TMzPageSettings::kPaperLetter; });
        EXPECT_EQ(TMzPageSettings().PaperSize(), TMzPageSettings::kPaperLetter);
    }
    {
        // A printer whose paper cannot be read.
        const TMzScopedPaperSizeSource unreadable([] { return 0; });
        EXPECT_EQ(TMzPageSettings().PaperSize(), TMzPageSettings::kPaperA4);
    }
}

TEST(PageSettingsTest, PageSizeByPaperCode) {
    const struct {
        qint32 code;
        double width;
        double height;
    } cases[] = {
        {1, 21.59, 27.94}, {9, 21.0, 29.7},  {11, 14.8, 21.0}, {13, 18.2, 25.7},
        {256, 30.0, 40.0}, {70, 21.0, 29.7}, {0, 21.0, 29.7},  {-1, 21.0, 29.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TMzPageSettings page;
        // All cases get this custom size, but only code 256 may use it; 70, 0 and -1 must give the
        // 21 x 29.7 of A4.
        page.SetCustomPaperWidth(30.0);
        page.SetCustomPaperHeight(40.0);
        page.SetPaperSize(c.code);
        EXPECT_DOUBLE_EQ(page.GetPageWidth(), c.width);
        EXPECT_DOUBLE_EQ(page.GetPageHeight(), c.height);
    }
}

TEST(PageSettingsTest, AssignCopiesEveryField) {
    TMzPageSettings source;
    // Each value differs from a new object's, so a field that Assign left out would keep its
    // default for Equals to find. Paper 256 makes GetPageHeight return the copied custom height.
    source.SetNumColumns(3);
    source.SetIsLineBetweenColumns(false);
    source.SetMarginTop(1.1);
    source.SetMarginLeft(1.2);
    source.SetMarginBottom(1.3);
    source.SetMarginRight(1.4);
    source.SetGutterMargin(0.5);
    source.SetMirrorMargins(true);
    source.SetPaperSize(256);
    source.SetCustomPaperWidth(10.0);
    source.SetCustomPaperHeight(15.0);
    TMzPageSettings copy;
    EXPECT_FALSE(copy.Equals(source));
    copy.Assign(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_DOUBLE_EQ(copy.GetPageHeight(), 15.0);
}
