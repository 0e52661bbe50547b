#pragma once

#include "core/dictFieldTypesU.h"
#include "render/dictDocumentWriterSettingsPageU.h"
#include "render/dictDocumentWriterSettingsTypesU.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

class TPlSettingsStore;
class TWdWritingSystem;
class TWdWritingSystems;

/// The options every writer reads: the main window's views, the document, web and Kova exports. One
/// object lives as long as the main window; the export wizards change it in place. Part of it is kept in
/// the user's settings under "Export" and its sub-keys.
class TWdDocumentWriterSettings {
public:
    /// The defaults, then whatever the user's settings store holds.
    TWdDocumentWriterSettings();
    ~TWdDocumentWriterSettings();
    TWdDocumentWriterSettings(const TWdDocumentWriterSettings&) = delete;
    TWdDocumentWriterSettings& operator=(const TWdDocumentWriterSettings&) = delete;

    /// Reads the stored values over the current ones; missing keys and values leave what is there, and a
    /// value that cannot be read abandons the rest of its key only. Nothing is created in the store.
    void ReadFromRegistry();
    void ReadFromRegistry(const TPlSettingsStore& store);
    /// Stores what is kept between runs; false when some value could not be written (the rest of that
    /// key is then left as it was, other keys are still written).
    bool WriteToRegistry();
    bool WriteToRegistry(TPlSettingsStore& store);

    /// Proposes `ExportFileName` in `DocExportDir` for the current document mode and type, named after
    /// `lang` as shown in `interfaceLang` (English under a Chinese interface).
    void InitialiseExportFilename(const TWdWritingSystem* lang,
                                  const QString& interfaceLang = QStringLiteral("en"));
    /// Proposes `KovaFileName` in `DocExportDir`, named after `lang`.
    void InitialiseKovaFilename(const TWdWritingSystem* lang,
                                const QString& interfaceLang = QStringLiteral("en"));

    /// Whether a field of that group is written: always in the main window's own views, else when the
    /// whole group is chosen or the label or tag is listed (ignoring case).
    bool IsLexFnExported(const QString& label) const;
    bool IsParadigmExported(const QString& label) const;
    bool IsNoteExported(const QString& tag) const;
    bool IsCustomFieldExported(const QString& tag) const;

    /// Lets go of the writing systems of a lexicon that is being closed: `Languages` and `IndexLanguage`
    /// only point into it.
    void ClearLanguages();

    static bool IsInternalView(TWdDisplayMode mode) { return mode < TWdDisplayMode::dmExportToDocLexicon; }
    /// The user's documents folder joined with "Glossmere\Documents" and "Glossmere\Web Pages".
    static QString DefaultDocExportDir();
    static QString DefaultWebExportDir();
    /// Joins a folder and a name with one separator, none added when the folder already ends in one.
    static QString JoinPath(const QString& folder, const QString& name);

    TWdWritingSystem* IndexLanguage() const { return FIndexLanguage; }
    void SetIndexLanguage(TWdWritingSystem* value) { FIndexLanguage = value; }
    /// Lists the lexicon's writing systems without owning them.
    TWdWritingSystems& Languages() { return *FLanguages; }
    const TWdWritingSystems& Languages() const { return *FLanguages; }
    TWdDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TWdDisplayMode value) { FDisplayMode = value; }
    qint32 ControlWidth() const { return FControlWidth; }
    void SetControlWidth(qint32 value) { FControlWidth = value; }
    TMzPageSettings& PageSettings() { return FPageSettings; }
    const TMzPageSettings& PageSettings() const { return FPageSettings; }
    QString ExportFileName() const { return FExportFileName; }
    void SetExportFileName(const QString& value) { FExportFileName = value; }
    QString DocExportDir() const { return FDocExportDir; }
    void SetDocExportDir(const QString& value) { FDocExportDir = value; }
    QString WebExportDir() const { return FWebExportDir; }
    void SetWebExportDir(const QString& value) { FWebExportDir = value; }
    /// Empty means that nothing has been chosen yet.
    TWdFieldTypes ExportDisplayItems() const { return FExportDisplayItems; }
    void SetExportDisplayItems(TWdFieldTypes value) { FExportDisplayItems = value; }
    bool IsExportInColour() const { return FIsExportInColour; }
    void SetIsExportInColour(bool value) { FIsExportInColour = value; }
    QString WebExportName() const { return FWebExportName; }
    void SetWebExportName(const QString& value) { FWebExportName = value; }
    TWdDocType DocumentType() const { return FDocumentType; }
    void SetDocumentType(TWdDocType value) { FDocumentType = value; }

    double HangingIndent() const { return FHangingIndent; }
    void SetHangingIndent(double value) { FHangingIndent = std::max(0.0, value); }
    qint32 AfterParagraphPts() const { return FAfterParagraphPts; }
    void SetAfterParagraphPts(qint32 value) { FAfterParagraphPts = value; }
    qint32 LineSpacingPts() const { return FLineSpacingPts; }
    void SetLineSpacingPts(qint32 value) { FLineSpacingPts = value; }
    qint32 BeforeParagraphPts() const { return FBeforeParagraphPts; }
    void SetBeforeParagraphPts(qint32 value) { FBeforeParagraphPts = value; }
    TMzLineSpacingType LineSpacingType() const { return FLineSpacingType; }
    void SetLineSpacingType(TMzLineSpacingType value) { FLineSpacingType = value; }
    TMzTextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(TMzTextAlignment value) { FTextAlignment = value; }
    bool KeepLinesTogether() const { return FKeepLinesTogether; }
    void SetKeepLinesTogether(bool value) { FKeepLinesTogether = value; }
    double SubEntryIndent() const { return FSubEntryIndent; }
    void SetSubEntryIndent(double value) { FSubEntryIndent = std::max(0.0, value); }

    bool ExportLexFnsAll() const { return FExportLexFnsAll; }
    void SetExportLexFnsAll(bool value) { FExportLexFnsAll = value; }
    bool ExportParadigmsAll() const { return FExportParadigmsAll; }
    void SetExportParadigmsAll(bool value) { FExportParadigmsAll = value; }
    bool ExportNotesAll() const { return FExportNotesAll; }
    void SetExportNotesAll(bool value) { FExportNotesAll = value; }
    bool ExportCustomFieldsAll() const { return FExportCustomFieldsAll; }
    void SetExportCustomFieldsAll(bool value) { FExportCustomFieldsAll = value; }
    /// The labels and tags chosen while the matching "All" flag is off; kept in the order added.
    QStringList& ExportLexFns() { return FExportLexFns; }
    const QStringList& ExportLexFns() const { return FExportLexFns; }
    QStringList& ExportParadigms() { return FExportParadigms; }
    const QStringList& ExportParadigms() const { return FExportParadigms; }
    QStringList& ExportNotes() { return FExportNotes; }
    const QStringList& ExportNotes() const { return FExportNotes; }
    QStringList& ExportCustomFields() { return FExportCustomFields; }
    const QStringList& ExportCustomFields() const { return FExportCustomFields; }

    TWdImageChoice AudioChoice() const { return FAudioChoice; }
    void SetAudioChoice(TWdImageChoice value) { FAudioChoice = value; }
    QString AudioChoiceText() const { return FAudioChoiceText; }
    void SetAudioChoiceText(const QString& value) { FAudioChoiceText = value; }
    TWdAudioFileTypes AudioToInclude() const { return FAudioToInclude; }
    void SetAudioToInclude(TWdAudioFileTypes value) { FAudioToInclude = value; }
    TWdAudioLinkStyle AudioLinkStyle() const { return FAudioLinkStyle; }
    void SetAudioLinkStyle(TWdAudioLinkStyle value) { FAudioLinkStyle = value; }

    TWdImageTypes ImagesToInclude() const { return FImagesToInclude; }
    void SetImagesToInclude(TWdImageTypes value) { FImagesToInclude = value; }
    double ImageWidthDefault() const { return FImageWidthDefault; }
    void SetImageWidthDefault(double value) { FImageWidthDefault = value; }
    qint32 ImageWebWidth() const { return FImageWebWidth; }
    void SetImageWebWidth(qint32 value) { FImageWebWidth = std::max(1, value); }
    qint32 ImageWebMaxHeight() const { return FImageWebMaxHeight; }
    void SetImageWebMaxHeight(qint32 value) { FImageWebMaxHeight = std::max(1, value); }
    TWdImageChoice ImageChoice() const { return FImageChoice; }
    void SetImageChoice(TWdImageChoice value) { FImageChoice = value; }
    TWdImageWidthMode ImageWidthMode() const { return FImageWidthMode; }
    void SetImageWidthMode(TWdImageWidthMode value) { FImageWidthMode = value; }
    TWdImagePosition ImagePosition() const { return FImagePosition; }
    void SetImagePosition(TWdImagePosition value) { FImagePosition = value; }
    QString ImageChoiceText() const { return FImageChoiceText; }
    void SetImageChoiceText(const QString& value) { FImageChoiceText = value; }

    QString KovaFileName() const { return FKovaFileName; }
    void SetKovaFileName(const QString& value) { FKovaFileName = value; }
    /// Entries the last export wrote.
    qint32 ExportCount() const { return FExportCount; }
    void SetExportCount(qint32 value) { FExportCount = value; }
    bool IncludeHeaderMacros() const { return FIncludeHeaderMacros; }
    void SetIncludeHeaderMacros(bool value) { FIncludeHeaderMacros = value; }
    TWdRunMacrosOnSet RunMacrosOn() const { return FRunMacrosOn; }
    void SetRunMacrosOn(TWdRunMacrosOnSet value) { FRunMacrosOn = value; }
    /// The searched phrase the main window's views highlight.
    QString HighlightedPhrase() const { return FHighlightedPhrase; }
    void SetHighlightedPhrase(const QString& value) { FHighlightedPhrase = value; }

private:
    bool IsInGroup(bool all, const QStringList& list, const QString& text) const;

    TWdWritingSystem* FIndexLanguage = nullptr;
    std::unique_ptr<TWdWritingSystems> FLanguages;
    TWdDisplayMode FDisplayMode = TWdDisplayMode::dmInternalAlpha;
    qint32 FControlWidth = 0;
    TMzPageSettings FPageSettings;
    QString FExportFileName;
    QString FDocExportDir;
    QString FWebExportDir;
    TWdFieldTypes FExportDisplayItems;
    bool FIsExportInColour = true;
    QString FWebExportName;
    TWdDocType FDocumentType = TWdDocType::dtRTF;
    double FHangingIndent = 1.5;
    qint32 FAfterParagraphPts = 0;
    qint32 FLineSpacingPts = 12;
    qint32 FBeforeParagraphPts = 2;
    TMzLineSpacingType FLineSpacingType = TMzLineSpacingType::lsSingle;
    TMzTextAlignment FTextAlignment = TMzTextAlignment::txLeft;
    bool FKeepLinesTogether = true;
    double FSubEntryIndent = 0.5;
    bool FExportLexFnsAll = true;
    bool FExportParadigmsAll = true;
    bool FExportNotesAll = true;
    bool FExportCustomFieldsAll = true;
    QStringList FExportLexFns;
    QStringList FExportParadigms;
    QStringList FExportNotes;
    QStringList FExportCustomFields;
    TWdImageChoice FAudioChoice = TWdImageChoice::imcAll;
    QString FAudioChoiceText;
    TWdAudioFileTypes FAudioToInclude{TWdAudioFileType::audMp3, TWdAudioFileType::audWav};
    TWdAudioLinkStyle FAudioLinkStyle = TWdAudioLinkStyle::alsAudioPlayerPopup;
    TWdImageTypes FImagesToInclude;
    double FImageWidthDefault = 4.0;
    qint32 FImageWebWidth = 300;
    qint32 FImageWebMaxHeight = 300;
    TWdImageChoice FImageChoice = TWdImageChoice::imcNone;
    TWdImageWidthMode FImageWidthMode = TWdImageWidthMode::imwAlwaysUseDefault;
    TWdImagePosition FImagePosition = TWdImagePosition::impBeforeSense;
    QString FImageChoiceText;
    QString FKovaFileName;
    qint32 FExportCount = 0;
    bool FIncludeHeaderMacros = true;
    TWdRunMacrosOnSet FRunMacrosOn{TWdRunMacrosOn::rmOnLoad, TWdRunMacrosOn::rmOnPrint};
    QString FHighlightedPhrase;
};

/// One field type on the Export Fields page and whether it is ticked.
struct TWdExportFieldItem {
    TWdFieldType DisplayItem = TWdFieldType::wdGloss;
    bool Checked = false;
};

/// The items behind the field tree of the Export Fields page, owned.
class TWdExportFieldItems {
public:
    void Clear() { FItems.clear(); }
    /// Appends an unticked item.
    TWdExportFieldItem* Add(TWdFieldType displayItem);
    int Count() const { return static_cast<int>(FItems.size()); }
    TWdExportFieldItem* Items(int i) const { return FItems[static_cast<size_t>(i)].get(); }

private:
    std::vector<std::unique_ptr<TWdExportFieldItem>> FItems;
};
