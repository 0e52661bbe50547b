/*
 * Builds the HTML of the program's first page as a list of strings, from the head to the closing
 * tags. BuildHomePage settles the settings, the writing system and FHeadingFont first, because the
 * style sheet, heading, separators and welcome links depend on them. The body then runs banner,
 * heading, alphabet, welcome links, banner; banners and alphabet drop out when they have no data.
 * Clickable parts add a target to the link list, and ResolveLink reads a number as a place in such
 * a list.
 */
#include "render/dictHomePageWriterU.h"

#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "platform/platDataFolderU.h"
#include "render/dictWriterHtmlTextU.h"
#include "style/dictFormatsU.h"
#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemU.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace WdHtml;

TWdHomePageKind HomePageKind(const TWdLexicon* lexicon) {
    return lexicon && !lexicon->DatabaseFileName().isEmpty() ? TWdHomePageKind::hpHome
                                                             : TWdHomePageKind::hpWelcome;
}

// Compares exact codes, so any other language, an empty code included, gets the last font.
QString HomePageHeadingFont(const QString& interfaceLanguage) {
    if (interfaceLanguage == u"zh-CHT" || interfaceLanguage == u"zh-CHS")
        return u"Arial Unicode MS"_s;
    if (interfaceLanguage == u"km")
        return u"Khmer OS System"_s;
    return u"Lucida Sans Unicode"_s;
}

TWdHomePageWriter::TWdHomePageWriter() : FProgramFolder(PlDataFolder()) {
}

void TWdHomePageWriter::BuildHomePage(QStringList& html, TWdLinkList* links, const TWdLexiconConfig* settings,
                                      const QString& infoCaption) {
    // With neither settings nor a lexicon, settings stays null and so does vern; the steps below
    // must cope with both being null.
    if (!settings && Dictionary())
        settings = &Dictionary()->Settings();
    const TWdWritingSystem* vern = settings ? settings->GetLanguage() : nullptr;
    FHeadingFont = HomePageHeadingFont(InterfaceLanguage());

    html << u"<html>"_s << QString() << u"<head>"_s << u"<style>"_s;
    WriteStyleSheet(html, settings, vern);
    html << u"</style>"_s << u"</head>"_s;

    QString top;
    QString bottom;
    // Without settings or a lexicon both names stay empty, and WriteBanner then writes nothing.
    if (settings && Dictionary())
        settings->HomePageSettings().GetFullImageFileNames(Dictionary()->Source().DatabasePath(),
                                                           FProgramFolder, &top, &bottom);
    html << u"<body>"_s;
    WriteBanner(html, top, u"0.5cm"_s);
    WriteHeading(html, vern);
    html << u"<hr>"_s;
    WriteAlphabet(html, links, vern);
    if (HomePageKind(Dictionary()) == TWdHomePageKind::hpWelcome)
        WriteWelcomeLinks(html, links, vern, infoCaption);
    WriteBanner(html, bottom, u"0.6cm"_s);
    html << u"</body>"_s << u"</html>"_s;
}

void TWdHomePageWriter::WriteStyleSheet(QStringList& html, const TWdLexiconConfig* settings,
                                        const TWdWritingSystem* vern) {
    html << u"  A:hover {color: #0000FF;background-color: #FFFFCC;text-decoration: underline}"_s;
    // The alphabet is drawn in the entry-name font of the vernacular; without settings, writing
    // system or style its rule is left out.
    const TMzFontStyleInfo* style = settings && vern
                                        ? settings->Formats().GetFontInfo(TWdFormatType::ftEntryName, {},
                                                                          TWdFormatViewType::fvtSingle, vern)
                                        : nullptr;
    if (style)
        html << u"  span.lex_alphabet {text-align=\"center\";color=black;font-family:\""_s +
                    CssFontFamily(style->FontName()) + u"\"}"_s;
    html << u"  span.lex_separator {color=black;font-family:\""_s + FHeadingFont + u"\"}"_s
         << u"  span.lex_letter {color=black}"_s;
}

void TWdHomePageWriter::WriteBanner(QStringList& html, const QString& file, const QString& marginTop) {
    // Names written on Windows keep their backslashes in the configuration; the page wants slashes. The
    // path is then a percent-encoded URL, so no folder name can end the attribute early.
    const QString path = QString(file).replace(u'\\', u'/');
    // Checked after the slashes are turned, since only Windows takes a backslash as a folder
    // separator. A missing file or a folder gives no paragraph, so the page shows no broken
    // picture.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    html << u"<p align=\"center\" style=\"margin-top:"_s + marginTop + u"\"><img border=\"0\" src=\""_s +
                EscapeAttribute(FileUrl(path)) + u"\" width=\"99%\" /></p>"_s;
}

void TWdHomePageWriter::WriteHeading(QStringList& html, const TWdWritingSystem* vern) {
    // The name decides here, not HomePageKind: an open lexicon whose language has no display name
    // also gets the welcome heading.
    const QString name = vern ? vern->DisplayNames().GetDisplayName(InterfaceLanguage()) : QString();
    if (!name.isEmpty()) {
        html << u"<p align=\"center\"><b><font face=\""_s + FHeadingFont + u"\" size=\"6\" color=black>"_s +
                    EscapeText(name) + u"</font></b></p>"_s;
        return;
    }
    html << u"<p></p><p align=\"center\"><b><span style='font-family:"_s + FHeadingFont +
                u";font-size:18pt;color:black'>"_s + Translated("Welcome") + u"</span></b></p>"_s
         << u"<p></p>"_s;
}

QString TWdHomePageWriter::Separator(const TWdWritingSystem* vern) {
    return WriteDirectedSpan(u"lex_separator"_s, IsRightToLeft(vern), BulletSymbol());
}

void TWdHomePageWriter::WriteAlphabet(QStringList& html, TWdLinkList* links, const TWdWritingSystem* vern) {
    // A hidden or empty alphabet writes not even an empty paragraph.
    if (!vern || !vern->AlphabetVisible() || !Dictionary() || Dictionary()->Alphabet().isEmpty())
        return;
    const bool rtl = IsRightToLeft(vern);
    const QString separator = Separator(vern);
    html << u"<p>"_s << StartSpan(u"lex_alphabet"_s, rtl);
    for (const QString& letter : Dictionary()->Alphabet()) {
        // A letter the lexicon does not use is still shown, just as plain text.
        const bool linked = links && Dictionary()->IsLetterUsed(letter);
        QString line = u' ' + separator + u' ';
        if (linked) {
            // FromLinkList takes the leading '>' off again and asks for the letter page. The
            // target is added before StartLink gets the list.
            links->Add(u'>' + letter);
            line += StartLink(*links);
        }
        line += WriteDirectedSpan(u"lex_letter"_s, rtl, letter);
        if (linked)
            line += EndLink();
        html << line;
    }
    // Each letter has a separator before it, so this one closes the row: three letters get four
    // separators.
    html << u' ' + separator << EndSpan() << EndParagraph();
}

void TWdHomePageWriter::WriteWelcomeLinks(QStringList& html, TWdLinkList* links, const TWdWritingSystem* vern,
                                          const QString& infoCaption) {
    const QString separator = Separator(vern);
    const QString open = u"  <span style='font-family:"_s + FHeadingFont + u";font-size:11pt;color:black'>"_s;
    // The targets go in whether or not the information link is shown, so they keep their places 0 and 1.
    auto link = [&](const QString& target, const QString& text) {
        if (!links)
            return open + text + u"</span>  "_s + separator;
        links->Add(target);
        return open + StartLink(*links) + text + EndLink() + u"</span>  "_s + separator;
    };
    // The two link calls stay in separate statements: within one expression their order would be
    // unspecified, and the targets could swap places.
    QString line = u"<p align=\"center\">"_s + separator + link(u"#OPEN#"_s, Translated("Open Lexicon"));
    const QString info = link(u"#INFO#"_s, infoCaption);
    if (!infoCaption.isEmpty())
        line += info;
    html << line << EndParagraph();
}

// The result is already escaped and goes into the markup as it is; escaping it again would show
// the entities as text.
QString TWdHomePageWriter::Translated(const char* text) const {
    return EncodeHtml(ActiveTranslator().Translate(InterfaceLanguage(), QString::fromUtf8(text)),
                      efNamedEntities);
}
