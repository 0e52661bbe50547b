/*
 * Pins down the exact wording of rows, tab captions and counts shown for a lexicon by comparing
 * the text functions' results with fixed strings. Two of the tests load the small lexicon below
 * and then change its language or settings in place; the other fills a bare index by hand. The
 * functions look at the dictionary on each call, so a changed direction or setting shows in the
 * next result without loading again.
 */
#include "app/appListTextsU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A first-time configuration keeps file order. "N" and "n" are one part of speech; "adj." has its stop.
const QByteArray kLexicon =
    "\\lx kala\r\n\\ps n\r\n\\ge house\r\n\\ps N\r\n\\ge home\r\n\\ps v\r\n\\ge dwell\r\n"
    "\r\n\\lx bolu\r\n\\ps n\r\n\\ge big one\r\n\\ps v\r\n\\ge grow\r\n\\ps adj.\r\n"
    "\\ge big\r\n"
    "\r\n\\lx tana\r\n\\hm 2\r\n\\ps |fv{n}\r\n\\ge sun\r\n"
    "\r\n\\lx zozo\r\n\\ge house\r\n";

// Records are addressed by position, which is file order here: 0 is kala, 1 bolu, 2 tana, 3 zozo.
std::string RowText(TWdDictionary& dict, int record) {
    return FormatListEntryText(*dict.Records()[record]->Entry()).toStdString();
}
} // namespace

TEST(ListTextsTest, EntriesListTheirHomonymAndEachPartOfSpeechOnce) {
    TTestLexicon lexicon(kLexicon);
    TWdDictionary& dict = lexicon.Load();
    ASSERT_EQ(dict.Records().Count(), 4);
    EXPECT_EQ(RowText(dict, 0), "kala - n. & v.");
    // Commas part the names up to the last, which gets an ampersand. "n" gains a stop, while
    // "adj." keeps the one it has.
    EXPECT_EQ(RowText(dict, 1), "bolu - n., v. & adj.");
    // Formatting codes of the part of speech are dropped.
    EXPECT_EQ(RowText(dict, 2), "tana (2) - n.");
    EXPECT_EQ(RowText(dict, 3), "zozo");

    // A right-to-left lexicon language shows bare names.
    dict.Language()->SetTextDirection(Qt::RightToLeft);
    EXPECT_EQ(RowText(dict, 0), "kala");
    // The homonym number goes as well, not just the part of speech: tana has \hm 2 in the file.
    EXPECT_EQ(RowText(dict, 2), "tana");
}

TEST(ListTextsTest, IndexItemsDropSingleStopsAndShowHomonymsLeftToRightOnly) {
    TWdIndexRecords index(TWdIndexType::idxLanguage, nullptr, nullptr);
    struct TCase {
        const char* Name;
        int Homonym;
        Qt::LayoutDirection Direction;
        const char* Text;
    };
    // A stop standing alone becomes a space, but a run of three stays: "go...to." gives "go...to "
    // and "...." gives three stops and a space. Right to left, the homonym number is left out and
    // a space comes first.
    const TCase cases[] = {
        {"walk", 0, Qt::LeftToRight, "walk"},         {"walk", 2, Qt::LeftToRight, "walk (2)"},
        {"walk", 2, Qt::RightToLeft, " walk"},        {"n.pl.", 0, Qt::LeftToRight, "n pl "},
        {"go...to.", 0, Qt::LeftToRight, "go...to "}, {"....", 0, Qt::LeftToRight, "... "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWdIndexRecord* item = index.Add(QString::fromUtf8(c.Name));
        item->SetHomonymIndex(c.Homonym);
        EXPECT_EQ(IndexItemText(*item, c.Direction).toStdString(), c.Text);
    }
}

TEST(ListTextsTest, CountsAndCaptions) {
    EXPECT_EQ(WordCountText(1), u"1 word"_s);
    EXPECT_EQ(WordCountText(0), u"0 words"_s);
    EXPECT_EQ(WordCountText(150000), u"150000 words"_s);
    EXPECT_EQ(LexiconTabCaption(nullptr), u"Lexicon"_s);
    EXPECT_EQ(CategoryTabCaption(), u" Categories"_s);
    EXPECT_EQ(SortFromEndTabCaption(), u" Sort from End"_s);

    TTestLexicon lexicon(kLexicon);
    TWdDictionary& dict = lexicon.Load();
    dict.Language()->DisplayNames().Add(dict.InterfaceLanguage(), u"Ta<me>&lu"_s);
    dict.Settings().SetUseLangNameAsTabTitle(true);
    // A caption carries the name as plain text, so < and & stay as they were given.
    EXPECT_EQ(LexiconTabCaption(&dict), u" Ta<me>&lu"_s);
    dict.Settings().SetUseLangNameAsTabTitle(false);
    EXPECT_EQ(LexiconTabCaption(&dict), u" Lexicon"_s);
    EXPECT_EQ(LexiconCountText(dict, 1), u" Ta<me>&lu: 1 word"_s);
    // A null writing system stands for the part-of-speech index, which belongs to no language.
    EXPECT_EQ(IndexTabCaption(dict, nullptr), u"Part of Speech"_s);
    EXPECT_EQ(IndexTabObjectName(dict, nullptr), u"tabPartOfSpeech"_s);

    // The gloss language of a first-time configuration is indexed: it gets the only tab.
    const std::vector<TWdIndexRecords*> tabs = IndexesWithTabs(dict);
    ASSERT_EQ(tabs.size(), 1u);
    TWdWritingSystem* gloss = tabs[0]->Language();
    ASSERT_NE(gloss, nullptr);
    gloss->DisplayNames().Add(dict.InterfaceLanguage(), u"E<n>"_s);
    EXPECT_EQ(IndexTabCaption(dict, gloss), u" E<n>"_s);
    EXPECT_TRUE(IndexTabObjectName(dict, gloss).startsWith(u"tabIndex"_s));
    // The status bar's second panel is simple HTML.
    EXPECT_TRUE(IndexCountText(dict, *tabs[0]).startsWith(u" E&lt;n&gt;: "_s));
    gloss->SetEnabled(false);
    EXPECT_TRUE(IndexesWithTabs(dict).empty());
}
