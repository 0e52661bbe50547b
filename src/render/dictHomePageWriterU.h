#pragma once

#include "render/dictFormattedDocumentWriterU.h"

#include <QString>
#include <QStringList>

class TWdLexicon;
class TWdLexiconConfig;

/// Which page the Home command shows: the lexicon's home page, or the welcome page when none is open.
enum class TWdHomePageKind { hpHome, hpWelcome };

/// The welcome page when no lexicon is open (no lexicon, or one without a database file).
TWdHomePageKind HomePageKind(const TWdLexicon* lexicon);

/// The font of the home page's headings, separators and welcome links for an interface language: fonts
/// that carry Chinese and Khmer where those are the interface language.
QString HomePageHeadingFont(const QString& interfaceLanguage);

/// The first page of the main window: banner pictures, the vernacular's name and the alphabet as links to
/// the letter pages; without a lexicon, a welcome page with links to open one and to the information page.
class TWdHomePageWriter : public TWdFormattedDocumentWriter {
public:
    TWdHomePageWriter();

    /// Appends the page to `html`. Without `links` nothing is recorded and no letter is linked (the
    /// configuration preview); without `settings` the lexicon's own are used. `infoCaption` is the text of
    /// the information link, already escaped for HTML; the link is left out when it is empty.
    void BuildHomePage(QStringList& html, TWdLinkList* links, const TWdLexiconConfig* settings,
                       const QString& infoCaption);

    /// Where the program's "Display" folder with the default banners lies; the data folder by default.
    QString ProgramFolder() const { return FProgramFolder; }
    void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }

private:
    void WriteStyleSheet(QStringList& html, const TWdLexiconConfig* settings, const TWdWritingSystem* vern);
    void WriteHeading(QStringList& html, const TWdWritingSystem* vern);
    void WriteAlphabet(QStringList& html, TWdLinkList* links, const TWdWritingSystem* vern);
    void WriteWelcomeLinks(QStringList& html, TWdLinkList* links, const TWdWritingSystem* vern,
                           const QString& infoCaption);
    /// The banner paragraph of a picture file, or nothing when the file does not exist.
    static void WriteBanner(QStringList& html, const QString& file, const QString& marginTop);
    QString Separator(const TWdWritingSystem* vern);
    /// A translated interface text, escaped with named entities and no markup.
    QString Translated(const char* text) const;

    QString FProgramFolder;
    QString FHeadingFont;
};
