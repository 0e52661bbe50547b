#pragma once

#include "text/dictDisplayNamesU.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class TMzMoCatalog;
class TWdScopedTranslator;
class TPlSettingsStore;
class TLingHelpWindow;
class QWidget;

enum class TLingMessageKind { mkInformation, mkWarning, mkError, mkYesNo };

/// A message for the user as the data module would show it in a box.
struct TLingMessage {
    TLingMessageKind Kind = TLingMessageKind::mkInformation;
    QString Caption;
    QString Text;
    /// Yes/no only: No is the button Enter presses.
    bool NoIsDefault = false;
};

/// Shows a message and gives the answer: true for Yes (boxes with one OK button ignore it).
using TLingMessageSink = std::function<bool(const TLingMessage& message)>;

/// The one object of the program's own services that every window uses: the interface language and its
/// catalogue, the interface fonts, the diagnostic log, message boxes, the temporary folder and help.
/// Plain C++: the windows own their commands; this holds what lives as long as the process.
class TLingDataModule : public TWdTranslator {
public:
    /// `settings`, when given, is where the interface language is read from now and written to by
    /// WriteInterfaceLanguage; `dataFolder` is where the catalogues lie (empty: the program's data
    /// folder). Logging is off at start.
    explicit TLingDataModule(TPlSettingsStore* settings = nullptr, const QString& dataFolder = QString());
    ~TLingDataModule() override;
    TLingDataModule(const TLingDataModule&) = delete;
    TLingDataModule& operator=(const TLingDataModule&) = delete;

    // --- Interface language ----------------------------------------------------------------------------

    /// The interface languages in menu order: "en", "fr", "es", "pt", "bg", "rw", "id", "zh-CHT",
    /// "zh-CHS", "km".
    const QStringList& Locales() const { return FLocales; }
    /// The current interface language; "en" until another is chosen or read from the settings.
    const QString& IntLang() const { return FIntLang; }
    /// Makes `code` the interface language; false (and no change) when it is not one of Locales().
    /// A language without a catalogue is accepted: its texts stay English.
    bool SetIntLang(const QString& code);
    /// Writes the interface language to the settings ("Interface/Language"), as at window close.
    void WriteInterfaceLanguage();

    /// While false, dialogs and wizard pages created meanwhile keep their English texts and the English
    /// font (TranslateSwitched, DialogFontName); set so while a wizard runs under a Chinese language.
    bool TranslationEnabled() const { return FTranslationEnabled; }
    void SetTranslationEnabled(bool enabled) { FTranslationEnabled = enabled; }

    /// `text` in the interface language, or `text` itself when its catalogue has no translation.
    QString Translate(const QString& text) const;
    /// `text` in the interface language `code`: what the engine's default names and labels are made with
    /// while this module lives.
    QString Translate(const QString& code, const QString& text) const override;
    /// As Translate while translation is enabled; the English text while it is not.
    QString TranslateSwitched(const QString& text) const;

    /// "locale/<code>/LC_MESSAGES/glossmere.mo" in the data folder.
    QString CatalogueFileName(const QString& code) const;
    /// True for English (built in) and for a language whose catalogue is installed and readable; the
    /// menu marks the others as not installed yet.
    bool IsCatalogueInstalled(const QString& code) const;

    // --- Fonts and names ------------------------------------------------------------------------------

    /// "SimSun" for the two Chinese codes, "Khmer OS System" for "km", else "Tahoma".
    static QString GetLanguageFontName(const QString& code);
    /// 10 for the two Chinese codes, 9 for "km", else 8 (points).
    static int GetLanguageFontSize(const QString& code);
    QString InterfaceFontName() const { return GetLanguageFontName(FIntLang); }
    int InterfaceFontSize() const { return GetLanguageFontSize(FIntLang); }
    /// The font of a dialog created now: the interface font, or English's while translation is off.
    QString DialogFontName() const;
    int DialogFontSize() const;
    /// The interface language is "zh-CHT" or "zh-CHS".
    bool IsLanguageChinese() const;
    /// The name of interface language `code` ("French", "Chinese (Simplified)") in interface language
    /// `interfaceCode`: English, translated when that language's catalogue has the name; empty for a
    /// code that is not an interface language.
    QString GetLanguageDisplayName(const QString& code, const QString& interfaceCode) const;

    // --- Program and folders ----------------------------------------------------------------------------

    /// The program's folder, ending in "/".
    static QString GlossmereBaseDir();
    /// "GlossmereTempDir" in the system's temporary folder (or in the one set), ending in "/"; made when
    /// first asked for.
    QString TempDir();
    /// For tests: the folder in which TempDir is made.
    void SetTempRoot(const QString& folder) { FTempRoot = folder; }
    static QString VersionText();
    static QString LegalNotice();
    /// The caption of message boxes: "Glossmere", or the window's title with the lexicon's name.
    const QString& ApplicationTitle() const { return FApplicationTitle; }
    void SetApplicationTitle(const QString& title) { FApplicationTitle = title; }

    // --- Diagnostic log -------------------------------------------------------------------------------

    bool IsLogging() const;
    /// Switching on makes the log folder and opens the day's file with a rule, "Glossmere <version>",
    /// "ExeName: <program>" and "Start logging"; switching off writes "Stop logging" last.
    void SetLogging(bool on);
    /// The day's log file: "Glossmere/Log/Glossmere yyyy-MM-dd.log" in the user's documents folder.
    static QString LogFileName();
    /// One line of the log, when logging is on.
    static void Log(const QString& text);

    // --- Message boxes ----------------------------------------------------------------------------------

    /// Boxes go to `sink` in place of the screen (tests, a program without a display); an empty sink
    /// restores the boxes.
    void SetMessageSink(TLingMessageSink sink) { FMessageSink = std::move(sink); }
    void ShowInformation(const QString& text);
    void ShowWarning(const QString& text);
    void ShowError(const QString& text);
    /// A warning with Yes and No; true when the answer is Yes. `caption` empty: the application title.
    bool AskYesNo(const QString& text, bool noIsDefault = false, const QString& caption = QString());

    // --- Help -------------------------------------------------------------------------------------------

    /// Opens the help window (made on first use) at `topic` (TLingHelpWindow::Topics()).
    void ShowHelp(const QString& topic = QStringLiteral("contents"));

private:
    const TMzMoCatalog* Catalogue(const QString& code) const;
    bool Show(TLingMessageKind kind, const QString& caption, const QString& text, bool noIsDefault);

    QStringList FLocales;
    QString FIntLang = QStringLiteral("en");
    bool FTranslationEnabled = true;
    TPlSettingsStore* FSettings = nullptr;
    QString FDataFolder;
    QString FTempRoot;
    QString FTempDir;
    QString FApplicationTitle = QStringLiteral("Glossmere");
    TLingMessageSink FMessageSink;
    std::unique_ptr<TWdScopedTranslator> FEngineTranslator;
    /// Catalogues read so far, by code; null for a language without one.
    mutable std::map<QString, std::unique_ptr<TMzMoCatalog>> FCatalogues;
    std::unique_ptr<TLingHelpWindow> FHelpWindow;
};
