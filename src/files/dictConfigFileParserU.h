#pragma once

#include "files/dictConfigXmlU.h"
#include "files/dictDatabaseFileParserU.h"
#include "style/dictFormatU.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TWdCategory;
class TWdFormat;
class TWdLexiconConfig;
class TWdWritingSystem;

/// Which kind of element the reader is inside, for the elements whose meaning depends on it.
enum class TXmlParsingState {
    xmlNone,
    xmlLexiconLanguage,
    xmlGlossLanguage,
    xmlMarker,
    xmlCategory,
    xmlOmitRule,
    xmlLabel,
    xmlUserStyle
};

/// What the reader carries from one element to the next. Everything is borrowed from the settings.
struct TWdConfigParsingInfo {
    TXmlParsingState State = TXmlParsingState::xmlNone;
    /// The innermost open category.
    TWdCategory* Category = nullptr;
    TWdWritingSystem* Language = nullptr;
    TWdFormat* Format = nullptr;
    /// The views that font settings currently apply to.
    std::vector<TWdFormatView*> FormatViews;
};

/// Reads a configuration file into a lexicon's settings. The caller clears the settings, sets them with
/// `SetSettings` (with the interface language and the database folder), then calls `Execute`.
/// Enciphered configurations (".wdConfigEnc", ".enc") are deciphered in memory.
class TWdConfigFileParser : public TWdFileParser, private TWdConfigXmlHandler {
public:
    explicit TWdConfigFileParser(const QString& filename);
    ~TWdConfigFileParser() override;

    /// False only when the file exists but could not be read as XML; the settings are completed with
    /// their defaults either way, so they are usable.
    bool Execute(TWdProgress* progress) override;

    TWdLexiconConfig* Settings() const { return FSettings; }
    void SetSettings(TWdLexiconConfig* settings) { FSettings = settings; }
    /// The window title the main writing system's name asks for ("name - Glossmere"); empty when the file
    /// names no main writing system. The caller applies it on the user-interface thread.
    const QString& ApplicationTitle() const { return FApplicationTitle; }
    const TWdConfigParsingInfo& ParsingInfo() const { return *FParsingInfo; }

    /// Whether a configuration file of that name is stored enciphered.
    static bool IsEncipheredName(const QString& filename);

private:
    bool ReadFile();
    void CompleteSettings(bool fileExisted);
    void AddReadError(const QString& message);

    void StartElement(const TWdConfigElement& element) override;
    void EndElement(const TWdConfigElement& element) override;
    bool StartGeneralElement(const TWdConfigElement& element);
    bool StartLexiconElement(const TWdConfigElement& element);
    bool EndGeneralElement(const TWdConfigElement& element);
    void CloseElement(const TWdConfigElement& element);

    // Categories and their names.
    void StartCategories(const TWdConfigElement& element);
    void StartCategory(const TWdConfigElement& element);
    void EndDisplayName(const TWdConfigElement& element);
    void EndDescription(const TWdConfigElement& element);
    void EndFieldMarker(const TWdConfigElement& element);
    void EndDatabaseTypeFilename(const QString& text);

    // Writing systems (dictConfigParserLanguagesU.cpp).
    bool StartLanguageElement(const TWdConfigElement& element);
    void StartWritingSystem(const TWdConfigElement& element);
    void StartSortOrder(const TWdConfigElement& element);
    void StartTrait(const TWdConfigElement& element);
    bool EndLanguageElement(const TWdConfigElement& element);
    void AddCaseLine(const QString& text);
    bool IsMainLanguageOpen() const;

    // Formats and fonts (dictConfigParserFormatsU.cpp).
    bool StartFormatElement(const TWdConfigElement& element);
    void StartOldLabel(const TWdConfigElement& element);
    void StartFormat(const TWdConfigElement& element);
    void StartView(const TWdConfigElement& element);
    void StartOldFont(const TWdConfigElement& element);
    void CollectOldStyleViews(const TWdConfigElement& element);
    void CollectOldAreaViews(const QString& area);
    void StartFieldFormat(const TWdConfigElement& element);
    void StartUserStyle(const TWdConfigElement& element);
    bool EndFontElement(const TWdConfigElement& element);
    void EndFormatLabel(const TWdConfigElement& element);
    TWdFormat* FindOldFormat(TWdFormatType type, const QString& tag) const;

    TWdLexiconConfig* FSettings = nullptr;
    std::unique_ptr<TWdConfigParsingInfo> FParsingInfo;
    QString FApplicationTitle;
};
