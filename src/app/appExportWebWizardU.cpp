/*
 * Builds the wizard that exports a lexicon as web pages and runs the export from its last page.
 * The pages share one settings object by reference: those with choices fill their controls from it
 * on entry and write back no later than when the user moves on, so choices stay in the object even
 * if the wizard is cancelled. The last page starts a worker thread and keeps handling window
 * events while it waits, which is how Cancel reaches a running export. Only a written site saves
 * the settings to the store and lets the wizard finish as accepted.
 */
#include "appExportWebWizardU.h"

#include "appDataModuleU.h"
#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"
#include "export/dictWebExportU.h"
#include "export/dictWebPageWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "text/dictWritingSystemU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QSpinBox* PixelBox() {
    auto* box = new QSpinBox;
    // The box clamps what it is given, so a stored size of 0 shows as 1 and goes back to the
    // settings as 1.
    box->setRange(1, 4000);
    box->setSuffix(u" px"_s);
    return box;
}
} // namespace

TAppWebPageTypePage::TAppWebPageTypePage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Web Page Type"),
                             tr("Specify the type of web page to create")),
      FKinds(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    const QString captions[] = {tr(" Framed version"), tr(" Simple frameless version (lexicon only)")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[i]);
        // The id is what the other two methods go by: 0 is framed, 1 is frameless.
        FKinds->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
}

void TAppWebPageTypePage::initializePage() {
    const bool frameless = FSettings.DisplayMode() == TWdDisplayMode::dmExportToWebPageFrameless;
    FKinds->button(frameless ? 1 : 0)->setChecked(true);
}

bool TAppWebPageTypePage::validatePage() {
    FSettings.SetDisplayMode(FKinds->checkedId() == 1 ? TWdDisplayMode::dmExportToWebPageFrameless
                                                      : TWdDisplayMode::dmExportToWebPageFramed);
    return true;
}

TAppWebPicturesPage::TAppWebPicturesPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Pictures"),
                             tr("Choose whether or not to include pictures")),
      FChoice(new QComboBox), FText(new QLineEdit), FWidth(PixelBox()), FMaxHeight(PixelBox()) {
    // Row numbers are cast to and from TWdImageChoice, so the order here must match the enum. Rows
    // 2 and 3 are the ones that use the text box.
    FChoice->addItems({tr("None: do not include any pictures"), tr("All pictures"),
                       tr("Include only those whose database field contains the following text:"),
                       tr("Omit those whose database field contains the following text:")});
    auto* layout = new QFormLayout(this);
    layout->addRow(FChoice);
    layout->addRow(FText);
    auto* types = new QHBoxLayout;
    for (const auto& [extension, type] : ExportPictureTypes()) {
        // Box i belongs to entry i of ExportPictureTypes; loading and saving rely on that shared
        // index, not on the caption.
        FTypes.push_back(new QCheckBox(QString::fromUtf16(extension)));
        types->addWidget(FTypes.back());
    }
    layout->addRow(types);
    layout->addRow(tr("Width:"), FWidth);
    layout->addRow(tr("Maximum height:"), FMaxHeight);
    connect(FChoice, &QComboBox::currentIndexChanged, this, [this](int choice) {
        FText->setEnabled(choice >= 2);
        for (QCheckBox* box : FTypes)
            box->setEnabled(choice != 0);
        FWidth->setEnabled(choice != 0);
        FMaxHeight->setEnabled(choice != 0);
    });
}

void TAppWebPicturesPage::initializePage() {
    // Going through -1 makes the next call a real change, so the handler runs and sets the enabled
    // states. The combo box already stands at row 0 once its items are added; without the reset, a
    // stored choice of 0 would send no signal and leave the other controls enabled.
    FChoice->setCurrentIndex(-1);
    FChoice->setCurrentIndex(int(FSettings.ImageChoice()));
    FText->setText(FSettings.ImageChoiceText());
    for (size_t i = 0; i < FTypes.size(); ++i)
        FTypes[i]->setChecked(FSettings.ImagesToInclude().Contains(ExportPictureTypes()[i].second));
    FWidth->setValue(FSettings.ImageWebWidth());
    FMaxHeight->setValue(FSettings.ImageWebMaxHeight());
}

bool TAppWebPicturesPage::validatePage() {
    FSettings.SetImageChoice(static_cast<TWdImageChoice>(FChoice->currentIndex()));
    FSettings.SetImageChoiceText(FText->text());
    // Built from empty, so the saved set holds exactly the checked types; a stored type without a
    // box is dropped.
    TWdImageTypes types;
    for (size_t i = 0; i < FTypes.size(); ++i)
        if (FTypes[i]->isChecked())
            types.Include(ExportPictureTypes()[i].second);
    FSettings.SetImagesToInclude(types);
    FSettings.SetImageWebWidth(FWidth->value());
    FSettings.SetImageWebMaxHeight(FMaxHeight->value());
    return true;
}

TAppWebAudioPage::TAppWebAudioPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Audio"),
                             tr("Choose whether or not to include audio links")),
      FChoice(new QComboBox), FText(new QLineEdit), FMp3(new QCheckBox(u".mp3"_s)),
      FWav(new QCheckBox(u".wav"_s)), FLinkStyle(new QComboBox) {
    FChoice->addItems({tr("None: do not include any audio"), tr("All audio"),
                       tr("Include only those whose filename contains the following text:"),
                       tr("Omit those whose filename contains the following text:")});
    FLinkStyle->addItems({tr("Simple"), tr("Audio player popup (using JavaScript)")});
    auto* layout = new QFormLayout(this);
    layout->addRow(FChoice);
    layout->addRow(FText);
    auto* types = new QHBoxLayout;
    types->addWidget(FMp3);
    types->addWidget(FWav);
    types->addStretch();
    layout->addRow(types);
    layout->addRow(tr("Type of hyperlink:"), FLinkStyle);
    connect(FChoice, &QComboBox::currentIndexChanged, this, [this](int choice) {
        FText->setEnabled(choice >= 2);
        // The casts give the braced list a single element type, which check box and combo box
        // pointers mixed together would not have.
        for (QWidget* widget :
             {static_cast<QWidget*>(FMp3), static_cast<QWidget*>(FWav), static_cast<QWidget*>(FLinkStyle)})
            widget->setEnabled(choice != 0);
    });
}

void TAppWebAudioPage::initializePage() {
    // The same detour through -1 as on the pictures page, so the enabled states are set even when
    // the stored choice is the row already shown.
    FChoice->setCurrentIndex(-1);
    FChoice->setCurrentIndex(int(FSettings.AudioChoice()));
    FText->setText(FSettings.AudioChoiceText());
    FMp3->setChecked(FSettings.AudioToInclude().Contains(TWdAudioFileType::audMp3));
    FWav->setChecked(FSettings.AudioToInclude().Contains(TWdAudioFileType::audWav));
    FLinkStyle->setCurrentIndex(int(FSettings.AudioLinkStyle()));
}

bool TAppWebAudioPage::validatePage() {
    // The four audio rows are cast to the picture enum, so a change to that enum's order affects
    // both pages.
    FSettings.SetAudioChoice(static_cast<TWdImageChoice>(FChoice->currentIndex()));
    FSettings.SetAudioChoiceText(FText->text());
    TWdAudioFileTypes types;
    if (FMp3->isChecked())
        types.Include(TWdAudioFileType::audMp3);
    if (FWav->isChecked())
        types.Include(TWdAudioFileType::audWav);
    FSettings.SetAudioToInclude(types);
    FSettings.SetAudioLinkStyle(static_cast<TWdAudioLinkStyle>(FLinkStyle->currentIndex()));
    return true;
}

TAppWebOutputFolderPage::TAppWebOutputFolderPage(TWdDocumentWriterSettings& settings,
                                                 TWdDictionary& dictionary)
    : TAppExportSettingsPage(settings, dictionary, tr("Output Folder"),
                             tr("Select where to create the web page")),
      FName(new QLineEdit), FParent(new QLabel) {
    auto* browse = new QPushButton(tr("&Browse..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FName);
    auto* explain =
        new QLabel(tr("A folder will be created with the above name in the following parent folder:"));
    explain->setWordWrap(true);
    layout->addWidget(explain);
    layout->addWidget(FParent);
    layout->addWidget(browse, 0, Qt::AlignLeft);
    layout->addStretch();
    // While the page is open, QWizard asks isComplete again on this signal; without it Next would
    // not follow the typed name.
    connect(FName, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Select Folder"), FParent->text());
        if (!folder.isEmpty())
            SetParentFolder(folder);
    });
    browse->setToolTip(tr("Select parent folder for web page folders:"));
}

void TAppWebOutputFolderPage::initializePage() {
    // Only an empty name is filled in, so a name the user typed survives going back and returning.
    // In English, a language with the output name Hausa gives "Hausa Lexicon"; without a language
    // it is just "Lexicon".
    if (FName->text().isEmpty()) {
        const TWdWritingSystem* language = FDictionary.Language();
        FName->setText((language ? language->GetOutputName() + u" "_s : QString()) + tr("Lexicon"));
    }
    // SetParentFolder also stores the folder, so merely reaching this page writes the default into
    // the settings when none was stored.
    if (FParent->text().isEmpty()) {
        const QString dir = FSettings.WebExportDir();
        SetParentFolder(dir.isEmpty() ? TWdDocumentWriterSettings::DefaultWebExportDir() : dir);
    }
}

void TAppWebOutputFolderPage::SetParentFolder(const QString& folder) {
    // The label shows native separators while the settings get forward slashes. The settings
    // change at once, not on Next, so validatePage has only the name left to save.
    FParent->setText(QDir::toNativeSeparators(folder));
    FSettings.SetWebExportDir(QDir::fromNativeSeparators(folder));
}

bool TAppWebOutputFolderPage::isComplete() const {
    return !FName->text().trimmed().isEmpty();
}

bool TAppWebOutputFolderPage::validatePage() {
    FSettings.SetWebExportName(FName->text().trimmed());
    return true;
}

TAppWebExportRunPage::TAppWebExportRunPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                                           TPlSettingsStore* store)
    : TAppExportSettingsPage(settings, dictionary, tr("Export Web Page"),
                             tr("Export entries to create Web pages")),
      FStore(store), FReady(new QLabel(tr("Glossmere is ready to create the web pages."))), FInfo(new QLabel),
      FProgress(new QProgressBar),
      FOpener([](const QString& fileName) { QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); }) {
    // On the last page the Finish button triggers validatePage, so the button renamed here is the
    // one that starts the export.
    setButtonText(QWizard::FinishButton, tr("Export"));
    setFinalPage(true);
    LayOutExportRunPage(this, FReady, FProgress, FInfo);
}

void TAppWebExportRunPage::Cancel() {
    // The pointer is set only while RunExport waits, so a call at another time does nothing.
    // Setting the flag doesn't wait for the thread; the page stays busy until the worker ends.
    if (FRunningProgress)
        FRunningProgress->Cancelled = true;
}

bool TAppWebExportRunPage::validatePage() {
    QStringList why;
    bool cancelled = false;
    // RunExport handles window events while it waits, so reject() can arrive before it returns;
    // this flag tells reject() to cancel the run instead of closing the wizard.
    FRunning = true;
    const bool written = RunExport(why, cancelled);
    FRunning = false;
    FProgress->hide();
    FReady->show();
    if (written) {
        if (FStore)
            FSettings.WriteToRegistry(*FStore);
        else
            FSettings.WriteToRegistry();
        const QString index =
            QDir(FSettings.WebExportDir()).filePath(FSettings.WebExportName() + u"/index.htm"_s);
        if (QFileInfo::exists(index) && FOpener)
            FOpener(index);
        return true;
    }
    // After a run this label still holds the last progress caption, so it is replaced whether the
    // run failed or was cancelled. Only a failure also lists its reasons in a message box.
    FInfo->setText(cancelled ? tr("The export was cancelled.") : tr("Click Export to try again."));
    if (!cancelled)
        QMessageBox::warning(this, tr("Export to Web Page"),
                             tr("The web pages could not be created.") + u"\n\n"_s + why.join(u'\n'));
    return false;
}

bool TAppWebExportRunPage::RunExport(QStringList& why, bool& cancelled) {
    FReady->hide();
    FProgress->show();
    // Writer, progress and thread live on this stack frame, and the thread holds pointers to the
    // other two. That works because WaitForExportThread joins the thread before this method
    // returns.
    TWdWebPageWriter writer;
    writer.SetDictionary(&FDictionary);
    writer.SetSettings(&FSettings);
    TWdProgress progress;
    TWdExportToWebThread thread;
    thread.Writer = &writer;
    thread.Progress = &progress;
    if (!thread.Start()) {
        why << tr("Another export is running; try again when it has finished.");
        return false;
    }
    FRunningProgress = &progress;
    WaitForExportThread(thread, progress, FInfo, FProgress);
    // Cleared before progress goes out of scope, or a later Cancel would write through a dangling
    // pointer.
    FRunningProgress = nullptr;
    cancelled = progress.Cancelled;
    why = writer.Errors();
    // A cancel counts even if the thread still reports success, so a site finished just as Cancel
    // was pressed is neither opened nor reported as written.
    return thread.Success() && !cancelled;
}

TAppExportWebWizard::TAppExportWebWizard(QWidget* parent, TWdDictionary& dictionary,
                                         TWdDocumentWriterSettings& settings, TPlSettingsStore* store,
                                         TLingDataModule* module)
    : QWizard(parent), FLanguageScope(module) {
    FLanguageScope.Apply(this);
    setWindowTitle(tr("Export to Web Page"));
    // Room for the field tree of a lexicon that uses many labels and tags.
    resize(640, 520);
    // Keeps Back on the last page, so choices can be changed after a failed export.
    setOption(QWizard::NoBackButtonOnLastPage, false);
    // The settings may still carry a document mode, for which the type page has no button. The
    // switch is made before any page is shown and stays if the wizard is cancelled.
    if (!IsWebMode(settings.DisplayMode()))
        settings.SetDisplayMode(TWdDisplayMode::dmExportToWebPageFramed);
    // The enum values are the page ids. By default QWizard goes on to the next higher id, so the
    // enum's order is the page order.
    setPage(
        int(TAppWebPage::Welcome),
        MakeExportWelcomePage(tr("Welcome to the\nExport to Web Page Wizard"),
                              tr("This wizard helps you choose how to export the lexicon data to a series of "
                                 "Web pages.")));
    setPage(int(TAppWebPage::WebPageType), new TAppWebPageTypePage(settings, dictionary));
    setPage(int(TAppWebPage::ExportFields), MakeExportFieldsPage(settings, dictionary, module));
    setPage(int(TAppWebPage::Pictures), new TAppWebPicturesPage(settings, dictionary));
    setPage(int(TAppWebPage::Audio), new TAppWebAudioPage(settings, dictionary));
    setPage(int(TAppWebPage::OutputFolder), new TAppWebOutputFolderPage(settings, dictionary));
    setPage(int(TAppWebPage::Export), new TAppWebExportRunPage(settings, dictionary, store));
    setStartId(int(TAppWebPage::Welcome));
}

void TAppExportWebWizard::reject() {
    auto* run = Page<TAppWebExportRunPage>(TAppWebPage::Export);
    // During a run validatePage is still on the call stack, so closing now would take the dialog
    // away beneath it. The first Cancel only sets the flag; once the run has ended, the next one
    // closes the wizard.
    if (run->IsRunning()) {
        run->Cancel();
        return;
    }
    QWizard::reject();
}

bool RunExportToWebWizard(QWidget* parent, TWdDictionary& dictionary, TWdDocumentWriterSettings& settings,
                          TPlSettingsStore* store, TLingDataModule* module) {
    TAppExportWebWizard wizard(parent, dictionary, settings, store, module);
    return wizard.exec() == QDialog::Accepted;
}
