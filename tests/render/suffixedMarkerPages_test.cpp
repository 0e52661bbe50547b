#include "document/dictDictionaryU.h"
#include "base/dictProgressU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "renderFixture.h"
#include "testCli.h"
#include "testCopies.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {
/// What the database says: how many records have a non-empty field of `partOfSpeech`, and how many
/// non-empty fields of `example` there are.
struct TMarkerCounts {
    int RecordsWithPartOfSpeech = 0;
    int Examples = 0;
};

TMarkerCounts CountInDatabase(const QString& path, const QString& partOfSpeech, const QString& example) {
    TMarkerCounts counts;
    bool recordHasPartOfSpeech = false;
    const auto filled = [](const QString& line, const QString& marker) {
        return line.startsWith(u'\\' + marker + u' ') && !line.mid(marker.size() + 2).trimmed().isEmpty();
    };
    for (QString line : QString::fromUtf8(ReadAllBytes(path)).split(u'\n')) {
        line.remove(u'\r');
        if (line.startsWith(QStringLiteral("\\lx "))) {
            counts.RecordsWithPartOfSpeech += recordHasPartOfSpeech ? 1 : 0;
            recordHasPartOfSpeech = false;
        }
        recordHasPartOfSpeech = recordHasPartOfSpeech || filled(line, partOfSpeech);
        counts.Examples += filled(line, example) ? 1 : 0;
    }
    counts.RecordsWithPartOfSpeech += recordHasPartOfSpeech ? 1 : 0;
    return counts;
}

/// The same, as the pages of the records show it.
TMarkerCounts CountOnPages(TWdDictionary& dict) {
    TMarkerCounts counts;
    const TWdEntryRecords& records = dict.Records();
    for (int i = 0; i < records.Count(); ++i) {
        const QString html = RenderPage(dict, records[i]->Entry())->Html();
        counts.RecordsWithPartOfSpeech += html.contains(QStringLiteral("<span class=\"lex_PartOfSpeech\">"));
        counts.Examples += int(html.count(QStringLiteral("<span class=\"lex_Example\">")));
    }
    return counts;
}
} // namespace

// The real lexicons whose markers carry a language ("ps_en", "xv_Nen"; "ps_Eng", "xv_Kar"), configured
// by `init` as a user would, show the parts of speech and examples of their data on the entry pages.
TEST(SuffixedMarkerPagesTest, InitShowsThePartsOfSpeechAndExamplesOfRealLexicons) {
    SKIP_WITHOUT_SHARED_DATA();
    const struct {
        const char* Name;
        const char* PartOfSpeech;
        const char* Example;
    } cases[] = {{"nen", "ps_en", "xv_Nen"}, {"kalamang", "ps_Eng", "xv_Kar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto copy = CopySharedLexicon(QLatin1String(c.Name));
        ASSERT_TRUE(copy->IsComplete());
        const QString db = copy->Path(QStringLiteral("db.sfm"));
        const TCliRun init = RunCli({QStringLiteral("init"), db});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();

        const TMarkerCounts data =
            CountInDatabase(db, QLatin1String(c.PartOfSpeech), QLatin1String(c.Example));
        ASSERT_GT(data.RecordsWithPartOfSpeech, 1000);
        ASSERT_GT(data.Examples, 1000);
        TWdDictionary dict;
        dict.SetDatabaseFileName(db);
        TWdProgress progress;
        ASSERT_TRUE(dict.ReadFromFile(progress));
        const TMarkerCounts pages = CountOnPages(dict);
        EXPECT_EQ(pages.RecordsWithPartOfSpeech, data.RecordsWithPartOfSpeech);
        EXPECT_EQ(pages.Examples, data.Examples);
    }
}
