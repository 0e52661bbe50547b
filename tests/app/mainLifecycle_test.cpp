/*
 * Follows the main window from its first opening of a lexicon to its closing, including the save
 * prompt, the load in a worker, and the first configuration. The fixture shows a window without a
 * lexicon, and each test opens what it needs. Messages and questions go to sinks, while real
 * dialogs are answered by a handler arranged beforehand. Tests without the fixture cover creating
 * a new lexicon on disk and the splash window's rule for when it may close.
 */
#include "app/appLexiconRulesU.h"
#include "app/appProgressWindowsU.h"
#include "app/frmMainU.h"
#include "appDialogAnswer.h"
#include "core/dictRecordsU.h"
#include "core/dictSettingsU.h"
#include "document/dictDictionaryU.h"
#include "render/dictPageNavigatorU.h"
#include "testCopies.h"
#include "testLexicon.h"
#include "text/dictWritingSystemU.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using C = TAppCommand;

/// The window, shown offscreen, with every message and question kept and questions answered as set.
class MainLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        FWindow = std::make_unique<TfrmMain>();
        FWindow->SetMessageSink([this](TAppMessageKind kind, const QString& text) {
            // Errors get a prefix, so a test can tell them from other messages by the stored text
            // alone.
            FMessages << (kind == TAppMessageKind::amError ? QStringLiteral("error: ") : QString()) + text;
        });
        FWindow->SetQuestionSink([this](const QString& text, QMessageBox::StandardButtons) {
            FQuestions << text;
            // Read at the moment of the question, so a test can change the answer between two
            // steps.
            return FAnswer;
        });
        FWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    }

    // Gives false when the copy is incomplete or the lexicon does not open. The copy is kept in
    // the fixture because its files are needed for as long as the window uses them.
    bool OpenSample() {
        FCopy = CopySampleLexicon();
        return FCopy->IsComplete() && FWindow->OpenLexicon(FCopy->Path(QStringLiteral("sample.db")));
    }

    // Declared before the window and so destroyed after it.
    std::unique_ptr<TLexiconCopy> FCopy;
    std::unique_ptr<TfrmMain> FWindow;
    QStringList FMessages;
    QStringList FQuestions;
    QMessageBox::StandardButton FAnswer = QMessageBox::Cancel;
};
} // namespace

TEST_F(MainLifecycleTest, CancellingTheSavePromptKeepsTheWindowAndTheLexicon) {
    ASSERT_TRUE(OpenSample());
    // Marks the lexicon as changed without an edit, which is enough to bring up the save prompt.
    FWindow->Dictionary().SetNeedsSave(true);

    EXPECT_FALSE(FWindow->close());
    EXPECT_TRUE(FWindow->isVisible());
    FWindow->Action(C::acClose)->trigger();
    // Closing the window and closing the lexicon each ask once, and Cancel stops both.
    EXPECT_EQ(FQuestions, QStringList(2, QStringLiteral("Save changes to current lexicon?")));
    EXPECT_FALSE(FWindow->Dictionary().DatabaseFileName().isEmpty());

    FAnswer = QMessageBox::No;
    EXPECT_TRUE(FWindow->close());
}

TEST_F(MainLifecycleTest, YesSavesAndAFailedSaveKeepsTheWindowOpenWithTheEdits) {
    ASSERT_TRUE(OpenSample());
    FWindow->Dictionary().SetNeedsSave(true);
    FAnswer = QMessageBox::Yes;
    // The lexicon's folder is gone (a USB stick pulled out): nothing can be written there.
    const QString folder = FCopy->Folder();
    ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral("-away")));

    // The answer is Yes, so a save is tried first; its failure has to stop the close, or the edits
    // would be lost.
    EXPECT_FALSE(FWindow->close());

    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_TRUE(FWindow->Dictionary().NeedsSave());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("error: "))) << FMessages[0].toStdString();

    // With the folder back, the same answer leads to a save that succeeds, and only then does the
    // window close.
    ASSERT_TRUE(QDir().rename(folder + QStringLiteral("-away"), folder));
    EXPECT_TRUE(FWindow->close());
    EXPECT_FALSE(FWindow->Dictionary().NeedsSave());
}

TEST_F(MainLifecycleTest, AHiddenCommandDoesNothingEvenWhenItsActionFires) {
    ASSERT_TRUE(OpenSample());
    TWdPermissions viewOnly;
    // Printing is the only right granted, so Open and Close must disappear while Print stays.
    viewOnly.Include(TWdPermission::wdPrint);
    FWindow->Dictionary().Settings().SetPermissions(viewOnly);
    FWindow->UpdateCommands();
    QAction* close = FWindow->Action(C::acClose);
    EXPECT_FALSE(close->isVisible());
    EXPECT_FALSE(FWindow->Action(C::acOpen)->isVisible());
    EXPECT_TRUE(FWindow->Action(C::acPrint)->isVisible());

    // As if a shortcut reached it: the handler checks the rights again.
    close->setEnabled(true);
    close->trigger();
    EXPECT_FALSE(FWindow->Dictionary().DatabaseFileName().isEmpty());
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Tamelu - Glossmere"));
}

TEST_F(MainLifecycleTest, ClosingDuringALoadWaitsForItAndThenCloses) {
    // Enough records that the load is still running when the close request arrives.
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes +=
            "\\lx word" + QByteArray::number(i) + "\n\\ps n\n\\ge gloss " + QByteArray::number(i) + "\n\n";
    TTestLexicon lexicon(bytes);
    {
        // Writes the configuration in advance, so that OpenLexicon goes straight to the load
        // instead of stopping at the configuration dialog. The block ends this dictionary before
        // the window opens the same files.
        TWdDictionary configure;
        configure.SetDatabaseFileName(lexicon.Path());
        ASSERT_TRUE(configure.ApplyFirstTimeConfiguration(QStringLiteral("Words")));
        ASSERT_TRUE(configure.WriteConfigFile());
    }
    bool loadingWhenAsked = false;
    // The zero timer fires as soon as events are processed, which happens inside OpenLexicon while
    // the worker loads. The close request therefore arrives in the middle of the load, before the
    // call below returns.
    QTimer::singleShot(0, FWindow.get(), [&] {
        loadingWhenAsked = FWindow->IsLoading();
        FWindow->close();
    });

    FWindow->OpenLexicon(lexicon.Path());
    EXPECT_TRUE(loadingWhenAsked);
    EXPECT_TRUE(FWindow->isVisible()) << "the window must not go while the worker runs";
    // The postponed close comes from the event loop after OpenLexicon has returned, so it is
    // waited for, at most 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!FWindow->isVisible(), 5000);
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(u'\n').toStdString();
}

TEST_F(MainLifecycleTest, ADatabaseWithoutConfigurationIsConfiguredOnceOrNotOpened) {
    TTestLexicon lexicon("\\lx bala\n\\ge house\n\n\\lx kuma\n\\ge dog\n");
    // Cancelling must leave no configuration file behind, otherwise the second attempt would not
    // ask.
    WhenDialogShows([](QDialog& dialog) { PressButton(dialog, QDialogButtonBox::Cancel); });
    EXPECT_FALSE(FWindow->OpenLexicon(lexicon.Path()));
    EXPECT_EQ(FWindow->Navigator().Page().Type, TLingPageType::ptWelcome);
    EXPECT_FALSE(FWindow->Dictionary().ConfigFileExists(lexicon.Path()));

    WhenDialogShows([](QDialog& dialog) {
        // The first line edit takes the language name, which then appears in the window title.
        dialog.findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("Bala"));
        PressButton(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(FWindow->OpenLexicon(lexicon.Path()));
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Bala - Glossmere"));
    EXPECT_TRUE(FWindow->Dictionary().ConfigFileExists());
    EXPECT_EQ(FWindow->Navigator().Page().Type, TLingPageType::ptHome);

    // Configured now: it opens without a question.
    ASSERT_TRUE(FWindow->OpenLexicon(lexicon.Path()));
    EXPECT_TRUE(FMessages.isEmpty()) << FMessages.join(u'\n').toStdString();
}

TEST_F(MainLifecycleTest, AKovaLexiconWithTwoVernacularsAsksForTheMainOneOnce) {
    TLexiconCopy copy(QStringLiteral(GLOSSMERE_TEST_DATA "/kova"),
                      {QStringLiteral("lexicon.kova"), QStringLiteral("lexicon.kova-ranges")});
    ASSERT_TRUE(copy.IsComplete());
    QStringList offered;
    WhenDialogShows([&offered](QDialog& dialog) {
        const QList<QRadioButton*> choices = dialog.findChildren<QRadioButton*>();
        // Records each choice as offered and marks the preselected one with " *".
        for (QRadioButton* choice : choices)
            offered << choice->text() + (choice->isChecked() ? QStringLiteral(" *") : QString());
        // Takes the second choice, not the preselected one, so the title proves that the answer
        // was used.
        choices.at(1)->setChecked(true);
        PressButton(dialog, QDialogButtonBox::Ok);
    });

    ASSERT_TRUE(FWindow->OpenLexicon(copy.Path(QStringLiteral("lexicon.kova"))));

    EXPECT_EQ(offered, (QStringList{QStringLiteral("Tok Pisin  [tpi] *"),
                                    QStringLiteral("Tok Pisin (IPA)  [tpi-fonipa]")}));
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Tok Pisin (IPA) - Glossmere"));
    // No dialog answer is arranged this time: the choice must have been stored with the lexicon.
    ASSERT_TRUE(FWindow->OpenLexicon(copy.Path(QStringLiteral("lexicon.kova"))));
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Tok Pisin (IPA) - Glossmere"));
}

TEST(CreateNewLexicon, CreatesTheFolderAndBothFilesAndOpens) {
    QTemporaryDir dir;
    TAppNewLexicon lexicon;
    lexicon.LanguageName = QStringLiteral("Ngaju");
    lexicon.LanguageCode = QStringLiteral("nij");
    // Neither "new" nor "place" exists yet, so both folders have to be created.
    lexicon.FileName = dir.filePath(QStringLiteral("new/place/ngaju.db"));
    TWdDictionary dictionary;
    QString error;

    ASSERT_TRUE(CreateNewLexicon(dictionary, lexicon, &error)) << error.toStdString();

    EXPECT_TRUE(QFileInfo(lexicon.FileName).isFile());
    EXPECT_TRUE(dictionary.ConfigFileExists(lexicon.FileName));
    // A second dictionary reads the files back, so the checks concern what was written and not
    // what the first one holds in memory.
    TWdDictionary reopened;
    LoadThroughThread(reopened, lexicon.FileName);
    EXPECT_FALSE(reopened.Errors().HasFatalError()) << reopened.Errors().Text().toStdString();
    EXPECT_EQ(reopened.Settings().GetLanguage()->DisplayNames().GetDisplayName(QStringLiteral("en")),
              QStringLiteral("Ngaju"));
    // A new lexicon starts with one record rather than none.
    EXPECT_EQ(reopened.Records().Count(), 1);

    // A second creation never replaces the database the first one made.
    EXPECT_FALSE(CreateNewLexicon(dictionary, lexicon, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("exists already"))) << error.toStdString();
}

TEST(CreateNewLexicon, AFolderThatCannotBeMadeIsReported) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TAppNewLexicon lexicon;
    lexicon.LanguageName = QStringLiteral("Ngaju");
    // "file" is an ordinary file, so no folder can be made below it.
    lexicon.FileName = dir.filePath(QStringLiteral("file/below/ngaju.db"));
    TWdDictionary dictionary;
    QString error;

    EXPECT_FALSE(CreateNewLexicon(dictionary, lexicon, &error));
    EXPECT_FALSE(error.isEmpty());
    // After the failure the dictionary must not be left pointing at a database that was never
    // created.
    EXPECT_TRUE(dictionary.DatabaseFileName().isEmpty());
}

TEST_F(MainLifecycleTest, AConfigurationThatCannotBeReadIsShownWithTheReadersMessage) {
    auto copy = CopySampleLexicon();
    QFile config(copy->Path(QStringLiteral("sample.wdConfig")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The XML breaks off inside a tag, so the reader fails at the end of the input.
    config.write("<?xml version=\"1.0\"?><glossmere><broken");
    config.close();

    EXPECT_FALSE(FWindow->OpenLexicon(copy->Path(QStringLiteral("sample.db"))));

    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("Premature end of document")))
        << FMessages[0].toStdString();
    // The window falls back to its state without a lexicon: the welcome page and the bare title.
    EXPECT_EQ(FWindow->Navigator().Page().Type, TLingPageType::ptWelcome);
    EXPECT_EQ(FWindow->windowTitle(), QStringLiteral("Glossmere"));
}

TEST(AppSplash, ClosesOnlyOnceTheWorkIsDoneAndItsMinimumTimeHasPassed) {
    // The splash destroys itself when it closes, which turns the QPointer null; the test never
    // deletes it.
    QPointer<TAppSplash> quick = new TAppSplash(0, QString());
    quick->show();
    QTest::qWait(100);
    // The minimum time of 0 has passed long ago, so only the missing WorkDone() keeps it open.
    EXPECT_FALSE(quick.isNull()) << "it waits for the load";
    quick->ShowProgress(QStringLiteral("Tamelu"), QStringLiteral("Sorting"));
    quick->WorkDone();
    QTRY_VERIFY_WITH_TIMEOUT(quick.isNull(), 10000);

    QPointer<TAppSplash> slow = new TAppSplash(60000, QString());
    slow->show();
    slow->WorkDone();
    // Half a second is far below the minimum of 60000 ms, so finished work alone must not close
    // it.
    QTest::qWait(500);
    EXPECT_FALSE(slow.isNull()) << "it stays its minimum time";
    // A click sends it away once the work is done.
    QTest::mouseClick(slow.data(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(slow.isNull(), 10000);
}
