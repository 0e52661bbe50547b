/*
 * Shows pages and carries out what the user does with them: links, sounds, information pages,
 * printing and the clipboard. The navigator holds the current page; methods change it there and
 * then call ShowPage, which brings the view and the rest of the window in line. A clicked link
 * becomes an action in the navigator, and CarryOut performs the part that needs the window.
 */
#include "appProgressWindowsU.h"
#include "appRecordEditorU.h"
#include "base/classLogU.h"
#include "core/dictEntryU.h"
#include "core/dictMediaPathsU.h"
#include "core/dictRecordU.h"
#include "document/dictDictionaryU.h"
#include "document/dictInfoPagesU.h"
#include "frmMainU.h"
#include "render/dictLinkActionsU.h"
#include "render/dictPageNavigatorU.h"
#include "widgets/wgtPageViewU.h"
#include "widgets/wgtRichEditU.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QUrl>

using namespace Qt::StringLiterals;

void TfrmMain::SetSplash(TAppSplash* splash) {
    FSplash = splash;
}

void TfrmMain::DisplayHomePage() {
    TMzLog::Write(u"DisplayHomePage"_s);
    FNavigator->ShowHome();
    ShowPage();
}

// Call this after each change in the navigator. The sound file is found before UpdateCommands, so
// that the commands' states are worked out for the new page and not for the previous one.
void TfrmMain::ShowPage() {
    StopMedia();
    const TWdShownPage& page = FNavigator->Page();
    if (page.File.isEmpty())
        FView->ShowPage(page.Html, LexiconFolder());
    else
        FView->ShowFile(page.File);
    FSoundFile = FindSoundFileOfPage();
    SetPageTitle();
    UpdateStatusBar();
    UpdateTabs();
    EditorFollowsPage();
    UpdateCommands();
}

// Uses the page's entry or, for a page that has only a record, the record's own entry. Empty means
// there is nothing to pronounce. For a lexicon "/lex/words.db" the sound is looked up from the
// folder "/lex".
QString TfrmMain::FindSoundFileOfPage() const {
    const TWdShownPage& page = FNavigator->Page();
    const TWdEntry* entry = page.Entry;
    if (!entry && page.Record)
        entry = page.Record->Entry();
    if (!entry || entry->SoundFileName().isEmpty() || FDictionaryFileName.isEmpty())
        return {};
    return GetFullSoundFilename(entry->SoundFileName(), QFileInfo(FDictionaryFileName).absolutePath());
}

void TfrmMain::LinkClicked(const QString& href) {
    const TWdShownPage& page = FNavigator->Page();
    // Relative names of a loaded file are its own; those of a built page are the lexicon's.
    const QString folder = page.File.isEmpty() ? LexiconFolder() : QFileInfo(page.File).absolutePath();
    // Ctrl opens an entry or a category in a new tab, Ctrl+Shift also goes there.
    const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
    // The folder was worked out before this call because page refers to the navigator's current
    // page, which the click may change.
    const TWdLinkAction action =
        keys.testFlag(Qt::ControlModifier)
            ? FNavigator->ClickInNewTab(href, folder, FDictionary.get(), keys.testFlag(Qt::ShiftModifier))
            : FNavigator->Click(href, folder, FDictionary.get());
    CarryOut(action);
    ShowPage();
}

void TfrmMain::CarryOut(const TWdLinkAction& action) {
    using K = TWdLinkActionKind;
    switch (action.Kind) {
    case K::laOpenCommand:
        Guarded(TAppCommand::acOpen, [this] { OpenCommand(); });
        break;
    case K::laSelectWord:
        // Until the window has its Lexicon list, the word's entry is shown directly.
        if (TWdEntry* entry = FDictionary->GetEntryFromWord(action.Text))
            FNavigator->ShowEntry(entry->ParentRecord(), entry);
        else
            statusBar()->showMessage(u"No entry \"%1\""_s.arg(action.Text));
        break;
    case K::laLoadFile:
        FNavigator->ShowFile(action.File, TLingPageType::ptMoreInfo, QFileInfo(action.File).fileName());
        break;
    case K::laAnchor:
        FView->scrollToAnchor(action.Text.section(u'#', 1));
        break;
    case K::laPlaySound:
        // An absolute name is used as it stands. A relative sound goes through
        // GetFullSoundFilename, while a relative picture below is simply joined to the lexicon's
        // folder.
        PlaySound(QFileInfo(action.File).isAbsolute() ? action.File
                                                      : GetFullSoundFilename(action.File, LexiconFolder()));
        break;
    case K::laShowPicture:
        ShowPicture(QFileInfo(action.File).isAbsolute() ? action.File
                                                        : QDir(LexiconFolder()).filePath(action.File));
        break;
    case K::laInfoPage:
        MoreInfoCommand();
        break;
    case K::laOpenExternally:
        // The folder lets a relative name be recognised as a local file beside the lexicon before
        // it is taken for a web address.
        if (!QDesktopServices::openUrl(QUrl::fromUserInput(action.Text, LexiconFolder())))
            statusBar()->showMessage(u"Nothing on this computer opens %1"_s.arg(action.Text));
        break;
    case K::laRefused:
        statusBar()->showMessage(action.Message);
        break;
    default:
        break;
    }
}

QString TfrmMain::SoundFileOfPage() const {
    return FSoundFile;
}

void TfrmMain::PronounceCommand() {
    if (!FSoundFile.isEmpty())
        PlaySound(FSoundFile);
}

void TfrmMain::AboutLanguageCommand() {
    const QString file = AboutLanguageFile();
    if (file.isEmpty())
        return;
    FNavigator->ShowFile(file, TLingPageType::ptAboutLanguage, VernacularName());
    ShowPage();
}

void TfrmMain::MoreInfoCommand() {
    const QString file = InfoPageFile();
    if (file.isEmpty())
        return;
    FNavigator->ShowFile(file, TLingPageType::ptMoreInfo, u"More Info"_s);
    ShowPage();
}

// Has to run again whenever the lexicon or the interface language changes; loading, closing and
// ChangeInterfaceLanguage all do so.
void TfrmMain::FindInformationPages() {
    // Looked for once per lexicon and language: the commands' states ask for them on every focus change.
    FAboutLanguageFile = FDictionaryFileName.isEmpty()
                             ? QString()
                             : FindAboutLangPageIndexFileName(*FDictionary, FDictionary->InterfaceLanguage());
    // Depends on the language alone, so this page can be found with no lexicon open.
    FInfoPageFile = FindInfoPageIndexFileName(FDictionary->InterfaceLanguage());
}

void TfrmMain::PrintCommand() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Print"_s);
    // Offers "Selection" in the dialog only when some text is marked in the page.
    if (FView->textCursor().hasSelection())
        dialog.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialog.exec() == QDialog::Accepted)
        FView->print(&printer);
}

void TfrmMain::PrintPreviewCommand() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The preview asks for the pages again when its printer settings change, so the printing
    // belongs in this handler and cannot be done once beforehand.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { FView->print(target); });
    preview.exec();
}

// The focus decides what is copied. The record editor goes through FRecordEditor, not straight to
// its widget; any other line edit, such as the search box, copies for itself.
void TfrmMain::CopyCommand() {
    if (QApplication::focusWidget() == FEdit)
        FRecordEditor->Copy();
    else if (QApplication::focusWidget() == FView)
        FView->copy();
    else if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        box->copy();
}

// There is no branch for the page view here or in PasteCommand: text can be copied from it, but
// not changed in it.
void TfrmMain::CutCommand() {
    if (QApplication::focusWidget() == FEdit)
        FRecordEditor->Cut();
    else if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        box->cut();
}

void TfrmMain::PasteCommand() {
    if (QApplication::focusWidget() == FEdit)
        FRecordEditor->Paste();
    else if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        box->paste();
}

QString TfrmMain::LexiconFolder() const {
    return FDictionaryFileName.isEmpty() ? QString() : QFileInfo(FDictionaryFileName).absolutePath();
}
