/*
 * Gives the page and document writer settings values outside their limits and reads them back,
 * expecting the nearest allowed value rather than a refusal.
 */
#include "render/dictDocumentWriterSettingsU.h"

#include <gtest/gtest.h>

// Values from a wizard or the stored settings that no document could use are brought within limits.
TEST(SettingsLimitsTest, ColumnsMarginsIndentsAndPixelSizes) {
    TMzPageSettings page;
    // 4000000000 fits an unsigned int but would turn negative as a signed one, and must still end
    // at 10.
    for (const auto& [given, kept] :
         {std::pair{0u, 1u}, {1u, 1u}, {10u, 10u}, {11u, 10u}, {4000000000u, 10u}}) {
        page.SetNumColumns(given);
        EXPECT_EQ(page.NumColumns(), kept) << given;
    }
    page.SetMarginTop(-1);
    page.SetMarginLeft(-0.5);
    page.SetMarginBottom(-2);
    page.SetMarginRight(-3);
    page.SetGutterMargin(-0.1);
    EXPECT_EQ(page.MarginTop() + page.MarginLeft() + page.MarginBottom() + page.MarginRight() +
                  page.GutterMargin(),
              0.0);
    page.SetMarginLeft(1.25);
    EXPECT_EQ(page.MarginLeft(), 1.25);

    TWdDocumentWriterSettings settings;
    settings.SetHangingIndent(-1.5);
    settings.SetSubEntryIndent(-0.5);
    // Pixel sizes stop at 1, not at 0 as the indents do: -20 becomes 1, while 250 stays.
    settings.SetImageWebWidth(0);
    settings.SetImageWebMaxHeight(-20);
    EXPECT_EQ(settings.HangingIndent(), 0.0);
    EXPECT_EQ(settings.SubEntryIndent(), 0.0);
    EXPECT_EQ(settings.ImageWebWidth(), 1);
    EXPECT_EQ(settings.ImageWebMaxHeight(), 1);
    settings.SetImageWebWidth(250);
    EXPECT_EQ(settings.ImageWebWidth(), 250);
}
