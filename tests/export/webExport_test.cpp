/*
 * Exports lexicons as web sites into temporary folders and checks the files that come out. A
 * typical test fills the settings with PrepareSettings, changes one choice, calls Export and then
 * works from the returned TSite, using its Folder to find pages. BrokenLinks reads the finished
 * site as a visitor's browser would, following links from pages and from the generated scripts.
 * RunNode executes or parses those scripts, and the tests that need it skip their remaining checks
 * when node is absent. The last tests call the WdWeb text helpers directly and run the export from
 * the command line.
 */
#include "base/classErrorsU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictSettingsU.h"
#include "export/dictWebExportU.h"
#include "export/dictWebPageWriterU.h"
#include "export/dictWebResourcesU.h"
#include "exportFixture.h"
#include "testCli.h"
#include "testCopies.h"
#include "text/dictWritingSystemU.h"
#include "text/dictWritingSystemsU.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
constexpr auto kFramed = TWdDisplayMode::dmExportToWebPageFramed;
constexpr auto kFrameless = TWdDisplayMode::dmExportToWebPageFrameless;

/// Settings as a fresh export makes them: every field, every gloss language, all pictures and sounds.
void PrepareSettings(TWdDictionary& dictionary, TWdDocumentWriterSettings& settings, TWdDisplayMode mode) {
    // A setter called after this function replaces the choice made here, so tests call it first
    // and then narrow what they study.
    settings.SetDisplayMode(mode);
    settings.SetExportDisplayItems(AllItems());
    settings.SetImageChoice(TWdImageChoice::imcAll);
    settings.SetAudioChoice(TWdImageChoice::imcAll);
    const TWdWritingSystems& systems = dictionary.Settings().WritingSystems();
    // Languages are added to whatever the settings already hold, so the function expects settings
    // that have not been prepared before.
    for (int i = 0; i < systems.Count(); ++i)
        if (systems.Item(i)->GetIsGlossLanguage())
            settings.Languages().Add(systems.Item(i));
}

// What one export left behind: the returned success, the reported errors and the folder written.
struct TSite {
    bool Ok = false;
    TMzErrors Errors;
    // Filled in by the exporter. It can differ from the folder asked for, as with a path holding
    // "x/../y", so checks start from this one.
    QString Folder;
};

// A null progress means the export runs without anyone able to cancel it; only the cancellation
// test passes one.
TSite Export(TWdDictionary& dictionary, TWdDocumentWriterSettings& settings, const QString& folder,
             TWdProgress* progress = nullptr) {
    TSite site;
    site.Ok = ExportWebSite(dictionary, settings, folder, site.Errors, progress, &site.Folder);
    return site;
}

// Exports any dictionary, not just the sample, with new settings for each call, so nothing carries
// over between the framed and frameless runs.
TSite ExportSample(TWdDictionary& dictionary, TWdDisplayMode mode, const QString& folder) {
    TWdDocumentWriterSettings settings;
    PrepareSettings(dictionary, settings, mode);
    return Export(dictionary, settings, folder);
}

// Lists files at every depth, hidden ones too, so a stray dot file counts when a test asks what
// was written. No filters means all files, and a folder that does not exist gives an empty list.
// The paths begin with the folder as passed, which the startsWith checks rely on.
QStringList FilesUnder(const QString& folder, const QStringList& filters = {}) {
    QStringList files;
    QDirIterator it(folder, filters, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order. Sorting makes the first letter page the front of the list
    // and keeps messages stable.
    files.sort();
    return files;
}

// Bytes that are not valid UTF-8 are replaced here without notice, which is why ExpectHonestPages
// decodes the raw bytes itself.
QString ReadText(const QString& path) {
    return QString::fromUtf8(ReadAllBytes(path));
}

/// Every href, src and frame target of the site's pages, the category tree's pages and the search index's
/// entries must name a file inside the site; an entry fragment ("#e12") must name an anchor of that page.
/// Returns the broken links, one line each.
QStringList BrokenLinks(const QString& root) {
    QStringList broken;
    // Both sides of the later comparison have their symbolic links resolved; otherwise a temporary
    // folder reached through a link would make good targets look as if they were outside.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QHash<QString, QString> pages;
    // Keeps the text of each page once read, since many links lead to the same letter page. The
    // reference points into the hash, so use it before the next page is inserted.
    auto pageText = [&](const QString& path) -> const QString& {
        if (!pages.contains(path))
            pages.insert(path, ReadText(path));
        return pages[path];
    };
    auto check = [&](const QString& from, const QString& rawLink) {
        QString link = rawLink;
        // Attribute values are escaped in the page, so the ampersand is restored before the value
        // is used as a file name.
        link.replace(u"&amp;"_s, u"&"_s);
        // Links within the same page and anything with a colon, taken as having a scheme such as
        // "https:" or "mailto:", are not followed.
        if (link.isEmpty() || link.startsWith(u'#') || link.contains(u':'))
            return;
        QString fragment;
        // The fragment is cut off before percent decoding, so an encoded "#" in a file name stays
        // part of the name. "lexicon/02.htm#e12" splits into the path "lexicon/02.htm" and the
        // fragment "e12".
        if (const qsizetype hash = link.indexOf(u'#'); hash >= 0) {
            fragment = link.mid(hash + 1);
            link = link.left(hash);
        }
        // Links are relative to the folder of the page that holds them, and "my%20pic.png" has to
        // be looked up on disk as "my pic.png".
        const QString path =
            QFileInfo(QFileInfo(from).dir(), QUrl::fromPercentEncoding(link.toUtf8())).absoluteFilePath();
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString where = QDir(root).relativeFilePath(from) + u" -> "_s + rawLink;
        // The canonical path of a file that does not exist is empty, so one condition covers
        // missing targets and those outside. The added slash keeps a neighbour such as "site2"
        // from counting as inside "site".
        if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot + u'/')) {
            broken << where;
            return;
        }
        static const QRegularExpression entryAnchor(u"^e\\d+$"_s);
        // Only fragments of the form "e" and digits are looked up; others pass once their file
        // exists. The closing quote in the searched text stops "e12" from being satisfied by
        // id="e123".
        if (entryAnchor.match(fragment).hasMatch() &&
            !pageText(canonical).contains(u"id=\""_s + fragment + u'"'))
            broken << where + u" (no anchor)"_s;
    };
    static const QRegularExpression attribute(u"\\b(?:href|src)=\"([^\"]*)\""_s);
    for (const QString& page : FilesUnder(root, {u"*.htm"_s})) {
        const QString text = ReadText(page);
        for (auto it = attribute.globalMatch(text); it.hasNext();)
            check(page, it.next().captured(1));
    }
    // The tree's pages open beside tree.htm; the search results open from search.htm.
    static const QRegularExpression treePage(u"gFld\\(\"[^\"]*\", \"([^\"]+)\"\\)"_s);
    for (auto it = treePage.globalMatch(ReadText(root + u"/javascript/categoryNodes.js"_s)); it.hasNext();)
        check(root + u"/categories/tree.htm"_s, it.next().captured(1));
    // The multiline option lets "^" match at the start of each line, where an entry begins with
    // its page and entry number. A line starting ["02",12, becomes the link "lexicon/02.htm#e12".
    static const QRegularExpression result(u"^\\[\"(\\d+)\",(\\d+),"_s, QRegularExpression::MultilineOption);
    for (auto it = result.globalMatch(ReadText(root + u"/javascript/searchIndex.js"_s)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        check(root + u"/search.htm"_s, u"lexicon/"_s + match.captured(1) + u".htm#e"_s + match.captured(2));
    }
    return broken;
}

// The message shows the full count but at most the first 20 links, as one wrong path can repeat on
// each page.
void ExpectNoBrokenLinks(const QString& root) {
    const QStringList broken = BrokenLinks(root);
    EXPECT_TRUE(broken.isEmpty()) << broken.size() << " broken:\n"
                                  << broken.mid(0, 20).join(u'\n').toStdString();
}

/// What every page must be: UTF-8 that says so, readable on a phone.
void ExpectHonestPages(const QString& root) {
    for (const QString& page : FilesUnder(root, {u"*.htm"_s})) {
        const QByteArray bytes = ReadAllBytes(page);
        // The decoder does its work only when its result is turned into a QString. Without that
        // discarded conversion hasError() would have nothing to report.
        QStringDecoder decoder(QStringDecoder::Utf8);
        (void)QString(decoder(bytes));
        EXPECT_FALSE(decoder.hasError()) << page.toStdString();
        EXPECT_TRUE(bytes.contains("charset=UTF-8")) << page.toStdString();
        EXPECT_TRUE(bytes.contains("name=\"viewport\"")) << page.toStdString();
    }
}

/// Runs node on a script; nullopt-like (exit -2) when node is not installed.
TCliRun RunNode(const QStringList& arguments, const QString& input = {}) {
    TCliRun run;
    const QString node = QStandardPaths::findExecutable(u"node"_s);
    if (node.isEmpty()) {
        run.exitCode = -2;
        return run;
    }
    QProcess process;
    process.start(node, arguments);
    process.write(input.toUtf8());
    // Closing the channel tells a script that reads its standard input that no more will come;
    // left open, it could wait until the limit of 60 seconds.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
} // namespace

TEST(WebExportTest, FramedAndFramelessSitesOfTheSampleHaveNoBrokenLinks) {
    auto lexicon = TExportLexicon::Sample();
    TWdDictionary& dictionary = lexicon->Dictionary();
    for (const TWdDisplayMode mode : {kFramed, kFrameless}) {
        QTemporaryDir out;
        const TSite site = ExportSample(dictionary, mode, out.filePath(u"site"_s));
        ASSERT_TRUE(site.Ok) << site.Errors.Text().toStdString();
        EXPECT_EQ(site.Folder, out.filePath(u"site"_s));
        ExpectNoBrokenLinks(site.Folder);
        ExpectHonestPages(site.Folder);
        // One page per letter, also for a letter without entries.
        const QStringList letters = FilesUnder(site.Folder + u"/lexicon"_s, {u"[0-9][0-9].htm"_s});
        EXPECT_EQ(letters.size(), dictionary.Alphabet().size());
        // Comparing with this value tests both directions: these pages must exist in the framed
        // site and must be absent from the frameless one.
        const bool framed = mode == kFramed;
        EXPECT_EQ(QFile::exists(site.Folder + u"/title.htm"_s), framed);
        EXPECT_EQ(QFile::exists(site.Folder + u"/lexicon/index.htm"_s), framed);
        EXPECT_EQ(QFile::exists(site.Folder + u"/index-english/index.htm"_s), framed);
        EXPECT_EQ(QFile::exists(site.Folder + u"/categories/index.htm"_s), framed);
        EXPECT_TRUE(QFile::exists(site.Folder + u"/index.htm"_s));
        // The search box is on the title page, or on every letter page without one.
        const QString searchHolder = framed ? site.Folder + u"/title.htm"_s : letters.front();
        EXPECT_TRUE(ReadText(searchHolder).contains(u"search.htm#"_s));
    }
}

TEST(WebExportTest, SitesOfEverySharedLexiconHaveNoBrokenLinks) {
    SKIP_WITHOUT_SHARED_DATA();
    for (const char* name : {"hdi", "teop", "chintang", "kalamang", "nen", "sanzhi", "tseltal"}) {
        const auto copy = CopySharedLexicon(QString::fromLatin1(name));
        TWdDictionary dictionary;
        LoadThroughThread(dictionary, copy->Path(u"db.sfm"_s));
        // A dictionary that failed to load would give a site with hardly a link to break, so
        // emptiness is ruled out first.
        ASSERT_FALSE(dictionary.Entries().empty()) << name;
        for (const TWdDisplayMode mode : {kFramed, kFrameless}) {
            QTemporaryDir out;
            const TSite site = ExportSample(dictionary, mode, out.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(site.Ok) << name << ": " << site.Errors.Text().toStdString();
            // Calls BrokenLinks itself so that the message can name the lexicon and the display
            // mode.
            const QStringList broken = BrokenLinks(site.Folder);
            EXPECT_TRUE(broken.isEmpty()) << name << " " << int(mode) << ": " << broken.size()
                                          << " broken, first " << broken.value(0).toStdString();
            ExpectHonestPages(site.Folder);
        }
    }
}

TEST(WebExportTest, DataCannotPlantScriptsBreakTheTreeOrWriteOutsideTheFolder) {
    // The gloss carries a script element, the definition an image with an error handler, and the
    // category a double quote that could end a string in the tree script.
    TExportLexicon lexicon(QByteArrayLiteral("\\_sh v3.0  400  QRV\n\n"
                                             "\\lx aka\n\\ps n\n\\ge <script>alert(1)</script>\n"
                                             "\\de </p><img src=x onerror=alert(2)>\n\\sd A\"B\n\n"
                                             "\\lx ami\n\\ps n\n\\ge mother\n\\sd 3.1 Family\n"));
    TWdDictionary& dictionary = lexicon.Dictionary();
    // This category joins a quote, a closing script tag and an apostrophe in one name, so the tree
    // script meets all three at once.
    dictionary.Categories().AddIfNotAlready(u"A\"B</script>'"_s);
    QTemporaryDir out;
    TWdDocumentWriterSettings settings;
    PrepareSettings(dictionary, settings, kFramed);
    TMzErrors errors;
    QString written;
    ASSERT_TRUE(ExportWebSite(dictionary, settings, out.filePath(u"x/../y"_s), errors, nullptr, &written))
        << errors.Text().toStdString();

    // Nothing lands outside the folder asked for, and the site is one folder inside it.
    for (const QString& file : FilesUnder(out.path()))
        EXPECT_TRUE(file.startsWith(written + u'/')) << file.toStdString();
    EXPECT_EQ(QFileInfo(written).dir().absolutePath(), QDir(out.path()).absolutePath());
    EXPECT_FALSE(QFileInfo(written).fileName().contains(u'/'));

    // Every script element is one of the site's own; no tag or handler of the data is live.
    static const QRegularExpression scriptTag(u"<script\\b[^>]*>"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    // A script tag must start with one of these attributes right after its name. The bare tag from
    // the gloss has none and would fail.
    static const QRegularExpression ownScript(u"^<script (src=\"[^\"]+\"|language=\"JavaScript\"|type=\"text/"
                                              u"javascript\")"_s);
    for (const QString& page : FilesUnder(written, {u"*.htm"_s})) {
        const QString text = ReadText(page);
        for (auto it = scriptTag.globalMatch(text); it.hasNext();) {
            const QString tag = it.next().captured(0);
            EXPECT_TRUE(ownScript.match(tag).hasMatch()) << page.toStdString() << ": " << tag.toStdString();
        }
        EXPECT_FALSE(text.contains(u"<script>alert"_s)) << page.toStdString();
        EXPECT_FALSE(text.contains(u"<img src=x"_s)) << page.toStdString();
    }
    // Finding the escaped gloss shows that the text was written as text, not merely left out,
    // which would also satisfy the two checks above.
    EXPECT_TRUE(
        ReadText(written + u"/lexicon/01.htm"_s).contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s));

    // The tree script still parses, and gives the tree the name as escaped markup.
    const QString nodes = written + u"/javascript/categoryNodes.js"_s;
    EXPECT_TRUE(ReadText(nodes).contains(u"A\\u0026quot;B"_s));
    // The --check option parses the file without running it, so the browser functions the tree
    // needs do not have to exist.
    const TCliRun check = RunNode({u"--check"_s, nodes});
    if (check.exitCode == -2)
        GTEST_SKIP() << "node is not installed: the tree script was not parsed";
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    const TCliRun names =
        RunNode({u"-e"_s,
                 u"var names=[];function gFld(d,h){names.push(d);return{}}function insFld(p,c){return c}"
                 u"eval(require('fs').readFileSync(process.argv[1],'utf8'));console.log(names.join('\\n'))"_s,
                 nodes});
    EXPECT_TRUE(names.out.contains(u"A&quot;B"_s)) << names.out.toStdString() << names.err.toStdString();
    EXPECT_FALSE(names.out.contains(u"</script"_s)) << names.out.toStdString();
    EXPECT_EQ(RunNode({u"--check"_s, written + u"/javascript/searchIndex.js"_s}).exitCode, 0);
}

TEST(WebExportTest, TheSearchFindsHeadwordsGlossesAndDefinitionsIgnoringAccentsAndCase) {
    auto lexicon = TExportLexicon::Sample();
    QTemporaryDir out;
    const TSite site = ExportSample(lexicon->Dictionary(), kFrameless, out.filePath(u"site"_s));
    ASSERT_TRUE(site.Ok);
    // Pointing window at the global object gives the browser scripts the name they expect. The
    // index is loaded before the search script, and the queries start at argv[3]. Each query
    // prints one line, its own text, "=" and the third item of each entry found, joined by commas.
    const QString script =
        u"var fs=require('fs');global.window=global;"
        u"eval(fs.readFileSync(process.argv[1],'utf8'));eval(fs.readFileSync(process.argv[2],'utf8'));"
        u"for (const q of process.argv.slice(3)) console.log(q+'='+GlossmereSearch.find(q).map(e=>e[2]).join(','));"_s;
    const TCliRun run = RunNode({u"-e"_s, script, site.Folder + u"/javascript/searchIndex.js"_s,
                                 site.Folder + u"/javascript/search.js"_s, u"BÖLU"_s, u"bolu"_s, u"Madre"_s,
                                 u"rainy"_s, u"zzzz"_s});
    if (run.exitCode == -2)
        GTEST_SKIP() << "node is not installed: the search script was not run";
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    struct Case {
        QString Query;
        QString Expected;
    };
    const Case cases[] = {
        {u"BÖLU"_s, u"bölu"_s}, // headword, case and accent folded on both sides
        {u"bolu"_s, u"bölu"_s}, // accent typed without its mark
        {u"Madre"_s, u"ami"_s}, // a gloss of the second gloss language
        {u"rainy"_s, u"apu"_s}, // a word of a definition
    };
    for (const Case& c : cases) {
        // The match is anchored and respects case, so "bolu" does not pick up the line for "BÖLU".
        // If no line fits, value(0) gives an empty string and the check below fails instead of
        // crashing.
        const QString line = lines.filter(QRegularExpression(u"^"_s + c.Query + u"="_s)).value(0);
        // Whole items are compared, so the expected headword may stand among other hits but not
        // merely be part of a longer one.
        EXPECT_TRUE(line.section(u'=', 1).split(u',').contains(c.Expected)) << line.toStdString();
    }
    // A query without hits must still print its line, with nothing after the equals sign.
    EXPECT_TRUE(lines.contains(u"zzzz="_s));
}

TEST(WebExportTest, PicturesAreNarrowedAndCopiedUnderDistinctEncodedNames) {
    // Makes an encoded image of one plain colour in memory, so that a single pixel later tells
    // which source a written file came from.
    auto picture = [](int width, int height, const char* format, QRgb colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // Two source folders hold a file of the same name, and both would land on one path in the
    // site's pictures folder.
    TExportLexicon lexicon(
        QByteArrayLiteral("\\_sh v3.0  400  QRV\n\n"
                          "\\lx aka\n\\ps n\n\\ge one\n\\pc a/my pic.png\n\\pc b/my pic.png\n\n"
                          "\\lx ami\n\\ps n\n\\ge two\n\\pc c/wide.jpg\n"),
        {{u"a/my pic.png"_s, picture(600, 400, "PNG", qRgb(255, 0, 0))},
         {u"b/my pic.png"_s, picture(600, 400, "PNG", qRgb(0, 0, 255))},
         {u"c/wide.jpg"_s, picture(1000, 200, "JPEG", qRgb(0, 128, 0))}});
    QTemporaryDir out;
    TWdDocumentWriterSettings settings;
    PrepareSettings(lexicon.Dictionary(), settings, kFrameless);
    settings.SetImageWebWidth(300);
    const TSite site = Export(lexicon.Dictionary(), settings, out.filePath(u"site"_s));
    ASSERT_TRUE(site.Ok) << site.Errors.Text().toStdString();
    // The height follows the 600 by 400 shape: 400 * 250 / 600 is 166.67, written as 166.
    const QString page = ReadText(site.Folder + u"/lexicon/01.htm"_s);
    // Two pictures share the 500 pixels: 250 wide, 166 high; the second copy gets a name of its own.
    EXPECT_TRUE(page.contains(u"src=\"../pictures/my%20pic.png\" width=\"250\" height=\"166\""_s))
        << page.toStdString();
    EXPECT_TRUE(page.contains(u"src=\"../pictures/my%20pic-2.png\" width=\"250\" height=\"166\""_s));
    // PNG keeps colours exactly, so red and blue prove that neither picture overwrote the other.
    // On disk the names hold a real space; only the links encode it.
    EXPECT_EQ(QImage(site.Folder + u"/pictures/my pic.png"_s).pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(QImage(site.Folder + u"/pictures/my pic-2.png"_s).pixel(0, 0), qRgb(0, 0, 255));
    // A JPEG is written as wide as it is shown: 300, the web width.
    EXPECT_EQ(QImage(site.Folder + u"/pictures/wide.jpg"_s).width(), 300);
    ExpectNoBrokenLinks(site.Folder);
}

TEST(WebExportTest, TheCategoriesMenuCellIsThereExactlyWhenTheCategoryPagesAre) {
    auto lexicon = TExportLexicon::Sample();
    for (const bool withCategories : {true, false}) {
        QTemporaryDir out;
        TWdDocumentWriterSettings settings;
        PrepareSettings(lexicon->Dictionary(), settings, kFramed);
        TWdFieldTypes items = AllItems();
        if (!withCategories)
            items.Exclude(TWdFieldType::wdCategory);
        // Replaces the full set of items chosen by PrepareSettings; on the second pass it lacks
        // the category field.
        settings.SetExportDisplayItems(items);
        const TSite site = Export(lexicon->Dictionary(), settings, out.filePath(u"site"_s));
        ASSERT_TRUE(site.Ok);
        EXPECT_EQ(QFile::exists(site.Folder + u"/categories/index.htm"_s), withCategories);
        EXPECT_EQ(ReadText(site.Folder + u"/title.htm"_s).contains(u"categories/index.htm"_s),
                  withCategories);
        // Also catches a link to the category pages that stayed on some page other than the title
        // page.
        ExpectNoBrokenLinks(site.Folder);
    }
}

TEST(WebExportTest, EachIndexLanguageGetsOneSafeFolderOfItsOwn) {
    auto lexicon = TExportLexicon::Sample();
    TWdDictionary& dictionary = lexicon->Dictionary();
    // Two names that make the same safe name, one of them trying to climb out of the site.
    QStringList names = {u"../Tok Pisin"_s, u"../tok/pisin"_s};
    const TWdWritingSystems& systems = dictionary.Settings().WritingSystems();
    // Hands the two names to the first two gloss languages and stops when none is left.
    for (int i = 0; i < systems.Count() && !names.isEmpty(); ++i)
        if (systems.Item(i)->GetIsGlossLanguage())
            systems.Item(i)->DisplayNames().Add(u"en"_s, names.takeFirst());
    ASSERT_TRUE(names.isEmpty()) << "the sample has two gloss languages";
    QTemporaryDir out;
    const TSite site = ExportSample(dictionary, kFramed, out.filePath(u"site"_s));
    ASSERT_TRUE(site.Ok) << site.Errors.Text().toStdString();
    const QStringList folders = QDir(site.Folder).entryList({u"index-*"_s}, QDir::Dirs);
    // In "../Tok Pisin" the two dots, the slash and the space each become an underscore and the
    // letters become small. "../tok/pisin" arrives at the same name, so the second folder gets
    // "-2".
    EXPECT_EQ(folders, (QStringList{u"index-___tok_pisin"_s, u"index-___tok_pisin-2"_s}));
    const QString title = ReadText(site.Folder + u"/title.htm"_s);
    for (const QString& folder : folders)
        EXPECT_TRUE(title.contains(u"href=\""_s + folder + u"/index.htm\""_s)) << folder.toStdString();
    for (const QString& file : FilesUnder(out.path()))
        EXPECT_TRUE(file.startsWith(site.Folder + u'/')) << file.toStdString();
    ExpectNoBrokenLinks(site.Folder);
}

TEST(WebExportTest, SoundLinksAreSimpleOrPopUpAsChosen) {
    auto lexicon = TExportLexicon::Sample();
    for (const auto style : {TWdAudioLinkStyle::alsSimple, TWdAudioLinkStyle::alsAudioPlayerPopup}) {
        QTemporaryDir out;
        TWdDocumentWriterSettings settings;
        PrepareSettings(lexicon->Dictionary(), settings, kFrameless);
        settings.SetAudioLinkStyle(style);
        const TSite site = Export(lexicon->Dictionary(), settings, out.filePath(u"site"_s));
        ASSERT_TRUE(site.Ok);
        const QString page = ReadText(site.Folder + u"/lexicon/02.htm"_s);
        // The plain link to the sound file is present in both styles; the pop-up style adds a
        // script call to it.
        EXPECT_TRUE(page.contains(u"href=\"../audio/ba1.wav\""_s)) << page.toStdString();
        EXPECT_EQ(page.contains(u"KolboAudioPop("_s), style == TWdAudioLinkStyle::alsAudioPlayerPopup);
        EXPECT_TRUE(QFile::exists(site.Folder + u"/audio/ba1.wav"_s));
    }
}

TEST(WebExportTest, ACancelledOrFailedExportSaysSoAndLeavesNoFrontPage) {
    auto lexicon = TExportLexicon::Sample();
    QTemporaryDir out;
    const QString folder = out.filePath(u"site"_s);
    // A complete site has to stand in the folder first, or the later check that index.htm is gone
    // would prove nothing.
    ASSERT_TRUE(ExportSample(lexicon->Dictionary(), kFramed, folder).Ok);
    ASSERT_TRUE(QFile::exists(folder + u"/index.htm"_s));

    TWdDocumentWriterSettings settings;
    PrepareSettings(lexicon->Dictionary(), settings, kFramed);
    TWdProgress progress;
    // Set before the export begins, so the run is cancelled from its start.
    progress.Cancelled = true;
    const TSite cancelled = Export(lexicon->Dictionary(), settings, folder, &progress);
    EXPECT_FALSE(cancelled.Ok);
    EXPECT_TRUE(cancelled.Errors.HasFatalError());
    EXPECT_TRUE(cancelled.Errors.Text().contains(u"cancelled"_s));
    EXPECT_FALSE(QFile::exists(folder + u"/index.htm"_s)) << "the earlier front page must go too";

    // A folder that cannot be made: a file stands where it would go.
    ASSERT_TRUE(WriteAllBytes(out.filePath(u"file"_s), "x"));
    const TSite failed = ExportSample(lexicon->Dictionary(), kFramed, out.filePath(u"file/site"_s));
    EXPECT_FALSE(failed.Ok);
    EXPECT_TRUE(failed.Errors.HasFatalError());
    EXPECT_FALSE(QFile::exists(out.filePath(u"file/site/index.htm"_s)));
}

TEST(WebExportTest, NamesFromTheDataBecomeOneSafePathComponent) {
    struct Case {
        QString Name;
        // When true, spaces and letters such as "ç" become underscores too: "tok pisin" gives
        // "tok_pisin". When false, "Tok Pisin" keeps its space.
        bool ForLinks;
        QString Expected;
    };
    const Case cases[] = {
        {u"x/../y"_s, false, u"x_.._y"_s},         {u".."_s, false, u"fallback"_s},
        {u"..\\up"_s, false, u"___up"_s},          {u".hidden"_s, false, u"_hidden"_s},
        {u"Tok Pisin"_s, false, u"Tok Pisin"_s},   {u"tok pisin"_s, true, u"tok_pisin"_s},
        {u"fran\u00E7ais"_s, true, u"fran_ais"_s}, {u"a:b*c?"_s, false, u"a_b_c_"_s},
        {u"   "_s, false, u"fallback"_s},          {u"///"_s, true, u"fallback"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WdWeb::SafePathComponent(c.Name, u"fallback"_s, c.ForLinks), c.Expected)
            << c.Name.toStdString();
}

TEST(WebExportTest, JavaScriptStringsHoldAnyTextInertly) {
    struct Case {
        QString Text;
        QString Expected;
    };
    // The expected text includes the surrounding quotes. Angle brackets are written as codes
    // because an HTML parser ends a script element at its closing tag even inside a string. U+2028
    // counted as a line end in older JavaScript and would have broken the literal.
    const Case cases[] = {
        {u"A\"B"_s, u"\"A\\\"B\""_s},
        {u"</script>"_s, u"\"\\u003c/script\\u003e\""_s},
        {u"back\\slash"_s, u"\"back\\\\slash\""_s},
        {u"line\nbreak\u2028"_s, u"\"line\\nbreak\\u2028\""_s},
        {u"it's"_s, u"\"it\\u0027s\""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WdWeb::JsString(c.Text), c.Expected) << c.Text.toStdString();
}

TEST(WebExportTest, TheCommandLineExportsASiteAndRefusesWrongChoices) {
    QTemporaryDir out;
    const auto copy = CopySampleLexicon();
    const QString site = out.filePath(u"site"_s);
    const TCliRun run =
        RunCli({u"export"_s, copy->Path(u"sample.db"_s), u"--format"_s, u"web"_s, u"--out"_s, site,
                u"--frameless"_s, u"--pictures"_s, u"none"_s, u"--audio-links"_s, u"simple"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"entries written"_s));
    EXPECT_TRUE(QFile::exists(site + u"/index.htm"_s));
    EXPECT_FALSE(QFile::exists(site + u"/title.htm"_s));
    // The list is empty whether the pictures folder is empty or was never made, so either outcome
    // is accepted.
    EXPECT_TRUE(FilesUnder(site + u"/pictures"_s).isEmpty());
    EXPECT_FALSE(ReadText(site + u"/lexicon/02.htm"_s).contains(u"KolboAudioPop("_s));
    // The text filter respects case: "BA1" does not select ba1.wav, "ba1" does, and "without-text"
    // turns that same match into an exclusion.
    for (const auto& [which, text, linked] :
         {std::tuple{u"with-text"_s, u"BA1"_s, false}, std::tuple{u"with-text"_s, u"ba1"_s, true},
          std::tuple{u"without-text"_s, u"ba1"_s, false}}) {
        const QString chosen = out.filePath(which + text);
        const TCliRun sounds = RunCli({u"export"_s, copy->Path(u"sample.db"_s), u"--format"_s, u"web"_s,
                                       u"--out"_s, chosen, u"--audio"_s, which, u"--audio-text"_s, text});
        ASSERT_EQ(sounds.exitCode, 0) << sounds.err.toStdString();
        EXPECT_EQ(ReadText(chosen + u"/lexicon/02.htm"_s).contains(u"../audio/ba1.wav"_s), linked)
            << which.toStdString() << ' ' << text.toStdString();
    }
    // Two unknown values and one pair of switches that contradict each other; each must end with
    // exit code 2.
    for (const QStringList& wrong :
         {QStringList{u"--audio-links"_s, u"loud"_s}, QStringList{u"--audio"_s, u"some"_s},
          QStringList{u"--framed"_s, u"--frameless"_s}}) {
        const TCliRun refused = RunCli(QStringList{u"export"_s, copy->Path(u"sample.db"_s), u"--format"_s,
                                                   u"web"_s, u"--out"_s, out.filePath(u"other"_s)} +
                                       wrong);
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(u' ').toStdString();
    }
}
