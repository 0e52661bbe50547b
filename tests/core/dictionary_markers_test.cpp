/*
 * Loads one small lexicon and checks what the dictionary answers about its markers: the editor
 * font, the display name, and whether a marker type occurs in the text.
 */
#include "core/dictMarkersU.h"
#include "document/dictDictionaryU.h"
#include "style/classStylesU.h"
#include "testLexicon.h"

#include <gtest/gtest.h>

TEST(DictionaryMarkersTest, EditorFontsAndNamesFollowTheMarkersType) {
    TTestLexicon lexicon("\\lx ba\r\n\\ps n\r\n\\ge father\r\n\\dt 12/Dec/2026\r\n\\zz odd\r\n");
    TWdDictionary& dict = lexicon.Load();
    struct Case {
        const char* marker;
        bool set;
        const char* font;
        int size;
    } cases[] = {
        {"dt", true, "Courier New", 10},
        {"hm", true, "Times New Roman", 11},
        {"zz", true, "Times New Roman", 11}, // not configured, no field-data settings
        {"cv", false, "", 0},                // a type that leaves the font alone
    };
    for (const Case& c : cases) {
        TMzFontStyleInfo font;
        // The return value says whether the marker's type sets a font at all, so font and size are
        // compared only when it is true. For "cv" the empty name and the 0 are never read.
        EXPECT_EQ(dict.GetMarkerFontInfo(QString::fromLatin1(c.marker), font), c.set) << c.marker;
        if (c.set) {
            EXPECT_EQ(font.FontName(), QString::fromLatin1(c.font)) << c.marker;
            EXPECT_EQ(font.Size(), c.size) << c.marker;
        }
    }
    // The lexeme takes the entry-name format of the main language.
    TMzFontStyleInfo lexeme;
    ASSERT_TRUE(dict.GetMarkerFontInfo(QStringLiteral("lx"), lexeme));
    EXPECT_FALSE(lexeme.FontName().isEmpty());

    EXPECT_EQ(dict.GetMarkerDisplayName(QStringLiteral("ge")), QStringLiteral("Gloss (English)"));
    EXPECT_EQ(dict.GetMarkerDisplayName(QString()), QString());
    EXPECT_TRUE(dict.IsMarkerUsed(TWdMarkerType::sfmPartOfSpeech));
    // None of the five fields in the text is an example, while \ge counts as a gloss in one of the
    // languages.
    EXPECT_FALSE(dict.IsMarkerUsedInAnyLanguage(TWdMarkerType::sfmExample));
    EXPECT_TRUE(dict.IsMarkerUsedInAnyLanguage(TWdMarkerType::sfmGloss));
}
