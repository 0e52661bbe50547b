/*
 * Renders four kinds of page that hold several entries (a letter, a category, an index item and a
 * list of search results) from the sample lexicon and compares each with a stored golden file. The
 * category and the index item are picked by searching the data, so the pages have entries to show.
 * The link list is added to the page text before the comparison, which makes a changed link target
 * fail as well as changed markup. A second test checks that search results keep the order of the
 * list passed in.
 */
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "core/dictSettingsU.h"
#include "exportFixture.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

/// Compares with the golden page; GLOSSMERE_UPDATE_GOLDEN=1 rewrites the golden file instead.
void ExpectGolden(const QString& actual, const QString& name) {
    // Only the presence of the variable counts, so a value of 0 rewrites the file too. The early
    // return then skips the comparison.
    const QString path = TestDataPath(QStringLiteral("export/") + name);
    if (qEnvironmentVariableIsSet("GLOSSMERE_UPDATE_GOLDEN")) {
        WriteAllBytes(path, actual.toUtf8());
        return;
    }
    EXPECT_EQ(actual, QString::fromUtf8(ReadAllBytes(path))) << name.toStdString();
}

// Each link becomes a line of number, tab and text below the page.
QString PageWithLinks(const QStringList& html, const TWdLinkList& links) {
    QString text = html.join(QLatin1Char('\n')) + QStringLiteral("\n\n<!-- links -->\n");
    for (int i = 0; i < links.Count(); ++i)
        text += QString::number(i) + QLatin1Char('\t') + links.Strings(i) + QLatin1Char('\n');
    return text;
}

// Searches depth first and tests a category before its children; null means that nothing in this
// subtree has visible entries.
TWdCategory* FirstCategoryWithEntries(TWdCategory* category) {
    if (category->HasVisibleEntries())
        return category;
    for (int i = 0; i < category->Count(); ++i)
        if (TWdCategory* found = FirstCategoryWithEntries(category->Items(i)))
            return found;
    return nullptr;
}

/// An index item whose senses lie in two entries, else the first with senses.
TWdIndexRecord* IndexRecordOfTwoEntries(TWdDictionary& dict) {
    TWdIndexRecords* index = dict.Indexes().FindIndex(
        TWdIndexType::idxLanguage, dict.Settings().WritingSystems().GetFirstGlossLanguage());
    if (!index)
        return nullptr;
    TWdIndexRecord* first = nullptr;
    for (int i = 0; i < index->Count(); ++i) {
        TWdIndexRecord* record = index->Items(i);
        if (!record->HasSenses())
            continue;
        if (!first)
            first = record;
        // The sense list can be null, so it is tested before its count. A record with one entry is
        // kept only as the fallback in first.
        if (record->UniqueEntrySenses() && record->UniqueEntrySenses()->Count() >= 2)
            return record;
    }
    return first;
}

} // namespace

TEST(MultipleEntryPages, GoldenPagesOfTheSample) {
    const auto lexicon = TExportLexicon::Sample();
    TWdDictionary& dict = lexicon->Dictionary();
    ASSERT_GT(dict.Records().Count(), 3);
    TWdCategory* category = nullptr;
    for (int i = 0; i < dict.Categories().Count() && !category; ++i)
        category = FirstCategoryWithEntries(dict.Categories().Items(i));
    ASSERT_NE(category, nullptr);
    TWdIndexRecord* indexRecord = IndexRecordOfTwoEntries(dict);
    ASSERT_NE(indexRecord, nullptr);
    std::vector<TWdEntryRecord*> firstThree;
    // Hidden records are passed over, so these need not be records 0 to 2.
    for (int i = 0; i < dict.Records().Count() && firstThree.size() < 3; ++i)
        if (dict.Records().Items(i)->IsDisplayed())
            firstThree.push_back(dict.Records().Items(i));

    using TBuild = std::function<void(TWdMultipleEntryDocumentWriter&, QStringList&, TWdLinkList&)>;
    const struct {
        const char* Golden;
        TBuild Build;
    } pages[] = {
        {"letter_a.html",
         [&](auto& w, auto& html, auto& links) {
             w.BuildAlphaLinesPage(html, QStringLiteral("a"), links, AllItems());
         }},
        {"category.html",
         [&](auto& w, auto& html, auto& links) { w.BuildCategoryPage(html, category, links, AllItems()); }},
        {"index_record.html",
         [&](auto& w, auto& html, auto& links) {
             w.BuildIndexMultiEntryPage(html, indexRecord, links, AllItems());
         }},
        {"search_results.html",
         [&](auto& w, auto& html, auto& links) {
             w.BuildSearchResultsPage(html, firstThree, links, AllItems());
         }},
    };
    for (const auto& page : pages) {
        // A new writer and an empty link list for each page keep the link numbers independent of
        // the pages built before.
        TExportWriter w(dict);
        QStringList html;
        TWdLinkList links;
        page.Build(w.Writer, html, links);
        // This check also runs while golden files are being rewritten, so a page without entry
        // names is reported then too.
        EXPECT_TRUE(html.join(u'\n').contains(QStringLiteral("class=\"wdLexEntryName\""))) << page.Golden;
        ExpectGolden(PageWithLinks(html, links), QString::fromUtf8(page.Golden));
    }
}

TEST(MultipleEntryPages, SearchResultsKeepListOrder) {
    const auto lexicon = TExportLexicon::Sample();
    TWdDictionary& dict = lexicon->Dictionary();
    // Record 2 comes before record 0, so a writer that went back to dictionary order would fail.
    std::vector<TWdEntryRecord*> reversed{dict.Records().Items(2), dict.Records().Items(0)};
    TExportWriter w(dict);
    QStringList html;
    TWdLinkList links;
    w.Writer.BuildSearchResultsPage(html, reversed, links, AllItems());
    ASSERT_GE(links.Count(), 2);
    EXPECT_EQ(links.Items(0).Entry, reversed[0]->Entry());
    const QString text = html.join(u'\n');
    EXPECT_LT(
        text.indexOf(QStringLiteral(">") + reversed[0]->Entry()->Name() + QStringLiteral("</span></a>")),
        text.indexOf(QStringLiteral(">") + reversed[1]->Entry()->Name() + QStringLiteral("</span></a>")));
    // QStringList::contains compares whole lines, so the leading space is part of what is
    // expected.
    EXPECT_TRUE(html.contains(QStringLiteral(" <style>")));
}
