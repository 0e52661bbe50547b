#pragma once

#include <QString>
#include <QStringList>

class TWdCategory;
class TWdEntry;
class TWdEntryRecord;
class TWdLexicon;
class TWdLinkList;

/// What a click on a link of a page asks the window to do.
enum class TWdLinkActionKind {
    laNothing,
    /// The letter page of Text, added to the history.
    laLetterPage,
    laOpenCommand,
    laInfoPage,
    /// Play File (a sound of the page, or a ".wav" beside a loaded file: not added to the history).
    laPlaySound,
    laShowPicture,
    /// Show Entry within Record (a main entry or a sub-entry), added to the history.
    laEntry,
    laCategory,
    /// Select Text in the Lexicon list, which shows its entry.
    laSelectWord,
    /// Load File in the viewer as a picture, text or HTML (FileKind), added to the history as a file.
    laLoadFile,
    /// Leave Text to the viewer's own anchor handling.
    laAnchor,
    /// Hand Text (a web or mail address, or a document or media file) to the desktop's default program.
    laOpenExternally,
    /// Not done, for the reason in Message.
    laRefused,
};

enum class TWdLinkFileKind { lfHtml, lfText, lfPicture };

struct TWdLinkAction {
    TWdLinkActionKind Kind = TWdLinkActionKind::laNothing;
    QString Text;
    QString File;
    TWdLinkFileKind FileKind = TWdLinkFileKind::lfHtml;
    TWdEntry* Entry = nullptr;
    TWdEntryRecord* Record = nullptr;
    TWdCategory* Category = nullptr;
    QString Message;
};

/// Where a link is followed from: the page's link list, the folder of the file the viewer shows (for
/// relative names), and the lexicon's folder, outside which no link reaches but to the lexicon's own media.
struct TWdLinkContext {
    const TWdLinkList* Links = nullptr;
    const TWdLexicon* Lexicon = nullptr;
    QString CurrentFolder;
    QString LexiconFolder;
    /// Folders outside LexiconFolder in which the lexicon's own picture rules look (the "!Common" folder
    /// beside it). A picture there may be shown; any other file there is as far out of reach as the rest.
    QStringList PictureFolders;
};

/// The context of a page of `lexicon`: its folder and the folders of its pictures outside it.
TWdLinkContext LinkContextFor(const TWdLexicon* lexicon, const TWdLinkList* links,
                              const QString& currentFolder);

/// Decides what a click on `target` does. Decides only: nothing is opened, played or started here, and no
/// link ever starts a program.
TWdLinkAction ResolveLink(const TWdLinkContext& context, const QString& target);

/// What the status bar says while the pointer is over a link: nothing for a link of the page's link list;
/// the searched phrase of a web search; the address of a web or mail link; what a click on a video or
/// document does; otherwise nothing.
QString LinkHoverText(const QString& target);

/// The address that searches the Web for `phrase` as a whole (the links of scientific names).
QString WebSearchUrl(const QString& phrase);
/// The phrase a web-search address looks for; empty when `target` is no such address.
QString WebSearchPhrase(const QString& target);
