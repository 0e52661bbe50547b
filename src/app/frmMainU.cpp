#include "frmMainU.h"

#include "appLoadProgressU.h"
#include "core/dictEntryU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "export/dictMainPagesU.h"
#include "render/dictLinkActionsU.h"
#include "render/dictPageNavigatorU.h"
#include "text/dictWritingSystemU.h"
#include "widgets/wgtPageViewU.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), FDictionary(std::make_unique<TWdDictionary>()),
      FPageSource(std::make_unique<TWdMainPageSource>(FDictionary.get(), &FWriterSettings)),
      FNavigator(std::make_unique<TWdPageNavigator>(FPageSource.get())) {
    FView = new TWgPageView(this);
    setCentralWidget(FView);
    connect(FView, &TWgPageView::LinkClicked, this, &TfrmMain::LinkClicked);
    connect(FView, &TWgPageView::LinkHovered, this,
            [this](const QString& href) { statusBar()->showMessage(LinkHoverText(href)); });
    CreateCommands();
    resize(1000, 720);
    FNavigator->Reset();
    FNavigator->ShowHome();
    ShowPage();
    UpdateWindowTitle();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateCommands() {
    QMenu* file = menuBar()->addMenu(u"&File"_s);
    FOpen = file->addAction(u"&Open..."_s, QKeySequence::Open, this, &TfrmMain::OpenCommand);
    file->addSeparator();
    FExit = file->addAction(u"E&xit"_s, this, &QWidget::close);
    QMenu* go = menuBar()->addMenu(u"&Go To"_s);
    FBack = go->addAction(style()->standardIcon(QStyle::SP_ArrowBack), u"&Back"_s,
                          QKeySequence(u"Alt+Left"_s), this, [this] {
                              FNavigator->Back();
                              ShowPage();
                          });
    FForward = go->addAction(style()->standardIcon(QStyle::SP_ArrowForward), u"&Forward"_s,
                             QKeySequence(u"Alt+Right"_s), this, [this] {
                                 FNavigator->Forward();
                                 ShowPage();
                             });
    FHome = go->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), u"&Home"_s,
                          QKeySequence(u"Alt+Home"_s), this, [this] {
                              FNavigator->ShowHome();
                              ShowPage();
                          });
    QToolBar* toolbar = addToolBar(u"Navigation"_s);
    toolbar->setObjectName(u"Navigation"_s);
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->addActions({FBack, FForward, FHome});
}

bool TfrmMain::LoadLexicon(const QString& fileName) {
    CloseLexicon();
    FIsLoading = true;
    UpdateCommands();
    FDictionary->SetDatabaseFileName(fileName);
    FOpenLexiconDir = QFileInfo(fileName).absolutePath();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool loaded = LoadWithProgress(this, *FDictionary);
    QApplication::restoreOverrideCursor();
    FIsLoading = false;
    ShowLoadedLexicon(loaded);
    return !FDictionary->DatabaseFileName().isEmpty();
}

void TfrmMain::ShowLoadedLexicon(bool loaded) {
    const TMzErrors& errors = FDictionary->Errors();
    // A Kova lexicon is XML: it has entries, not marker lines.
    const bool noLexicon = loaded && !FDictionary->IsKova() && !FDictionary->HasFieldLines();
    if (!loaded || errors.HasFatalError() || noLexicon) {
        QString text = errors.Text();
        if (noLexicon)
            text = u"This is not a lexicon database: it has no marker lines."_s;
        const QString shown = QDir::toNativeSeparators(FDictionary->DatabaseFileName());
        CloseLexicon();
        if (!text.isEmpty() || !loaded)
            Message(TAppMessageKind::amError,
                    shown + u"\n\n"_s + (text.isEmpty() ? u"The lexicon could not be loaded."_s : text));
        return;
    }
    if (!errors.IsEmpty())
        Message(TAppMessageKind::amInformation, errors.Text());
    FNavigator->Reset();
    FNavigator->ShowHome();
    ShowPage();
    UpdateWindowTitle();
}

void TfrmMain::CloseLexicon() {
    // The navigator's pages point into the document: they go first.
    FNavigator->Reset();
    FDictionary->Clear();
    FDictionary->SetDatabaseFileName(QString());
    FNavigator->Reset();
    FNavigator->ShowHome();
    ShowPage();
    UpdateWindowTitle();
}

void TfrmMain::OpenCommand() {
    const QString start = FOpenLexiconDir.isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : FOpenLexiconDir;
    const QString fileName = QFileDialog::getOpenFileName(
        this, u"Open Lexicon"_s, start,
        u"Lexicon Databases (*.db *.dic *.txt *.lex *.kova *.pkova *.xml *.sfm);;"
        u"Trunkett/Fieldkeep Databases (*.db *.dic *.txt *.sfm *.lex);;"
        u"KOVA XML (*.kova *.pkova *.xml);;All Files (*)"_s);
    if (!fileName.isEmpty())
        LoadLexicon(fileName);
}

void TfrmMain::ShowPage() {
    const TWdShownPage& page = FNavigator->Page();
    if (page.File.isEmpty())
        FView->ShowPage(page.Html, LexiconFolder());
    else
        FView->ShowFile(page.File);
    UpdateCommands();
}

void TfrmMain::LinkClicked(const QString& href) {
    const TWdShownPage& page = FNavigator->Page();
    // Relative names of a loaded file are its own; those of a built page are the lexicon's.
    const QString folder = page.File.isEmpty() ? LexiconFolder() : QFileInfo(page.File).absolutePath();
    const TWdLinkAction action = FNavigator->Click(href, folder, FDictionary.get());
    CarryOut(action);
    ShowPage();
}

void TfrmMain::CarryOut(const TWdLinkAction& action) {
    using K = TWdLinkActionKind;
    const QString file = QDir::toNativeSeparators(action.File);
    switch (action.Kind) {
    case K::laOpenCommand:
        OpenCommand();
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
        statusBar()->showMessage(u"Would play %1"_s.arg(file));
        break;
    case K::laShowPicture:
        statusBar()->showMessage(u"Would show the picture %1"_s.arg(file));
        break;
    case K::laInfoPage:
        statusBar()->showMessage(u"Would show the information page"_s);
        break;
    case K::laOpenExternally:
        statusBar()->showMessage(u"Would open %1 with the desktop's program"_s.arg(action.Text));
        break;
    case K::laRefused:
        statusBar()->showMessage(action.Message);
        break;
    default:
        break;
    }
}

void TfrmMain::UpdateCommands() {
    FOpen->setEnabled(!FIsLoading);
    FBack->setEnabled(!FIsLoading && FNavigator->CanGoBack());
    FForward->setEnabled(!FIsLoading && FNavigator->CanGoForward());
    FHome->setEnabled(!FIsLoading);
}

void TfrmMain::UpdateWindowTitle() {
    const TWdWritingSystem* language =
        FDictionary->DatabaseFileName().isEmpty() ? nullptr : FDictionary->Settings().GetLanguage();
    const QString name =
        language ? language->DisplayNames().GetDisplayName(FDictionary->InterfaceLanguage()) : QString();
    setWindowTitle(name.isEmpty() ? u"Glossmere"_s : name + u" - Glossmere"_s);
}

void TfrmMain::Message(TAppMessageKind kind, const QString& text) {
    if (FMessageSink)
        FMessageSink(kind, text);
    else if (kind == TAppMessageKind::amError)
        QMessageBox::critical(this, u"Glossmere"_s, text);
    else
        QMessageBox::information(this, u"Glossmere"_s, text);
}

QString TfrmMain::LexiconFolder() const {
    const QString database = FDictionary->DatabaseFileName();
    return database.isEmpty() ? QString() : QFileInfo(database).absolutePath();
}
