#pragma once

#include <QString>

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
/// relative names), and the lexicon's folder, outside which no link reaches.
struct TWdLinkContext {
    const TWdLinkList* Links = nullptr;
    const TWdLexicon* Lexicon = nullptr;
    QString CurrentFolder;
    QString LexiconFolder;
};

/// Decides what a click on `target` does. Decides only: nothing is opened, played or started here, and no
/// link ever starts a program.
TWdLinkAction ResolveLink(const TWdLinkContext& context, const QString& target);
