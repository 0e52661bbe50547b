/*
 * Keeps the user's settings, the interface language, the list of recent lexicons and the toolbar's
 * logo. Actions carry their English text as a property, so a change of language can translate them
 * all again from the same source. Settings are read into the window's fields and written back from
 * them, with a flush at the end of each write. A lexicon shown with entries enters the recent
 * list, whose menu is then rebuilt.
 */
#include "appDataModuleU.h"
#include "appLogoU.h"
#include "appRecentFilesU.h"
#include "appUserSettingsU.h"
#include "base/classLogU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "frmMainU.h"
#include "platform/platDataFolderU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictPageNavigatorU.h"
#include "widgets/wgtPageViewU.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const char* const EnglishTextProperty = "glossmereEnglishText";

/// The toolbar's logo: it reports a double click with the keys held, for the logging switch.
class TAppLogoLabel : public QLabel {
public:
    // The callback is invoked without a check at each double click, so it must not be empty.
    explicit TAppLogoLabel(std::function<void(Qt::KeyboardModifiers)> onDoubleClick, QWidget* parent)
        : QLabel(parent), FOnDoubleClick(std::move(onDoubleClick)) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { FOnDoubleClick(event->modifiers()); }

private:
    std::function<void(Qt::KeyboardModifiers)> FOnDoubleClick;
};

/// "English", "French"... in the interface language, and a note for a language not yet translated.
QString LanguageItemText(const TLingDataModule& module, const QString& code) {
    const QString name = module.GetLanguageDisplayName(code, module.IntLang());
    if (module.IsCatalogueInstalled(code))
        return name;
    return name + u"  "_s + module.Translate(u"(not installed yet)"_s);
}
} // namespace

void TfrmMain::SetEnglishText(QAction* action, const QString& english) {
    // The displayed text cannot serve as the source for the next language, since it is already
    // translated; ApplyInterfaceLanguage reads this property instead.
    action->setProperty(EnglishTextProperty, english);
    action->setText(FDataModule->Translate(english));
}

// The recent files are read before their menu is rebuilt, and the rebuild also updates the
// commands' states.
void TfrmMain::ReadUserSettings() {
    const TLingUserSettings settings(*FSettings);
    settings.ReadWindowPlacement().ApplyTo(*this);
    FOpenLexiconDir = settings.ReadOpenLexiconDir();
    FDistributeOutputDir = settings.ReadDistributeOutputDir();
    FRecentFiles->Read(*FSettings);
    RebuildRecentFilesMenu();
}

void TfrmMain::WriteUserSettings() {
    TLingUserSettings settings(*FSettings);
    settings.WriteWindowPlacement(TLingWindowPlacement::Of(*this));
    FDataModule->WriteInterfaceLanguage();
    settings.WriteOpenLexiconDir(FOpenLexiconDir);
    settings.WriteDistributeOutputDir(FDistributeOutputDir);
    FWriterSettings.WriteToRegistry(*FSettings);
    FSettings->Flush();
}

void TfrmMain::CreateLanguageMenu() {
    FLanguageMenu = FViewMenu->addMenu(QString());
    SetEnglishText(FLanguageMenu->menuAction(), u"Change Interface Language"_s);
    // Stored in the command table like any other action, so that code working through FActions
    // reaches the submenu as well.
    FActions[static_cast<std::size_t>(TAppCommand::acInterfaceLanguage)] = FLanguageMenu->menuAction();
    FLanguageGroup = new QActionGroup(this);
    // The menu's order, which differs from the list of locales in where the two Chinese ones stand.
    for (const QString& code :
         {u"en"_s, u"fr"_s, u"es"_s, u"pt"_s, u"bg"_s, u"rw"_s, u"id"_s, u"zh-CHS"_s, u"zh-CHT"_s, u"km"_s}) {
        QAction* item = FLanguageMenu->addAction(LanguageItemText(*FDataModule, code));
        item->setData(code);
        item->setCheckable(true);
        item->setChecked(code == FDataModule->IntLang());
        FLanguageGroup->addAction(item);
        // The code is captured by value, because the loop's reference does not outlive the loop.
        connect(item, &QAction::triggered, this, [this, code] { ChangeInterfaceLanguage(code); });
    }
}

// The order matters: both the data module and the dictionary get the language first, as
// FindInformationPages asks the dictionary for it. The cached pages are cleared in
// ApplyInterfaceLanguage before a page is built again.
void TfrmMain::ChangeInterfaceLanguage(const QString& code) {
    if (code == FDataModule->IntLang() || !FDataModule->Locales().contains(code))
        return;
    CommitEditor();
    // What is shown is built again in the new language: nothing pending may be lost on the way.
    FDataModule->SetIntLang(code);
    FDictionary->SetInterfaceLanguage(code);
    FindInformationPages();
    ApplyInterfaceLanguage();
    if (FNavigator->Page().Type == TLingPageType::ptMoreInfo) {
        // If the new language has no such page, the navigator stays where it is and ShowPage
        // displays the present page again.
        if (const QString info = InfoPageFile(); !info.isEmpty())
            FNavigator->ShowFile(info, TLingPageType::ptMoreInfo, FDataModule->Translate(u"More Info"_s));
    } else {
        FNavigator->ShowCurrentItem();
    }
    ShowPage();
}

void TfrmMain::ApplyInterfaceLanguage() {
    for (QAction* action : findChildren<QAction*>()) {
        const QVariant english = action->property(EnglishTextProperty);
        // Actions without the property, such as separators and the recent files, keep their text.
        if (english.isValid())
            action->setText(FDataModule->Translate(english.toString()));
    }
    for (QAction* item : FLanguageGroup->actions()) {
        item->setText(LanguageItemText(*FDataModule, item->data().toString()));
        item->setChecked(item->data().toString() == FDataModule->IntLang());
    }
    // The system font serves the Latin-script languages better than a fixed one; only scripts that need
    // a font of their own get it.
    const QString fontName = FDataModule->InterfaceFontName();
    QFont interfaceFont = QApplication::font();
    // With Tahoma as the catalogue's font the application's font stays untouched. Otherwise the
    // named font is used one point larger than stated, so a size of 9 becomes 10.
    if (fontName != u"Tahoma"_s) {
        interfaceFont.setFamily(fontName);
        interfaceFont.setPointSize(FDataModule->InterfaceFontSize() + 1);
    }
    for (QWidget* widget : {static_cast<QWidget*>(menuBar()), static_cast<QWidget*>(FToolbar),
                            static_cast<QWidget*>(statusBar())})
        widget->setFont(interfaceFont);
    // Pages built in the previous language must not be shown again from the cache.
    FNavigator->ClearCachedPages();
    ApplyTabCaptions();
    UpdateWindowTitle();
    UpdateCommands();
}

QList<QAction*> TfrmMain::RecentFileActions() const {
    return FRecentActions;
}

void TfrmMain::RebuildRecentFilesMenu() {
    for (QAction* action : std::as_const(FRecentActions)) {
        FFileMenu->removeAction(action);
        // Deletion waits for the event loop because this can run inside the action's own triggered
        // signal: choosing a recent file opens it, and LexiconShown then rebuilds this menu.
        action->deleteLater();
    }
    FRecentActions.clear();
    const std::vector<TLingRecentFile>& items = FRecentFiles->Items();
    for (int i = 0; i < int(items.size()); ++i) {
        // Numbered from 1 for the keyboard: the first item, titled "Words", becomes "&1 Words" and
        // answers to the key 1.
        auto* action = new QAction(u"&%1 %2"_s.arg(i + 1).arg(items[std::size_t(i)].Title), this);
        action->setToolTip(QDir::toNativeSeparators(items[std::size_t(i)].FileName));
        action->setStatusTip(action->toolTip());
        // The action remembers a position, not a file name, so the menu has to be rebuilt whenever
        // the list changes.
        connect(action, &QAction::triggered, this, [this, i] { ChooseRecentFile(i); });
        FFileMenu->insertAction(FRecentSeparator, action);
        FRecentActions << action;
    }
    UpdateCommands();
}

void TfrmMain::ChooseRecentFile(int index) {
    // Refreshes FStates first, so the test below does not rest on a state from before the click.
    UpdateCommands();
    if (!FStates[TAppCommand::acRecentFiles].Enabled)
        return;
    const QString fileName = FRecentFiles->Choose(index, FDictionaryFileName);
    if (!fileName.isEmpty())
        OpenLexicon(fileName);
}

// A lexicon without entries is not remembered. The list is saved at once, so it does not depend on
// WriteUserSettings being reached later.
void TfrmMain::LexiconShown(bool hasEntries) {
    if (!hasEntries)
        return;
    FRecentFiles->Add(FDictionaryFileName, VernacularName());
    FRecentFiles->Write(*FSettings);
    FSettings->Flush();
    RebuildRecentFilesMenu();
}

void TfrmMain::CreateLogo() {
    FLogo = new TAppLogoLabel([this](Qt::KeyboardModifiers keys) { LogoDoubleClicked(keys); }, FToolbar);
    FLogo->setObjectName(u"logo"_s);
    const QString logoFile = QDir(PlDataFolder()).filePath(u"Display/logo50x45.bmp"_s);
    // Uses the picture from the data folder if there is one, stretched to 50 by 45, and otherwise
    // the built-in logo.
    FLogo->setPixmap(QFileInfo(logoFile).isFile() ? QPixmap(logoFile).scaled(50, 45) : AppLogo(40, 45));
    FLogo->setStyleSheet(u"border: 1px solid grey;"_s);
    auto* spacer = new QWidget(FToolbar);
    // The empty widget takes up the free width and so pushes the logo to the far end of the
    // toolbar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FToolbar->addWidget(spacer);
    FToolbar->addWidget(FLogo);
}

// Ctrl is tested first, so Ctrl and Shift together belong to the logging switch and do not open
// the log. A double click without either key does nothing.
void TfrmMain::LogoDoubleClicked(Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // With a lexicon open, its settings decide whether logging may be switched; with none open
        // there is nothing to ask.
        if (FDictionaryFileName.isEmpty() ||
            FDictionary->Settings().HasPermission(TWdPermission::wdChangeConfig)) {
            FDataModule->SetLogging(!FDataModule->IsLogging());
            FLogo->setStyleSheet(FDataModule->IsLogging() ? u"border: 1px solid red;"_s
                                                          : u"border: 1px solid grey;"_s);
            statusBar()->showMessage(FDataModule->IsLogging()
                                         ? FDataModule->Translate(u"Logging to %1"_s)
                                               .arg(QDir::toNativeSeparators(TLingDataModule::LogFileName()))
                                         : FDataModule->Translate(u"Logging stopped"_s));
        }
    } else if (modifiers.testFlag(Qt::ShiftModifier)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(TLingDataModule::LogFileName()));
    }
}
