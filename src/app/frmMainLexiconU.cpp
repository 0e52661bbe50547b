/*
 * Opens, creates, saves and closes the lexicon and starts its exports. The opening commands settle
 * unsaved edits first, close what is open, set FDictionaryFileName and then call LoadLexicon,
 * which loads on a worker thread and hands over to ShowLoadedLexicon. FDictionaryFileName is the
 * shared state: while it is empty, no lexicon counts as open. A step that fails or is cancelled
 * therefore clears the name, directly or through CloseLexicon, and LoadLexicon reports success by
 * whether the name is still there.
 */
#include "appDialogsU.h"
#include "appExportWebWizardU.h"
#include "appExportWizardU.h"
#include "appLexiconRulesU.h"
#include "appProgressWindowsU.h"
#include "appTranslationU.h"
#include "base/classLogU.h"
#include "base/dictProgressU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
/// The loading window stays at least this long, so that a quick load does not only flicker.
constexpr int LoadingWindowMinimumMs = 2000;
} // namespace

bool TfrmMain::OpenLexicon(const QString& fileName) {
    if (!ConfirmSaveChanges())
        return false;
    CloseLexicon();
    FDictionaryFileName = fileName;
    FOpenLexiconDir = QFileInfo(fileName).absolutePath();
    return LoadLexicon();
}

// Returns true only if a lexicon is still open at the end. ShowLoadedLexicon may close a lexicon
// that was read but turned out unusable, so the result is taken from the name after that call.
bool TfrmMain::LoadLexicon() {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    bool again = true;
    // A second pass reads the whole file again, and happens only when ChooseMainLanguage has
    // changed the settings that the first pass was read with. The early ends are breaks, not
    // returns, so that the cursor and FIsLoading are put back below.
    while (again) {
        again = false;
        FNavigator->Reset();
        FDictionary->Clear();
        FDictionary->SetDatabaseFileName(QString());
        if (!QFileInfo(FDictionaryFileName).isFile()) {
            // A file that is gone leaves the window empty, without a message.
            FDictionaryFileName.clear();
            break;
        }
        TMzLog::Write(u"LoadDictionary: "_s + FDictionaryFileName);
        FIsLoading = true;
        UpdateCommands();
        FDictionary->SetDatabaseFileName(FDictionaryFileName);
        // Noted before the first-time configuration runs, since that writes a configuration file
        // and would turn the answer to true. ChooseMainLanguage needs the state as it was found.
        const bool hadConfiguration = FDictionary->ConfigFileExists();
        const bool isKova = FDictionary->IsKovaFilename();
        if (!hadConfiguration && !isKova && !FUnattended && !RunFirstTimeConfiguration()) {
            FDictionaryFileName.clear();
            FDictionary->SetDatabaseFileName(QString());
            break;
        }
        const TAppLoadResult result = RunLoad(FSplash && !FSplash->IsDone());
        // A failed load keeps the file name, because ShowLoadedLexicon puts it in its message
        // before closing.
        FLoadFailed = result == TAppLoadResult::lrFailed;
        if (result != TAppLoadResult::lrLoaded) {
            // A load that was cut short leaves nothing open; one that failed says why below.
            if (result == TAppLoadResult::lrCancelled)
                FDictionaryFileName.clear();
            break;
        }
        again = ChooseMainLanguage(hadConfiguration);
    }
    FIsLoading = false;
    QApplication::restoreOverrideCursor();
    ShowLoadedLexicon();
    WatchLexicon();
    // The close is posted to the event loop, so it runs after this method and its callers have
    // returned, not in the middle of them.
    if (FCloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
    return !FDictionaryFileName.isEmpty();
}

// The progress object is declared before the thread that points to it, so it is destroyed after
// the thread. With no splash and no visible window the load runs without a shower.
TAppLoadResult TfrmMain::RunLoad(bool splashUp) {
    TWdProgress progress;
    TWdLoadDictionaryThread thread;
    thread.Dictionary = FDictionary.get();
    thread.Progress = &progress;
    TAppProgressShower* shower = splashUp ? static_cast<TAppProgressShower*>(FSplash.data()) : nullptr;
    if (!shower && isVisible()) {
        auto* window = new TAppLoadingWindow(this, LoadingWindowMinimumMs);
        window->show();
        shower = window;
    }
    if (FRunner.Run(thread, progress, shower))
        return TAppLoadResult::lrLoaded;
    // The runner only tells success from no success; the Cancelled flag separates a user's stop
    // from an error.
    return progress.Cancelled ? TAppLoadResult::lrCancelled : TAppLoadResult::lrFailed;
}

// Returns true once a configuration has been written and the document is empty again, ready for
// the load. On false the caller forgets the file name.
bool TfrmMain::RunFirstTimeConfiguration() {
    FDictionary->PrepareForFirstTimeConfig();
    if (!FDictionary->HasFieldLines()) {
        Message(TAppMessageKind::amError, QDir::toNativeSeparators(FDictionaryFileName) + u"\n\n"_s +
                                              u"This is not a lexicon database: it has no marker lines."_s);
        return false;
    }
    TAppFirstTimeAnswers answers;
    answers.RecordMarker = FDictionary->FindFirstMarker();
    // Proposes the file name without its last extension as the language name: "my.words.db" gives
    // "my.words".
    answers.LanguageName = QFileInfo(FDictionaryFileName).completeBaseName();
    bool accepted = false;
    {
        const TAppWizardLanguageScope english(FDataModule);
        accepted = FirstTimeConfigurationDialog(this, FDictionaryFileName, answers);
    }
    if (!accepted)
        return false;
    QString error;
    // The second call is reached only if the first succeeded, so answers that could not be applied
    // are never written to disk.
    if (!FDictionary->ApplyFirstTimeConfiguration(answers.LanguageName, answers.RecordMarker, &error) ||
        !FDictionary->WriteConfigFile(QString(), false, &error)) {
        Message(TAppMessageKind::amError,
                error.isEmpty() ? u"The configuration could not be written."_s : error);
        return false;
    }
    // The load reads the configuration just written, from a clean document.
    FDictionary->Clear();
    FDictionary->SetDatabaseFileName(FDictionaryFileName);
    return true;
}

// The result means "load again", not "a choice was made": cancelling, an error and a choice that
// changes nothing all give false.
bool TfrmMain::ChooseMainLanguage(bool hadConfiguration) {
    if (FUnattended || !NeedsMainLanguageChoice(*FDictionary, hadConfiguration))
        return false;
    const TAppLanguageChoices choices = MainLanguageChoices(FDictionary->Settings());
    const int chosen = ChooseMainLanguageDialog(this, choices.Labels, choices.Current);
    if (chosen < 0)
        return false;
    bool changed = false;
    QString error;
    // The dialog's row number is used as the index into Languages, so Labels and Languages must
    // stay in the same order.
    if (!ApplyMainLanguageChoice(*FDictionary, choices.Languages[std::size_t(chosen)], &changed, &error)) {
        Message(TAppMessageKind::amWarning, error);
        return false;
    }
    return changed;
}

// Runs after every load, whatever its outcome, and either closes the lexicon with a message or
// fills the window. Errors that are not fatal are only reported, and the lexicon stays open.
void TfrmMain::ShowLoadedLexicon() {
    const TMzErrors& errors = FDictionary->Errors();
    const bool open = !FDictionaryFileName.isEmpty();
    // A Kova lexicon is XML: it has entries, not marker lines.
    const bool noLexicon = open && !FDictionary->IsKova() && !FDictionary->HasFieldLines();
    if (open && (errors.HasFatalError() || noLexicon || FLoadFailed)) {
        // The reader's own message says best why; only a file read without complaint is "no lexicon".
        QString text = errors.Text();
        if (text.isEmpty() && noLexicon)
            text = u"This is not a lexicon database: it has no marker lines."_s;
        if (text.isEmpty())
            text = u"The lexicon could not be loaded."_s;
        // The text and the name are copied before CloseLexicon, which clears both the document and
        // FDictionaryFileName.
        const QString shown = QDir::toNativeSeparators(FDictionaryFileName);
        CloseLexicon();
        Message(TAppMessageKind::amError, shown + u"\n\n"_s + text);
        return;
    }
    if (open && !errors.IsEmpty())
        Message(TAppMessageKind::amInformation, errors.Text());
    if (!open) {
        CloseLexicon();
        return;
    }
    UpdateWindowTitle();
    FindInformationPages();
    FillLists();
    LexiconShown(FDictionary->Records().Count() > 0);
    DisplayHomePage();
}

// Also used to clean up after a failed or cancelled load, so it must work when nothing is open. It
// does not call ConfirmSaveChanges; commands that could lose edits do that first.
void TfrmMain::CloseLexicon() {
    TMzLog::Write(u"CloseDictionary"_s);
    StopMedia();
    ReleasePicture();
    CloseEditor();
    if (FDictionary->IsLocked())
        FDictionary->Unlock();
    // The navigator's pages and the lists point into the document: they go first.
    FNavigator->Reset();
    ClearDictionaryDisplay();
    FDictionary->Clear();
    FDictionary->SetDatabaseFileName(QString());
    FDictionaryFileName.clear();
    // Needs the name already cleared: it then forgets the page about the language, and the home
    // page below is built for an empty window.
    FindInformationPages();
    UpdateWindowTitle();
    statusBar()->clearMessage();
    WatchLexicon();
    DisplayHomePage();
}

// True means the caller may go on and drop the document. The editor is committed first, since
// NeedsSave could otherwise miss what is still being typed.
bool TfrmMain::ConfirmSaveChanges() {
    CommitEditor();
    if (FDictionaryFileName.isEmpty() || !FDictionary->NeedsSave())
        return true;
    switch (Ask(u"Save changes to current lexicon?"_s,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        // A save that failed keeps the window open with the edits: nothing is dropped.
        return SaveAllRecords();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool TfrmMain::SaveAllRecords() {
    // Refuses while another load or save is running, as both work on the same document through the
    // same runner.
    if (FRunner.IsRunning() || !MayWriteOverChangesOutside())
        return false;
    BeginSaving();
    TWdProgress progress;
    TWdSaveDictionaryThread thread;
    thread.Dictionary = FDictionary.get();
    thread.Progress = &progress;
    TAppStatusBarProgress bar(statusBar());
    const bool saved = FRunner.Run(thread, progress, &bar);
    EndSaving();
    if (!saved) {
        Message(TAppMessageKind::amError, FDictionary->SaveError().isEmpty()
                                              ? u"The lexicon could not be saved."_s
                                              : FDictionary->SaveError());
    }
    UpdateCommands();
    if (FCloseRequested)
        QTimer::singleShot(0, this, &QWidget::close);
    return saved;
}

void TfrmMain::OpenCommand() {
    QApplication::processEvents();
    if (!ConfirmSaveChanges())
        return;
    const QString start = FOpenLexiconDir.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : FOpenLexiconDir;
    const QString fileName = QFileDialog::getOpenFileName(
        this, u"Open Lexicon"_s, start,
        u"Lexicon Databases (*.db *.dic *.txt *.lex *.kova *.pkova *.xml *.sfm);;"
        u"Trunkett/Fieldkeep Databases (*.db *.dic *.txt *.sfm *.lex);;"
        u"KOVA XML (*.kova *.pkova *.xml);;All Files (*)"_s);
    // Cancelling the file dialog leaves the current lexicon open, because closing comes only after
    // this test.
    if (fileName.isEmpty())
        return;
    // These steps repeat OpenLexicon without its question: after a "No" above the document still
    // has its changes, and the user could be asked twice.
    CloseLexicon();
    FDictionaryFileName = fileName;
    FOpenLexiconDir = QFileInfo(fileName).absolutePath();
    LoadLexicon();
}

void TfrmMain::CloseCommand() {
    if (!ConfirmSaveChanges())
        return;
    CloseLexicon();
}

void TfrmMain::SaveCommand() {
    SaveAllRecords();
}

void TfrmMain::CreateNewCommand() {
    if (!ConfirmSaveChanges())
        return;
    TAppNewLexicon lexicon;
    const QString folder = FOpenLexiconDir.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : FOpenLexiconDir;
    lexicon.FileName = QDir(folder).filePath(u"New Lexicon/lexicon.db"_s);
    bool accepted = false;
    {
        const TAppWizardLanguageScope english(FDataModule);
        accepted = CreateNewLexiconDialog(this, lexicon);
    }
    if (!accepted)
        return;
    CloseLexicon();
    QString error;
    if (!CreateNewLexicon(*FDictionary, lexicon, &error)) {
        Message(TAppMessageKind::amError, error);
        // Clears whatever the failed creation had already put into the document.
        CloseLexicon();
        return;
    }
    FDictionaryFileName = FDictionary->DatabaseFileName();
    FOpenLexiconDir = QFileInfo(FDictionaryFileName).absolutePath();
    // The new lexicon is read back through the normal load, so the window is filled in the same
    // way as for an existing file.
    if (LoadLexicon())
        Message(TAppMessageKind::amInformation, CreatedMessage(lexicon.LanguageName));
}

void TfrmMain::ExportDocumentCommand() {
    QApplication::processEvents();
    // Brings pending edits into the document, which is what the wizard exports.
    CommitEditor();
    // The wizard is modal: nothing in the window changes while it runs, and the window cannot close under it.
    RunExportToDocumentWizard(this, *FDictionary, FWriterSettings, FSettings, FDataModule);
}

void TfrmMain::ExportWebCommand() {
    QApplication::processEvents();
    CommitEditor();
    RunExportToWebWizard(this, *FDictionary, FWriterSettings, FSettings, FDataModule);
}

void TfrmMain::PropertiesCommand() {
    ShowPropertiesDialog(this, LexiconProperties(*FDictionary));
}
