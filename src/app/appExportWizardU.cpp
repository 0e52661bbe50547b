/*
 * Assembles the export wizard, runs the export and shows the result. The pages share one settings
 * object by reference, so what one page stores there is seen by the later ones, by the writer and
 * by the page order. The export happens inside the run page's validatePage, so the completed page
 * can be reached only once that has returned true. The completed page then reads the file name and
 * entry count back from the same settings.
 */
#include "appExportWizardU.h"

#include "appDataModuleU.h"
#include "appExportWizardPagesU.h"
#include "base/dictProgressU.h"
#include "document/dictDictionaryU.h"
#include "export/dictExportThreadsU.h"
#include "export/dictRtfDocumentWriterU.h"
#include "render/dictDocumentWriterSettingsU.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAppExportRunPage::TAppExportRunPage(TWdDocumentWriterSettings& settings, TWdDictionary& dictionary,
                                     TPlSettingsStore* store)
    : FSettings(settings), FDictionary(dictionary), FStore(store),
      FReady(new QLabel(tr("Glossmere is ready to create the document."))),
      FInfo(new QLabel(tr("Click Export to continue."))), FProgress(new QProgressBar) {
    setTitle(tr("Export Document"));
    setSubTitle(tr("Export entries to create document"));
    // Export is the wizard's Next button under another caption, so pressing it makes QWizard call
    // validatePage, which does the work.
    setButtonText(QWizard::NextButton, tr("Export"));
    LayOutExportRunPage(this, FReady, FProgress, FInfo);
}

// Returning false keeps QWizard on this page, so the same button can start another attempt.
bool TAppExportRunPage::validatePage() {
    QString why;
    if (RunExport(why))
        return true;
    const QString text =
        tr("Could not write document \"%1\"").arg(QDir::toNativeSeparators(FSettings.ExportFileName())) +
        u"\n\n"_s + tr("Please check that a document of the same name is not already open.");
    QMessageBox::warning(this, tr("Export to Document"), why.isEmpty() ? text : text + u"\n\n"_s + why);
    // The bar and the ready text return to their state before the run; RunExport swaps them again
    // on the next attempt.
    FInfo->setText(tr("Click Export to try again."));
    FProgress->hide();
    FReady->show();
    return false;
}

bool TAppExportRunPage::RunExport(QString& why) {
    FReady->hide();
    FProgress->show();
    // The thread holds plain pointers to the writer and the progress object. Both are declared
    // before it, so they are destroyed after it; keep that order.
    TWdRtfDocumentWriter writer;
    writer.SetDictionary(&FDictionary);
    writer.SetSettings(&FSettings);
    TWdProgress progress;
    TWdExportToDocumentThread thread;
    thread.Writer = &writer;
    thread.Progress = &progress;
    if (!thread.Start()) {
        why = tr("Another export is running; try again when it has finished.");
        return false;
    }
    WaitForExportThread(thread, progress, FInfo, FProgress);
    // The worker may have moved on after the wait last drew its state, so the final caption and
    // position are fetched once more. Processing events lets them appear before the page changes.
    const TWdProgress::TSnapshot last = progress.Snapshot();
    FInfo->setText(last.Caption);
    FProgress->setValue(last.Position);
    QApplication::processEvents();
    if (!thread.Success()) {
        why = writer.Errors().join(u'\n');
        return false;
    }
    // The choices are stored only after a successful run whose file is on disk, so a failed
    // attempt saves nothing. Without a store the overload that takes no argument is used.
    if (QFileInfo::exists(FSettings.ExportFileName())) {
        if (FStore)
            FSettings.WriteToRegistry(*FStore);
        else
            FSettings.WriteToRegistry();
    }
    return true;
}

TAppExportCompletedPage::TAppExportCompletedPage(TWdDocumentWriterSettings& settings)
    : FSettings(settings), FFileName(new QLabel), FSize(new QLabel), FEntries(new QLabel) {
    setTitle(tr("Document Export Completed"));
    setSubTitle(tr("You can find or open the document Glossmere has created."));
    setFinalPage(true);
    FFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* openFolder = new QPushButton(tr("Open Folder"));
    auto* openDocument = new QPushButton(tr("Open Document"));
    auto* layout = new QVBoxLayout(this);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* widget :
         {static_cast<QWidget*>(FFileName), static_cast<QWidget*>(FSize), static_cast<QWidget*>(FEntries),
          static_cast<QWidget*>(openFolder), static_cast<QWidget*>(openDocument)})
        layout->addWidget(widget);
    layout->addStretch();
    // Both handlers read the file name when clicked, not when the page is built, because the name
    // page comes later in the wizard's run than this constructor.
    connect(openFolder, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FSettings.ExportFileName()).absolutePath()));
    });
    connect(openDocument, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(FSettings.ExportFileName())); });
}

// QWizard calls this on arrival, after the export has returned, so the size and count are those of
// the finished run.
void TAppExportCompletedPage::initializePage() {
    const QFileInfo file(FSettings.ExportFileName());
    const QString name = QDir::toNativeSeparators(file.absoluteFilePath());
    // A path wider than 420 pixels loses its middle, keeping its start and the file name readable;
    // the tooltip has it whole.
    FFileName->setText(FFileName->fontMetrics().elidedText(name, Qt::ElideMiddle, 420));
    FFileName->setToolTip(name);
    const QLocale locale;
    FSize->setText(tr("Size: %1").arg(locale.formattedDataSize(file.size())));
    FEntries->setText(tr("Entries: %1").arg(locale.toString(FSettings.ExportCount())));
}

TAppExportWizard::TAppExportWizard(QWidget* parent, TWdDictionary& dictionary,
                                   TWdDocumentWriterSettings& settings, TPlSettingsStore* store,
                                   TLingDataModule* module)
    : QWizard(parent), FLanguageScope(module), FSettings(settings) {
    FLanguageScope.Apply(this);
    setWindowTitle(tr("Export to Document"));
    // Room for the field tree of a lexicon that uses many labels and tags.
    resize(640, 520);
    setOption(QWizard::NoBackButtonOnLastPage);
    setOption(QWizard::NoCancelButtonOnLastPage, false);
    // Page ids are the enum values, which nextId and Page rely on when they cast between the two.
    // HeaderMacros gets no page here, so the rules must go on skipping it, or QWizard would be
    // sent to an id that has no page.
    setPage(int(TAppExportPage::Welcome),
            MakeExportWelcomePage(tr("Welcome to the\nExport to Document Wizard"),
                                  tr("This wizard helps you choose how to export the lexicon data to an RTF, "
                                     "Microsoft Word or OpenOffice.org document.")));
    setPage(int(TAppExportPage::ExportType), new TAppExportTypePage(settings, dictionary));
    setPage(int(TAppExportPage::ExportFields), MakeExportFieldsPage(settings, dictionary, module));
    setPage(int(TAppExportPage::Pictures), new TAppExportPicturesPage(settings, dictionary));
    setPage(int(TAppExportPage::PageSettings), new TAppExportPageSettingsPage(settings, dictionary));
    setPage(int(TAppExportPage::Paragraph), new TAppExportParagraphPage(settings, dictionary));
    setPage(int(TAppExportPage::DocumentName), new TAppExportDocumentNamePage(settings, dictionary));
    setPage(int(TAppExportPage::Export), new TAppExportRunPage(settings, dictionary, store));
    setPage(int(TAppExportPage::Completed), new TAppExportCompletedPage(settings));
    setStartId(int(TAppExportPage::Welcome));
    setButtonText(QWizard::FinishButton, tr("Close"));
}

// The display mode is read afresh on each call, so changing the export type changes the route at
// once. QWizard takes -1 to mean that no page follows.
int TAppExportWizard::nextId() const {
    const auto current = static_cast<TAppExportPage>(currentId());
    if (current == TAppExportPage::Completed)
        return -1;
    return int(TAppExportWizardRules::Next(current, FSettings.DisplayMode()));
}

bool RunExportToDocumentWizard(QWidget* parent, TWdDictionary& dictionary,
                               TWdDocumentWriterSettings& settings, TPlSettingsStore* store,
                               TLingDataModule* module) {
    TAppExportWizard wizard(parent, dictionary, settings, store, module);
    wizard.exec();
    // Closing with the Finish button leaves Completed as the current page, which gives true; the
    // value returned by exec is not used.
    return wizard.currentId() == int(TAppExportPage::Completed);
}
