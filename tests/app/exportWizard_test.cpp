/*
 * Checks the document export wizard from its page order to the file it writes. The first test asks
 * the page rules alone; the others use a fixture that loads a copy of the sample, shows a wizard
 * and keeps its settings in a temporary folder. `WalkToExport` goes up to the Export page and
 * `PressExport` tries to go past it, which starts the export. The settings object is shared by
 * wizard and tests, so a choice can be read there once its page has been left.
 */
#include "app/appExportWizardPagesU.h"
#include "app/appExportWizardU.h"
#include "appDialogAnswer.h"
#include "document/dictDictionaryU.h"
#include "export/dictExportThreadsU.h"
#include "platform/platSettingsStoreU.h"
#include "render/dictDocumentWriterSettingsU.h"
#include "testCopies.h"
#include "testLexicon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ExportWizardRulesTest, PagesOfEachKindInOrder) {
    using P = TAppExportPage;
    // A lexicon and a classified list go through the same pages. An index leaves out the fields,
    // pictures and paragraph pages.
    const struct {
        TWdDisplayMode mode;
        std::vector<P> pages;
    } cases[] = {
        {TWdDisplayMode::dmExportToDocLexicon,
         {P::ExportType, P::ExportFields, P::Pictures, P::PageSettings, P::Paragraph, P::DocumentName,
          P::Export, P::Completed}},
        {TWdDisplayMode::dmExportToDocClassified,
         {P::ExportType, P::ExportFields, P::Pictures, P::PageSettings, P::Paragraph, P::DocumentName,
          P::Export, P::Completed}},
        {TWdDisplayMode::dmExportToDocIndex,
         {P::ExportType, P::PageSettings, P::DocumentName, P::Export, P::Completed}},
    };
    for (const auto& c : cases) {
        std::vector<P> walked;
        // Follows `Next` from page to page. Welcome is where the walk starts and is not in the
        // list, while Completed is added before the loop ends.
        for (P page = P::Welcome; page != P::Completed;) {
            page = TAppExportWizardRules::Next(page, c.mode);
            walked.push_back(page);
        }
        EXPECT_EQ(walked, c.pages) << int(c.mode);
    }
    // The last page is its own successor, so asking once too often does no harm.
    EXPECT_EQ(TAppExportWizardRules::Next(P::Completed, TWdDisplayMode::dmExportToDocLexicon), P::Completed);
}

namespace {
class ExportWizardTest : public ::testing::Test {
protected:
    // The store is made before the wizard, which gets a plain pointer to it, and the members are
    // declared in the same order so that the wizard is destroyed first.
    void SetUp() override {
        FCopy = CopySampleLexicon();
        ASSERT_TRUE(FCopy->IsComplete());
        LoadThroughThread(FDict, FCopy->Path(u"sample.db"_s));
        ASSERT_FALSE(FDict.Errors().HasFatalError());
        FStore = std::make_unique<TPlQtSettingsStore>(FOut.filePath(u"settings.ini"_s));
        FWizard = std::make_unique<TAppExportWizard>(nullptr, FDict, FSettings, FStore.get());
        FWizard->show();
    }

    // Walks from the welcome page to the Export page, the document going to `folder`.
    void WalkToExport(const QString& folder) {
        // Makes no step if the wizard already shows the document name page, so a test can go back
        // one page and call this again with another folder.
        while (FWizard->currentId() != int(TAppExportPage::DocumentName))
            FWizard->next();
        FWizard->Page<TAppExportDocumentNamePage>(TAppExportPage::DocumentName)->SetFolder(folder);
        FWizard->next();
        ASSERT_EQ(FWizard->currentId(), int(TAppExportPage::Export));
    }

    // Presses Export, answering a warning if one shows; returns its text.
    QString PressExport() {
        // Here `next` on the Export page runs the export. The wizard moves on to the Completed
        // page only if it succeeds, so the current page tells the outcome.
        return AcceptMessagesDuring([this] { FWizard->next(); });
    }

    QTemporaryDir FOut;
    std::unique_ptr<TLexiconCopy> FCopy;
    TWdDictionary FDict;
    TWdDocumentWriterSettings FSettings;
    std::unique_ptr<TPlQtSettingsStore> FStore;
    std::unique_ptr<TAppExportWizard> FWizard;
};
} // namespace

TEST_F(ExportWizardTest, ExportsTheSampleAndShowsWhatWasWritten) {
    WalkToExport(FOut.path());
    // Read after the walk, when the folder chosen on the document name page is part of the name.
    const QString file = FSettings.ExportFileName();
    EXPECT_TRUE(file.startsWith(FOut.path())) << file.toStdString();
    EXPECT_TRUE(file.endsWith(u".rtf"_s));
    EXPECT_EQ(PressExport(), QString());

    ASSERT_EQ(FWizard->currentId(), int(TAppExportPage::Completed));
    ASSERT_TRUE(QFileInfo::exists(file));
    QFile rtf(file);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    // An RTF document begins with this header, so a file that is empty or of another kind fails
    // here.
    EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1"));
    EXPECT_GT(FSettings.ExportCount(), 0);
    auto* done = FWizard->Page<TAppExportCompletedPage>(TAppExportPage::Completed);
    EXPECT_EQ(done->FileName()->toolTip(), QFileInfo(file).absoluteFilePath());
    // The number is formatted by the locale, as the page does it, since a larger count may be
    // shown with separators.
    EXPECT_TRUE(done->Entries()->text().contains(QLocale().toString(FSettings.ExportCount())));
    // The choices are kept for the next run once a document was written.
    EXPECT_EQ(FStore->ReadString(u"Export"_s, u"DocumentType"_s), u"RTF"_s);
    EXPECT_TRUE(FStore->ValueExists(u"Export/Page"_s, u"MarginTop"_s));
}

TEST_F(ExportWizardTest, AFailedExportWarnsAndCanBeTriedAgain) {
    QFile plain(FOut.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The folder would lie below an ordinary file, so it cannot be created.
    WalkToExport(FOut.filePath(u"plain/below"_s));

    const QString warning = PressExport();
    EXPECT_TRUE(warning.startsWith(u"Could not write document"_s)) << warning.toStdString();
    // The writer's own reason follows, so the user learns which folder failed.
    EXPECT_TRUE(warning.contains(u"Could not create the folder"_s)) << warning.toStdString();
    EXPECT_EQ(FWizard->currentId(), int(TAppExportPage::Export));
    auto* run = FWizard->Page<TAppExportRunPage>(TAppExportPage::Export);
    EXPECT_EQ(run->Info()->text(), u"Click Export to try again."_s);
    // A failed export keeps nothing: the whole "Export" key is still missing from the store.
    EXPECT_FALSE(FStore->KeyExists(u"Export"_s));

    // Goes back to the document name page, from where the same wizard must be able to finish with
    // a usable folder.
    FWizard->back();
    WalkToExport(FOut.path());
    EXPECT_EQ(PressExport(), QString());
    EXPECT_EQ(FWizard->currentId(), int(TAppExportPage::Completed));
    EXPECT_TRUE(QFileInfo::exists(FSettings.ExportFileName()));
}

TEST_F(ExportWizardTest, RefusedWhileAnotherExportRuns) {
    WalkToExport(FOut.path());
    // Takes the export slot as a running export would. The variable keeps it until the end of the
    // test, so it is still held when Export is pressed.
    TWdExportSlot other = TWdExportSlot::TryAcquire();
    ASSERT_TRUE(other.Held());
    const QString warning = PressExport();
    EXPECT_TRUE(warning.contains(u"Another export is running"_s)) << warning.toStdString();
    EXPECT_EQ(FWizard->currentId(), int(TAppExportPage::Export));
    // The refusal comes before anything is written.
    EXPECT_FALSE(QFileInfo::exists(FSettings.ExportFileName()));
}

TEST_F(ExportWizardTest, PictureTextIsKeptOnlyForTheChoicesThatLookForIt) {
    while (FWizard->currentId() != int(TAppExportPage::Pictures))
        FWizard->next();
    auto* pictures = FWizard->Page<TAppExportPicturesPage>(TAppExportPage::Pictures);
    const struct {
        TWdImageChoice choice;
        bool textUsed;
    } cases[] = {{TWdImageChoice::imcNone, false},
                 {TWdImageChoice::imcAll, false},
                 {TWdImageChoice::imcIncludeMatchingText, true},
                 {TWdImageChoice::imcOmitMatchingText, true}};
    for (const auto& c : cases) {
        // The position in the list equals the value of the choice, so the two must be kept in the
        // same order.
        pictures->Choice()->setCurrentIndex(int(c.choice));
        // The text is set in each round, even where the field is disabled. For "none" and "all"
        // the settings must end up empty although "photo" stands in the field.
        pictures->Text()->setText(u"photo"_s);
        EXPECT_EQ(pictures->Text()->isEnabled(), c.textUsed) << int(c.choice);
        FWizard->next();
        EXPECT_EQ(FSettings.ImageChoice(), c.choice);
        EXPECT_EQ(FSettings.ImageChoiceText(), c.textUsed ? u"photo"_s : QString()) << int(c.choice);
        // Returns to the pictures page for the next choice; the values were written when `next`
        // left it.
        FWizard->back();
    }
}

TEST_F(ExportWizardTest, AnIndexSkipsFieldsPicturesAndParagraphs) {
    FWizard->next();
    auto* type = FWizard->Page<TAppExportTypePage>(TAppExportPage::ExportType);
    ASSERT_TRUE(type->Kinds()->button(2)->isEnabled()) << "the sample has gloss indexes";
    // Button 2 is the index; it can be chosen only if the lexicon has something to build one from.
    type->Kinds()->button(2)->setChecked(true);
    FWizard->next();
    EXPECT_EQ(FWizard->currentId(), int(TAppExportPage::PageSettings));
    EXPECT_EQ(FSettings.DisplayMode(), TWdDisplayMode::dmExportToDocIndex);
    // Choosing an index also sets up what it needs: three columns, a language and a file name with
    // "Index" in it.
    EXPECT_EQ(FSettings.PageSettings().NumColumns(), 3u);
    EXPECT_NE(FSettings.IndexLanguage(), nullptr);
    EXPECT_TRUE(FSettings.ExportFileName().contains(u"Index"_s)) << FSettings.ExportFileName().toStdString();
    // The second gap in the page order: the paragraph page is skipped as well.
    FWizard->next();
    EXPECT_EQ(FWizard->currentId(), int(TAppExportPage::DocumentName));
}
