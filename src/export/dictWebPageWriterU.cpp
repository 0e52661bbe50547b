/*
 * Exports a dictionary as a folder of linked HTML pages, either framed or frameless. WriteWebPage
 * drives the run: it checks its input, resets the state left by an earlier run, plans which letter
 * page holds which entry, writes the letter pages, then the framed extras and the search data, and
 * the front page last. Planning has to come before writing, because a link may point to an entry
 * whose page does not exist yet. Failed saves gather in Errors() and cancelling is polled between
 * steps; either one leaves the site without its front page.
 */
#include "export/dictWebPageWriterU.h"

#include "base/classLogU.h"
#include "base/dictConfigValuesU.h"
#include "base/dictProgressU.h"
#include "core/dictCategoryU.h"
#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictLexiconU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSenseU.h"
#include "document/dictDictionaryU.h"
#include "export/dictWebResourcesU.h"
#include "export/dictWebSearchIndexU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/classAccentFoldingU.h"
#include "text/classAtomicFileU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {
const QString kDocType = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                         u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"_s;
// Where the path of a page's links to entries goes while the entry is written: the lexicon pages need
// none, the category pages "../lexicon/", so one writing of an entry serves both. A noncharacter, which the
// lexicon's text never holds.
const QString kLexPathMark = QString(QChar(0xFDD5));
// The entries kept for the category pages at the most, in bytes; beyond it they are written again.
constexpr qsizetype kEntryCacheLimit = qsizetype(64) << 20;
// WriteAudioLink finds this text in a finished link by exact match and cuts it out, so it must
// stay character for character what the base writer puts there, leading space included.
const QString kPopupClick = u" onclick=\"javascript:KolboAudioPop('Glossmere Audio',this.href,'1'); "
                            u"return false\""_s;
} // namespace

TWdWebPageWriter::TWdWebPageWriter() = default;

TWdWebPageWriter::~TWdWebPageWriter() = default;

// --- Where things go.

QString TWdWebPageWriter::OutputFolder() const {
    // An empty result means that no folder was chosen; WriteWebPage turns it into an error before
    // it touches the disk.
    if (!Settings() || Settings()->WebExportDir().isEmpty())
        return {};
    // The name is one folder inside the chosen one, whatever it holds: "x/../y" cannot climb out.
    const QString name = WdWeb::SafePathComponent(Settings()->WebExportName(), u"site"_s, false);
    return QDir::cleanPath(QDir(Settings()->WebExportDir()).absoluteFilePath(name));
}

// Languages are matched by pointer, not by name. A language without a planned folder gives an
// empty string, so callers must be ready for that.
QString TWdWebPageWriter::IndexFolderName(const TWdWritingSystem* language) const {
    for (const TIndexFolder& index : FIndexFolders)
        if (index.Language == language)
            return index.Folder;
    return {};
}

// Whatever is not frameless counts as framed, which holds only once WriteWebPage has made sure
// that the mode is a web mode.
bool TWdWebPageWriter::Framed() const {
    return DisplayMode() != TWdDisplayMode::dmExportToWebPageFrameless;
}

bool TWdWebPageWriter::WritesCategoryPages() const {
    return !FCategoryPages.isEmpty();
}

// Without a progress object the export cannot be cancelled. The flag is read afresh at each call,
// so loops that ask between items stop soon after it is set.
bool TWdWebPageWriter::IsCancelled() const {
    return FProgress && FProgress->Cancelled;
}

bool TWdWebPageWriter::SaveBytes(const QString& relativePath, const QByteArray& bytes) {
    // Cleaning resolves any ".." before the check below. With the root /out/site,
    // "lexicon/../../x.htm" becomes /out/x.htm and is refused. The slash in the compared prefix
    // matters too: without it, /out/site2/x.htm would pass as being inside /out/site.
    const QString path = QDir::cleanPath(FRoot + u'/' + relativePath);
    if (!path.startsWith(FRoot + u'/')) {
        Errors() << u"Refused to write outside the site: %s"_s.replace(u"%s"_s, relativePath);
        return false;
    }
    if (SaveFileAtomically(path, bytes))
        return true;
    // The message in Errors() is what makes WriteWebPage fail later on; its calls to SavePage and
    // SaveBytes ignore the returned value.
    Errors() << u"Failed to write file %s"_s.replace(u"%s"_s, QDir::toNativeSeparators(path));
    return false;
}

bool TWdWebPageWriter::SavePage(const QString& relativePath, const QStringList& lines) {
    qsizetype size = 0;
    // Adds up the final length first, one extra for each line feed, so that the text of a large
    // page is allocated once instead of growing line by line.
    for (const QString& line : lines)
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    return SaveBytes(relativePath, text.toUtf8());
}

bool TWdWebPageWriter::CreateFolders() {
    QStringList folders = {u"images"_s,      u"javascript"_s, u"lexicon"_s,
                           u"stylesheets"_s, u"audio"_s,      u"pictures"_s};
    // Only the framed site has category pages, so the frameless one gets no folder for them.
    if (Framed())
        folders << u"categories"_s;
    for (const QString& folder : folders)
        if (!QDir().mkpath(FRoot + u'/' + folder)) {
            Errors() << u"Could not create the folder \""_s +
                            QDir::toNativeSeparators(FRoot + u'/' + folder) + u'"';
            return false;
        }
    // Set only after the folders exist. BuildPicturesOutput copies into PictureDir, so this has to
    // run before the first entry is written.
    AudioDir = FRoot + u"/audio"_s;
    PictureDir = FRoot + u"/pictures"_s;
    return true;
}

// --- The export.

bool TWdWebPageWriter::WriteDocument(TWdProgress* progress) {
    // Fields whose parsing was put off are parsed before any output starts. Missing settings give
    // an empty set of display items here and are then reported by WriteWebPage.
    ParseAllDeferredFields();
    return WriteWebPage(progress, Settings() ? Settings()->ExportDisplayItems() : TWdFieldTypes());
}

bool TWdWebPageWriter::WriteWebPage(TWdProgress* progress, TWdFieldTypes displayItems) {
    // Errors from an earlier run must go, since the end of this method takes a non-empty list as
    // failure of the present run.
    Errors().clear();
    FWarnings.clear();
    FProgress = progress;
    if (!Dictionary() || !Settings()) {
        Errors() << u"There is no lexicon to export"_s;
        return false;
    }
    // Falls back to the framed site when the writer is set to a mode that is not for the web. This
    // must precede the calls to Framed() and BuildStyles below, which depend on the mode.
    if (!IsWebMode(DisplayMode()))
        SetDisplayMode(TWdDisplayMode::dmExportToWebPageFramed);
    FRoot = OutputFolder();
    if (FRoot.isEmpty()) {
        Errors() << u"No folder was given for the web pages"_s;
        return false;
    }
    if (progress)
        progress->SetCaption(u"Writing web pages..."_s);
    // The front page goes first: until the site is whole, nothing invites a browser in.
    QFile::remove(FRoot + u"/index.htm"_s);
    if (!CreateFolders())
        return false;
    // Formatted with the C locale, so day and month names are English whatever the system
    // language. One stamp is taken for the whole run, and the pages that use it agree.
    FGenerated = QLocale::c().toString(QDateTime::currentDateTime(), u"dddd d MMMM yyyy 'at' hh:mm AP"_s);
    // Holds converted pictures while the entries are written. BuildPicturesOutput copies them on
    // into the site, so the folder can go once the pages are done.
    FTempFolder = std::make_unique<QTemporaryDir>();
    FNarrowed.clear();
    SetRemembersSoundFiles(true);
    // Filled entry by entry through AddToSearchIndex while the lexicon pages are written, and
    // saved as a script after that.
    FSearchIndex = std::make_unique<TWdWebSearchIndex>(Dictionary()->Language());
    FCategoryPages.clear();
    // Cross-references and morphemes are linked by word: a table finds them, as a walk per word would
    // take minutes on a large lexicon.
    FNameIndex = std::make_unique<TWdEntryNameIndex>(*Dictionary());
    SetEntryNameIndex(FNameIndex.get());
    BuildStyles(DisplayMode());
    WriteResources();
    // The order of the next three calls matters. Links need the letter of each entry, which
    // PlanLexiconPages works out, and WriteLexiconPages keeps the text of just those entries that
    // PlanCategoryEntries has marked.
    PlanLexiconPages();
    PlanCategoryEntries(displayItems);
    WriteLexiconPages(progress, displayItems);
    if (Framed() && !IsCancelled()) {
        SavePage(u"javascript/index-go.js"_s, {WdWeb::IndexGoScript()});
        PlanIndexFolders();
        for (const TIndexFolder& index : FIndexFolders)
            if (!IsCancelled())
                WriteIndexPages(index, progress);
        if (Dictionary()->Categories().Count() > 0 && displayItems.Contains(TWdFieldType::wdCategory) &&
            !IsCancelled())
            WriteCategoryPages(progress, displayItems);
        WriteTitlePage();
    }
    if (!IsCancelled()) {
        SavePage(u"javascript/searchIndex.js"_s, FSearchIndex->ScriptLines());
        WriteSearchPage();
    }
    // Reached after a cancelled run as well, so the temporary pictures and the cached entries are
    // released either way.
    FTempFolder.reset();
    FEntryCache.clear();
    // The base writer is told to forget the table before the table is destroyed; the other way
    // round it would be left with a dangling pointer.
    SetEntryNameIndex(nullptr);
    FNameIndex.reset();
    if (IsCancelled()) {
        Errors() << u"The export was cancelled"_s;
        return false;
    }
    // A single failed save is enough to hold back the front page, though the pages already written
    // stay on disk.
    if (!Errors().isEmpty())
        return false;
    WriteFrontPage();
    if (progress)
        progress->SetPosition(100);
    if (TMzLog::IsEnabled())
        TMzLog::Write(u"END:WriteWebPage"_s);
    // Asked again because writing the front page can itself add an error.
    return Errors().isEmpty();
}

void TWdWebPageWriter::WriteResources() {
    QStringList css;
    WriteStyleSheet(css, DisplayMode());
    css << u"/* ---------- SEARCH ----------- */"_s
        << u"  form.wdSearch {margin:0.2cm 0;text-align:center;}"_s
        << u"  ul.wdSearchResults {list-style:none;padding-left:0.5cm;}"_s
        << u"  ul.wdSearchResults li {margin:0.1cm 0;}"_s << u"  img {max-width:100%;height:auto;}"_s;
    SavePage(u"stylesheets/glossmere.css"_s, css);
    SavePage(u"javascript/hi.js"_s, {WdWeb::HighlightScript()});
    SavePage(u"javascript/KolboAudioPop.js"_s, {WdWeb::AudioPopScript()});
    SavePage(u"javascript/search.js"_s, {WdWeb::SearchScript()});
    SaveBytes(u"images/sound-icon.png"_s, WdWeb::SoundIcon());
}

// --- Planning.

void TWdWebPageWriter::PlanLexiconPages() {
    TWdWritingSystem* ws = Dictionary()->Language();
    // The sorting rules have to be ready before the records are divided among the letters below.
    if (ws)
        ws->Sorting().Initialise();
    FAlphabet = Dictionary()->Alphabet();
    // At least one letter is needed: the page 01.htm must exist, as the lexicon frameset opens it
    // and EntryPage falls back to it.
    if (FAlphabet.isEmpty())
        FAlphabet << u"a"_s;
    FRecordsByLetter = RecordsByLetter(FAlphabet, ws);
    // Maps an entry's index to its zero-based letter. Should an entry turn up under two letters,
    // the later one replaces the earlier.
    FEntryLetter.clear();
    const TWdEntryRecords& records = Dictionary()->Records();
    for (size_t a = 0; a < FRecordsByLetter.size(); ++a)
        for (const int i : FRecordsByLetter[a])
            if (const TWdEntry* entry = records.Items(i)->Entry())
                FEntryLetter.insert(entry->EntryIndex(), static_cast<int>(a));
    // Entries are numbered depth first, so a subentry follows the main entry it is written in.
    int mainLetter = -1;
    for (const TWdEntry* entry : Dictionary()->Entries()) {
        // A main entry without a record sets the letter to -1, so its subentries are not given the
        // letter of the main entry before it. A subentry that has a record of its own keeps the
        // letter found above.
        if (entry->IsMainEntry())
            mainLetter = FEntryLetter.value(entry->EntryIndex(), -1);
        else if (mainLetter >= 0 && !FEntryLetter.contains(entry->EntryIndex()))
            FEntryLetter.insert(entry->EntryIndex(), mainLetter);
    }
}

// Turns the zero-based letter into a file name without its extension, padded to two digits: 0
// gives "01", 9 gives "10" and 99 gives "100".
QString TWdWebPageWriter::PageName(int letter) const {
    return QString::number(letter + 1).rightJustified(2, u'0');
}

// Guesses a letter page from the spelling alone, for entries that the plan did not place. Ignored
// characters are dropped, then the first character is compared with each letter after lower-casing
// and accent folding on both sides. With no match, or nothing left of the name, it gives page 0,
// so a link still leads to a page that is written.
int TWdWebPageWriter::LetterPageOfName(const QString& name) const {
    const TWdWritingSystem* ws = Dictionary()->Language();
    const QString clean = ws ? ws->Sorting().RemoveIgnoreChars(name) : name;
    if (clean.isEmpty())
        return 0;
    const QString first = FoldAccents(ws ? ws->ToLowerCase(clean.left(1)) : clean.left(1).toLower());
    for (qsizetype a = 0; a < FAlphabet.size(); ++a)
        if (FoldAccents(ws ? ws->ToLowerCase(FAlphabet[a]) : FAlphabet[a].toLower()) == first)
            return static_cast<int>(a);
    return 0;
}

// Tries the planned letter first and the spelling of the name second. An index outside the entry
// list is not an error: it gives "01".
QString TWdWebPageWriter::EntryPage(int entryIndex) const {
    if (const auto found = FEntryLetter.constFind(entryIndex); found != FEntryLetter.constEnd())
        return PageName(found.value());
    const std::vector<TWdEntry*>& entries = Dictionary()->Entries();
    const TWdEntry* entry =
        entryIndex >= 0 && size_t(entryIndex) < entries.size() ? entries[size_t(entryIndex)] : nullptr;
    return PageName(entry ? LetterPageOfName(entry->Name()) : 0);
}

// --- Page parts.

QString TWdWebPageWriter::EscapedPlain(const QString& text) {
    // The order counts: formatting is removed while it can still be recognised, and encoding comes
    // last so that its output is not altered. Taking out noncharacters also keeps dictionary text
    // from being mistaken for kLexPathMark.
    return WdHtml::EncodeHtml(WdHtml::StripNoncharacters(RemoveFormatting(text)), WdHtml::efKeepWide);
}

// Prefers the name in the interface language and falls back to the writing system's own output
// name. A null writing system gives an empty name, so pages can be titled without a check.
QString TWdWebPageWriter::LanguageName(const TWdWritingSystem* ws) const {
    if (!ws)
        return {};
    const QString name = ws->DisplayNames().GetDisplayName(InterfaceLanguage());
    return name.isEmpty() ? ws->GetOutputName() : name;
}

QString TWdWebPageWriter::LanguageName() const {
    return LanguageName(Dictionary()->Language());
}

QStringList TWdWebPageWriter::DocumentStart() const {
    return {kDocType, u"<html>"_s};
}

// The title goes in as it is, so the caller must have escaped it. The second argument is the way
// back to the site's root, "../" for a page in the lexicon folder.
QStringList TWdWebPageWriter::CommonHead(const QString& title, const QString& up) const {
    const QString version = ProgramVersionString();
    return {u" <title>"_s + title + u"</title>"_s,
            u" <meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />"_s,
            u" <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />"_s,
            u" <meta name=\"generator\" content=\"Glossmere."_s + version + u"\" />"_s,
            u" <meta name=\"date-generated\" content=\""_s + FGenerated + u"\" />"_s,
            u" <meta name=\"robots\" content=\"noindex, nofollow\" />"_s,
            u" <link rel=\"stylesheet\" href=\""_s + up +
                u"stylesheets/glossmere.css\" type=\"text/css\" />"_s};
}

// The second argument is the script expression that receives the address. With "../search.htm" and
// "location.href" the handler reads
// location.href='../search.htm#'+encodeURIComponent(this.q.value);return false. The final "return
// false" stops the browser from submitting the form itself. Both arguments are inserted unescaped,
// so they must be fixed text and not dictionary data.
QString TWdWebPageWriter::SearchForm(const QString& searchPage, const QString& navigate) const {
    // The query travels in the fragment of the search page, which reads it there.
    return u"<form class=\"wdSearch\" action=\""_s + searchPage + u"\" onsubmit=\""_s + navigate + u"='"_s +
           searchPage +
           u"#'+encodeURIComponent(this.q.value);return false\"><input type=\"search\" name=\"q\" "
           u"size=\"18\" placeholder=\"&#128269;\" aria-label=\"Search\" /></form>"_s;
}

// --- Lexicon pages.

void TWdWebPageWriter::WriteLexiconPages(TWdProgress* progress, TWdFieldTypes displayItems) {
    // WriteLexiconPage adds one for each entry it writes, so the count has to start from zero in
    // each export.
    Settings()->SetExportCount(0);
    for (qsizetype a = 0; a < FAlphabet.size() && !IsCancelled(); ++a) {
        WriteLexiconPage(static_cast<int>(a), displayItems);
        if (progress)
            progress->SetPosition(static_cast<int>(a * 100 / FAlphabet.size()));
    }
    if (Framed() && !IsCancelled())
        WriteLexiconFrameset();
}

void TWdWebPageWriter::WriteLexiconPage(int letter, TWdFieldTypes displayItems) {
    QStringList lines = DocumentStart();
    lines << QString() << u"<head>"_s << CommonHead(EscapedPlain(LanguageName()), u"../"_s)
          << u" <script src=\"../javascript/hi.js\" type=\"text/javascript\"></script>"_s
          << u" <script src=\"../javascript/KolboAudioPop.js\" type=\"text/javascript\"></script>"_s
          << u"</head>"_s << QString() << u"<body style='tab-interval:2pt'>"_s;
    // Frameless pages have no title frame above them, so each one carries its own heading, row of
    // letters and search form.
    if (!Framed()) {
        lines << u"<p align=\"center\"><span style=\"margin:0cm;margin-bottom:0.1cm;font-family:Verdana,"
                 u"sans-serif;font-size:16pt;font-weight:bold\">"_s +
                     EscapedPlain(LanguageName()) + u"</span></p>"_s;
        const QString font =
            Formats() ? Formats()->GetFontName(TWdFormatType::ftEntryName, {}, TWdFormatViewType::fvtMultiple,
                                               Dictionary()->Language())
                      : QString();
        lines << u"<p align=\"center\"><font face=\""_s + WdHtml::EscapeAttribute(font) + u"\">"_s;
        QString links;
        // Letters without entries are linked too, which is right because a page is written for
        // each letter of the alphabet.
        for (qsizetype i = 0; i < FAlphabet.size(); ++i)
            links += BulletSymbol() + u"<a href=\""_s + PageName(static_cast<int>(i)) +
                     u".htm\"><span style='color:black'> "_s + EscapedPlain(FAlphabet[i]) + u" </span>"_s +
                     EndLink();
        lines << links + u' ' + BulletSymbol() << u"</font></p>"_s
              << SearchForm(u"../search.htm"_s, u"location.href"_s) << u"<hr>"_s << QString();
    }
    const QString page = PageName(letter);
    lines << u"<p align=\"center\" class=\"wdTitlePara\">"_s +
                 EscapedPlain(LetterTitle(FAlphabet[letter], Dictionary()->Language())) + u"</p>"_s
          << QString();
    const TWdEntryRecords& records = Dictionary()->Records();
    for (const int i : FRecordsByLetter[size_t(letter)]) {
        // Leaves only the loop, so a cancelled page is still closed properly and saved.
        if (IsCancelled())
            break;
        TWdEntry* entry = records.Items(i)->Entry();
        // The entry is written onto the end of the page's lines, then cut off again as one string.
        // That gives a copy with the path marks still in it, which can be cached before the marks
        // are filled in for this page.
        const qsizetype first = lines.size();
        BuildEntryLine(entry, lines, kLexPathMark, displayItems, false, nullptr);
        QString written = lines.sliced(first).join(u'\n');
        lines.remove(first, lines.size() - first);
        // The limit is tested before the entry is added, so the total may pass it by the size of
        // one entry. Entries left out are simply written again by WriteCategoryEntry.
        if (FInCategories.contains(entry) && FEntryCacheBytes < kEntryCacheLimit) {
            // QString holds two bytes per character unit, so 1000 units count as 2000 bytes.
            FEntryCacheBytes += written.size() * qsizetype(sizeof(QChar));
            FEntryCache.insert(entry, written);
        }
        // Lexicon pages lie in one folder, so the mark becomes nothing and a link reads
        // "03.htm#e42". The replacement changes the string in place, which is why the copy for the
        // cache is taken before it.
        lines << written.replace(kLexPathMark, QString());
        AddToSearchIndex(page, entry);
        Settings()->SetExportCount(Settings()->ExportCount() + 1);
    }
    lines << u"</body>"_s << QString() << u"</html>"_s;
    SavePage(u"lexicon/"_s + page + u".htm"_s, lines);
}

void TWdWebPageWriter::WriteCategoryEntry(QStringList& lines, TWdEntry* entry, TWdFieldTypes displayItems) {
    if (const auto found = FEntryCache.constFind(entry); found != FEntryCache.constEnd()) {
        // Works on a copy, since the same entry may be listed under several categories and the
        // cached text must keep its marks.
        lines << QString(found.value()).replace(kLexPathMark, u"../lexicon/"_s);
        return;
    }
    BuildEntryLine(entry, lines, u"../lexicon/"_s, displayItems, false, nullptr);
}

void TWdWebPageWriter::PlanCategoryEntries(TWdFieldTypes displayItems) {
    // Cleared even when no category pages are wanted. The cache and the set are keyed by entry
    // pointers, which must not carry over from an earlier export.
    FEntryCache.clear();
    FEntryCacheBytes = 0;
    FInCategories.clear();
    if (!Framed() || !displayItems.Contains(TWdFieldType::wdCategory))
        return;
    std::vector<TWdCategory*> stack;
    TWdCategories& tree = Dictionary()->Categories();
    for (int i = 0; i < tree.Count(); ++i)
        stack.push_back(tree.Items(i));
    // Walks the category tree with its own stack instead of recursion. The order of the visits is
    // of no importance, because the result is a set, in which an entry found under several
    // categories counts once.
    while (!stack.empty()) {
        TWdCategory* category = stack.back();
        stack.pop_back();
        for (TWdEntry* entry : category->EntryList())
            if (entry->IsMainEntry())
                FInCategories.insert(entry);
        for (int i = 0; i < category->Count(); ++i)
            stack.push_back(category->Items(i));
    }
}

// Collects the glosses and definitions of the entry's senses, each paired with its language and
// stripped of formatting, and files them under the page the entry was written to. Page and entry
// index together are what a link to the entry is made of.
void TWdWebPageWriter::AddToSearchIndex(const QString& page, TWdEntry* entry) {
    TWdWebSearchIndex::TTexts glosses;
    TWdWebSearchIndex::TTexts definitions;
    auto collect = [&](TWdEntry* e) {
        for (int s = 0; s < e->Senses().Count(); ++s) {
            const TWdSense* sense = e->Senses().Items(s);
            for (int g = 0; g < sense->Gloss().Count(); ++g)
                glosses.emplace_back(sense->Gloss().Items(g)->FLang,
                                     RemoveFormatting(sense->Gloss().Items(g)->FText));
            // A sense may have no list of definitions at all, hence the test for null.
            if (const TWdLangTextList* list = sense->DefinitionOrNull())
                for (int d = 0; d < list->Count(); ++d)
                    definitions.emplace_back(list->Items(d)->FLang, RemoveFormatting(list->Items(d)->FText));
        }
    };
    collect(entry);
    FSearchIndex->Add(page, entry->EntryIndex(), RemoveFormatting(entry->Name()), glosses, definitions);
}

// The frameset lies in the lexicon folder, so the title frame is reached through "../" while the
// first letter page is named directly.
void TWdWebPageWriter::WriteLexiconFrameset() {
    QStringList lines = DocumentStart();
    lines
        << u" <head>"_s << u"  <meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\" />"_s
        << u"  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />"_s
        << u"  <title>"_s + EscapedPlain(LanguageName()) + u" - "_s +
               EscapedPlain(ActiveTranslator().Translate(InterfaceLanguage(), u"Lexicon"_s)) + u"</title>"_s
        << u" </head>"_s
        << u" <frameset rows=\"65,*\" onResize=\"if (navigator.family == 'nn4') window.location.reload()\">"_s
        << u"  <frame src=\"../title.htm\" name=\"menuframe\" scrolling=no marginheight=\"8\" "
           u"marginwidth=\"5\">"_s
        << u"  <frame src=\"01.htm\" name=\"basefrm\" >"_s << u" </frameset>"_s << u"</html>"_s;
    SavePage(u"lexicon/index.htm"_s, lines);
}

// --- Links, pictures and sounds.

QString TWdWebPageWriter::StartEntryLinkTo(const QString&, int entryIndex, bool withGlossTitle,
                                           const QString& target, const QString& pathPrefix) {
    QString link = u"<a"_s;
    const std::vector<TWdEntry*>& entries = Dictionary()->Entries();
    const TWdEntry* entry =
        entryIndex >= 0 && size_t(entryIndex) < entries.size() ? entries[size_t(entryIndex)] : nullptr;
    // The tooltip is made from the first sense alone, using glosses that are not empty and whose
    // language is shown. If none remains, the attribute is left out.
    if (withGlossTitle && entry && entry->Senses().Count() > 0) {
        const TWdSense* sense = entry->Senses().Items(0);
        QStringList glosses;
        for (int g = 0; g < sense->Gloss().Count(); ++g)
            if (IsLanguageShown(sense->Gloss().Items(g)->FLang) && !sense->Gloss().Items(g)->FText.isEmpty())
                glosses << RemoveFormatting(sense->Gloss().Items(g)->FText);
        if (!glosses.isEmpty())
            link += u" title=\""_s +
                    WdHtml::EscapeAttribute(WdHtml::StripNoncharacters(glosses.join(u"; "_s))) + u'"';
    }
    // The mark is passed through untouched, so that the later replacement in the finished entry is
    // sure to find it. Other prefixes are escaped as attribute text.
    const QString path = pathPrefix == kLexPathMark ? kLexPathMark : WdHtml::EscapeAttribute(pathPrefix);
    link += u" href=\""_s + path + EntryPage(entryIndex) + u".htm#e"_s + QString::number(entryIndex) + u'"';
    if (!target.isEmpty())
        link += u" target=\""_s + WdHtml::EscapeAttribute(target) + u'"';
    return link + u'>';
}

QString TWdWebPageWriter::HeadwordSeparator() {
    return u"<span class=\"wdSpAfterEntryName\">&nbsp;&nbsp;&nbsp;"_s + EndSpan();
}

// Lets the base class build the link, then for the simple style removes the click handler, which
// leaves an ordinary link to the sound file.
QString TWdWebPageWriter::WriteAudioLink(const QString& soundFile) {
    QString link = TWdMultipleEntryDocumentWriter::WriteAudioLink(soundFile);
    if (Settings() && Settings()->AudioLinkStyle() == TWdAudioLinkStyle::alsSimple)
        link.remove(kPopupClick);
    return link;
}

// Builds one table row with a cell for each picture that is chosen and found on disk. The markup
// is handed over through SetPictureOutput; the returned string is always empty.
QString TWdWebPageWriter::BuildPicturesOutput(TWdWriterInfo&, const TWdPictureFields& pictureFields) {
    QString cells;
    // Counts the fields before any is skipped, so a picture that is left out still takes its share
    // of the width. The minimum of 1 keeps the division below from dividing by zero.
    const int count = std::max(1, pictureFields.Count());
    for (int i = 0; i < pictureFields.Count(); ++i) {
        TWdPictureField* field = pictureFields.Items(i);
        if (!IsPictureChosen(*field))
            continue;
        QString full = field->GetFullImagePath(Dictionary()->DatabasePath());
        if (full.isEmpty() || !QFileInfo::exists(full))
            continue;
        // A converted picture is used only if it really exists; otherwise the original stays in
        // place.
        if (FTempFolder && FTempFolder->isValid()) {
            const QString converted =
                field->ConvertImageIfNecessary(FTempFolder->path(), Dictionary()->DatabasePath());
            if (!converted.isEmpty() && QFileInfo::exists(converted))
                full = converted;
        }
        // The pictures of an entry share 500 pixels: three of them get at most 166 each, or less
        // if the settings say so.
        int w = std::min(Settings()->ImageWebWidth(), 500 / count);
        int h = 0;
        // The file name must be set before ReadPictureSize is called, and the pixel size is read
        // after it.
        PicFilename = full;
        ReadPictureSize();
        if (PicWidthPixels > 0 && PicHeightPixels > 0) {
            // Shrinks but does not enlarge, and keeps the proportions. With a width limit of 300,
            // a picture of 800 by 600 becomes 300 by 225. If the height limit is 150, the height
            // is cut to 150 and the width worked out again as 800 * 150 / 600 = 200.
            w = std::min<int>(w, PicWidthPixels);
            h = w * PicHeightPixels / PicWidthPixels;
            if (h > Settings()->ImageWebMaxHeight()) {
                h = Settings()->ImageWebMaxHeight();
                w = PicWidthPixels * h / PicHeightPixels;
            }
        }
        const QString name = CopyMediaFile(full, PictureDir);
        if (name.isEmpty())
            continue;
        const QString suffix = QFileInfo(name).suffix().toLower();
        // Each JPEG name is scaled down once per export, since the same picture may belong to
        // several entries and scaling is slow. The pixels come from the source file and replace
        // the copy in the site.
        if ((suffix == u"jpg" || suffix == u"jpeg") && !FNarrowed.contains(name)) {
            FNarrowed.insert(name);
            const QImage image(full);
            const int width = std::max(w, 50);
            // A failure here is a warning and not an error, so it does not hold back the front
            // page.
            if (image.isNull() || !image.scaledToWidth(width, Qt::SmoothTransformation)
                                       .save(QDir(PictureDir).filePath(name), "JPEG"))
                FWarnings << u"Failed to resize JPEG image: "_s + QFileInfo(full).fileName();
        }
        // When the size could not be read, h is still 0 and the height attribute is left out, so
        // the browser works it out from the width.
        cells += u"  <td><img border=\"0\" src=\"../pictures/"_s +
                 WdHtml::EscapeAttribute(PercentEncodeName(name)) + u"\" width=\""_s + QString::number(w) +
                 u'"' + (h > 0 ? u" height=\""_s + QString::number(h) + u'"' : QString()) + u"/></td>"_s;
    }
    // With no cells the output is set to an empty string, which avoids an empty table and also
    // replaces what an earlier entry may have left there.
    SetPictureOutput(cells.isEmpty() ? QString()
                                     : StartClassParagraph(u"wdPicturePara"_s) +
                                           u"<table cellspacing=\"0\" cellpadding=\"4\" "
                                           u"style='margin-left:40pt'> <tr margin-top=\"0cm\">"_s +
                                           cells + u"</tr></table>"_s + EndParagraph());
    return {};
}
