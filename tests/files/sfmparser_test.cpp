/*
 * Checks how marker-prefixed text becomes dictionary records: which lines open a record, how
 * wrapped lines join into one field, and how line ranges follow the text. Most tests load a small
 * lexicon through TTestLexicon and inspect the dictionary it returns, while the others call the
 * line helpers or the parser directly. Line positions are zero-based and count the header lines.
 */
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictSfmFileParserU.h"
#include "files/dictSfmLineU.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"

#include <gtest/gtest.h>

TEST(SfmParserTest, RecordMarkerLinesStartRecords) {
    TTestLexicon lexicon(
        "\\_sh v3.0  400  QRV\n\\lx\n\\LX upper\n\\lx  two spaces \n\\hm 2\n\\lxa alt\n\\lx next\n");
    TWdDictionary& dict = lexicon.Load();
    EXPECT_EQ(dict.Settings().FieldMarkers().GetSfmCodeFromMarkerType(TWdMarkerType::sfmLexeme),
              QStringLiteral("lx"));
    ASSERT_EQ(dict.Records().Count(), 2);
    EXPECT_EQ(dict.HeaderLines(), (QStringList{"\\_sh v3.0  400  QRV", "\\lx", "\\LX upper"}));
    const TWdEntryRecord* first = dict.Records()[0];
    EXPECT_EQ(first->RecordName(), QStringLiteral("two spaces"));
    EXPECT_EQ(first->HomonymIndex(), 2);
    EXPECT_EQ(first->DataStartLine(), 3);
    EXPECT_EQ(first->DataEndLine(), 5);
    EXPECT_EQ(dict.Records()[1]->DataEndLine(), 6);
}

TEST(SfmParserTest, ContinuationLinesJoinIntoOneParagraph) {
    struct Case {
        QStringList lines;
        QString contents;
    } cases[] = {
        {{"\\ge big", "  and", "", "heavy"}, "big and heavy"},
        {{"\\ge", "later"}, "later"},
        {{"\\ge \tx\t "}, "x"},
    };
    for (const Case& c : cases) {
        QStringView marker;
        QStringView first;
        ASSERT_TRUE(SfmLine::SplitField(c.lines[0], &marker, &first));
        EXPECT_EQ(marker, u"ge");
        QString contents = first.toString();
        // The blank line adds no second space, and empty contents take no leading one: "" and
        // "later" give "later".
        for (int i = 1; i < c.lines.size(); ++i)
            SfmLine::AppendContinuation(contents, c.lines[i]);
        EXPECT_EQ(contents, c.contents);
    }
}

TEST(SfmParserTest, RemarkingReusesRecordsInCreationOrder) {
    TTestLexicon lexicon("\\lx a\n\\lx b\n");
    TWdDictionary& dict = lexicon.Load();
    // These pointers are used again after the re-marking, which must refill the existing records
    // and not replace them.
    TWdEntryRecord* first = dict.Records().CreatedItems(0);
    TWdEntryRecord* second = dict.Records().CreatedItems(1);
    dict.SetFileText(QStringLiteral("head\n\\lx a\nmore\n\\lx b\n"));
    TWdSfmFileParser parser(&dict);
    parser.MarkStartAndEndOfRecords(QStringLiteral("\\lx "));
    EXPECT_EQ(dict.Records().CreatedCount(), 2);
    EXPECT_EQ(first->DataStartLine(), 1);
    EXPECT_EQ(first->DataEndLine(), 2);
    EXPECT_EQ(second->DataStartLine(), 3);
    EXPECT_EQ(dict.HeaderLines(), QStringList{"head"});
}

TEST(SfmParserTest, FileWithoutRecordsIsAllHeader) {
    TTestLexicon lexicon("\\_sh v3.0  400  QRV\r\n\r\n");
    TWdDictionary& dict = lexicon.Load();
    EXPECT_FALSE(dict.Errors().HasFatalError());
    EXPECT_EQ(dict.Records().Count(), 0);
    // The blank second line counts, but nothing is added for the end of text after the last line
    // break.
    EXPECT_EQ(dict.HeaderLines().size(), 2);
}

TEST(SfmParserTest, LegacyTextStaysAsItIsWithoutAConverter) {
    TWdWritingSystem legacy;
    legacy.SetRecodexMappingFilename(QStringLiteral("legacy.map"));
    // Without this guard the next check could pass merely because no conversion was asked for.
    ASSERT_TRUE(legacy.NeedsUnicodeConvert());
    EXPECT_EQ(TWdSfmFileParser::ConvertIfRequired(QStringLiteral("x\u00e9"), &legacy),
              QStringLiteral("x\u00e9"));
    EXPECT_EQ(TWdSfmFileParser::ConvertIfRequired(QStringLiteral("y"), nullptr), QStringLiteral("y"));
}
