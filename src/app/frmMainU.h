#pragma once

#include "appCommandsU.h"
#include "appWorkRunnerU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "widgets/wgtPictureWindowU.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QListView;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;
class QLineEdit;
class QTabBar;
class TAppCategoryTreeModel;
class TAppLexiconWatcher;
class TAppMarkerSuccession;
class TAppRecordEditor;
class TMzRichEdit;
struct TAppEditorState;
class TAppIndexTreeModel;
class TAppLexiconListModel;
class TAppSearchResultsModel;
class TWdCategory;
class TWdEntry;
class TWdEntryRecord;
class TWdIndexRecords;
class TWdWritingSystem;
class TWgLetterButtons;
struct TWdSearchRequest;
class QActionGroup;
class QLabel;
class QMenu;
class QToolBar;
class TAppSplash;
class TAppCatalogueTranslator;
class TLingDataModule;
class TLingRecentFiles;
class TPlSettingsStore;
class TWdDictionary;
class TWdMainPageSource;
class TWdPageNavigator;
class TWgBrowserTabs;
class TWgPageView;
class TWgPictureWindow;
class TWgSoundPlayer;
struct TWdLinkAction;

/// One index tab of the left panel: a gloss language's index, or the part-of-speech index.
struct TAppIndexTab {
    ~TAppIndexTab();
    /// Null for the part-of-speech tab.
    TWdWritingSystem* Language = nullptr;
    QWidget* Page = nullptr;
    QLineEdit* Box = nullptr;
    TWgLetterButtons* Inputs = nullptr;
    QTreeView* Tree = nullptr;
    std::unique_ptr<TAppIndexTreeModel> Model;
};

/// How a load ended.
enum class TAppLoadResult { lrLoaded, lrCancelled, lrFailed };

/// How a message to the user is shown: a box, or (without anyone to click it) a line on standard error.
enum class TAppMessageKind { amInformation, amWarning, amError };
using TAppMessageSink = std::function<void(TAppMessageKind kind, const QString& text)>;
/// Answers a question with one of the buttons offered; tests answer without a modal box.
using TAppQuestionSink =
    std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons buttons)>;

/// The main window: the page view, the menus and toolbar, and the life of the open lexicon (load, close,
/// the save prompt). What a command may do is decided by `DecideCommands`, what a click means by the
/// engine's navigator; the window wires them to widgets.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    /// A window with its own data module and the user's settings.
    explicit TfrmMain(QWidget* parent = nullptr);
    /// A window on the given data module and settings (borrowed; tests give an INI file).
    TfrmMain(TLingDataModule* dataModule, TPlSettingsStore* settings, QWidget* parent = nullptr);
    ~TfrmMain() override;

    /// Closes the open lexicon (after the save prompt) and loads `fileName`; true when it is open.
    bool OpenLexicon(const QString& fileName);
    /// Loads the file named by `FDictionaryFileName` on the load thread and shows it; true when open.
    bool LoadLexicon();
    /// Forgets the open lexicon; the welcome page is shown.
    void CloseLexicon();
    /// The save prompt: false when the user cancels (the command that asked stops).
    bool ConfirmSaveChanges();
    void DisplayHomePage();
    /// Shows whatever the navigator holds now and brings the commands up to date.
    void ShowPage();
    void UpdateCommands();
    /// Every text of the window in the interface language now; pages are built again.
    void ApplyInterfaceLanguage();
    /// Makes `code` the interface language (the menu's radio items); nothing when it is the current one.
    void ChangeInterfaceLanguage(const QString& code);
    /// The splash shown at start-up: loads show their progress on it while it is up.
    void SetSplash(TAppSplash* splash);

    void SetMessageSink(TAppMessageSink sink) { FMessageSink = std::move(sink); }
    /// Nobody is there to answer a dialog (a picture of the window): a lexicon without configuration opens
    /// with the first-time defaults, unchanged on disk, and nothing is asked.
    void SetUnattended(bool unattended) { FUnattended = unattended; }
    void SetQuestionSink(TAppQuestionSink sink) { FQuestionSink = std::move(sink); }

    TWdDictionary& Dictionary() { return *FDictionary; }
    TWdPageNavigator& Navigator() { return *FNavigator; }
    TWgPageView* PageView() const { return FView; }
    TWgBrowserTabs* BrowserTabs() const { return FTabs; }
    TWgSoundPlayer* SoundPlayer() const { return FSoundPlayer; }
    TWgPictureWindow* PictureWindow() const { return FPictureWindow; }
    QAction* Action(TAppCommand command) const { return FActions[static_cast<std::size_t>(command)]; }
    QAction* BackAction() const { return Action(TAppCommand::acBack); }
    QAction* ForwardAction() const { return Action(TAppCommand::acForward); }
    QAction* HomeAction() const { return Action(TAppCommand::acHome); }
    const TAppCommandStates& CommandStates() const { return FStates; }
    TAppWindowState CurrentState() const;
    bool IsLoading() const { return FIsLoading; }
    QMenu* FileMenu() const { return FFileMenu; }
    // The left panel, for tests.
    QTabWidget* LeftTabs() const { return FLeftTabs; }
    QLineEdit* LookupBox() const { return FLookupBox; }
    QListView* LexiconList() const { return FLexiconList; }
    QTreeView* CategoryTree() const { return FCategoryTree; }
    QLineEdit* SearchBox() const { return FSearchBox; }
    QPushButton* SearchButton() const { return FSearchButton; }
    QCheckBox* WholeWords() const { return FWholeWords; }
    QTreeView* SearchTree() const { return FSearchTree; }
    QLabel* TitlePanel() const { return FTitlePanel; }
    QLabel* StatusPanel(int i) const { return FStatusPanels[std::size_t(i)]; }
    const std::vector<std::unique_ptr<TAppIndexTab>>& IndexTabs() const { return FIndexTabs; }
    /// Shows a record (with one of its entries, else its main entry), added to the history unless asked
    /// not to; Ctrl and Ctrl+Shift open it in a new tab.
    void ShowItem(TWdEntryRecord* record, TWdEntry* entry, bool addToHistory);
    void RunSearch(const TWdSearchRequest& request);
    /// Makes a left tab current: "lexicon", "category", "search" or "index:LANG" (name or code). False when
    /// the lexicon has no such tab.
    bool ShowTab(const QString& name);
    /// Types into the current tab's box as a user would: a lookup, or on the Search tab a search.
    void TypeInTab(const QString& text);
    /// How long the lists took to fill after the last load, for the benchmarks.
    qint64 LastFillListsNanoseconds() const { return FFillListsNs; }
    // The record editor (frmMainEditU.cpp).
    TMzRichEdit* Editor() const { return FEdit; }
    TAppRecordEditor* RecordEditor() const { return FRecordEditor; }
    QTabBar* EditTabs() const { return FEditTabs; }
    bool IsEditMode() const { return FEditMode; }
    TAppLexiconWatcher* LexiconWatcher() const { return FLexiconWatcher; }
    /// Ctrl+E: into edit mode, or between the View and Edit tabs.
    void ToggleEdit();
    /// Edit mode with the lock on the database; false, with the owner named, when it is refused.
    bool BeginEditMode();
    void LeaveEditMode();
    /// Writes the editor's changes back into their record; true when the lists were rebuilt.
    bool CommitEditor();
    void LoadRecordIntoEditor(TWdEntryRecord* record);
    TAppEditorState EditorState() const;
    /// "Search..." on text selected in the page.
    void SearchFromPage(const QString& selected);
    QMenu* LanguageMenu() const { return FLanguageMenu; }
    TLingDataModule& DataModule() const { return *FDataModule; }
    const TLingRecentFiles& RecentFiles() const { return *FRecentFiles; }
    /// The recent-file items of the File menu, newest first.
    QList<QAction*> RecentFileActions() const;
    /// What the recent-file item `index` does: opens that lexicon unless it is open already or gone.
    void ChooseRecentFile(int index);

Q_SIGNALS:
    /// The lists were emptied: what worked on them in idle time stops.
    void ListsCleared();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // frmMainU.cpp: the commands.
    void CreateMenus();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateHelpMenu();
    void CreateToolbar();
    QAction* AddCommand(QMenu* menu, TAppCommand command, const QString& text, const QKeySequence& shortcut,
                        std::function<void()> handler);
    /// Runs a command's handler only when the command is shown and enabled now: a shortcut of a hidden
    /// or disabled command does nothing.
    void Guarded(TAppCommand command, const std::function<void()>& handler);
    void ApplyCommandStates();
    void UpdateWindowTitle();
    /// The vernacular's display name in the interface language; empty without a lexicon.
    QString VernacularName() const;
    void Message(TAppMessageKind kind, const QString& text);
    QMessageBox::StandardButton Ask(const QString& text, QMessageBox::StandardButtons buttons);

    // frmMainBrowseU.cpp and frmMainSearchU.cpp: the lists of the left panel and the search.
    QWidget* CreateBrowsePanel();
    void CreateSearchPage();
    void ConnectRecordList(QListView* view);
    void RecordRowChosen(const TAppLexiconListModel& model, int row);
    void CategoryNodeChosen(const QModelIndex& index);
    void ShowCategoryItem(TWdCategory* category, bool addToHistory);
    void LookUpInLexicon();
    void FillLists();
    void ClearDictionaryDisplay();
    void SetTabVisible(QWidget* page, bool visible);
    void CreateIndexTabs();
    void RemoveIndexTabs();
    void AddIndexTab(TWdIndexRecords* index, TWdWritingSystem* language, const QString& objectName);
    void LookUpInIndex(TAppIndexTab& tab);
    void IndexNodeChosen(TAppIndexTab& tab, const QModelIndex& node);
    void FillAlphabetAndInputButtons();
    void ApplyListFonts();
    void MakeLookupKeysWhenIdle();
    void ApplyTabCaptions();
    void ApplySearchTexts();
    void LeftTabChanged();
    void UpdateStatusBar();
    const TAppIndexTab* CurrentIndexTab() const;
    void SetPageTitle();
    void SelectShownRecord();
    void RunSearchCommand();
    void SearchNodeChosen(const QModelIndex& index);
    void ShowPageContextMenu(const QPoint& at);
    void ActivateTab(QWidget* page);

    // frmMainEditU.cpp: the record editor.
    void CreateEditor();
    void CreateEditorCommands();
    void EditTabChanged(int index);
    void SwitchBackToViewing();
    /// After a page is shown: the editor takes its record, or gives way to a page of many entries.
    void EditorFollowsPage();
    void ShowRecordAt(int position);
    int CurrentRecordPosition() const;
    void InsertRecordCommand(bool copy);
    /// A double click on a record of the Lexicon list begins edit mode, or switches to the Edit tab.
    void LexiconListDoubleClicked(const QModelIndex& index);
    /// The status bar names the field of the caret's line.
    void ShowCurrentField();
    void DeleteRecordCommand();
    void InsertFieldCommand();
    bool AskFieldMarker(int line, const QString& current, QString& chosen);
    void RebuildListsAfterEdit(bool namesChanged);
    void FillEditorState(TAppWindowState& state) const;
    void BeginSaving();
    void EndSaving();
    /// The lexicon closes: the editor is emptied and edit mode ends.
    void CloseEditor();
    /// Every record has a row in the lists while editing.
    void SetListsEditMode(bool editMode);
    // frmMainWatchU.cpp: changes made by other programs.
    void CreateLexiconWatcher();
    /// Watches the open lexicon's files; nothing when none is open.
    void WatchLexicon();
    void LexiconChangedOutside();
    /// False when another program changed the database and the user does not want it written over.
    bool MayWriteOverChangesOutside();
    /// The lexicon with our edits, written beside the database under a name of its own.
    bool SaveCopyOfChanges();
    /// Reads the lexicon again and shows the entry of that name (edit mode too, when it was on).
    void ReloadKeepingEntry(const QString& name, int homonym);
    /// The marker Enter gives the line after one with `marker`.
    QString NextMarker(const QString& marker);

    // frmMainSettingsU.cpp: what is kept between runs, and the interface language.
    void ReadUserSettings();
    void WriteUserSettings();
    void CreateLanguageMenu();
    void RebuildRecentFilesMenu();
    /// The text of an action or menu in English, translated again whenever the language changes.
    void SetEnglishText(QAction* action, const QString& english);
    void CreateLogo();
    /// Ctrl with a double click on the logo switches logging; Shift opens the log.
    void LogoDoubleClicked(Qt::KeyboardModifiers modifiers);

    // frmMainLexiconU.cpp: opening, loading and closing.
    void OpenCommand();
    void CloseCommand();
    void CreateNewCommand();
    void SaveCommand();
    void PropertiesCommand();
    void ExportDocumentCommand();
    void ExportWebCommand();
    bool SaveAllRecords();
    TAppLoadResult RunLoad(bool splashUp);
    bool RunFirstTimeConfiguration();
    /// After a load: the choose-main-language dialog for a Kova lexicon, when it applies. True when the
    /// load must be repeated.
    bool ChooseMainLanguage(bool hadConfiguration);
    void ShowLoadedLexicon();
    /// A lexicon has just been shown after its load; `hasEntries` tells whether it goes on the recent list.
    void LexiconShown(bool hasEntries);
    /// Stops a sound that plays and forgets the picture shown.
    void StopMedia();

    // frmMainPagesU.cpp: pages, links and media.
    void LinkClicked(const QString& href);
    void CarryOut(const TWdLinkAction& action);
    void PronounceCommand();
    void CreateMediaWidgets();
    void ReleasePicture();
    void UpdateTabs();
    void ShowPicture(const QString& fileName);
    void PlaySound(const QString& fileName);
    void AboutLanguageCommand();
    void MoreInfoCommand();
    void PrintCommand();
    void PrintPreviewCommand();
    void CopyCommand();
    void CutCommand();
    void PasteCommand();
    QString SoundFileOfPage() const;
    QString FindSoundFileOfPage() const;
    /// The first page about the language, and the general information page; empty when there is none.
    const QString& AboutLanguageFile() const { return FAboutLanguageFile; }
    const QString& InfoPageFile() const { return FInfoPageFile; }
    /// Looks for both again: a lexicon was opened or closed, or the interface language changed.
    void FindInformationPages();
    QString LexiconFolder() const;

    std::unique_ptr<TPlSettingsStore> FOwnSettings;
    std::unique_ptr<TLingDataModule> FOwnDataModule;
    TPlSettingsStore* FSettings = nullptr;
    TLingDataModule* FDataModule = nullptr;
    /// Declared after the data module it asks, so it leaves the application first.
    std::unique_ptr<TAppCatalogueTranslator> FTranslator;
    std::unique_ptr<TLingRecentFiles> FRecentFiles;
    // The document is declared before what borrows it, so it is destroyed after them.
    std::unique_ptr<TWdDictionary> FDictionary;
    TWdDocumentWriterSettings FWriterSettings;
    std::unique_ptr<TWdMainPageSource> FPageSource;
    std::unique_ptr<TWdPageNavigator> FNavigator;
    TWgPageView* FView = nullptr;
    TWgBrowserTabs* FTabs = nullptr;
    TWgSoundPlayer* FSoundPlayer = nullptr;
    QPointer<TWgPictureWindow> FPictureWindow;
    std::array<QAction*, static_cast<std::size_t>(TAppCommand::acCount)> FActions{};
    TAppCommandStates FStates;
    QMenu* FFileMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QMenu* FHelpMenu = nullptr;
    QToolBar* FToolbar = nullptr;
    QMenu* FLanguageMenu = nullptr;
    QActionGroup* FLanguageGroup = nullptr;
    QAction* FRecentSeparator = nullptr;
    QList<QAction*> FRecentActions;
    QLabel* FLogo = nullptr;
    QString FDistributeOutputDir;
    QWidget* FLeftPanel = nullptr;
    QTabWidget* FLeftTabs = nullptr;
    TWgLetterButtons* FAlphabet = nullptr;
    QWidget* FLexiconPage = nullptr;
    QLineEdit* FLookupBox = nullptr;
    TWgLetterButtons* FLexiconInputs = nullptr;
    QListView* FLexiconList = nullptr;
    QWidget* FCategoryPage = nullptr;
    QTreeView* FCategoryTree = nullptr;
    QWidget* FSearchPage = nullptr;
    QLineEdit* FSearchBox = nullptr;
    QPushButton* FSearchButton = nullptr;
    QCheckBox* FWholeWords = nullptr;
    QRadioButton* FAllLanguages = nullptr;
    QRadioButton* FVernacularOnly = nullptr;
    TWgLetterButtons* FSearchInputs = nullptr;
    QTreeView* FSearchTree = nullptr;
    QWidget* FFromEndPage = nullptr;
    QLabel* FFromEndLabel = nullptr;
    QListView* FFromEndList = nullptr;
    QLabel* FTitlePanel = nullptr;
    std::array<QLabel*, 3> FStatusPanels{};
    std::unique_ptr<TAppLexiconListModel> FLexiconModel;
    std::unique_ptr<TAppLexiconListModel> FFromEndModel;
    std::unique_ptr<TAppCategoryTreeModel> FCategoryModel;
    std::unique_ptr<TAppSearchResultsModel> FSearchModel;
    std::vector<std::unique_ptr<TAppIndexTab>> FIndexTabs;
    /// The lists are being filled or follow the page: their selection shows nothing.
    bool FFillingLists = false;
    qint64 FFillListsNs = 0;
    QPointer<TAppSplash> FSplash;
    TAppWorkRunner FRunner;
    QString FDictionaryFileName;
    /// The sound of the entry shown, found when the page was shown; empty when it has none.
    QString FSoundFile;
    QString FAboutLanguageFile;
    QString FInfoPageFile;
    QString FOpenLexiconDir;
    bool FIsLoading = false;
    bool FLoadFailed = false;
    bool FUnattended = false;
    /// The window was asked to close while work ran: it closes once the work has ended.
    bool FCloseRequested = false;
    TAppMessageSink FMessageSink;
    TAppQuestionSink FQuestionSink;
    // The record editor.
    TMzRichEdit* FEdit = nullptr;
    TAppRecordEditor* FRecordEditor = nullptr;
    std::unique_ptr<TAppMarkerSuccession> FMarkerSuccession;
    QTabBar* FEditTabs = nullptr;
    QToolBar* FEditorToolbar = nullptr;
    /// The record loaded into the editor; null when none is.
    TWdEntryRecord* FEditorRecord = nullptr;
    bool FEditMode = false;
    bool FIsSaving = false;
    bool FCommitting = false;
    TAppLexiconWatcher* FLexiconWatcher = nullptr;
    /// Another program changed the database and the user chose to go on with the edits.
    bool FChangedOutside = false;
    /// The question about a change made outside is open: what changes meanwhile is covered by its answer.
    bool FAskingAboutChange = false;
};
