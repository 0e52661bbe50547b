/*
 * Decides what a click on a link should do and returns that decision as a TWdLinkAction, without
 * opening or playing anything. ResolveLink takes a number as a place in the page's link list;
 * other targets go first to FromExternalRules, and laNothing from there lets FromFileRules try.
 * Both check file names through FileInReach. LinkContextFor gathers the list, lexicon and folders
 * these rules read. WebSearchUrl and WebSearchPhrase are a pair, one building a search address and
 * the other getting the phrase back, which LinkHoverText uses.
 */
#include "render/dictLinkActionsU.h"

#include "core/dictEntryU.h"
#include "core/dictFieldMediaU.h"
#include "core/dictLexiconU.h"
#include "core/dictMediaPathsU.h"
#include "render/dictDocumentWriterU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
using K = TWdLinkActionKind;

QString Tr(const char* text) {
    return QCoreApplication::translate("TWdLinkActions", text);
}

TWdLinkAction Action(K kind, const QString& text = QString()) {
    TWdLinkAction action;
    action.Kind = kind;
    action.Text = text;
    return action;
}

TWdLinkAction Refused(const QString& message) {
    TWdLinkAction action = Action(K::laRefused);
    action.Message = message;
    return action;
}

QString LowerSuffix(const QString& fileName) {
    return QFileInfo(fileName).suffix().toLower();
}

/// Documents and media a link may hand to the desktop; never programs, scripts or launchers.
bool MayOpenExternally(const QString& fileName) {
    // This is an allow-list: a suffix that is neither named here nor known as a picture or video
    // is refused.
    static const QStringList sounds = {u"wav"_s, u"mp3"_s, u"ogg"_s, u"flac"_s, u"m4a"_s};
    static const QStringList documents = {u"pdf"_s, u"doc"_s, u"docx"_s, u"odt"_s,
                                          u"rtf"_s, u"txt"_s, u"htm"_s,  u"html"_s};
    const QString suffix = LowerSuffix(fileName);
    return ImageTypeFromFilename(fileName) != TWdImageType::imgOther || IsVideoFilename(fileName) ||
           sounds.contains(suffix) || documents.contains(suffix);
}

// Expects a path that is already absolute and cleaned, since the test is a plain prefix match.
bool IsWithin(const QString& path, const QString& folder) {
    QString root = QDir::cleanPath(QDir(folder).absolutePath());
    if (path == root)
        return true;
    // The closing slash keeps sibling folders out: "/lex2/a.png" starts with "/lex" but not with
    // "/lex/". A root folder already ends in one.
    if (!root.endsWith(u'/'))
        root += u'/';
    return path.startsWith(root);
}

/// The file a relative or absolute name means, or empty when it is out of reach: outside the lexicon's
/// folder, unless it is a picture where the lexicon's own picture rules look for pictures.
QString FileInReach(const TWdLinkContext& context, const QString& name) {
    // Cleaning first resolves the ".." steps: from "/lex", "../b/c.txt" becomes "/b/c.txt" and
    // fails the test for a lexicon in "/lex". Whether the file exists is not checked here.
    const QString path = QDir::cleanPath(QDir(context.CurrentFolder).absoluteFilePath(name));
    if (context.LexiconFolder.isEmpty() || IsWithin(path, context.LexiconFolder))
        return path;
    if (ImageTypeFromFilename(path) != TWdImageType::imgOther)
        for (const QString& folder : context.PictureFolders)
            if (IsWithin(path, folder))
                return path;
    return QString();
}

const QString& WebSearchPrefix() {
    static const QString prefix = u"https://duckduckgo.com/?q="_s;
    return prefix;
}

// The index must already be checked against the list. The order of the tests matters: most marked
// targets are taken by their text before the item's Entry and Category are looked at, and plain
// words come last.
TWdLinkAction FromLinkList(const TWdLinkContext& context, int index) {
    const TWdLinkItem& item = context.Links->Items(index);
    const QString& text = item.Target;
    if (text.startsWith(u'>'))
        return Action(K::laLetterPage, text.mid(1));
    if (text == u"#OPEN#")
        return Action(K::laOpenCommand);
    if (text == u"#INFO#")
        return Action(K::laInfoPage);
    if (text.startsWith(u"#SOUND#")) {
        TWdLinkAction action = Action(K::laPlaySound);
        action.File = text.mid(7);
        return action;
    }
    if (text.startsWith(u"#IMAGE#")) {
        TWdLinkAction action = Action(K::laShowPicture);
        action.File = text.mid(7);
        return action;
    }
    if (item.Entry) {
        TWdLinkAction action = Action(K::laEntry, text);
        action.Entry = item.Entry;
        action.Record = item.Entry->ParentRecord();
        return action;
    }
    if (item.Category) {
        TWdLinkAction action = Action(K::laCategory, text);
        action.Category = item.Category;
        return action;
    }
    // The main word stands before the ten-character mark and the sub-entry after it:
    // "run#SUBENTRY#run up" has the mark at 3, which gives "run" and, from 13, "run up". If no
    // sub-entry is found, the whole text falls through to laSelectWord.
    if (const qsizetype at = text.indexOf(u"#SUBENTRY#"); at >= 0 && context.Lexicon) {
        TWdEntry* entry = context.Lexicon->GetEntryFromWord(text.left(at));
        if (TWdEntry* sub = context.Lexicon->GetSubEntryWithinEntry(text.mid(at + 10), entry)) {
            TWdLinkAction action = Action(K::laEntry, text);
            action.Entry = sub;
            action.Record = sub->ParentRecord() ? sub->ParentRecord() : entry->ParentRecord();
            return action;
        }
    }
    return Action(K::laSelectWord, text);
}

/// A link to a file or an address outside the page's link list; unset Kind when the file rules decide.
TWdLinkAction FromExternalRules(const TWdLinkContext& context, const QString& target) {
    // The first colon tells a name from an address: none, or one at 1 or 2 as in "C:/a.pdf" and
    // "/C:/a.pdf", means a local name, while "https:" has it at 5.
    const qsizetype colon = target.indexOf(u':');
    const bool localName =
        colon < 0 || colon == 1 || colon == 2 || target.contains(u"FILE:", Qt::CaseInsensitive);
    if (localName) {
        QString name = target;
        if (name.startsWith(u"file:", Qt::CaseInsensitive))
            name = QUrl(name).toLocalFile();
        // What follows a space or "?" are arguments, never part of the file; escapes in the name are
        // decoded once, after that split, so an escaped space stays in the name.
        const qsizetype cut = name.indexOf(u' ') >= 0 ? name.indexOf(u' ') : name.indexOf(u'?');
        if (cut >= 0)
            name = name.left(cut);
        // For example, "my%20song.wav?1" has been cut to "my%20song.wav" and now becomes "my
        // song.wav".
        name = QUrl::fromPercentEncoding(name.toUtf8());
        const QString file = FileInReach(context, name);
        if (!file.isEmpty() && QFileInfo(file).isFile()) {
            const QString suffix = LowerSuffix(file);
            // Returning laNothing leaves an HTML page to FromFileRules, which gives laLoadFile
            // with lfHtml.
            if (suffix == u"htm" || suffix == u"html")
                return Action(K::laNothing);
            if (suffix == u"wav") {
                TWdLinkAction action = Action(K::laPlaySound);
                action.File = file;
                return action;
            }
            // A refusal is not laNothing, so ResolveLink returns it without trying the file rules.
            if (!MayOpenExternally(file))
                return Refused(Tr("This link leads to a program or a kind of file that is not opened from a "
                                  "lexicon: %1")
                                   .arg(QDir::toNativeSeparators(file)));
            TWdLinkAction action = Action(K::laOpenExternally, file);
            action.File = file;
            return action;
        }
        return Action(K::laNothing);
    }
    const QString scheme = target.left(colon).toLower();
    // Another scheme, such as "ftp:", gives laNothing, and its colon at 3 also keeps ResolveLink
    // from trying it as a file.
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto")
        return Action(K::laOpenExternally, target);
    return Action(K::laNothing);
}

TWdLinkAction FromFileRules(const TWdLinkContext& context, const QString& target) {
    const QString file = FileInReach(context, target);
    if (file.isEmpty())
        return Refused(Tr("This link leads outside the lexicon's folder: %1").arg(target));
    TWdLinkAction action = Action(K::laLoadFile, target);
    action.File = file;
    // A "#" becomes part of the suffix: "page.htm#top" has "htm#top", matches no known kind and so
    // ends as laAnchor, as does "#top" with no suffix at all.
    const QString suffix = LowerSuffix(file);
    if (ImageTypeFromFilename(file) != TWdImageType::imgOther)
        action.FileKind = TWdLinkFileKind::lfPicture;
    else if (suffix == u"txt")
        action.FileKind = TWdLinkFileKind::lfText;
    else if (suffix == u"htm" || suffix == u"html")
        action.FileKind = TWdLinkFileKind::lfHtml;
    else if (target.contains(u'#'))
        return Action(K::laAnchor, target);
    else
        return Action(K::laNothing);
    return action;
}
} // namespace

TWdLinkAction ResolveLink(const TWdLinkContext& context, const QString& target) {
    bool isNumber = false;
    const int index = target.toInt(&isNumber);
    if (isNumber) {
        // A sign counts as part of a number, so "-1" gets here and must fail the range test.
        if (!context.Links || index < 0 || index >= context.Links->Count())
            return Action(K::laNothing);
        return FromLinkList(context, index);
    }
    // A name with a space may need both passes: "my pic.png" is cut to "my", and if that is no
    // file, FromFileRules takes the whole name.
    const TWdLinkAction external = FromExternalRules(context, target);
    if (external.Kind != K::laNothing)
        return external;
    // Escapes are decoded once: a name that holds "%2520" means "%20", not a space.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    if (!decoded.contains(u':') || decoded.indexOf(u':') <= 2)
        return FromFileRules(context, decoded);
    return Action(K::laNothing);
}

TWdLinkContext LinkContextFor(const TWdLexicon* lexicon, const TWdLinkList* links,
                              const QString& currentFolder) {
    // The context borrows both pointers, so the list and the lexicon must outlive it.
    TWdLinkContext context;
    context.Links = links;
    context.Lexicon = lexicon;
    context.CurrentFolder = currentFolder;
    if (lexicon && !lexicon->DatabasePath().isEmpty()) {
        context.LexiconFolder = lexicon->DatabasePath();
        context.PictureFolders << CommonPicturesFolder(lexicon->DatabasePath());
    }
    return context;
}

// The phrase "red cat" ends up as %22red+cat%22. A plus sign in the phrase is already %2B when the
// spaces are turned, so the two stay apart.
QString WebSearchUrl(const QString& phrase) {
    // The phrase is a query value: percent-encoded, its spaces as "+", in encoded quotes.
    return WebSearchPrefix() + u"%22"_s +
           QString::fromLatin1(QUrl::toPercentEncoding(phrase)).replace(u"%20"_s, u"+"_s) + u"%22"_s;
}

QString WebSearchPhrase(const QString& target) {
    if (!target.startsWith(WebSearchPrefix(), Qt::CaseInsensitive))
        return QString();
    // "+" is a space only before decoding: an encoded "%2B" is the plus sign itself.
    QString phrase = target.mid(WebSearchPrefix().size()).replace(u'+', u' ');
    phrase = QUrl::fromPercentEncoding(phrase.toUtf8());
    // The length test keeps a lone quote, which is both first and last character, from being cut.
    if (phrase.size() >= 2 && phrase.startsWith(u'"') && phrase.endsWith(u'"'))
        phrase = phrase.mid(1, phrase.size() - 2);
    return phrase;
}

QString LinkHoverText(const QString& target) {
    bool isNumber = false;
    target.toInt(&isNumber);
    if (isNumber)
        return QString();
    // Asked before the schemes below, since a search address also starts with "https:" and would
    // be shown raw.
    if (const QString phrase = WebSearchPhrase(target); !phrase.isEmpty())
        return Tr("Search for %s on the Web").replace(u"%s"_s, u'"' + phrase + u'"');
    for (const QString& scheme : {u"http:"_s, u"https:"_s, u"mailto:"_s})
        if (target.startsWith(scheme, Qt::CaseInsensitive))
            return target;
    if (IsVideoFilename(target))
        return Tr("Click to play video");
    const QString suffix = LowerSuffix(target);
    if (suffix == u"doc" || suffix == u"pdf")
        return Tr("Click to open document");
    return QString();
}
