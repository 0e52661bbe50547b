/*
 * Checks a filter that rules records out ahead of the full match. Its promise has one side only: a
 * record that passes need not match, but a record ruled out must not match in any group. The first
 * test fixes which of seven small records pass for one word; the second runs the filter over real
 * lexicons and asks the full matcher about each refusal. Filter and matcher share one pattern, so
 * a disagreement between them is the filter's.
 */
#include "base/dictProgressU.h"
#include "core/dictRecordPrefilterU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSearchPatternU.h"
#include "core/dictSenseU.h"
#include "core/dictTextMatchU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "text/dictWritingSystemsU.h"

#include <gtest/gtest.h>

namespace {
// The list holds pointers to the dictionary's own writing systems, so it is usable only as long as
// the dictionary lives.
TWdSearchLanguages AllLanguages(TWdDictionary& dict) {
    TWdSearchLanguages langs;
    for (int i = 0; i < dict.WritingSystems().Count(); ++i)
        langs.push_back(dict.WritingSystems()[i]);
    return langs;
}

/// Whether the record matches the pattern in any of the Search tab's groups, every language searched.
bool MatchesAnyGroup(const TWdEntryRecord& record, const TWdTextMatcher& matcher,
                     const TWdSearchLanguages& langs) {
    return record.IsSubEntryNameMatch(matcher) || record.IsSearchMatch(matcher, langs) ||
           record.IsExamplesMatch(matcher, langs) || record.IsMorphologyMatch(matcher, langs);
}
} // namespace

TEST(RecordPrefilterTest, RulesOutOnlyRecordsWhoseLinesCannotHoldTheWord) {
    TTestLexicon lexicon(QStringLiteral("\\lx a\n\\ge wáter\n\n"       // folds to "water"
                                        "\\lx b\n\\ge wa\u0301ter\n\n" // a combining accent
                                        "\\lx c\n\\ge WATER jug\n\n"   // case
                                        "\\lx d\n\\ge wa|bter|r\n\n"   // formatting codes
                                        "\\lx e\n\\ge вода\n\n"        // another script only
                                        "\\lx f\n\\ge fire\n\\xv waterfall\n\n"
                                        "\\lx g\n\\ge wat\n\\ge er\n")
                             .toUtf8());
    TWdDictionary& dict = lexicon.Load();
    const TWdTextMatcher matcher(BuildSearchPattern(QStringLiteral("water"), true));
    const TWdRecordPrefilter prefilter(dict, matcher);
    // "f" passes although the whole word "water" does not match "waterfall": the filter asks only
    // whether the letters occur in a line. "e" lacks them, and in "g" they are split over two
    // glosses, "wat" and "er", which must not be joined.
    const char* mayMatch[] = {"a", "b", "c", "d", "f"};
    for (int i = 0; i < dict.Records().Count(); ++i) {
        const TWdEntryRecord& record = *dict.Records()[i];
        const bool expected = std::find_if(std::begin(mayMatch), std::end(mayMatch), [&](const char* name) {
                                  return record.RecordName() == QLatin1String(name);
                              }) != std::end(mayMatch);
        EXPECT_EQ(prefilter.MayMatch(record), expected) << record.RecordName().toStdString();
    }
    // A pattern without one plain word that every match holds rules nothing out.
    const TWdTextMatcher wildcard(BuildSearchPattern(QStringLiteral("wat*"), true));
    // "wat*" turns into an expression with a character class after "wat", so there is no complete
    // plain word to look for, and even "e" with its other script has to pass.
    const TWdRecordPrefilter open(dict, wildcard);
    for (int i = 0; i < dict.Records().Count(); ++i)
        EXPECT_TRUE(open.MayMatch(*dict.Records()[i]));
}

// The filter's promise, on real lexicons: no record it rules out matches in any group.
TEST(RecordPrefilterTest, NeverRulesOutARecordThatMatches) {
    // Leaves the test at this point when the shared lexicons are not there.
    SKIP_WITHOUT_SHARED_DATA();
    const char* lexicons[][2] = {
        {"teop", "db.sfm"}, {"nen", "db.sfm"}, {"sanzhi", "db.sfm"}, {"hdi", "db.sfm"}};
    const char* words[] = {"water", "a", "ka", "house", "man", "e", "to", "ne"};
    for (const auto& [name, file] : lexicons) {
        SCOPED_TRACE(name);
        // Kept in a variable for the whole round: the dictionary's file lies in this copy, and
        // being declared first it is destroyed after the dictionary.
        const auto copy = CopySharedLexicon(QString::fromLatin1(name));
        TWdDictionary dict;
        dict.SetDatabaseFileName(copy->Path(QString::fromLatin1(file)));
        TWdProgress progress;
        ASSERT_TRUE(dict.ReadFromFile(progress));
        const TWdSearchLanguages langs = AllLanguages(dict);
        for (const char* word : words) {
            // The two settings give different patterns for one word, with and without the word
            // boundaries around it, and the filter has to find the plain word in both.
            for (const bool wholeWords : {true, false}) {
                const TWdTextMatcher matcher(BuildSearchPattern(QString::fromLatin1(word), wholeWords));
                const TWdRecordPrefilter prefilter(dict, matcher);
                int ruledOut = 0;
                for (int i = 0; i < dict.Records().Count(); ++i) {
                    const TWdEntryRecord& record = *dict.Records()[i];
                    // Passing a record that does not match costs only time, so only the refusals
                    // are checked against the full match.
                    if (prefilter.MayMatch(record))
                        continue;
                    ++ruledOut;
                    EXPECT_FALSE(MatchesAnyGroup(record, matcher, langs))
                        << word << " in " << record.RecordName().toStdString();
                }
                // Without a lower limit a filter that let everything pass would succeed here,
                // since the check above would never run. Short words such as "a" can occur in a
                // great many records, so no count is asked of them.
                if (QByteArray(word) == "water")
                    EXPECT_GT(ruledOut, dict.Records().Count() / 2); // it does rule out most
            }
        }
    }
}
