/*
 * These tests check which font and display name the editor gives a marker. Answers come from two
 * sources, the lexicon's settings and an optional database type file with field-data settings. For
 * fonts the configured marker has priority, and the type file fills in for markers the settings do
 * not know. The last test asks the dictionary itself, which has to locate and read the type file
 * before it can answer.
 */
#include "document/dictDictionaryU.h"
#include "document/dictMarkerFontsU.h"
#include "files/dictDatabaseTypeU.h"
#include "style/classStylesU.h"
#include "testLexicon.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {
/// The settings a lexicon without configuration opens with.
class MarkerFontsTest : public ::testing::Test {
protected:
    // The lexicon is loaded here, so the settings are complete before a test builds its fonts
    // object. \zz is included as a marker that the settings do not know.
    MarkerFontsTest() : FLexicon("\\lx ba\r\n\\ps n\r\n\\ge father\r\n\\dt 12/Dec/2026\r\n\\zz odd\r\n") {
        FLexicon.Load();
    }
    const TWdLexiconConfig& Settings() { return FLexicon.Dictionary().Settings(); }

    TTestLexicon FLexicon;
};
} // namespace

TEST_F(MarkerFontsTest, EditorFontsFollowTheMarkersType) {
    // A manager that was never initialised stands for a lexicon without field-data settings.
    TWdDatabaseTypeManager noType;
    const TWdMarkerFonts fonts(Settings(), noType);
    // When set is false, GetMarkerFontInfo reports that it has no font to give, and the font and
    // size columns are not compared. \hm and \cv do not occur in the lexicon's lines, so the
    // answer does not depend on a marker being used.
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
        EXPECT_EQ(fonts.GetMarkerFontInfo(QString::fromLatin1(c.marker), font), c.set) << c.marker;
        if (c.set) {
            EXPECT_EQ(font.FontName(), QString::fromLatin1(c.font)) << c.marker;
            EXPECT_EQ(font.Size(), c.size) << c.marker;
        }
    }
    // The lexeme takes the entry-name format of the main language.
    TMzFontStyleInfo lexeme;
    ASSERT_TRUE(fonts.GetMarkerFontInfo(QStringLiteral("lx"), lexeme));
    EXPECT_FALSE(lexeme.FontName().isEmpty());
    EXPECT_FALSE(noType.IsInitialised()) << "the fonts only read the database type they are given";
}

TEST_F(MarkerFontsTest, FieldDataTypeSpeaksForMarkersTheSettingsDoNotKnow) {
    TWdDatabaseTypeManager type;
    ASSERT_TRUE(type.Initialise(TestDataPath(QStringLiteral("fieldkeep/tamelu.typ"))));
    const TWdMarkerFonts fonts(Settings(), type);
    TMzFontStyleInfo gx;
    // \gx is missing from both the settings and the lexicon's lines, so its font can come only
    // from the type file.
    ASSERT_TRUE(fonts.GetMarkerFontInfo(QStringLiteral("gx"), gx));
    EXPECT_EQ(gx.FontName(), QStringLiteral("Courier"));
    TMzFontStyleInfo dt;
    ASSERT_TRUE(fonts.GetMarkerFontInfo(QStringLiteral("dt"), dt));
    EXPECT_EQ(dt.FontName(), QStringLiteral("Courier New")) << "a configured marker keeps its own font";

    // Names follow a different priority from fonts: for \ps the type file's "Part of speech"
    // replaces the built-in "Part Of Speech". A marker unknown to both sources has an empty name,
    // and so has an empty marker.
    struct Case {
        const char* marker;
        const char* withType;
        const char* withoutType;
    } names[] = {
        {"gx", "Gloss without language", ""},
        {"ge", "Gloss (English)", "Gloss (English)"},
        {"ps", "Part of speech", "Part Of Speech"},
        {"zz", "", ""},
        {"", "", ""},
    };
    TWdDatabaseTypeManager noType;
    const TWdMarkerFonts settingsOnly(Settings(), noType);
    for (const Case& c : names) {
        const QString marker = QString::fromLatin1(c.marker);
        EXPECT_EQ(fonts.GetMarkerDisplayName(marker), QString::fromUtf8(c.withType)) << c.marker;
        EXPECT_EQ(settingsOnly.GetMarkerDisplayName(marker), QString::fromUtf8(c.withoutType)) << c.marker;
    }
}

TEST(DictionaryMarkerFontsTest, DocumentReadsItsDatabaseTypeBeforeAnswering) {
    // The database type file beside the database, named by the header, is found on first use.
    TTestLexicon typed("\\_sh v3.0  400  MDF Tamelu\r\n\\lx ba\r\n\\gx father\r\n");
    // The file is put in place before the first question, because the document looks for it when
    // it is first asked. The header says "MDF Tamelu" while the file is called tamelu.typ, so the
    // two names need not be identical.
    WriteAllBytes(typed.Folder() + QStringLiteral("/tamelu.typ"),
                  ReadAllBytes(TestDataPath(QStringLiteral("fieldkeep/tamelu.typ"))));
    TWdDictionary& dict = typed.Load();
    EXPECT_EQ(dict.GetMarkerDisplayName(QStringLiteral("gx")), QStringLiteral("Gloss without language"));
    TMzFontStyleInfo gx;
    ASSERT_TRUE(dict.GetMarkerFontInfo(QStringLiteral("gx"), gx));
    EXPECT_EQ(gx.FontName(), QStringLiteral("Courier"));
}
