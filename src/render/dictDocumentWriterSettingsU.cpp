/*
 * Sets up the export options, proposes output file names and decides which labelled fields an
 * export writes. Construction lays down defaults and then reads the stored values over them. A
 * proposed name is built from a translated pattern and a language name, cleaned of unusable
 * characters, given an extension and joined to the document folder, so mode, type, folder and
 * index language must be set beforehand. The writing systems are only pointed to, and
 * ClearLanguages drops them.
 */
#include "render/dictDocumentWriterSettingsU.h"

#include "text/dictDisplayNamesU.h"
#include "text/dictWritingSystemsU.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
/// Chinese interfaces propose English file names: names in Chinese characters trouble too many of the
/// programs the documents go to.
QString FileNameLanguage(const QString& interfaceLang) {
    // The match is exact and case-sensitive, so any other spelling of these codes is returned
    // unchanged.
    if (interfaceLang == "zh-CHT"_L1 || interfaceLang == "zh-CHS"_L1)
        return u"en"_s;
    return interfaceLang;
}

// A null writing system gives an empty name, so the callers can still fill their patterns.
QString LanguageName(const TWdWritingSystem* ws, const QString& nameLang) {
    return ws ? ws->DisplayNames().GetDisplayName(nameLang) : QString();
}

/// Fills each "%s" of a translated pattern with the next argument, in order.
QString FormatPattern(const QString& pattern, const QStringList& args) {
    // The result is built apart from the pattern, so a "%s" inside an argument is not filled
    // again. With "%s - Index (%s)" and {"French", "English"} the loop gives "French - Index ("
    // and "English", and the tail adds ")". A placeholder without an argument left is dropped, and
    // surplus arguments are ignored.
    QString result;
    qsizetype next = 0;
    qsizetype from = 0;
    for (qsizetype at = pattern.indexOf("%s"_L1); at >= 0; at = pattern.indexOf("%s"_L1, from)) {
        result += pattern.mid(from, at - from);
        if (next < args.size())
            result += args[next++];
        from = at + 2;
    }
    return result + pattern.mid(from);
}

/// A language name becomes part of a file name: characters that would make it a path, or a name no file
/// system takes, become "_".
QString SafeFileName(const QString& name) {
    // Must be given the bare name, not a full path, because separators are replaced too: "A/B"
    // becomes "A_B".
    QString safe = name;
    for (QChar& ch : safe)
        if (ch.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(ch))
            ch = u'_';
    return safe;
}

QString DocumentExtension(TWdDocType type) {
    switch (type) {
    case TWdDocType::dtRTF:
        return u".rtf"_s;
    case TWdDocType::dtOfficeOpenXml:
        return u".docx"_s;
    case TWdDocType::dtOpenOffice:
        return u".odt"_s;
    // Has no extension here, since InitialiseKovaFilename adds ".kova" itself.
    case TWdDocType::dtKovaXml:
        break;
    }
    return QString();
}
} // namespace

TWdDocumentWriterSettings::TWdDocumentWriterSettings()
    : FLanguages(std::make_unique<TWdWritingSystems>()), FDocExportDir(DefaultDocExportDir()),
      FWebExportDir(DefaultWebExportDir()) {
    for (TWdImageType type :
         {TWdImageType::imgBmp, TWdImageType::imgPng, TWdImageType::imgJpg, TWdImageType::imgWmf,
          TWdImageType::imgEmf, TWdImageType::imgGif, TWdImageType::imgPcx})
        FImagesToInclude.Include(type);
    // Has to come last: stored values replace the defaults above, and whatever the store lacks
    // keeps them.
    ReadFromRegistry();
}

// Defined here rather than in the header, where TWdWritingSystems is only forward-declared and
// unique_ptr could not delete it.
TWdDocumentWriterSettings::~TWdDocumentWriterSettings() = default;

QString TWdDocumentWriterSettings::JoinPath(const QString& folder, const QString& name) {
    // An empty folder yields the name alone, since a leading "/" would turn it into a path from
    // the root.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

QString TWdDocumentWriterSettings::DefaultDocExportDir() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                    u"Glossmere/Documents"_s);
}

QString TWdDocumentWriterSettings::DefaultWebExportDir() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                    u"Glossmere/Web Pages"_s);
}

void TWdDocumentWriterSettings::InitialiseExportFilename(const TWdWritingSystem* lang,
                                                         const QString& interfaceLang) {
    const QString nameLang = FileNameLanguage(interfaceLang);
    const TWdTranslator& translator = ActiveTranslator();
    const QString language = LanguageName(lang, nameLang);
    QString baseName;
    switch (FDisplayMode) {
    case TWdDisplayMode::dmExportToDocClassified:
        baseName = FormatPattern(translator.Translate(nameLang, u"%s - Categories"_s), {language});
        break;
    case TWdDisplayMode::dmExportToDocIndex:
        baseName = FormatPattern(translator.Translate(nameLang, u"%s - Index (%s)"_s),
                                 {language, LanguageName(FIndexLanguage, nameLang)});
        break;
    default:
        // Only document modes come here; any other still gets a name rather than a bare extension.
        baseName = FormatPattern(translator.Translate(nameLang, u"%s Lexicon"_s), {language});
        break;
    }
    // Only the base name is cleaned, as the folder needs its separators. Any earlier export file
    // name is overwritten.
    FExportFileName = JoinPath(FDocExportDir, SafeFileName(baseName) + DocumentExtension(FDocumentType));
}

void TWdDocumentWriterSettings::InitialiseKovaFilename(const TWdWritingSystem* lang,
                                                       const QString& interfaceLang) {
    const QString language = LanguageName(lang, FileNameLanguage(interfaceLang));
    FKovaFileName = JoinPath(FDocExportDir, SafeFileName(language) + u".kova"_s);
}

bool TWdDocumentWriterSettings::IsInGroup(bool all, const QStringList& list, const QString& text) const {
    // The list holds whole labels, not fragments: "Syn" admits "syn" but not "Synonym". When the
    // group flag is set the list is not consulted, so its contents survive for when the flag is
    // cleared.
    return IsInternalView(FDisplayMode) || all || list.contains(text, Qt::CaseInsensitive);
}

bool TWdDocumentWriterSettings::IsLexFnExported(const QString& label) const {
    return IsInGroup(FExportLexFnsAll, FExportLexFns, label);
}

bool TWdDocumentWriterSettings::IsParadigmExported(const QString& label) const {
    return IsInGroup(FExportParadigmsAll, FExportParadigms, label);
}

bool TWdDocumentWriterSettings::IsNoteExported(const QString& tag) const {
    return IsInGroup(FExportNotesAll, FExportNotes, tag);
}

bool TWdDocumentWriterSettings::IsCustomFieldExported(const QString& tag) const {
    return IsInGroup(FExportCustomFieldsAll, FExportCustomFields, tag);
}

void TWdDocumentWriterSettings::ClearLanguages() {
    FLanguages->Clear();
    // Clearing the list does not touch this separate pointer, which would otherwise outlive the
    // lexicon it points into.
    FIndexLanguage = nullptr;
}

TWdExportFieldItem* TWdExportFieldItems::Add(TWdFieldType displayItem) {
    // Items are held by pointer, so the address returned stays valid while the vector grows, until
    // Clear or the destruction of the list. The caller must not delete it.
    FItems.push_back(std::make_unique<TWdExportFieldItem>(TWdExportFieldItem{displayItem, false}));
    return FItems.back().get();
}
