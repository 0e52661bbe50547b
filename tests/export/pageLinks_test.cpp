/*
 * Builds pages with TWdMainPageSource and follows their links to prove that each leads to an
 * existing entry, category, letter, word or file. WalkLexicon builds the pages, WalkPage checks
 * the markup and link numbers of one page, and CheckLink resolves a single link through
 * ResolveLink. Link and failure counts are added up over all pages, and the tests judge the
 * totals. A last test uses a tiny lexicon to pin down which words become links at all.
 */
#include "../render/renderFixture.h"
#include "core/dictCategoryU.h"
#include "core/dictLexiconU.h"
#include "core/dictSettingsU.h"
#include "export/dictMainPagesU.h"
#include "render/dictLinkActionsU.h"
#include "testCopies.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
/// What is wrong with one link of a page, or empty when it leads somewhere real.
QString CheckLink(const TWdDictionary& dict, const TWdLinkList& links, int index, const QString& folder) {
    // A link is identified by its position in the page's list, passed as text.
    const TWdLinkAction action = ResolveLink(LinkContextFor(&dict, &links, folder), QString::number(index));
    using K = TWdLinkActionKind;
    switch (action.Kind) {
    case K::laEntry:
        return action.Entry ? QString() : QStringLiteral("entry link without an entry");
    case K::laCategory:
        return action.Category ? QString() : QStringLiteral("category link without a category");
    case K::laLetterPage:
        return dict.Alphabet().contains(action.Text) ? QString() : QStringLiteral("no letter ") + action.Text;
    case K::laSelectWord:
        return dict.GetEntryFromWord(action.Text, true) ? QString()
                                                        : QStringLiteral("no entry for ") + action.Text;
    case K::laPlaySound:
    case K::laShowPicture:
        return QFileInfo::exists(action.File) ? QString() : QStringLiteral("no file ") + action.File;
    // A kind not listed above counts as a failure, so a new kind of link needs its own case here.
    default:
        return QStringLiteral("link %1 (%2) leads nowhere").arg(index).arg(links.Strings(index));
    }
}

/// Checks the page's markup and every one of its links; returns the number of links followed.
int WalkPage(const TWdDictionary& dict, const QString& what, const QStringList& html,
             const TWdLinkList& links, int& failures) {
    const QString page = html.join(QLatin1Char('\n'));
    QStringList problems;
    if (const QString markup = CheckMarkup(page); !markup.isEmpty())
        problems << markup;
    // This loop finds numbers on the page that have no link in the list. The loop below goes
    // through the list itself, so it also checks links that no href uses.
    for (int href : InternalHrefs(page))
        if (href >= links.Count())
            problems << QStringLiteral("href %1 beyond the link list").arg(href);
    // Sounds and pictures are looked up from the folder of the database.
    const QString folder = QFileInfo(dict.DatabaseFileName()).absolutePath();
    for (int i = 0; i < links.Count(); ++i)
        if (const QString problem = CheckLink(dict, links, i, folder); !problem.isEmpty())
            problems << problem;
    // The counter rises only for a page with problems, because of the short-circuit. After five
    // such pages the details are left out, but the callers still fail on the total.
    if (!problems.isEmpty() && ++failures <= 5)
        ADD_FAILURE() << what.toStdString() << ": " << problems.join(QStringLiteral("; ")).toStdString();
    return links.Count();
}

// Handles the category itself and then its children. The page and its list are local to each call,
// so link numbers start again for each category, while the two counters run through the whole
// tree.
void WalkCategories(TWdDictionary& dict, TWdMainPageSource& source, TWdCategory* category, int& links,
                    int& failures) {
    QStringList html;
    TWdLinkList list;
    source.BuildCategoryPage(category, html, list);
    links += WalkPage(dict, QStringLiteral("category ") + category->SemanticIndex(), html, list, failures);
    for (int i = 0; i < category->Count(); ++i)
        WalkCategories(dict, source, category->Items(i), links, failures);
}

/// Every letter page, category page and the home page of the lexicon; returns the links followed.
int WalkLexicon(TWdDictionary& dict, int& failures) {
    // The source gets the addresses of the measure and the settings, so both are declared before
    // it and outlive it.
    const TPlFixedMeasure measure;
    TWdDocumentWriterSettings settings;
    TWdMainPageSource source(&dict, &settings);
    source.SetMeasure(&measure);
    int links = 0;
    QStringList html;
    TWdLinkList list;
    source.BuildHomePage(html, list);
    links += WalkPage(dict, QStringLiteral("home page"), html, list, failures);
    for (const QString& letter : dict.Alphabet()) {
        // Both containers are reused; lines and links left from the last page would be checked and
        // counted again.
        html.clear();
        list.Clear();
        source.BuildLetterPage(letter, html, list);
        links += WalkPage(dict, QStringLiteral("letter ") + letter, html, list, failures);
    }
    for (int i = 0; i < dict.Categories().Count(); ++i)
        WalkCategories(dict, source, dict.Categories().Items(i), links, failures);
    return links;
}
} // namespace

TEST(PageLinksTest, EveryLinkOfTheSamplesPagesLeadsSomewhere) {
    // The copy has to stay alive during the walk, because sound and picture links are checked
    // against files on disk.
    const auto copy = CopySampleLexicon();
    TWdDictionary dict;
    dict.SetDatabaseFileName(copy->Path(QStringLiteral("sample.db")));
    TWdProgress progress;
    ASSERT_TRUE(dict.ReadFromFile(progress));
    int failures = 0;
    // Pages without links would also give no failures, so a minimum number of followed links is
    // required.
    EXPECT_GT(WalkLexicon(dict, failures), 100);
    EXPECT_EQ(failures, 0);
}

TEST(PageLinksTest, EveryLetterPageOfTheRealLexiconsRendersAndEveryLinkLeadsSomewhere) {
    SKIP_WITHOUT_SHARED_DATA();
    const char* files[] = {"hdi/db.sfm", "teop/db.sfm",   "chintang/db.sfm", "kalamang/db.sfm",
                           "nen/db.sfm", "sanzhi/db.sfm", "tseltal/db.sfm",  "tseltal/examples.sfm"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QString name = QString::fromLatin1(file);
        // The part before the slash selects the folder to copy, the rest is the database within
        // it: "tseltal/examples.sfm" gives tseltal and examples.sfm.
        const auto copy = CopySharedLexicon(name.section(u'/', 0, 0));
        TWdDictionary dict;
        dict.SetDatabaseFileName(copy->Path(name.section(u'/', 1)));
        TWdProgress progress;
        // A failed assertion ends the whole test, so the files after this one are not tried,
        // whereas the expectations below let the loop go on.
        ASSERT_TRUE(dict.ReadFromFile(progress));
        ASSERT_FALSE(dict.Alphabet().isEmpty());
        int failures = 0;
        EXPECT_GT(WalkLexicon(dict, failures), 0);
        EXPECT_EQ(failures, 0);
    }
}

TEST(PageLinksTest, OnlyWordsThatLeadToAnEntryAreLinked) {
    // The data mixes words that have an entry with words that have none: nowhere and zz have no
    // entry, Ka differs from ka only in case, and ba exists only as -ba.
    TRenderLexicon lexicon("\\lx ka\n\\ge water\n\\cf kb; nowhere; Ka\n\n"
                           "\\lx kb\n\\ge fire\n\\mr ka-ba-zz\n\n"
                           "\\lx -ba\n\\ge again\n");
    TWdDictionary& dict = lexicon.Dictionary();
    dict.Settings().SetDisplayItems({TWdFieldType::wdCrossRef, TWdFieldType::wdMorphology});
    TWdDocumentWriterSettings settings;
    TWdMainPageSource source(&dict, &settings);
    QStringList html;
    TWdLinkList links;
    source.BuildLetterPage(QStringLiteral("k"), html, links);
    QStringList targets;
    for (int i = 0; i < links.Count(); ++i) {
        // The next line uses the entry's name, so a link without an entry must stop the test here.
        ASSERT_NE(links.Items(i).Entry, nullptr) << links.Strings(i).toStdString();
        targets << links.Strings(i) + QStringLiteral("=") + links.Items(i).Entry->Name();
    }
    // Headwords, the cross-references that exist (by case-folded key too), the morphemes that exist.
    EXPECT_EQ(targets, QStringList({"ka=ka", "kb=kb", "Ka=ka", "kb=kb", "ka=ka", "-ba=-ba"}));
    const QString page = html.join(u'\n');
    // Words without an entry must still appear as plain text.
    EXPECT_TRUE(page.contains(QStringLiteral("nowhere")));
    EXPECT_TRUE(page.contains(QStringLiteral("zz")));
    // Equal counts show that no further href was written for the words left unlinked.
    EXPECT_EQ(static_cast<int>(InternalHrefs(page).size()), links.Count());
}
