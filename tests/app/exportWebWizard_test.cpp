/*
 * Walks the web export wizard over a copy of the sample lexicon and checks the files, settings and
 * messages that come out. The fixture loads the dictionary and shows a wizard, `WalkToExport`
 * fills in the pages on the way, and `PressExport` starts the export and returns the text of a
 * warning. A site, a failure and a cancel are each followed to the state in which they leave the
 * wizard.
 */
#include "app/appExportWebWizardU.h"
#include "appDialogAnswer.h"
#include "document/dictDictionaryU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "testCopies.h"
#include "testLexicon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class ExportWebWizardTest : public ::testing::Test {
protected:
    // The settings file lies in the temporary folder, so no choice of the user is read or changed.
    // The opener only notes the file names, which keeps a browser from starting and lets the tests
    // see what would have been opened.
    void SetUp() override {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        LoadThroughThread(FDict, FCopy->Path(u"sample.db"_s));
        ASSERT_FALSE(FDict.Errors().HasFatalError());
        FStore = std::make_unique<TPlQtSettingsStore>(FOut.filePath(u"settings.ini"_s));
        FWizard = std::make_unique<TAppExportWebWizard>(nullptr, FDict, FSettings, FStore.get());
        Run()->SetOpener([this](const QString& file) { FOpened << file; });
        FWizard->show();
    }

    TAppWebExportRunPage* Run() const { return FWizard->Page<TAppWebExportRunPage>(TAppWebPage::Export); }

    // Walks to the Export page, frameless or framed, the site going to `parent`/`name`.
    void WalkToExport(bool frameless, const QString& parent, const QString& name) {
        // Each page is filled in before `next` leaves it. The limit of eight steps ends the walk
        // if a page refuses its input.
        for (int steps = 0; steps < 8 && FWizard->currentId() != int(TAppWebPage::Export); ++steps) {
            if (FWizard->currentId() == int(TAppWebPage::WebPageType))
                FWizard->Page<TAppWebPageTypePage>(TAppWebPage::WebPageType)
                    ->Kinds()
                    ->button(frameless ? 1 : 0)
                    ->setChecked(true);
            if (FWizard->currentId() == int(TAppWebPage::OutputFolder)) {
                auto* folder = FWizard->Page<TAppWebOutputFolderPage>(TAppWebPage::OutputFolder);
                EXPECT_FALSE(folder->Name()->text().isEmpty()) << "a name is proposed";
                folder->SetParentFolder(parent);
                folder->Name()->setText(name);
            }
            FWizard->next();
        }
        ASSERT_EQ(FWizard->currentId(), int(TAppWebPage::Export));
    }

    // Presses Export, answering a warning if one shows; returns its text.
    QString PressExport() {
        // The answering has to be set up around the click, since a message box would otherwise
        // wait for a user. An empty result means that no message came.
        return AcceptMessagesDuring([this] { FWizard->button(QWizard::FinishButton)->click(); });
    }

    QTemporaryDir FOut;
    std::unique_ptr<TLexiconCopy> FCopy;
    TWdDictionary FDict;
    TWdDocumentWriterSettings FSettings;
    // Declared before the wizard, which gets a plain pointer to it, so the wizard is destroyed
    // first.
    std::unique_ptr<TPlQtSettingsStore> FStore;
    std::unique_ptr<TAppExportWebWizard> FWizard;
    QStringList FOpened;
};
} // namespace

TEST_F(ExportWebWizardTest, WritesTheSiteOpensItsIndexAndKeepsTheChoices) {
    // The spaces around the name are there to be trimmed: the folder on disk is "Sample Site".
    WalkToExport(true, FOut.path(), u"  Sample Site "_s);
    EXPECT_EQ(PressExport(), QString());
    const QString index = FOut.filePath(u"Sample Site/index.htm"_s);
    EXPECT_TRUE(QFileInfo::exists(index));
    EXPECT_EQ(FOpened, QStringList{index});
    EXPECT_EQ(FSettings.DisplayMode(), TWdDisplayMode::dmExportToWebPageFrameless);
    EXPECT_EQ(FWizard->result(), int(QDialog::Accepted));
    // The parent folder is kept, not the folder of the site itself.
    EXPECT_EQ(FStore->ReadString(u"Export"_s, u"WebExportDir"_s), FOut.path()) << "kept for the next run";
}

TEST_F(ExportWebWizardTest, AFailedExportSaysWhyOpensNothingAndStays) {
    // An ordinary file where the parent folder should be: no folder can be created below it, so
    // the export is sure to fail.
    QFile plain(FOut.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    WalkToExport(false, FOut.filePath(u"plain"_s), u"site"_s);
    const QString warning = PressExport();
    EXPECT_TRUE(warning.startsWith(u"The web pages could not be created."_s)) << warning.toStdString();
    // More than two characters must follow the first sentence, which shows that a reason was added
    // and not just a line break.
    EXPECT_GT(warning.size(), QString(u"The web pages could not be created."_s).size() + 2)
        << "with the reason";
    EXPECT_TRUE(FOpened.isEmpty());
    EXPECT_TRUE(FWizard->isVisible());
    EXPECT_EQ(Run()->Info()->text(), u"Click Export to try again."_s);
}

TEST_F(ExportWebWizardTest, CancelWhileExportingStopsTheExportNotTheWizard) {
    WalkToExport(false, FOut.path(), u"site"_s);
    // Set before the export starts, because `PressExport` returns only when it is over. The timer
    // fires once events are handled, which may be during the export or after it.
    QTimer::singleShot(0, FWizard.get(), [this] { FWizard->reject(); });
    PressExport();
    // Either the export saw the cancel, or it had finished before: never a closed wizard under a running
    // export.
    const bool cancelled = Run()->Info()->text() == u"The export was cancelled."_s;
    // Both outcomes are allowed, but the three results must agree: a cancelled export leaves no
    // index, an open wizard and nothing opened, a finished one the opposite of each.
    EXPECT_EQ(QFileInfo::exists(FOut.filePath(u"site/index.htm"_s)), !cancelled);
    EXPECT_EQ(FWizard->isVisible(), cancelled);
    EXPECT_EQ(FOpened.isEmpty(), cancelled);
}
