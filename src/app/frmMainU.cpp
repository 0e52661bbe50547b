/*
 * Builds the main window and decides, at every change, which of its commands can be used. The
 * constructor makes the widgets and gives each menu or toolbar command a QAction, kept in an array
 * indexed by the command. A trigger passes through a guard that gathers the window's state afresh,
 * has the command states decided from it and runs the handler only if they allow it. The same
 * states, held in one member, are painted onto the actions and top menus. Messages and questions
 * go to a sink when one is set, else to boxes, and closing waits for running work and for the save
 * prompt.
 */
#include "frmMainU.h"

#include "appDataModuleU.h"
#include "appDialogsU.h"
#include "appEditorCommandsU.h"
#include "appListCategoryModelU.h"
#include "appListIndexModelU.h"
#include "appListLexiconModelU.h"
#include "appListSearchModelU.h"
#include "appMarkerSuccessionU.h"
#include "appProgressWindowsU.h"
#include "appRecentFilesU.h"
#include "appTranslationU.h"
#include "base/classLogU.h"
#include "core/dictFieldTypesU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictLinkActionsU.h"
#include "render/dictPageNavigatorU.h"
#include "text/dictWritingSystemU.h"
#include "widgets/wgtBrowserTabsU.h"
#include "widgets/wgtPageViewU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using C = TAppCommand;

// Passing null for both makes the other constructor create and own a settings store and a data
// module.
TfrmMain::TfrmMain(QWidget* parent) : TfrmMain(nullptr, nullptr, parent) {
}

// Members are built in the order the class declares them, so the dictionary and the writer
// settings exist before the page source that takes their addresses, and the page source before the
// navigator.
TfrmMain::TfrmMain(TLingDataModule* dataModule, TPlSettingsStore* settings, QWidget* parent)
    : QMainWindow(parent), FRecentFiles(std::make_unique<TLingRecentFiles>()),
      FDictionary(std::make_unique<TWdDictionary>()),
      FPageSource(std::make_unique<TWdMainPageSource>(FDictionary.get(), &FWriterSettings)),
      FNavigator(std::make_unique<TWdPageNavigator>(FPageSource.get())) {
    // The store is settled before the data module, because a data module made here is built on it.
    // With a given data module and null settings, the window still makes a store of its own.
    if (!settings) {
        FOwnSettings = std::make_unique<TPlQtSettingsStore>();
        settings = FOwnSettings.get();
    }
    if (!dataModule) {
        FOwnDataModule = std::make_unique<TLingDataModule>(settings);
        dataModule = FOwnDataModule.get();
    }
    FSettings = settings;
    FDataModule = dataModule;
    FDictionary->SetInterfaceLanguage(FDataModule->IntLang());
    // The application keeps only a pointer to the translator, so the window must own it for as
    // long as it is installed; QTranslator's destructor takes it out again.
    FTranslator = std::make_unique<TAppCatalogueTranslator>(*FDataModule);
    QApplication::installTranslator(FTranslator.get());
    // Qt appends a non-empty display name to window titles. Setting it empty leaves them exactly
    // as UpdateWindowTitle composes them.
    QApplication::setApplicationDisplayName(QString());
    // FView is null until the browse panel has been made, so the connections to the view have to
    // follow this line.
    setCentralWidget(CreateBrowsePanel());
    connect(FView, &TWgPageView::LinkClicked, this, &TfrmMain::LinkClicked);
    connect(FView, &TWgPageView::LinkHovered, this,
            [this](const QString& href) { statusBar()->showMessage(LinkHoverText(href)); });
    connect(FView, &QTextEdit::selectionChanged, this, &TfrmMain::UpdateCommands);
    // The menus come before the toolbar, which puts their Back, Forward, Home and Pronounce
    // actions on itself and would otherwise find null entries.
    CreateMenus();
    CreateToolbar();
    CreateEditor();
    CreateLexiconWatcher();
    CreateLogo();
    CreateMediaWidgets();
    // Cut, copy and paste depend on which widget has the focus, so the states are decided again
    // whenever it moves. The sender is the application, which outlives the window; the destructor
    // therefore breaks this connection by hand.
    connect(qApp, &QApplication::focusChanged, this, &TfrmMain::UpdateCommands);
    FRunner.SetCaptionObserver([](const QString& caption) { TMzLog::Write(u"Progress: "_s + caption); });
    resize(1000, 720);
    ReadUserSettings();
    FindInformationPages();
    FNavigator->Reset();
    ApplyInterfaceLanguage();
    DisplayHomePage();
}

// Child widgets are destroyed by the base class after this class's own members are gone. A focus
// change or tab change signalled at that stage would run window code on dead members, so both
// sources are cut off first. The index tabs are then removed while the tab widget still exists.
TfrmMain::~TfrmMain() {
    disconnect(qApp, &QApplication::focusChanged, this, &TfrmMain::UpdateCommands);
    FLeftTabs->disconnect(this);
    RemoveIndexTabs();
}

// Creates the action for one command and records it under that command, so a second call for the
// same command would replace the entry. The window is the action's parent and deletes it. The
// returned pointer lets callers add an icon.
QAction* TfrmMain::AddCommand(QMenu* menu, TAppCommand command, const QString& text,
                              const QKeySequence& shortcut, std::function<void()> handler) {
    auto* action = new QAction(this);
    SetEnglishText(action, text);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this,
            [this, command, handler = std::move(handler)] { Guarded(command, handler); });
    // Null is allowed: the two toolbar-only buttons have no menu, and CreateToolbar places them
    // itself.
    if (menu)
        menu->addAction(action);
    FActions[static_cast<std::size_t>(command)] = action;
    return action;
}

// Deciding again first matters because the states may have gone stale since the last update. Qt
// does not trigger a disabled action, so this catches the opposite case: an action still enabled
// although its command is no longer allowed.
void TfrmMain::Guarded(TAppCommand command, const std::function<void()>& handler) {
    UpdateCommands();
    if (FStates.Allows(command))
        handler();
}

void TfrmMain::CreateMenus() {
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
    CreateHelpMenu();
}

void TfrmMain::CreateFileMenu() {
    FFileMenu = menuBar()->addMenu(u"&File"_s);
    SetEnglishText(FFileMenu->menuAction(), u"&File"_s);
    AddCommand(FFileMenu, C::acOpen, u"&Open..."_s, QKeySequence(u"Ctrl+O"_s), [this] { OpenCommand(); });
    AddCommand(FFileMenu, C::acClose, u"&Close"_s, {}, [this] { CloseCommand(); });
    AddCommand(FFileMenu, C::acCreateNew, u"Create &New Lexicon..."_s, {}, [this] { CreateNewCommand(); });
    FFileMenu->addSeparator();
    AddCommand(FFileMenu, C::acSave, u"&Save"_s, QKeySequence(u"Ctrl+S"_s), [this] { SaveCommand(); });
    FFileMenu->addSeparator();
    AddCommand(FFileMenu, C::acPrint, u"&Print..."_s, QKeySequence(u"Ctrl+P"_s), [this] { PrintCommand(); });
    AddCommand(FFileMenu, C::acPrintPreview, u"Print Pre&view"_s, {}, [this] { PrintPreviewCommand(); });
    FFileMenu->addSeparator();
    AddCommand(FFileMenu, C::acExportDocument, u"Export as &Document..."_s, {},
               [this] { ExportDocumentCommand(); });
    AddCommand(FFileMenu, C::acExportWeb, u"Export as &Web Page..."_s, {}, [this] { ExportWebCommand(); });
    FFileMenu->addSeparator();
    AddCommand(FFileMenu, C::acProperties, u"Propert&ies"_s, {}, [this] { PropertiesCommand(); });
    // Recent files change at run time, so their place in the menu is remembered. When nothing
    // stands between this separator and the next, QMenu shows the two as one.
    FRecentSeparator = FFileMenu->addSeparator();
    FFileMenu->addSeparator();
    // Going through close() rather than quitting the application brings closeEvent into play, with
    // its wait for running work and its save prompt.
    AddCommand(FFileMenu, C::acExit, u"E&xit"_s, {}, [this] { close(); });
}

void TfrmMain::CreateEditMenu() {
    FEditMenu = menuBar()->addMenu(u"&Edit"_s);
    SetEnglishText(FEditMenu->menuAction(), u"&Edit"_s);
    AddCommand(FEditMenu, C::acCut, u"Cu&t"_s, QKeySequence(u"Ctrl+X"_s), [this] { CutCommand(); });
    AddCommand(FEditMenu, C::acCopy, u"&Copy"_s, QKeySequence(u"Ctrl+C"_s), [this] { CopyCommand(); });
    AddCommand(FEditMenu, C::acPaste, u"&Paste"_s, QKeySequence(u"Ctrl+V"_s), [this] { PasteCommand(); });
    // The selection in a text box can change without the focus moving, so the states are refreshed
    // just before the menu is seen.
    connect(FEditMenu, &QMenu::aboutToShow, this, &TfrmMain::UpdateCommands);
}

void TfrmMain::CreateViewMenu() {
    FViewMenu = menuBar()->addMenu(u"&View"_s);
    SetEnglishText(FViewMenu->menuAction(), u"&View"_s);
    QMenu* display = FViewMenu->addMenu(u"Display"_s);
    SetEnglishText(display->menuAction(), u"Display"_s);
    // The submenu's own action stands in for the command, so ApplyCommandStates shows, hides and
    // enables the whole submenu. The switches inside are not commands and do not pass through
    // Guarded.
    FActions[static_cast<std::size_t>(C::acDisplaySwitches)] = display->menuAction();
    const std::pair<QString, TWdFieldType> switches[] = {{u"E&xamples"_s, TWdFieldType::wdExample},
                                                         {u"&Morphology"_s, TWdFieldType::wdMorphology},
                                                         {u"&Pictures"_s, TWdFieldType::wdImage},
                                                         {u"Subentries"_s, TWdFieldType::wdSubEntry}};
    for (const auto& [text, type] : switches) {
        QAction* action = display->addAction(text);
        SetEnglishText(action, text);
        action->setCheckable(true);
        // Checked before the signal is connected; otherwise toggled would call ShowPage while the
        // window is still half built.
        action->setChecked(true);
        // A switch changes what the navigator includes in a page, so the current page must be
        // shown again to make the change visible.
        connect(action, &QAction::toggled, this, [this, type](bool on) {
            FNavigator->SetDisplaySwitch(type, on);
            ShowPage();
        });
    }
    FViewMenu->addSeparator();
    AddCommand(FViewMenu, C::acLexiconTab, u"&Lexicon"_s, QKeySequence(u"Ctrl+L"_s), [this] {
        ActivateTab(FLexiconPage);
        FLookupBox->setFocus();
    });
    AddCommand(FViewMenu, C::acCategoryTab, u"&Category"_s, QKeySequence(u"Ctrl+T"_s), [this] {
        ActivateTab(FCategoryPage);
        FCategoryTree->setFocus();
    });
    AddCommand(FViewMenu, C::acSearchTab, u"&Search"_s, QKeySequence(u"Ctrl+F"_s), [this] {
        ActivateTab(FSearchPage);
        FSearchBox->setFocus();
    });
    FViewMenu->addSeparator();
    QMenu* go = FViewMenu->addMenu(u"Go To"_s);
    SetEnglishText(go->menuAction(), u"Go To"_s);
    AddCommand(go, C::acBack, u"&Back"_s, QKeySequence(u"Alt+Left"_s), [this] {
        FNavigator->Back();
        ShowPage();
    })->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    AddCommand(go, C::acForward, u"&Forward"_s, QKeySequence(u"Alt+Right"_s), [this] {
        FNavigator->Forward();
        ShowPage();
    })->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    AddCommand(go, C::acHome, u"&Home"_s, QKeySequence(u"Alt+Home"_s), [this] {
        DisplayHomePage();
    })->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    AddCommand(FViewMenu, C::acPronounce, u"&Pronounce"_s, QKeySequence(u"F4"_s), [this] {
        PronounceCommand();
    })->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    FViewMenu->addSeparator();
    CreateLanguageMenu();
}

void TfrmMain::CreateHelpMenu() {
    FHelpMenu = menuBar()->addMenu(u"&Help"_s);
    SetEnglishText(FHelpMenu->menuAction(), u"&Help"_s);
    AddCommand(FHelpMenu, C::acHelpTopics, u"Help Topics"_s, QKeySequence::HelpContents,
               [this] { FDataModule->ShowHelp(); });
    AddCommand(FHelpMenu, C::acAboutLanguage, u"About Language..."_s, {}, [this] { AboutLanguageCommand(); });
    AddCommand(FHelpMenu, C::acMoreInfo, u"More Info"_s, {}, [this] { MoreInfoCommand(); });
    FHelpMenu->addSeparator();
    AddCommand(FHelpMenu, C::acAbout, u"&About Glossmere..."_s, {}, [this] { ShowAboutDialog(this); });
}

void TfrmMain::CreateToolbar() {
    FToolbar = addToolBar(u"Navigation"_s);
    // QMainWindow identifies toolbars by object name when it saves and restores its layout, so
    // this name should stay fixed and untranslated.
    FToolbar->setObjectName(u"Navigation"_s);
    FToolbar->setMovable(false);
    FToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // These are the same action objects as in the menus, so text, icon and enabled state are
    // shared and need no second update.
    FToolbar->addActions({BackAction(), ForwardAction(), HomeAction(), Action(C::acPronounce)});
    FToolbar->addSeparator();
    QAction* about =
        AddCommand(nullptr, C::acAboutButton, u"About"_s, {}, [this] { AboutLanguageCommand(); });
    about->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    QAction* info =
        AddCommand(nullptr, C::acMoreInfoButton, u"More Info"_s, {}, [this] { MoreInfoCommand(); });
    info->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    FToolbar->addActions({about, info});
}

// Takes a snapshot of all that the command decision depends on, without changing anything. A new
// condition for a command needs its value filled in here, or the decision works with the default.
TAppWindowState TfrmMain::CurrentState() const {
    TAppWindowState state;
    state.Open = !FDictionaryFileName.isEmpty();
    state.Loading = FIsLoading;
    state.Permissions = FDictionary->Settings().Permissions();
    state.NeedsSave = FDictionary->NeedsSave();
    state.ViewerVisible = FView->isVisible();
    // indexOf gives -1 for a page that has been taken out of the tab widget, so a tab counts as
    // visible when present, even if another one is current.
    state.LexiconTabVisible = FLeftTabs->indexOf(FLexiconPage) >= 0;
    state.CategoryTabVisible = FLeftTabs->indexOf(FCategoryPage) >= 0;
    state.SearchTabVisible = FLeftTabs->indexOf(FSearchPage) >= 0;
    // The document object exists even with no lexicon open, so this and the next line consult it
    // only when a file name is set.
    state.IsSfm = state.Open && FDictionary->IsSfm();
    state.IsEnciphered = state.Open && FDictionary->IsEncrypted();
    state.CanGoBack = FNavigator->CanGoBack();
    state.CanGoForward = FNavigator->CanGoForward();
    state.HasSound = !SoundFileOfPage().isEmpty();
    state.HasAboutLanguagePage = state.Open && !AboutLanguageFile().isEmpty();
    state.HasInfoPage = !InfoPageFile().isEmpty();
    FillEditorState(state);
    // The focus widget may be null; the cast then yields null too and the focus fields keep the
    // values they had. They are set after the editor's part, so a focused page view or text box
    // has the last word.
    const QWidget* focus = QApplication::focusWidget();
    if (focus == FView) {
        state.Focus = TAppFocus::afViewer;
        state.FocusHasSelection = FView->textCursor().hasSelection();
    } else if (const auto* box = qobject_cast<const QLineEdit*>(focus)) {
        state.Focus = TAppFocus::afTextBox;
        state.FocusHasSelection = box->hasSelectedText();
        state.FocusReadOnly = box->isReadOnly();
    }
    return state;
}

void TfrmMain::UpdateCommands() {
    FStates = DecideCommands(CurrentState());
    // The editor is null until CreateEditor has run. This step sits between deciding and applying,
    // so whatever it changes in the states still reaches the actions.
    if (FEdit)
        ApplyEditorCommands(UpdateEditorCommands(EditorState()), FStates);
    ApplyCommandStates();
}

// Entries without an action are skipped, but the four menus and the two About actions are used
// unchecked. It must therefore not run before CreateMenus and CreateToolbar are done.
void TfrmMain::ApplyCommandStates() {
    for (std::size_t i = 0; i < FActions.size(); ++i) {
        if (QAction* action = FActions[i]) {
            action->setVisible(FStates[static_cast<C>(i)].Visible);
            action->setEnabled(FStates[static_cast<C>(i)].Enabled);
        }
    }
    const auto menu = [this](QMenu* m, C command) {
        m->menuAction()->setVisible(FStates[command].Visible);
        m->menuAction()->setEnabled(FStates[command].Enabled);
    };
    menu(FFileMenu, C::acFileMenu);
    menu(FEditMenu, C::acEditMenu);
    menu(FViewMenu, C::acViewMenu);
    menu(FHelpMenu, C::acHelpMenu);
    const QString name = VernacularName();
    const auto tr = [this](const QString& text) { return FDataModule->Translate(text); };
    // The pattern is translated before the name goes in, since the catalogue can only know the
    // fixed text. With the name "Welsh", "About %s" becomes "About Welsh", and a translation may
    // put %s wherever its grammar needs it.
    Action(C::acAboutLanguage)->setText(tr(u"About %s"_s).replace(u"%s"_s, name));
    Action(C::acAboutButton)->setText(tr(u"About %s"_s).replace(u"%s"_s, name));
    Action(C::acAboutButton)
        ->setToolTip(tr(u"View information about the %s language"_s).replace(u"%s"_s, name));
    // The recent items vary in number and so are not in the action array; all of them follow the
    // state of one command. The const view keeps the loop from detaching the list.
    for (QAction* recent : std::as_const(FRecentActions))
        recent->setEnabled(FStates[C::acRecentFiles].Enabled);
}

QString TfrmMain::VernacularName() const {
    if (FDictionaryFileName.isEmpty())
        return {};
    // The language may be null even in an open lexicon; the name is then empty, and the window
    // title falls back to the program name alone.
    const TWdWritingSystem* language = FDictionary->Settings().GetLanguage();
    return language ? language->DisplayNames().GetDisplayName(FDictionary->InterfaceLanguage()) : QString();
}

void TfrmMain::UpdateWindowTitle() {
    const QString name = VernacularName();
    setWindowTitle(name.isEmpty() ? u"Glossmere"_s : name + u" - "_s + u"Glossmere"_s);
    FDataModule->SetApplicationTitle(windowTitle());
}

// A sink takes the message over completely, so no box opens and the application title is left
// alone.
void TfrmMain::Message(TAppMessageKind kind, const QString& text) {
    if (FMessageSink) {
        FMessageSink(kind, text);
        return;
    }
    FDataModule->SetApplicationTitle(windowTitle());
    if (kind == TAppMessageKind::amError)
        FDataModule->ShowError(text);
    else if (kind == TAppMessageKind::amWarning)
        FDataModule->ShowWarning(text);
    else
        FDataModule->ShowInformation(text);
}

// The text is passed untranslated: the log and the sink receive it as it is, and only the box
// shows its translation. A sink can therefore compare questions whatever the interface language.
QMessageBox::StandardButton TfrmMain::Ask(const QString& text, QMessageBox::StandardButtons buttons) {
    TMzLog::Write(u"errYesNo: "_s + text);
    if (FQuestionSink)
        return FQuestionSink(text, buttons);
    QMessageBox box(QMessageBox::Question, windowTitle(), FDataModule->Translate(text), buttons, this);
    box.setFont(font());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FRunner.IsRunning()) {
        // The document must outlive its worker: a load is cut short, a save finishes; either way the
        // window closes once the worker has ended.
        FCloseRequested = true;
        // The close request is noted before the cancel, so it is already in place when the work
        // ends. Neither the save prompt nor the writing of settings happens on this path; they
        // belong to the later close.
        FRunner.Cancel();
        event->ignore();
        return;
    }
    if (!ConfirmSaveChanges()) {
        event->ignore();
        return;
    }
    // Reached only once the close is certain, so a close that the user cancels writes no settings
    // here.
    WriteUserSettings();
    event->accept();
}
