/*
 * Runs record editing in the main window: it builds the editor widgets and their commands, takes
 * the edit lock, and moves data between the dictionary and the editor. BeginEditMode and
 * LeaveEditMode bound a session, within which the View and Edit tabs swap the page view and the
 * editor. The navigator's page says which record is current, FEditorRecord which one the editor
 * holds; CommitEditor writes the editor's lines back into it and has the lists rebuilt.
 * CommitEditor acts only in edit mode, with the Edit tab current and changes present, so callers
 * must run it before altering those conditions.
 */
#include "appDataModuleU.h"
#include "appEditorCommandsU.h"
#include "appFieldMarkerDialogU.h"
#include "appInterfaceFontsU.h"
#include "appLexiconWatcherU.h"
#include "appListCategoryModelU.h"
#include "appListIndexModelU.h"
#include "appListLexiconModelU.h"
#include "appMarkerSuccessionU.h"
#include "appRecordEditorU.h"
#include "core/dictMarkersU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "files/dictDatabaseTypeU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"
#include "style/classStylesU.h"
#include "widgets/wgtEditorGutterU.h"
#include "widgets/wgtPageViewU.h"
#include "widgets/wgtRichEditU.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using C = TAppCommand;

namespace {
// These are positions in FEditTabs, so they have to match the order of the addTab calls in
// CreateEditor.
constexpr int ViewTab = 0;
constexpr int EditTab = 1;
// The gutter's modes are the lexicon setting's, in the same order.
static_assert(int(TMzMarkersViewMode::emvMarkersAndFieldNames) ==
              int(TWdEditMarkersViewMode::emvMarkersAndFieldNames));
static_assert(int(TMzMarkersViewMode::emvFieldNames) == int(TWdEditMarkersViewMode::emvFieldNames));

/// Hands one key of a widget to a handler, which says whether it took it.
class TAppKeyFilter : public QObject {
public:
    // The parent owns the filter, which is why the caller keeps no pointer to it.
    TAppKeyFilter(int key, QObject* parent, std::function<bool()> handler)
        : QObject(parent), FKey(key), FHandler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the bare key counts: with FKey set to Delete, Shift+Delete still reaches the
        // widget. A handler that returns true swallows the key press; false lets the widget handle
        // it as usual.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == FKey &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier)
            return FHandler();
        return QObject::eventFilter(watched, event);
    }

private:
    int FKey;
    std::function<bool()> FHandler;
};

/// Who holds the lock file of another program: "computer (process n)"; empty without a readable one.
QString LockOwner(const QString& lockFileName) {
    // Expects "LOCKED", the computer and the process number on the first three lines. "LOCKED",
    // "PC1", "4242" gives "PC1 (process 4242)"; without the third line the result is just "PC1".
    QFile file(lockFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // At most 4096 bytes are read, so a large file under that name costs little. Missing lines
    // come back from value() as empty strings, and trimmed() removes a carriage return left by the
    // split.
    const QStringList lines = QString::fromUtf8(file.read(4096)).split(QLatin1Char('\n'));
    if (lines.value(0).trimmed() != u"LOCKED"_s || lines.value(1).trimmed().isEmpty())
        return QString();
    const QString pid = lines.value(2).trimmed();
    return lines.value(1).trimmed() + (pid.isEmpty() ? QString() : u" (process "_s + pid + u")"_s);
}
} // namespace

// Needs FView to sit in a QVBoxLayout already, since the new widgets are placed relative to it.
// They start hidden and appear with edit mode.
void TfrmMain::CreateEditor() {
    auto* layout = qobject_cast<QVBoxLayout*>(FView->parentWidget()->layout());
    const int at = layout->indexOf(FView);
    FEditTabs = new QTabBar(FView->parentWidget());
    FEditTabs->setObjectName(u"editTabs"_s);
    FEditTabs->addTab(u"View"_s);
    FEditTabs->addTab(u"Edit"_s);
    FEditTabs->hide();
    FEditorToolbar = new QToolBar(FView->parentWidget());
    FEditorToolbar->setObjectName(u"editorToolbar"_s);
    FEditorToolbar->hide();
    FEdit = new TMzRichEdit(FView->parentWidget());
    FEdit->setObjectName(u"recordEditor"_s);
    FEdit->hide();
    // Each insertion above the view pushes it down by one. With FView at 0, the tabs take 0 and
    // the toolbar 1, the view ends at 2, and the editor goes to 3, right below it.
    layout->insertWidget(at, FEditTabs);
    layout->insertWidget(at + 1, FEditorToolbar);
    layout->insertWidget(at + 3, FEdit);
    FRecordEditor = new TAppRecordEditor(FEdit, this);
    FMarkerSuccession = std::make_unique<TAppMarkerSuccession>();
    FRecordEditor->Model().SetNextMarkerRule([this](const QString& marker) { return NextMarker(marker); });
    // An empty marker, or one for which the dictionary has no font information, falls back to the
    // window's own font.
    FRecordEditor->SetFontRule([this](const QString& marker) {
        TMzFontStyleInfo info;
        return !marker.isEmpty() && FDictionary->GetMarkerFontInfo(marker, info) ? StyleFont(info) : font();
    });
    FRecordEditor->SetMarkerAsk([this](int line, const QString& current, QString& chosen) {
        return AskFieldMarker(line, current, chosen);
    });
    FEdit->Gutter()->SetFieldNames(
        [this](const QString& marker) { return FDictionary->GetMarkerDisplayName(marker); });
    connect(FRecordEditor, &TAppRecordEditor::Changed, this, [this] {
        UpdateCommands();
        ShowCurrentField();
    });
    // Stores the chosen mode in the settings, from where LoadRecordIntoEditor sets it on the
    // gutter again for the next record. Both casts depend on the static_asserts at the top.
    connect(FEdit->Gutter(), &TMzEditorGutter::ModeChosen, this, [this](TMzMarkersViewMode mode) {
        FDictionary->Settings().SetEditMarkersViewMode(static_cast<TWdEditMarkersViewMode>(mode));
    });
    connect(FLexiconList, &QAbstractItemView::doubleClicked, this, &TfrmMain::LexiconListDoubleClicked);
    // Delete in the Lexicon list deletes the record shown, while editing.
    FLexiconList->installEventFilter(new TAppKeyFilter(Qt::Key_Delete, FLexiconList, [this] {
        // Outside edit mode the key is declined and goes on to the list.
        if (!FEditMode)
            return false;
        // Going through the action, not DeleteRecordCommand itself, means that a disabled command
        // stays without effect here too.
        Action(C::acDeleteRecord)->trigger();
        return true;
    }));
    connect(FEditTabs, &QTabBar::currentChanged, this, &TfrmMain::EditTabChanged);
    // Every change of the page writes the record being edited back first.
    FNavigator->SetBeforeRedisplay([this] { CommitEditor(); });
    CreateEditorCommands();
}

// Creates the editing actions and fills the menus and the editor toolbar. Save, Cut, Copy and
// Paste are fetched with Action() and not made here, so they must have been added before this
// runs.
void TfrmMain::CreateEditorCommands() {
    QAction* toggle = AddCommand(FViewMenu, C::acToggleEdit, u"Toggle View/&Edit"_s,
                                 QKeySequence(u"Ctrl+E"_s), [this] { ToggleEdit(); });
    // Has no menu of its own and lives on the main toolbar. A click flips the check mark before
    // the handler runs, so the handler goes by FEditMode, and the mode methods then set the mark
    // to match.
    QAction* button = AddCommand(nullptr, C::acEditButton, u"Edit"_s, {}, [this] {
        if (FEditMode)
            LeaveEditMode();
        else
            BeginEditMode();
    });
    button->setCheckable(true);
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    FToolbar->addAction(button);
    Q_UNUSED(toggle);
    FEditMenu->addSeparator();
    QAction* undo = AddCommand(FEditMenu, C::acUndo, u"&Undo"_s, QKeySequence(u"Ctrl+Z"_s),
                               [this] { FRecordEditor->Undo(); });
    QAction* undoAll =
        AddCommand(FEditMenu, C::acUndoAll, u"Undo &All"_s, {}, [this] { FRecordEditor->UndoAll(); });
    FEditMenu->addSeparator();
    // Wraps a position function so that it is evaluated when the command is triggered, not when
    // the menu is built. Out-of-range results are left to ShowRecordAt: without a current record
    // the position is -1, so Next asks for 0 and shows the first record, while Previous asks for
    // -2 and nothing moves.
    const auto go = [this](std::function<int()> position) {
        return [this, position] { ShowRecordAt(position()); };
    };
    QAction* first = AddCommand(FEditMenu, C::acFirstRecord, u"&First Record"_s, {}, go([] { return 0; }));
    QAction* previous = AddCommand(FEditMenu, C::acPreviousRecord, u"&Previous Record"_s, {},
                                   go([this] { return CurrentRecordPosition() - 1; }));
    QAction* next = AddCommand(FEditMenu, C::acNextRecord, u"&Next Record"_s, {},
                               go([this] { return CurrentRecordPosition() + 1; }));
    QAction* last = AddCommand(FEditMenu, C::acLastRecord, u"&Last Record"_s, {},
                               go([this] { return FDictionary->Records().Count() - 1; }));
    FEditMenu->addSeparator();
    QAction* insert = AddCommand(FEditMenu, C::acInsertRecord, u"&Insert Record"_s, QKeySequence(u"Ctrl+N"_s),
                                 [this] { InsertRecordCommand(false); });
    QAction* copy =
        AddCommand(FEditMenu, C::acCopyRecord, u"C&opy Record"_s, {}, [this] { InsertRecordCommand(true); });
    QAction* remove =
        AddCommand(FEditMenu, C::acDeleteRecord, u"&Delete Record"_s, {}, [this] { DeleteRecordCommand(); });
    QAction* field = AddCommand(FEditMenu, C::acInsertField, u"Insert &Field"_s, QKeySequence(u"Ctrl+M"_s),
                                [this] { InsertFieldCommand(); });
    FEditorToolbar->addActions({Action(C::acSave), first, previous, next, last});
    FEditorToolbar->addSeparator();
    FEditorToolbar->addActions({insert, copy, remove, field});
    FEditorToolbar->addSeparator();
    FEditorToolbar->addActions({undo, undoAll, Action(C::acCut), Action(C::acCopy), Action(C::acPaste)});
}

// --- Edit mode.

bool TfrmMain::BeginEditMode() {
    // Returns true if edit mode is on afterwards, including when it already was. The lock comes
    // before any change to the window, so a refusal has only the button to put back.
    if (FEditMode)
        return true;
    QString refusal;
    if (FDictionary->BeginEditLock(&refusal) != TWdEditLockResult::elLocked) {
        const QString owner = LockOwner(FDictionary->LockFileName());
        // The owner is added only when the lock file could be read in the expected form; otherwise
        // the dictionary's own refusal text stands alone. The name is put in after translation, so
        // each language can place it where it fits.
        if (!owner.isEmpty())
            refusal +=
                u"\r\n"_s + FDataModule->Translate(u"It is being edited on %s."_s).replace(u"%s"_s, owner);
        Message(TAppMessageKind::amWarning, refusal);
        Action(C::acEditButton)->setChecked(false);
        UpdateCommands();
        return false;
    }
    FEditMode = true;
    Action(C::acEditButton)->setChecked(true);
    SetListsEditMode(true);
    FEditTabs->show();
    {
        // The tab bar signals only a real change of index, yet the editor has to be set up either
        // way. The signal is therefore blocked and EditTabChanged called directly, which makes it
        // run exactly once.
        const QSignalBlocker block(FEditTabs);
        FEditTabs->setCurrentIndex(EditTab);
    }
    EditTabChanged(EditTab);
    UpdateStatusBar();
    ShowCurrentField();
    return true;
}

void TfrmMain::LeaveEditMode() {
    if (!FEditMode)
        return;
    // Has to come before FEditMode is cleared, because CommitEditor does nothing outside edit mode
    // and the pending changes would stay in the editor.
    SwitchBackToViewing();
    FEditMode = false;
    SetListsEditMode(false);
    const TWdShownPage& page = FNavigator->Page();
    // An omitted record is not left on screen when editing ends, provided there are displayed
    // records to offer a home page for. In other cases the current item is drawn again, since its
    // content may have changed.
    if (page.Record && page.Record->IsOmitted() && FDictionary->Records().DisplayedCount() > 0)
        DisplayHomePage();
    else {
        FNavigator->ShowCurrentItem();
        ShowPage();
    }
    Action(C::acEditButton)->setChecked(false);
    FEditTabs->hide();
    // The lock is given up only when nothing waits to be saved; with unsaved changes the
    // dictionary stays locked although the window is back to viewing.
    if (FDictionary->IsLocked() && !FDictionary->NeedsSave() && !FRecordEditor->IsModified())
        FDictionary->Unlock();
    UpdateStatusBar();
    ShowCurrentField();
    UpdateCommands();
}

// The first use enters edit mode; later ones flip between the two tabs without leaving it.
// Changing the index emits currentChanged, which runs EditTabChanged. Nothing happens while the
// Edit button is hidden.
void TfrmMain::ToggleEdit() {
    if (!Action(C::acEditButton)->isVisible())
        return;
    if (!FEditMode) {
        BeginEditMode();
        return;
    }
    FEditTabs->setCurrentIndex(FEditTabs->currentIndex() == ViewTab ? EditTab : ViewTab);
}

void TfrmMain::SwitchBackToViewing() {
    CommitEditor();
    {
        // EditTabChanged calls this method for the View tab, so an unblocked change of index would
        // call back into it.
        const QSignalBlocker block(FEditTabs);
        FEditTabs->setCurrentIndex(ViewTab);
    }
    FEdit->hide();
    FEditorToolbar->hide();
    FView->show();
    UpdateCommands();
}

void TfrmMain::EditTabChanged(int index) {
    if (index == ViewTab) {
        SwitchBackToViewing();
        SelectShownRecord();
        FNavigator->ShowCurrentItem();
        ShowPage();
        return;
    }
    FView->hide();
    FEdit->show();
    FEditorToolbar->show();
    const TWdShownPage& page = FNavigator->Page();
    // Only a page showing a single entry has a record to edit. From any other page, such as the
    // home page, the first record is opened instead, if there is one.
    if (page.Type == TLingPageType::ptSingleEntry && page.Record)
        LoadRecordIntoEditor(page.Record);
    else if (FDictionary->Records().Count() > 0)
        ShowRecordAt(0);
    UpdateCommands();
}

// Keeps the editor in step with the navigator's page while the Edit tab is current. A page that is
// not a single entry cannot be edited, so the window goes back to viewing.
void TfrmMain::EditorFollowsPage() {
    if (!FEditMode || FEditTabs->currentIndex() != EditTab)
        return;
    const TWdShownPage& page = FNavigator->Page();
    if (page.Type != TLingPageType::ptSingleEntry || !page.Record) {
        SwitchBackToViewing();
        return;
    }
    // Reloading the same record would throw away what has been typed, so it is done only while the
    // editor is unmodified. A different record is loaded in either case.
    if (page.Record != FEditorRecord || !FRecordEditor->IsModified())
        LoadRecordIntoEditor(page.Record);
}

void TfrmMain::LexiconListDoubleClicked(const QModelIndex& index) {
    TWdEntryRecord* record = FLexiconModel->Record(index.row());
    if (!record || !Action(C::acEditButton)->isVisible())
        return;
    if (!FEditMode) {
        // The page is changed before edit mode begins, because EditTabChanged loads the record of
        // the page it finds.
        FNavigator->ShowEntry(record, record->Entry(), true);
        ShowPage();
        BeginEditMode();
        return;
    }
    // A double click on the record the editor holds flips between View and Edit; one on another
    // record goes to Edit.
    if (record == FEditorRecord)
        ToggleEdit();
    else
        FEditTabs->setCurrentIndex(EditTab);
    FNavigator->ShowEntry(record, record->Entry(), true);
    ShowPage();
}

// The text is empty outside edit mode, during a save and on a line without a marker, so an
// outdated field name does not linger. Otherwise it reads like "\lx - Word", or just "\lx" when
// the marker has no display name.
void TfrmMain::ShowCurrentField() {
    const TWdEditorModel& model = FRecordEditor->Model();
    const TWdEditorLine* line = model.Lines().Item(model.CurrentLine());
    QString text;
    if (FEditMode && !FIsSaving && line && line->HasMarker()) {
        const QString name = FDictionary->GetMarkerDisplayName(line->FMarker);
        text =
            (line->GetMarkerWithBackslash() + (name.isEmpty() ? QString() : u" - "_s + name)).toHtmlEscaped();
    }
    FStatusPanels[1]->setText(text);
}

// A null record empties the editor and leaves the position panel as it was.
void TfrmMain::LoadRecordIntoEditor(TWdEntryRecord* record) {
    FEditorRecord = record;
    FEdit->Gutter()->SetMode(static_cast<TMzMarkersViewMode>(FDictionary->Settings().EditMarkersViewMode()));
    // Loading during a save must not make the editor writable again before EndSaving does.
    FRecordEditor->SetReadOnly(FIsSaving);
    FRecordEditor->Load(record ? record->Lines() : QStringList());
    const QLocale locale;
    // RecordIndex counts from zero: index 4 of 1200 records shows as "5 / 1,200" in an English
    // locale.
    if (record)
        FStatusPanels[2]->setText(locale.toString(record->RecordIndex() + 1) + u" / "_s +
                                  locale.toString(FDictionary->Records().Count()));
    UpdateCommands();
}

QString TfrmMain::NextMarker(const QString& marker) {
    const QString named = FDictionary->DbTypeManager().GetNextMarker(marker);
    if (!named.isEmpty() || marker.isEmpty())
        return named;
    // Without a database type that says, the database's own habit decides.
    if (!FMarkerSuccession->IsLearned())
        FMarkerSuccession->Learn(FDictionary->FileStrings());
    return FMarkerSuccession->After(marker);
}

void TfrmMain::SetListsEditMode(bool editMode) {
    // The lists are made again; the page stays what it is.
    FFillingLists = true;
    FLexiconModel->SetEditMode(editMode);
    FFromEndModel->SetEditMode(editMode);
    FFillingLists = false;
    SelectShownRecord();
}

// --- Commit.

bool TfrmMain::CommitEditor() {
    // Returns true only if the record was written. The navigator also calls this before a
    // redisplay, and FCommitting stops such a call from starting a second commit inside the first.
    if (FCommitting || !FEditMode || FEditTabs->currentIndex() != EditTab || !FEditorRecord ||
        !FRecordEditor->IsModified()) {
        UpdateCommands();
        return false;
    }
    FCommitting = true;
    TWdEntryRecord* record = FEditorRecord;
    // Name and homonym number are noted now because the update below may change them, and the
    // comparison afterwards decides whether the lists need reloading.
    const QString name = record->RecordName();
    const int homonym = record->HomonymIndex();
    // History items of its sub-entries point at entries the parse is about to free.
    FNavigator->RecordCommitted(record);
    FDictionary->UpdateRecordFromEditorLines(record, FRecordEditor->Model().CommitLines());
    FRecordEditor->SetModified(false);
    // A record that had no name also counts as renamed, as a new one does when its first name is
    // typed. If only other fields changed, the two lexicon lists are kept.
    RebuildListsAfterEdit(name.isEmpty() || record->RecordName() != name ||
                          record->HomonymIndex() != homonym);
    FCommitting = false;
    UpdateStatusBar();
    ShowCurrentField();
    UpdateCommands();
    return true;
}

// Cached pages, categories and indexes are renewed after any edit, as they can depend on any
// field; the lexicon lists only when a name or the set of records changed. The selection is
// restored last, once the models are complete.
void TfrmMain::RebuildListsAfterEdit(bool namesChanged) {
    FFillingLists = true;
    if (namesChanged) {
        FLexiconModel->Reload();
        FFromEndModel->Reload();
    }
    FNavigator->ClearCachedPages();
    FCategoryModel->SetLexicon(FDictionary.get());
    for (const auto& tab : FIndexTabs)
        tab->Model->SetIndex(FDictionary.get(), tab->Model->Index());
    FFillingLists = false;
    SelectShownRecord();
}

// --- Records.

int TfrmMain::CurrentRecordPosition() const {
    const TWdShownPage& page = FNavigator->Page();
    return page.Record ? FDictionary->Records().IndexOf(page.Record) : -1;
}

// Pending changes are committed even if the position then proves out of range and the page stays
// where it is.
void TfrmMain::ShowRecordAt(int position) {
    CommitEditor();
    const TWdEntryRecords& records = FDictionary->Records();
    if (position < 0 || position >= records.Count())
        return;
    // Not ShowItem: the modifier keys of the shortcut that got here must not open a new tab.
    FNavigator->ShowEntry(records[position], records[position]->Entry(), true);
    ShowPage();
}

void TfrmMain::InsertRecordCommand(bool copy) {
    // Committing first means that a copy includes what was just typed into its source. Copying
    // with no record on the page adds an empty one instead.
    CommitEditor();
    TWdEntryRecord* source = FNavigator->Page().Record;
    TWdEntryRecord* record =
        copy && source ? FDictionary->AddCopyOfRecord(source) : FDictionary->AddNewRecord();
    if (!record)
        return;
    RebuildListsAfterEdit(true);
    if (FEditTabs->currentIndex() != EditTab) {
        // EditTabChanged would load the record of the page still showing, so the signal is blocked
        // and the widgets are swapped by hand; the new record is shown just after.
        const QSignalBlocker block(FEditTabs);
        FEditTabs->setCurrentIndex(EditTab);
        FView->hide();
        FEdit->show();
        FEditorToolbar->show();
    }
    FNavigator->ShowEntry(record, record->Entry(), true);
    ShowPage();
    FTitlePanel->setText(FDataModule->Translate(copy ? u"Copy Record"_s : u"New Record"_s));
    // CommitEditor skips an unmodified editor, so the mark is set after the page is shown, and the
    // new record is written back even if nothing is typed.
    FRecordEditor->SetModified(true);
    FEdit->setFocus();
}

void TfrmMain::DeleteRecordCommand() {
    TWdEntryRecord* record = FNavigator->Page().Record;
    if (!record || Ask(u"Are you sure you want to delete this record?"_s,
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Taken before the deletion, as the record has no position afterwards.
    const int position = FDictionary->Records().IndexOf(record);
    FNavigator->RecordDeleted(record);
    // ShowRecordAt and the navigator both lead to CommitEditor, which must find neither a pointer
    // to the deleted record nor changes to write into it.
    FEditorRecord = nullptr;
    FRecordEditor->SetModified(false);
    FDictionary->DeleteRecord(record);
    RebuildListsAfterEdit(true);
    const int count = FDictionary->Records().Count();
    // Deleting the last remaining record starts a new one, so the editor is not left without a
    // record.
    if (count == 0) {
        InsertRecordCommand(false);
        return;
    }
    // The follower moves up into the freed position and is shown. Deleting position 4 of 5 leaves
    // 4 records, and min(4, 3) picks the new last one.
    ShowRecordAt(std::min(position, count - 1));
}

void TfrmMain::InsertFieldCommand() {
    if (FEdit->isVisible())
        FRecordEditor->InsertField();
}

// Offers the markers in use together with configured ones not yet used, the flag telling them
// apart. Comparison with the used markers respects case, while sorting ignores it, so "Lx" and
// "lx" can both appear, next to each other.
bool TfrmMain::AskFieldMarker(int line, const QString& current, QString& chosen) {
    Q_UNUSED(line);
    std::vector<TAppMarkerChoice> choices;
    const QStringList& used = FDictionary->Markers();
    for (const QString& marker : used)
        choices.push_back({marker, FDictionary->GetMarkerDisplayName(marker), true});
    // The configured markers that the database does not use yet, offered when all are shown.
    const TWdMarkers& configured = FDictionary->Settings().FieldMarkers();
    for (int i = 0; i < configured.Count(); ++i) {
        const QString code = configured[i]->FirstSfmCode();
        if (!code.isEmpty() && !used.contains(code))
            choices.push_back({code, FDictionary->GetMarkerDisplayName(code), false});
    }
    std::sort(choices.begin(), choices.end(), [](const TAppMarkerChoice& a, const TAppMarkerChoice& b) {
        return a.Marker.compare(b.Marker, Qt::CaseInsensitive) < 0;
    });
    return ChooseFieldMarker(this, current, choices, chosen);
}

// --- Commands and saving.

TAppEditorState TfrmMain::EditorState() const {
    TAppEditorState s;
    s.Editing = FEditMode;
    s.EditorVisible = FEditMode && FEditTabs->currentIndex() == EditTab;
    s.ReadOnly = FEdit->isReadOnly();
    s.Saving = FIsSaving;
    s.Modified = FRecordEditor->IsModified();
    s.NeedsSave = FDictionary->NeedsSave();
    s.CanUndo = FRecordEditor->Model().CanUndo();
    s.HasSelection = FRecordEditor->Model().HasSelection();
    const TWdShownPage& page = FNavigator->Page();
    s.SingleEntryPage = page.Type == TLingPageType::ptSingleEntry && page.Record;
    const int count = FDictionary->Records().Count();
    s.HasRecords = count > 0;
    const int position = CurrentRecordPosition();
    s.FirstRecordIsCurrent = s.SingleEntryPage && position == 0;
    // The page check matters when there are no records: the position is -1 and count - 1 is -1 as
    // well, which would otherwise pass for the last record.
    s.LastRecordIsCurrent = s.SingleEntryPage && position == count - 1;
    return s;
}

void TfrmMain::FillEditorState(TAppWindowState& state) const {
    // The editor does not exist until CreateEditor has run; until then the state is left as the
    // caller filled it.
    if (!FEdit)
        return;
    const TAppEditorCommands commands = UpdateEditorCommands(EditorState());
    state.EditTabsVisible = FEditMode;
    state.EditorModified = FRecordEditor->IsModified();
    if (FEditMode && FEditTabs->currentIndex() == EditTab)
        state.ViewerVisible = false;
    if (QApplication::focusWidget() == FEdit)
        state.Focus = TAppFocus::afEditor;
    state.EditorCanCut = commands.Cut;
    state.EditorCanCopy = commands.Copy;
    state.EditorCanPaste = commands.Paste;
    state.EditorCanFirst = commands.First;
    state.EditorCanPrevious = commands.Previous;
    state.EditorCanNext = commands.Next;
    state.EditorCanLast = commands.Last;
}

// Must be paired with EndSaving, or the editor stays read-only and the watcher paused. The commit
// comes first so that the save includes the latest typing.
void TfrmMain::BeginSaving() {
    CommitEditor();
    FIsSaving = true;
    FLexiconWatcher->SetPaused(true);
    FRecordEditor->SetReadOnly(true);
    FStatusPanels[0]->setText(FDataModule->Translate(u"Saving..."_s));
    FStatusPanels[1]->clear();
    UpdateCommands();
}

void TfrmMain::EndSaving() {
    FIsSaving = false;
    FLexiconWatcher->SetPaused(false);
    // The note of an outside change is kept only while there is still something to save.
    FChangedOutside = FChangedOutside && FDictionary->NeedsSave();
    FRecordEditor->SetReadOnly(false);
    UpdateStatusBar();
    ShowCurrentField();
    UpdateCommands();
}

// Ends editing without a commit: with FEditMode off and FEditorRecord null, CommitEditor has
// nothing to act on, and the empty load discards the text. A caller that wants the changes has to
// commit them beforehand.
void TfrmMain::CloseEditor() {
    if (!FEdit)
        return;
    FEditMode = false;
    FEditorRecord = nullptr;
    FMarkerSuccession->Clear();
    FRecordEditor->Load({});
    SetListsEditMode(false);
    FEditTabs->hide();
    FEdit->hide();
    FEditorToolbar->hide();
    FView->show();
    Action(C::acEditButton)->setChecked(false);
}
