// The pages of a framed site beside the letter pages: index pages per gloss language, the category
// tree and pages, the title menu; and the search page and front page of every site.
#include "base/dictConfigValuesU.h"
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictIndexesU.h"
#include "core/dictRecordU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "export/dictWebPageWriterU.h"
#include "export/dictWebResourcesU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/classWritingSystemSortingU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// An attribute for the framesets: the page reloads on a resize only where the script finds the
// family "nn4".
const QString kResize = u"onResize=\"if (navigator.family == 'nn4') window.location.reload()\""_s;
const QString kCredit = u"<!-- The category tree is drawn by Glossmere's own tree script (ftiens4.js). -->"_s;

QString Tr(const QString& lang, const QString& text) {
    return ActiveTranslator().Translate(lang, text);
}

// Lists a category before its children, with its depth: A with the child A1, followed by B, gives
// (A, 1), (A1, 2), (B, 1) when started at depth 1. The tree script depends on this order, because
// a node is attached to the latest one a level above it.
void DepthFirst(TWdCategory* category, int depth, std::vector<std::pair<TWdCategory*, int>>& out) {
    out.emplace_back(category, depth);
    for (int i = 0; i < category->Count(); ++i)
        DepthFirst(category->Items(i), depth + 1, out);
}

QString MetaLines(const QString& version) {
    // One string with line breaks inside; callers split it so that each tag becomes a line of its
    // own in their list.
    return u"<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />\n"
           u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
           u"<meta name=\"generator\" content=\"Glossmere."_s +
           version + u"\" />"_s;
}
} // namespace

// --- Index pages.

void TWdWebPageWriter::PlanIndexFolders() {
    // WriteTitlePage builds its menu from this list, so the folders have to be planned before that
    // page is written. Clearing first keeps a repeated run from listing a language twice.
    FIndexFolders.clear();
    QSet<QString> taken;
    const TWdIndexes& indexes = Dictionary()->Indexes();
    for (int i = 0; i < indexes.Count(); ++i) {
        TWdIndexRecords* index = indexes.Items(i);
        TWdWritingSystem* language = index->Language();
        // An index is passed over when it is not a language index, has no language, holds no
        // records or belongs to a language that is not shown. It then gets neither a folder nor a
        // menu cell.
        if (index->IndexType() != TWdIndexType::idxLanguage || !language || index->Count() == 0 ||
            !IsLanguageShown(language))
            continue;
        // One name serves as the folder and in every link to it; two languages never share one.
        const QString base =
            u"index-"_s +
            WdWeb::SafePathComponent(language->GetOutputName().toLower(), u"language"_s, true).toLower();
        // The base is in lower case, so names that differ only in case collide here and not on a
        // file system that ignores case. The first language keeps "index-french", the next with
        // that base gets "index-french-2", then "index-french-3".
        QString folder = base;
        for (int n = 2; taken.contains(folder); ++n)
            folder = base + u'-' + QString::number(n);
        taken.insert(folder);
        FIndexFolders.push_back({language, folder});
    }
}

// Writes one page for each letter that has records and collects a link to it, then the page of
// letter links, then the frameset that shows both beside the lexicon. Pages are numbered in the
// order they are written, not by the letter's place in the alphabet: if only A and C have records,
// they become 01.htm and 02.htm.
void TWdWebPageWriter::WriteIndexPages(const TIndexFolder& index, TWdProgress* progress) {
    TWdWritingSystem* language = index.Language;
    if (progress)
        progress->SetCaption(u"Writing %s index pages..."_s.replace(u"%s"_s, language->GetOutputName()));
    // Without its folder no page of this index could be saved, so the method records the error and
    // stops before doing any work.
    if (!QDir().mkpath(FRoot + u'/' + index.Folder)) {
        Errors() << u"Could not create the folder \""_s + index.Folder + u'"';
        return;
    }
    const TWdIndexRecords* records = Dictionary()->Indexes().FindIndex(TWdIndexType::idxLanguage, language);
    TMzWritingSystemSorting& sorting = language->Sorting();
    // The sort order and the ignored characters used for matching below both come from this
    // object, so it is initialised first.
    sorting.Initialise();
    std::vector<TWdIndexRecord*> list;
    // A missing index is treated like an empty one: the loop adds nothing and no record is
    // matched.
    for (int i = 0; records && i < records->Count(); ++i)
        list.push_back(records->Items(i));
    const QStringList letters = CollectIndexLetters(language, list);
    const QString indexName = EscapedPlain(LanguageName(language));
    const QString title = indexName + u" - "_s + EscapedPlain(LanguageName());
    const QString spanClass = LanguageStyleName(u"wdIndex"_s, language);
    const bool rtl = IsRightToLeft(language);
    QString letterLinks;
    int pageNumber = 0;
    for (qsizetype l = 0; l < letters.size() && !IsCancelled(); ++l) {
        const QString& letter = letters[l];
        // With no sort order defined there is no index to compare, and -1 is passed to the
        // matching instead.
        const int sortIndex =
            sorting.SortOrder().Count() > 0 ? sorting.SortOrder().GetSortIndexForFirstChar(letter) : -1;
        QStringList lines;
        bool started = false;
        for (TWdIndexRecord* record : list) {
            if (!NameMatchesLetter(language, sorting.RemoveIgnoreChars(record->RecordName()), letter,
                                   sortIndex)) {
                // The records of a letter are taken to stand together, so the first mismatch after
                // a match ends the letter. If the list were ordered differently, later records of
                // the same letter would be left out.
                if (started)
                    break;
                continue;
            }
            // The page begins with its first matching record, so a letter without records leaves
            // no file, uses up no number and gets no link.
            if (!started) {
                started = true;
                ++pageNumber;
                lines << DocumentStart() << QString() << u"<head>"_s << CommonHead(indexName, u"../"_s)
                      << u" <script src=\"../javascript/index-go.js\" type=\"text/javascript\"></script>"_s
                      << u"</head>"_s << QString() << u"<body>"_s
                      << u"<p align=\"center\" class=\"wdTitlePara\">"_s +
                             EscapedPlain(LetterTitle(letter, language)) + u"</p>"_s
                      << QString() << u"<table>"_s;
            }
            // Each sense gives a row for the entry it belongs to, so an entry with two senses
            // under this record appears twice. The record's own entries are used only when it has
            // no list of senses.
            std::vector<TWdEntry*> entries;
            if (TWdSenses* senses = record->Senses())
                for (int s = 0; s < senses->Count(); ++s)
                    entries.push_back(senses->Items(s)->ParentEntry());
            else if (TWdEntries* found = record->Entries())
                for (TWdEntry* entry : found->List())
                    entries.push_back(entry);
            for (size_t s = 0; s < entries.size(); ++s) {
                TWdEntry* entry = entries[s];
                // A sense may have no parent entry, and then there is nothing to link to.
                if (!entry)
                    continue;
                // The record's name is written only for the first item; rows for later ones show a
                // middle dot, so a name with three entries is not repeated three times.
                const QString cell =
                    s == 0 ? WriteDirectedSpan(spanClass, rtl, record->RecordName()) : u"&#183;"_s;
                // The link opens in the frame "basefrm", where the lexicon page stands, and its
                // path climbs one level because index pages lie in a folder below the root.
                lines << u"<tr>"_s
                      << (rtl ? u" <td align=right style=\"padding-right:18\">"_s : u" <td>"_s) + cell +
                             u"</td>"_s
                      << u" <td>"_s +
                             StartEntryLinkTo(entry->Name(), entry->EntryIndex(), false, u"basefrm"_s,
                                              u"../lexicon/"_s) +
                             WriteSpan(u"wdLexEntryName"_s, entry->NameWithFormatting()) + EndLink() +
                             u"</td>"_s
                      << u"</tr>"_s;
            }
        }
        if (started) {
            lines << u"</table>"_s << u"</body>"_s << u"</html>"_s;
            // Padded to two digits but not cut: 1 gives 01.htm and 100 gives 100.htm.
            const QString page = QString::number(pageNumber).rightJustified(2, u'0') + u".htm"_s;
            SavePage(index.Folder + u'/' + page, lines);
            letterLinks +=
                u"<a href=\""_s + page + u"\">"_s + EscapedPlain(language->ToLowerCase(letter)) + u"</a> "_s;
        }
        // Counts letters, with or without a page: after the first of 26 the position is 3.
        if (progress && !letters.isEmpty())
            progress->SetPosition(static_cast<int>((l + 1) * 100 / letters.size()));
    }
    // A cancelled run keeps the letter pages already saved but writes neither the letter links nor
    // the frameset.
    if (IsCancelled())
        return;
    const QString version = ProgramVersionString();
    // These defaults hold when there are no formats or no tree view font for the language: an
    // empty family name and 10 points.
    QString font;
    int size = 10;
    if (const TWdFormats* formats = Formats())
        if (const TMzFontStyleInfo* info = formats->GetFontInfo(TWdFormatType::ftTreeView, {},
                                                                TWdFormatViewType::fvtInterface, language)) {
            font = info->FontName();
            size = info->Size();
        }
    QStringList links = DocumentStart();
    // The base target sends the letter links to the frame "indexframe", so a click changes the
    // list of words while the links stay in place.
    links << QString() << u"<head>"_s << MetaLines(version).split(u'\n')
          << u"<link rel=\"stylesheet\" href=\"../stylesheets/glossmere.css\" type=\"text/css\" />"_s
          << u"<style>"_s << u" a {color:black}"_s << u" a:link    {text-decoration: underline;}"_s
          << u" a:visited {text-decoration: underline;}"_s << u" a:active {text-decoration: underline;}"_s
          << u" a:hover {text-decoration: underline;}"_s << u"</style>"_s
          << u"<base target=\"indexframe\"/>"_s << u"</head>"_s << QString() << u"<body>"_s << u"<table>"_s
          << u"<tr>"_s
          << u"<td align=\"center\" style=\"margin:0cm;margin-bottom:0cm;font-family:Arial,sans-serif;"
             u"font-size:11pt;font-weight:bold\">"_s +
                 title + u"</td>"_s
          << u"</tr>"_s << u"<tr>"_s
          << u"<td align=\"center\" style=\"margin:0cm;margin-top:0cm;color:black;font-family:"_s +
                 WdHtml::EscapeAttribute(WdHtml::CssFontFamily(font)) + u"; font-size:"_s +
                 QString::number(size) + u"pt\">"_s + letterLinks + u"</td>"_s
          << u"</tr>"_s << u"</table>"_s << u"</body>"_s << u"</html>"_s;
    SavePage(index.Folder + u"/alphalinks.htm"_s, links);
    // If no letter had records there is no 01.htm, so the lower frame shows the page of letter
    // links and not a missing file.
    const QString first = pageNumber > 0 ? u"01.htm"_s : u"alphalinks.htm"_s;
    QStringList frames = DocumentStart();
    // The title menu runs across the top; below it the letter links stand over the index page on
    // the left, with the lexicon on the right. The frame names must agree with the targets used in
    // the links, "indexframe" for letters and "basefrm" for entries.
    frames << u"<head>"_s << MetaLines(version).split(u'\n') << u"<title>"_s + title + u"</title>"_s
           << u"</head>"_s << u"<frameset rows=\"65,*\" "_s + kResize + u'>'
           << u" <frame src=\"../title.htm\" name=\"menuframe\" scrolling=no marginheight=\"8\" "
              u"marginwidth=\"5\">"_s
           << u" <frameset cols=\"260,*\" "_s + kResize + u'>'
           << u"   <frameset rows=\"70,*\" "_s + kResize + u'>'
           << u"     <frame src=\"alphalinks.htm\" name=\"links\" scrolling=no marginheight=\"5\" "
              u"marginwidth=\"2\">"_s
           << u"     <frame src=\""_s + first + u"\" name=\"indexframe\" >"_s << u"   </frameset>"_s
           << u"  <frame src=\"../lexicon/01.htm\" name=\"basefrm\">"_s << u" </frameset>"_s
           << u"</frameset>"_s << u"</html>"_s;
    SavePage(index.Folder + u"/index.htm"_s, frames);
}

// --- Category pages.

void TWdWebPageWriter::WriteCategoryPages(TWdProgress* progress, TWdFieldTypes displayItems) {
    if (progress) {
        progress->SetCaption(u"Writing category pages..."_s);
        progress->SetPosition(5);
    }
    // The tree is flattened once, and this list then decides the page numbers, the first page
    // shown and the order of the script's nodes.
    std::vector<std::pair<TWdCategory*, int>> categories;
    TWdCategories& tree = Dictionary()->Categories();
    for (int i = 0; i < tree.Count(); ++i)
        DepthFirst(tree.Items(i), 1, categories);
    // Nothing has been saved at this point, so a dictionary without categories gets no category
    // files at all.
    if (categories.empty())
        return;
    // Numbers are padded to the width of the largest, so that names sort in tree order: 120
    // categories give c001.htm to c120.htm.
    const int digits = static_cast<int>(QString::number(categories.size()).size());
    // The names are settled for the whole tree before a page is written, because a page links to
    // its sub-categories, which come later in the list.
    for (size_t c = 0; c < categories.size(); ++c)
        FCategoryPages.insert(categories[c].first,
                              u'c' + QString::number(c + 1).rightJustified(digits, u'0') + u".htm"_s);
    const QString lang = InterfaceLanguage();
    const QString version = ProgramVersionString();
    const QString language = EscapedPlain(LanguageName());

    QStringList frames = DocumentStart();
    frames << QString() << u"<head>"_s << MetaLines(version).split(u'\n')
           << u"<title>"_s + language + u" - "_s + EscapedPlain(Tr(lang, u"Categories"_s)) + u"</title>"_s
           << u"</head>"_s << QString() << kCredit << u"<frameset rows=\"65,*\" "_s + kResize + u'>'
           << u" <frame src=\"../title.htm\" name=\"menuframe\" scrolling=no marginheight=\"8\" "
              u"marginwidth=\"5\">"_s
           << u" <frameset cols=\"250,*\" "_s + kResize + u'>'
           << u"  <frame src=\"tree.htm\" name=\"treeframe\" >"_s
           << u"  <frame src=\""_s + FCategoryPages.value(categories.front().first) +
                  u"\" name=\"basefrm\">"_s
           << u" </frameset>"_s << u"</frameset>"_s << QString() << u"</html>"_s;
    SavePage(u"categories/index.htm"_s, frames);

    // The order of the scripts matters: the node script calls functions of the tree script, so it
    // is loaded after it, and the tree is drawn from the body once all three have run. The files
    // themselves are saved at the end of this method. Only the first line of DocumentStart is
    // used, as the html tag follows here.
    QStringList tree_ = {
        DocumentStart().front(),
        kCredit,
        u"<html>"_s,
        u"<head>"_s,
        u"<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />"_s,
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />"_s,
        u"<style>"_s,
        u"   BODY {background-color: white}"_s,
        u"   TD {font-size: 9pt; font-family: arial,helvetica; text-decoration: none; "
        u"font-weight: bold; white-space:nowrap;}"_s,
        u"   A  {text-decoration: none; color: navy}"_s,
        u"</style>"_s,
        QString(),
        u"<!-- Code for browser detection -->"_s,
        u"<script src=\"../javascript/ua.js\" type=\"text/javascript\"></script>"_s,
        QString(),
        u"<!-- Infrastructure code for the tree -->"_s,
        u"<script src=\"../javascript/ftiens4.js\" type=\"text/javascript\"></script>"_s,
        QString(),
        u"<!-- Execution of the code that actually builds the specific tree."_s,
        u"     The variable foldersTree creates its structure with calls to gFld, insFld, and "
        u"insDoc -->"_s,
        u"<script src=\"../javascript/categoryNodes.js\" type=\"text/javascript\"></script>"_s,
        u"</head>"_s,
        QString(),
        u"<body topmargin=\"8\" marginheight=\"8\">"_s,
        QString(),
        u"<!-- Build the browser's objects and display default view of the tree. -->"_s,
        u"<script language=\"JavaScript\">initializeDocument()</script>"_s,
        u"<noscript>"_s,
        u"A tree for site navigation will open here if you enable JavaScript in your browser."_s,
        u"</noscript>"_s,
        QString(),
        u"</body>"_s,
        u"</html>"_s};
    SavePage(u"categories/tree.htm"_s, tree_);

    // Names reach the script as markup (the tree shows them as such), escaped for HTML and then written
    // as JavaScript string literals, so no name can end its string or the script.
    QStringList nodes = {u"// The category tree of this site, made by Glossmere."_s,
                         u"USETEXTLINKS = 1  //replace 0 with 1 for hyperlinks"_s,
                         u"USEICONS = 0"_s,
                         u"STARTALLOPEN = 0 //replace 0 with 1 to show the whole tree"_s,
                         u"ICONPATH = '../images/' //change if the gif's folder is a subfolder, for example: "
                         u"'images/'"_s,
                         u"foldersTree = gFld("_s +
                             WdWeb::JsString(u"<i>"_s + EscapedPlain(Tr(lang, u"Categories"_s)) + u"</i>"_s) +
                             u", \"\")"_s};
    for (size_t c = 0; c < categories.size() && !IsCancelled(); ++c) {
        const auto [category, depth] = categories[c];
        const QString name = WdWeb::JsString(EscapedPlain(category->IndexAndDisplayName(lang)));
        const QString page = WdWeb::JsString(FCategoryPages.value(category));
        const QString parent = depth == 1 ? u"foldersTree"_s : u"aux"_s + QString::number(depth - 1);
        // One variable serves each depth and is overwritten by the next category at that depth. A
        // second-level category gives "aux2 = insFld(aux1, gFld(name, page))", where aux1 is still
        // its own parent because the list is depth first.
        nodes << QString(2 * depth, u' ') + u"aux"_s + QString::number(depth) + u" = insFld("_s + parent +
                     u", gFld("_s + name + u", "_s + page + u"))"_s;
        WriteCategoryPage(FCategoryPages.value(category), category, displayItems);
        // Progress moves at top-level categories only and runs from 5 to 100: if the fifth of ten
        // is one, the position is 5 + 47 = 52.
        if (progress && depth == 1)
            progress->SetPosition(static_cast<int>(5 + (c + 1) * 95 / categories.size()));
    }
    // Also reached after a cancel, and the script then holds just the nodes made so far.
    SavePage(u"javascript/categoryNodes.js"_s, nodes);
    SavePage(u"javascript/ua.js"_s, {WdWeb::BrowserScript()});
    SavePage(u"javascript/ftiens4.js"_s, {WdWeb::TreeScript()});
    // An icon already in the folder is kept. The missing ones all get the same image, under the
    // names the list gives.
    for (const QString& icon : WdWeb::TreeIconNames())
        if (!QFileInfo::exists(FRoot + u"/images/"_s + icon))
            SaveBytes(u"images/"_s + icon, WdWeb::TreeIcon());
}

// Lists the entries of the category, then a link to its parent, then links to its sub-categories.
// FCategoryPages must already be filled: a category missing from it would get a link with an empty
// address.
void TWdWebPageWriter::WriteCategoryPage(const QString& fileName, TWdCategory* category,
                                         TWdFieldTypes displayItems) {
    const QString lang = InterfaceLanguage();
    const QString title = EscapedPlain(category->IndexAndDisplayName(lang));
    QStringList lines = DocumentStart();
    lines << u"<head>"_s << CommonHead(title, u"../"_s)
          << u" <script src=\"../javascript/hi.js\" type=\"text/javascript\"></script>"_s
          << u" <script src=\"../javascript/KolboAudioPop.js\" type=\"text/javascript\"></script>"_s
          << u"</head>"_s << QString() << u"<body>"_s
          << u"<p align=\"center\" class=\"wdTitlePara\">"_s + title + u"</p>"_s;
    // Entries without a parent record, or whose record is not displayed, are left out.
    for (TWdEntry* entry : category->EntryList())
        if (entry->ParentRecord() && entry->ParentRecord()->IsDisplayed())
            WriteCategoryEntry(lines, entry, displayItems);
    // The anchor is opened by hand, since its target is a file name from the page table and not an
    // entry, but it is closed with the same EndLink as the others.
    auto linkParagraph = [&](TWdCategory* target) {
        lines << StartIndentedParagraph(0.2, 0.1) + u"<a href=\""_s + FCategoryPages.value(target) +
                     u"\">"_s + WriteSpan(u"wdCategory"_s, target->IndexAndDisplayName(lang)) + EndLink() +
                     EndParagraph();
    };
    // When there is no parent, its heading is left out along with the link.
    if (TWdCategory* parent = category->Parent()) {
        lines << StartParagraphAtTop(0.4) +
                     WriteSpan(u"wdMiniHeading"_s, Tr(lang, u"Parent category"_s) + u':') + EndParagraph();
        linkParagraph(parent);
    }
    if (category->Count() > 0) {
        lines << StartParagraphAtTop(0.4) +
                     WriteSpan(u"wdMiniHeading"_s, Tr(lang, u"Sub-categories"_s) + u':') + EndParagraph();
        for (int i = 0; i < category->Count(); ++i)
            linkParagraph(category->Items(i));
    }
    lines << u"</body>"_s << u"</html>"_s;
    SavePage(u"categories/"_s + fileName, lines);
}

// --- Title, search and front pages.

void TWdWebPageWriter::WriteTitlePage() {
    // The page reads the planned index folders, the alphabet and the records by letter, so it has
    // to be written after those are ready. It lies in the root, and its links are relative to
    // that; framesets in the folders below show this same file as "../title.htm".
    const QString language = EscapedPlain(LanguageName());
    const QString lang = InterfaceLanguage();
    QStringList lines = {u"<!DOCTYPE html>"_s, u"<html>"_s, QString(), u"<head>"_s};
    // The path prefix is empty because this page is in the root; pages one folder down pass "../".
    lines << CommonHead(language, QString()) << u"</head>"_s << QString() << u"<body class=\"wdTitlePage\">"_s
          << u"<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">"_s << u" <tr>"_s
          << u"  <td><p class=\"wdTitleMain\">"_s + language + u"</p></td>"_s
          << u"  <td>"_s + SearchForm(u"search.htm"_s, u"parent.basefrm.location"_s) + u"</td>"_s
          << u"  <td align=\"right\">"_s << u"   <table class=\"wdTitleTable\">"_s << u"    <tr>"_s;
    // Each cell is a link of its own too, so the menu works without scripts and from a keyboard.
    auto cell = [&](const QString& caption, const QString& target) {
        // Menu cells replace the whole frameset, by "parent.location" in the script and by "_top"
        // in the link, since every target brings its own frames. The letter cells further down
        // change only the lexicon frame.
        lines << u"     <td class=\"wdTitleMenuCell\" onclick=\"parent.location='"_s + target +
                     u"'\" onmouseover=\"this.className='wdTitleMenuCellHover'\" "
                     u"onmouseout=\"this.className='wdTitleMenuCell'\">"_s
              << u"      <div><a href=\""_s + target +
                     u"\" target=\"_top\"><span class=\"wdTitleMenuItem\">"
                     u"&nbsp;&nbsp;&nbsp;"_s +
                     EscapedPlain(caption) + u"&nbsp;&nbsp;&nbsp;</span></a></div></td>"_s;
    };
    cell(Tr(lang, u"Home"_s), u"index.htm"_s);
    cell(Tr(lang, u"Lexicon"_s), u"lexicon/index.htm"_s);
    // The caption joins both languages, for example "French - Kala", and is escaped inside the
    // cell helper, so plain names are passed.
    for (const TIndexFolder& index : FIndexFolders)
        cell(LanguageName(index.Language) + u" - "_s + LanguageName(), index.Folder + u"/index.htm"_s);
    // The cell depends on the same question as the pages themselves, so the menu has no entry for
    // a category folder that is not meant to exist.
    if (WritesCategoryPages())
        cell(Tr(lang, u"Categories"_s), u"categories/index.htm"_s);
    lines << u"    </tr>"_s << u"   </table>"_s << u"  </td></tr>"_s << u"</table>"_s << QString()
          << u"<table class=\"wdTitleTable\" width=\"100%\">"_s << u"  <tr height=\"20\">"_s;
    const QStringList& unused = Dictionary()->UnusedAlphabet();
    for (qsizetype a = 0; a < FAlphabet.size(); ++a) {
        const QString page = u"lexicon/"_s + PageName(static_cast<int>(a)) + u".htm"_s;
        // FRecordsByLetter runs parallel to FAlphabet, so the two must have the same length and
        // order. A letter is a link only if it has records and is not marked unused; otherwise it
        // is shown without one, which keeps the row of letters complete.
        const bool used = !FRecordsByLetter[size_t(a)].empty() && !unused.contains(FAlphabet[a]);
        const QString letter = WriteSpan(u"wdTitleLetter"_s, FAlphabet[a]);
        if (used)
            lines << u"    <td class=\"wdTitleLetterCell\" onclick=\"parent.basefrm.location='"_s + page +
                         u"'\" onmouseover=\"this.className='wdTitleLetterCellHover'\" "
                         u"onmouseout=\"this.className='wdTitleLetterCell'\">"_s
                  << u"     <div><a href=\""_s + page + u"\" target=\"basefrm\">"_s + letter +
                         u"</a></div></td>"_s;
        else
            lines << u"    <td class=\"wdTitleLetterCellUnused\">"_s
                  << u"     <div>"_s + letter + u"</div></td>"_s;
    }
    lines << u"  </tr>"_s << u"</table>"_s << u"</body>"_s << u"</html>"_s;
    SavePage(u"title.htm"_s, lines);
}

void TWdWebPageWriter::WriteSearchPage() {
    const QString language = EscapedPlain(LanguageName());
    const QString lang = InterfaceLanguage();
    QStringList lines = {u"<!DOCTYPE html>"_s, u"<html>"_s, u"<head>"_s};
    // The index data is loaded ahead of the search script, and both come before the call in the
    // body that starts the search.
    lines << CommonHead(language + u" - "_s + EscapedPlain(Tr(lang, u"Search"_s)), QString())
          << u" <script src=\"javascript/searchIndex.js\" type=\"text/javascript\"></script>"_s
          << u" <script src=\"javascript/search.js\" type=\"text/javascript\"></script>"_s << u"</head>"_s
          << u"<body>"_s;
    // Without frames no title menu stands beside this page, so it needs its own way back to the
    // first lexicon page.
    if (!Framed())
        lines << u"<p align=\"center\"><a href=\"lexicon/01.htm\">"_s + language + u"</a></p>"_s;
    // Returning false keeps the Enter key from submitting the form and reloading the page. The
    // attach call stands after the field and the list because both must exist when they are looked
    // up by id.
    lines << u"<form class=\"wdSearch\" onsubmit=\"return false\"><input type=\"search\" id=\"q\" "
             u"size=\"24\" autofocus=\"autofocus\" aria-label=\""_s +
                 WdHtml::EscapeAttribute(Tr(lang, u"Search"_s)) + u"\" /></form>"_s
          << u"<ul id=\"results\" class=\"wdSearchResults\"></ul>"_s
          << u"<script type=\"text/javascript\">GlossmereSearch.attach(document.getElementById('q'), "
             u"document.getElementById('results'), 'lexicon/');</script>"_s
          << u"</body>"_s << u"</html>"_s;
    SavePage(u"search.htm"_s, lines);
}

void TWdWebPageWriter::WriteFrontPage() {
    // A framed site opens on the lexicon's frameset, a frameless one directly on its first letter
    // page. Both are fixed strings, so they go into the script and the attributes below without
    // escaping.
    const QString target = Framed() ? u"lexicon/index.htm"_s : u"lexicon/01.htm"_s;
    // The visitor is sent on in three ways: by the refresh tag, by the script, and by a plain link
    // for a browser that follows neither.
    SavePage(u"index.htm"_s,
             {u"<html>"_s, u"<head>"_s,
              u"<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />"_s,
              u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />"_s,
              u"<meta http-equiv=\"refresh\" content=\"0; url="_s + target + u"\" />"_s, u"</head>"_s,
              u"<script language=\"JavaScript\" type=\"text/javascript\">"_s, u"<!--"_s,
              u"location.href = '"_s + target + u"';"_s, u"// -->"_s, u"</script>"_s,
              u"<body><a href=\""_s + target + u"\">"_s + EscapedPlain(LanguageName()) + u"</a></body>"_s,
              u"</html>"_s});
}
