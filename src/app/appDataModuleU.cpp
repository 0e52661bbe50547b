/*
 * Supplies the services the windows share: interface language and translation, fonts, temporary
 * folder, log, message boxes and help. The constructor fills the list of language codes, takes
 * over a stored language if the settings give one, then registers the module as the engine's
 * translator. Translations go through Catalogue, which reads a language's file on first demand and
 * keeps the result. Messages go through Show, which logs the text and then hands it to the sink
 * or, without one, to a box on screen.
 */
#include "appDataModuleU.h"

#include "appHelpWindowU.h"
#include "appUserSettingsU.h"
#include "base/classLogU.h"
#include "base/classMoCatalogU.h"
#include "base/dictConfigValuesU.h"
#include "platform/platDataFolderU.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {
// Code is also the folder name in the catalogue path, and Name is the English text looked up in a
// catalogue, so changing either breaks the match with the installed files.
struct TLanguageName {
    QString Code;
    QString Name;
};

// The constructor copies the codes in this order, so the order of the rows is the order of
// Locales().
const std::vector<TLanguageName>& LanguageNames() {
    static const std::vector<TLanguageName> names = {
        {u"en"_s, u"English"_s},
        {u"fr"_s, u"French"_s},
        {u"es"_s, u"Spanish"_s},
        {u"pt"_s, u"Portuguese"_s},
        {u"bg"_s, u"Bulgarian"_s},
        {u"rw"_s, u"Kinyarwanda"_s},
        {u"id"_s, u"Indonesian"_s},
        {u"zh-CHT"_s, u"Chinese (Traditional)"_s},
        {u"zh-CHS"_s, u"Chinese (Simplified)"_s},
        {u"km"_s, u"Khmer"_s},
    };
    return names;
}

bool IsChinese(const QString& code) {
    return code == "zh-CHT"_L1 || code == "zh-CHS"_L1;
}

QString LogPrefix(TLingMessageKind kind) {
    switch (kind) {
    case TLingMessageKind::mkInformation:
        return u"errInfoOK: "_s;
    case TLingMessageKind::mkWarning:
        return u"errWarningOK: "_s;
    case TLingMessageKind::mkError:
        return u"errErrorOK: "_s;
    case TLingMessageKind::mkYesNo:
        return u"errYesNo: "_s;
    }
    return QString();
}

// Blocks until the user answers. Without an active window the parent is null and the box stands on
// its own. For a question, whatever is not Yes counts as No, including closing the box with
// Escape.
bool ShowBox(const TLingMessage& message) {
    QWidget* parent = QApplication::activeWindow();
    switch (message.Kind) {
    case TLingMessageKind::mkInformation:
        QMessageBox::information(parent, message.Caption, message.Text);
        return true;
    case TLingMessageKind::mkWarning:
        QMessageBox::warning(parent, message.Caption, message.Text);
        return true;
    case TLingMessageKind::mkError:
        QMessageBox::critical(parent, message.Caption, message.Text);
        return true;
    case TLingMessageKind::mkYesNo:
        return QMessageBox::warning(parent, message.Caption, message.Text, QMessageBox::Yes | QMessageBox::No,
                                    message.NoIsDefault ? QMessageBox::No : QMessageBox::Yes) ==
               QMessageBox::Yes;
    }
    return false;
}
} // namespace

TLingDataModule::TLingDataModule(TPlSettingsStore* settings, const QString& dataFolder)
    : FSettings(settings), FDataFolder(dataFolder.isEmpty() ? PlDataFolder() : dataFolder) {
    // The codes must be in place before the settings are read: SetIntLang refuses a code that is
    // not in FLocales.
    for (const TLanguageName& language : LanguageNames())
        FLocales << language.Code;
    TMzLog::SetEnabled(false);
    if (FSettings)
        if (const std::optional<QString> code = TLingUserSettings(*FSettings).ReadInterfaceLanguage(FLocales))
            SetIntLang(*code);
    // Comes last, so that the engine gets a translator whose language is already settled.
    FEngineTranslator = std::make_unique<TWdScopedTranslator>(this);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full definitions.
TLingDataModule::~TLingDataModule() = default;

// Changes only the language in memory; WriteInterfaceLanguage has to be called for the choice to
// reach the settings.
bool TLingDataModule::SetIntLang(const QString& code) {
    if (!FLocales.contains(code))
        return false;
    FIntLang = code;
    return true;
}

void TLingDataModule::WriteInterfaceLanguage() {
    if (FSettings)
        TLingUserSettings(*FSettings).WriteInterfaceLanguage(FIntLang);
}

QString TLingDataModule::Translate(const QString& text) const {
    const TMzMoCatalog* catalogue = Catalogue(FIntLang);
    return catalogue ? catalogue->Translate(text) : text;
}

QString TLingDataModule::Translate(const QString& code, const QString& text) const {
    const TMzMoCatalog* catalogue = Catalogue(code);
    return catalogue ? catalogue->Translate(text) : text;
}

QString TLingDataModule::TranslateSwitched(const QString& text) const {
    return FTranslationEnabled ? Translate(text) : text;
}

QString TLingDataModule::CatalogueFileName(const QString& code) const {
    return QDir(FDataFolder).filePath(u"locale/%1/LC_MESSAGES/glossmere.mo"_s.arg(code));
}

// The first call for a language reads its whole catalogue, not just the folder. An unknown code
// gives false, since Catalogue returns null for it.
bool TLingDataModule::IsCatalogueInstalled(const QString& code) const {
    return code == "en"_L1 || Catalogue(code) != nullptr;
}

// The module owns the returned catalogue, which stays valid as long as the module. Null tells the
// callers to use the English text.
const TMzMoCatalog* TLingDataModule::Catalogue(const QString& code) const {
    // English is the program's own text: there is nothing to look up.
    if (code == "en"_L1 || !FLocales.contains(code))
        return nullptr;
    auto found = FCatalogues.find(code);
    // Failure is remembered too: a missing or unreadable file leaves a null entry, so it is not
    // tried again, and a catalogue installed later is not noticed by this module.
    if (found == FCatalogues.end()) {
        auto catalogue = std::make_unique<TMzMoCatalog>();
        const QString fileName = CatalogueFileName(code);
        if (!QFileInfo::exists(fileName) || !catalogue->LoadFromFile(fileName))
            catalogue.reset();
        found = FCatalogues.emplace(code, std::move(catalogue)).first;
    }
    return found->second.get();
}

QString TLingDataModule::GetLanguageFontName(const QString& code) {
    if (IsChinese(code))
        return u"SimSun"_s;
    if (code == "km"_L1)
        return u"Khmer OS System"_s;
    return u"Tahoma"_s;
}

int TLingDataModule::GetLanguageFontSize(const QString& code) {
    if (IsChinese(code))
        return 10;
    return code == "km"_L1 ? 9 : 8;
}

// With "zh-CHS" as the language, this and DialogFontSize give SimSun 10 while translation is
// enabled, but Tahoma 8 while it is off, to suit the English texts.
QString TLingDataModule::DialogFontName() const {
    return GetLanguageFontName(FTranslationEnabled ? FIntLang : u"en"_s);
}

int TLingDataModule::DialogFontSize() const {
    return GetLanguageFontSize(FTranslationEnabled ? FIntLang : u"en"_s);
}

bool TLingDataModule::IsLanguageChinese() const {
    return IsChinese(FIntLang);
}

QString TLingDataModule::GetLanguageDisplayName(const QString& code, const QString& interfaceCode) const {
    for (const TLanguageName& language : LanguageNames()) {
        if (language.Code != code)
            continue;
        // The catalogue is that of interfaceCode, not of the current language: "fr" seen from "en"
        // has no catalogue and gives plain "French".
        const TMzMoCatalog* catalogue = Catalogue(interfaceCode);
        return catalogue ? catalogue->Translate(language.Name) : language.Name;
    }
    return QString();
}

QString TLingDataModule::GlossmereBaseDir() {
    return QCoreApplication::applicationDirPath() + u'/';
}

QString TLingDataModule::TempDir() {
    // The path is fixed by the first call, so SetTempRoot has an effect only before it.
    if (FTempDir.isEmpty()) {
        const QString root = FTempRoot.isEmpty() ? QDir::tempPath() : FTempRoot;
        FTempDir = QDir(root).filePath(u"GlossmereTempDir"_s) + u'/';
    }
    // Repeated on each call, so a folder deleted in the meantime is made again; mkpath does
    // nothing harmful when it exists.
    QDir().mkpath(FTempDir);
    return FTempDir;
}

QString TLingDataModule::VersionText() {
    return ProgramVersionString();
}

QString TLingDataModule::LegalNotice() {
    return u"Copyright \u00A9 Ulvane"_s;
}

bool TLingDataModule::IsLogging() const {
    return TMzLog::IsEnabled();
}

void TLingDataModule::SetLogging(bool on) {
    // Without this check, switching on twice would write a second heading into the log.
    if (on == TMzLog::IsEnabled())
        return;
    if (!on) {
        // Must be written before logging is switched off, because Write records lines only while
        // it is on. For the same reason the heading below follows SetEnabled(true).
        TMzLog::Write(u"Stop logging"_s);
        TMzLog::SetEnabled(false);
        return;
    }
    QDir().mkpath(TMzLog::Folder());
    TMzLog::SetEnabled(true);
    TMzLog::WriteUntimed(QString(64, u'-'));
    TMzLog::Write(u"Glossmere "_s + VersionText());
    TMzLog::Write(u"ExeName: "_s + QCoreApplication::applicationFilePath());
    TMzLog::Write(u"Start logging"_s);
}

QString TLingDataModule::LogFileName() {
    return TMzLog::FileNameForToday();
}

void TLingDataModule::Log(const QString& text) {
    TMzLog::Write(text);
}

void TLingDataModule::ShowInformation(const QString& text) {
    Show(TLingMessageKind::mkInformation, FApplicationTitle, text, false);
}

void TLingDataModule::ShowWarning(const QString& text) {
    Show(TLingMessageKind::mkWarning, FApplicationTitle, text, false);
}

void TLingDataModule::ShowError(const QString& text) {
    Show(TLingMessageKind::mkError, FApplicationTitle, text, false);
}

bool TLingDataModule::AskYesNo(const QString& text, bool noIsDefault, const QString& caption) {
    return Show(TLingMessageKind::mkYesNo, caption.isEmpty() ? FApplicationTitle : caption, text,
                noIsDefault);
}

bool TLingDataModule::Show(TLingMessageKind kind, const QString& caption, const QString& text,
                           bool noIsDefault) {
    // Logged before the box opens, so the log already holds the message while the user has yet to
    // answer, and also when a sink replaces the box.
    Log(LogPrefix(kind) + text);
    const TLingMessage message{kind, caption, text, noIsDefault};
    return FMessageSink ? FMessageSink(message) : ShowBox(message);
}

void TLingDataModule::ShowHelp(const QString& topic) {
    // One window is made and then reused. Raising and activating it matters on later calls, when
    // it may be open behind others.
    if (!FHelpWindow)
        FHelpWindow = std::make_unique<TLingHelpWindow>();
    FHelpWindow->ShowTopic(topic);
    FHelpWindow->show();
    FHelpWindow->raise();
    FHelpWindow->activateWindow();
}
