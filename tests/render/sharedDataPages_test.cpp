#include "base/dictProgressU.h"
#include "core/dictEntryU.h"
#include "document/dictDictionaryU.h"
#include "renderFixture.h"
#include "testCopies.h"
#include "testSupport.h"

#include <gtest/gtest.h>

// Every entry of every real lexicon, loaded unconfigured as on first opening, renders to markup whose
// tags balance (checked by CheckMarkup, a tag-balance checker: the pages are HTML with unquoted
// attributes and named entities, not XML) and whose links run through the link list.
TEST(SharedDataPagesTest, EveryEntryRendersCleanMarkup) {
    SKIP_WITHOUT_SHARED_DATA();
    const char* files[] = {"hdi/db.sfm", "teop/db.sfm",   "chintang/db.sfm", "kalamang/db.sfm",
                           "nen/db.sfm", "sanzhi/db.sfm", "tseltal/db.sfm",  "tseltal/examples.sfm"};
    for (const char* file : files) {
        const QString lexicon = QString::fromLatin1(file).section(u'/', 0, 0);
        const auto copy = CopySharedLexicon(lexicon);
        TWdDictionary dict;
        dict.SetDatabaseFileName(copy->Path(QString::fromLatin1(file).section(u'/', 1)));
        TWdProgress progress;
        ASSERT_TRUE(dict.ReadFromFile(progress)) << file;
        ASSERT_FALSE(dict.Entries().empty()) << file;
        int failures = 0;
        for (TWdEntry* entry : dict.Entries()) {
            const auto page = RenderPage(dict, entry);
            const QString problem = CheckMarkup(page->Html());
            const bool linksMatch = HrefsMatchLinks(*page);
            if ((!problem.isEmpty() || !linksMatch) && ++failures <= 3)
                ADD_FAILURE() << file << " entry " << entry->Name().toStdString() << ": "
                              << (problem.isEmpty() ? std::string("hrefs do not match the link list")
                                                    : problem.toStdString());
        }
        EXPECT_EQ(failures, 0) << file;
    }
}
