/*
 * Fills a small lexicon with field values that imitate scripts, event attributes and script
 * addresses, then builds the pages that show them. LiveMarkup scans the finished HTML for tags
 * that would run something, and a page passes when none is found. Properly escaped data stays
 * visible as text and is not reported.
 */
#include "../render/renderFixture.h"
#include "core/dictCategoryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordsU.h"
#include "export/dictMainPagesU.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Data that tries to become markup: a script in a gloss, an event attribute in an example, a javascript:
// address, and a sound and a headword that try to close the attribute they are written into.
const char kHostileLexicon[] = "\\lx ka<script>alert(1)</script>\n"
                               "\\ps n\n"
                               "\\ge <script>alert(2)</script>water\n"
                               "\\xv <img src=x onerror=alert(3)> ka\n"
                               "\\xe javascript:alert(4)\n"
                               "\\sd 1.3 Water<b onclick=alert(5)>\n"
                               "\\sf a\"b.wav\n"
                               "\n"
                               "\\lx kb\" onmouseover=\"alert(6)\n"
                               "\\ge other\n"
                               "\\cf ka<script>alert(1)</script>\n"
                               "\\sd 1.3 Water<b onclick=alert(5)>\n";

/// Every tag of the page that would run something: a script, an event attribute, a javascript: address.
QStringList LiveMarkup(const QString& html) {
    // Matches only a real opening tag, a bracket followed directly by a letter. An escaped bracket
    // does not match, so a script shown as text is accepted.
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
    // The name must follow a space, quotation mark, slash or the start of the attributes, so a
    // longer word that merely contains "on" is not taken for an event. The quotation mark covers
    // data that has closed the attribute before it.
    static const QRegularExpression event(QStringLiteral("(^|[\\s\"'/])on[a-z]+\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        const QString attributes = m.captured(2);
        // The address is searched for only inside a tag, so the \xe line may appear as ordinary
        // text.
        if (name == u"script" || name == u"iframe" || name == u"object" || name == u"embed" ||
            event.match(attributes).hasMatch() || attributes.contains(u"javascript:", Qt::CaseInsensitive))
            found << m.captured(0);
    }
    return found;
}

void ExpectNoLiveMarkup(const QString& what, const QStringList& html) {
    const QStringList live = LiveMarkup(html.join(QLatin1Char('\n')));
    EXPECT_TRUE(live.isEmpty()) << what.toStdString() << ": " << live.join(u' ').toStdString();
}
} // namespace

TEST(PageMarkupSafetyTest, DataNeverBecomesLiveMarkupOnAnyPage) {
    // The alert numbers differ between fields, so the tag printed on failure points to the field
    // it came from. Numbers 1 and 5 occur in both records.
    TRenderLexicon lexicon(kHostileLexicon);
    TWdDictionary& dict = lexicon.Dictionary();
    ASSERT_EQ(dict.Records().Count(), 2);
    const TPlFixedMeasure measure;
    TWdDocumentWriterSettings settings;
    // The phrase occurs in the hostile values themselves, so highlighting has to work on the same
    // text that must be escaped.
    settings.SetHighlightedPhrase(QStringLiteral("script"));
    TWdMainPageSource source(&dict, &settings);
    source.SetMeasure(&measure);

    int pages = 0;
    const auto check = [&](const QString& what, const auto& build) {
        QStringList html;
        TWdLinkList links;
        build(html, links);
        // A failed assertion leaves only this lambda: the page is not counted, and the remaining
        // pages are still checked.
        ASSERT_FALSE(html.isEmpty()) << what.toStdString();
        ExpectNoLiveMarkup(what, html);
        ++pages;
    };
    for (TWdEntry* entry : dict.Entries())
        check(QStringLiteral("entry ") + entry->Name(), [&](QStringList& html, TWdLinkList& links) {
            source.BuildEntryPage(entry, AllDisplayItems(), html, links);
        });
    for (const QString& letter : dict.Alphabet())
        check(QStringLiteral("letter ") + letter,
              [&](QStringList& html, TWdLinkList& links) { source.BuildLetterPage(letter, html, links); });
    std::vector<TWdEntryRecord*> records;
    for (int i = 0; i < dict.Records().Count(); ++i)
        records.push_back(dict.Records().Items(i));
    check(QStringLiteral("search results"), [&](QStringList& html, TWdLinkList& links) {
        source.BuildSearchResultsPage(records, html, links);
    });
    for (int i = 0; i < dict.Categories().Count(); ++i)
        check(QStringLiteral("category"), [&](QStringList& html, TWdLinkList& links) {
            source.BuildCategoryPage(dict.Categories().Items(i), html, links);
        });
    // Goes through the items of all indexes, since field values can also turn up there.
    for (int i = 0; i < dict.Indexes().Count(); ++i)
        for (int j = 0; j < dict.Indexes().Items(i)->Count(); ++j)
            check(QStringLiteral("index item"), [&](QStringList& html, TWdLinkList& links) {
                source.BuildIndexRecordPage(dict.Indexes().Items(i)->Items(j), html, links);
            });
    check(QStringLiteral("home"),
          [&](QStringList& html, TWdLinkList& links) { source.BuildHomePage(html, links); });
    // A loop over an empty list would pass without checking anything. Search results and home page
    // give 2, so at least 5 pages must come from entries, letters, categories and index items.
    EXPECT_GE(pages, 7);
}
