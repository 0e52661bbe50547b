/*
 * Reacts when another program changes the files of the open lexicon. WatchLexicon hands their
 * names to the watcher, whose Changed signal leads to LexiconChangedOutside. That reloads at once
 * when nothing is unsaved, and otherwise asks the user what to do. If the user goes on with
 * unsaved changes, FChangedOutside stays set, so that MayWriteOverChangesOutside asks before a
 * save, until WatchLexicon clears it.
 */
#include "appLexiconWatcherU.h"
#include "appRecordEditorU.h"
#include "base/classLogU.h"
#include "core/dictRecordU.h"
#include "core/dictRecordsU.h"
#include "document/dictDictionaryU.h"
#include "frmMainU.h"
#include "render/dictPageNavigatorU.h"
#include "text/classAtomicFileU.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

void TfrmMain::CreateLexiconWatcher() {
    FLexiconWatcher = new TAppLexiconWatcher(this);
    connect(FLexiconWatcher, &TAppLexiconWatcher::Changed, this, &TfrmMain::LexiconChangedOutside);
}

void TfrmMain::WatchLexicon() {
    FChangedOutside = false;
    if (FDictionaryFileName.isEmpty() || FDictionary->DatabaseFileName().isEmpty() ||
        FDictionary->IsKovaFilename()) {
        FLexiconWatcher->Watch({});
        return;
    }
    QStringList files = {FDictionary->DatabaseFileName()};
    const QString config = FDictionary->ConfigFileName();
    if (!config.isEmpty())
        files << config;
    FLexiconWatcher->Watch(files);
}

void TfrmMain::LexiconChangedOutside() {
    // A load or save of our own is under way: what it reads or writes is what counts.
    if (FIsLoading || FIsSaving || FRunner.IsRunning() || FDictionaryFileName.isEmpty() || FAskingAboutChange)
        return;
    TMzLog::Write(u"Lexicon changed by another program: "_s + FDictionaryFileName);
    // The entry as it was read, before any edit of its name is committed.
    const TWdEntryRecord* shown = FNavigator->Page().Record;
    // Copied as values, because the reload closes the lexicon and has to find the entry again by
    // name and homonym number.
    const QString name = shown ? shown->RecordName() : QString();
    const int homonym = shown ? shown->HomonymIndex() : 0;
    if (!FRecordEditor->IsModified() && !FDictionary->NeedsSave()) {
        ReloadKeepingEntry(name, homonym);
        return;
    }
    // A Changed signal that arrives while the question is open is dropped by the check at the top,
    // so questions do not pile up.
    FAskingAboutChange = true;
    const QMessageBox::StandardButton answer =
        Ask(u"Another program has changed this lexicon.\n"
            u"Yes: read it again and drop your unsaved changes.\n"
            u"No: keep your changes in a copy beside the database, then read it again.\n"
            u"Cancel: go on with your changes; saving will ask before it writes over the other program's."_s,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    FAskingAboutChange = false;
    switch (answer) {
    case QMessageBox::Yes:
        ReloadKeepingEntry(name, homonym);
        break;
    case QMessageBox::No:
        // The reload drops the edits, so it runs only once the copy has been written.
        if (SaveCopyOfChanges())
            ReloadKeepingEntry(name, homonym);
        break;
    default:
        FChangedOutside = true;
        break;
    }
}

// A "Yes" does not clear the mark here; the question comes again at the next call unless
// WatchLexicon has run in between.
bool TfrmMain::MayWriteOverChangesOutside() {
    if (!FChangedOutside)
        return true;
    return Ask(u"Another program has changed this lexicon since it was read. Save over its changes?"_s,
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TfrmMain::SaveCopyOfChanges() {
    // Text still in the editor has to reach the dictionary before BuildSaveLines collects the
    // lines.
    CommitEditor();
    const QFileInfo database(FDictionary->DatabaseFileName());
    // A database called my.words.txt gives "my.words - my changes ", the date and time, then
    // ".txt". The time goes down to the second, which keeps successive copies apart, and has no
    // colons, which Windows forbids in file names.
    const QString copy = database.absoluteDir().filePath(
        database.completeBaseName() + u" - my changes "_s +
        QDateTime::currentDateTime().toString(u"yyyy-MM-dd HHmmss"_s) + u"."_s + database.suffix());
    QString error;
    if (!SaveLinesAtomically(copy, FDictionary->BuildSaveLines(), FDictionary->Source().Encoding, &error)) {
        Message(TAppMessageKind::amError, error);
        return false;
    }
    Message(TAppMessageKind::amInformation, u"Your changes were saved in %s."_s.replace(u"%s"_s, copy));
    return true;
}

void TfrmMain::ReloadKeepingEntry(const QString& name, int homonym) {
    // Read before LeaveEditMode, since the mode has to be restored at the end.
    const bool wasEditing = FEditMode;
    // What is dropped here was agreed to, or there was nothing.
    FRecordEditor->SetModified(false);
    // Both marks are cleared before LeaveEditMode and CloseLexicon, so that these find nothing
    // marked as unsaved.
    FDictionary->SetNeedsSave(false);
    if (wasEditing)
        LeaveEditMode();
    // The name is carried across the close and put back for LoadLexicon.
    const QString fileName = FDictionaryFileName;
    CloseLexicon();
    FDictionaryFileName = fileName;
    if (!LoadLexicon())
        return;
    const TWdEntryRecords& records = FDictionary->Records();
    // An empty name means that no entry was shown, and skips the search. If the other program
    // removed or renamed the entry, the loop ends without a match and the page stays as the load
    // left it.
    for (int i = 0; i < records.Count() && !name.isEmpty(); ++i)
        if (records[i]->RecordName() == name && records[i]->HomonymIndex() == homonym) {
            FNavigator->ShowEntry(records[i], records[i]->Entry(), true);
            ShowPage();
            break;
        }
    if (wasEditing)
        BeginEditMode();
}
