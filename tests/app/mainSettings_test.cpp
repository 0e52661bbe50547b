/*
 * Checks what the main window carries from one run to the next through its settings file: the
 * interface language, the recently opened lexicons and the window's place, and also the logging
 * switch on the logo. StartWindow stands for a program start: it builds a new store, data module
 * and window over the same settings.ini. A restart is therefore two calls with the first window
 * closed and destroyed in between, because the fixture owns the store and module and replaces them
 * at each call.
 */
#include "app/appDataModuleU.h"
#include "app/appRecentFilesU.h"
#include "app/frmMainU.h"
#include "document/dictDictionaryU.h"
#include "platform/platSettingsStoreU.h"
#include "testCopies.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
/// Windows that come and go on one settings file, as runs of the program one after another.
class MainSettingsTest : public ::testing::Test {
protected:
    // The window receives raw pointers to the store and the module, so a window from an earlier
    // call must be destroyed before the next call replaces them.
    std::unique_ptr<TfrmMain> StartWindow() {
        FStore = std::make_unique<TPlQtSettingsStore>(FDir.filePath(QStringLiteral("settings.ini")));
        FModule = std::make_unique<TLingDataModule>(FStore.get());
        FModule->SetMessageSink([](const TLingMessage&) { return false; });
        auto window = std::make_unique<TfrmMain>(FModule.get(), FStore.get());
        window->SetMessageSink([this](TAppMessageKind, const QString& text) { FMessages << text; });
        window->show();
        return window;
    }

    // Gives the language code of the first ticked item, or an empty string when none is ticked, so
    // a missing tick shows up as a failed comparison.
    QString TickedLanguage(const TfrmMain& window) const {
        for (QAction* item : window.LanguageMenu()->actions())
            if (item->isChecked())
                return item->data().toString();
        return {};
    }

    // Declared first and so destroyed last: the folder with settings.ini is still there while the
    // module and the store go.
    QTemporaryDir FDir;
    std::unique_ptr<TPlQtSettingsStore> FStore;
    std::unique_ptr<TLingDataModule> FModule;
    QStringList FMessages;
};
} // namespace

TEST_F(MainSettingsTest, TheInterfaceLanguageSurvivesARestartAndItsItemIsTicked) {
    // Each pass starts from the language the pass before it left in the settings, so "zh-CHT" has
    // to replace a stored "id".
    for (const QString& code : {QStringLiteral("id"), QStringLiteral("zh-CHT"), QStringLiteral("fr")}) {
        {
            // The inner block destroys this window before the second StartWindow replaces what it
            // points to.
            auto window = StartWindow();
            window->ChangeInterfaceLanguage(code);
            EXPECT_EQ(TickedLanguage(*window), code);
            ASSERT_TRUE(window->close());
        }
        auto window = StartWindow();
        // FModule is a new object by now, so the code cannot simply be left over in the old one.
        EXPECT_EQ(FModule->IntLang(), code);
        EXPECT_EQ(TickedLanguage(*window), code);
        ASSERT_TRUE(window->close());
    }
}

TEST_F(MainSettingsTest, LanguagesWithoutACatalogueStayInTheMenuAndSaySo) {
    auto window = StartWindow();
    const QList<QAction*> items = window->LanguageMenu()->actions();
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0]->text(), QStringLiteral("English"));
    for (int i = 1; i < items.size(); ++i) {
        // Which catalogues are present depends on the installation, so the module is asked for
        // each item. English, at index 0, is checked above and left out of the loop.
        if (!FModule->IsCatalogueInstalled(items[i]->data().toString())) {
            EXPECT_TRUE(items[i]->text().contains(QStringLiteral("not installed yet")))
                << items[i]->text().toStdString();
            EXPECT_TRUE(items[i]->isEnabled());
        }
    }
}

TEST_F(MainSettingsTest, AnOpenedLexiconIsRememberedAndReopenedFromTheFileMenu) {
    auto copy = CopySampleLexicon();
    ASSERT_TRUE(copy->IsComplete());
    const QString database = copy->Path(QStringLiteral("sample.db"));
    {
        auto window = StartWindow();
        ASSERT_TRUE(window->OpenLexicon(database));
        ASSERT_TRUE(window->close());
    }
    // This still reads through the store the closed window used; the restart comes further down.
    EXPECT_EQ(FStore->ReadText(QStringLiteral("MRU"), QStringLiteral("MRUFile1")), database);
    EXPECT_EQ(FStore->ReadText(QStringLiteral("MRU"), QStringLiteral("MRUTitle1")), QStringLiteral("Tamelu"));
    const std::optional<QString> when =
        FStore->ReadText(QStringLiteral("MRU"), QStringLiteral("MRUDateTime1"));
    ASSERT_TRUE(when.has_value());
    // A text that departs from the pattern gives an invalid QDateTime, so this checks the form and
    // not just that something was stored.
    EXPECT_TRUE(QDateTime::fromString(*when, QStringLiteral("yyyy-MM-ddThh:mm:ss")).isValid())
        << when->toStdString();

    auto window = StartWindow();
    const QList<QAction*> recent = window->RecentFileActions();
    ASSERT_EQ(recent.size(), 1);
    EXPECT_TRUE(recent[0]->text().endsWith(QStringLiteral("Tamelu")));
    EXPECT_TRUE(recent[0]->isVisible());
    // Nothing in this second run has called OpenLexicon, so the path must come from the remembered
    // entry.
    recent[0]->trigger();
    EXPECT_EQ(window->Dictionary().DatabaseFileName(), database);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tamelu - Glossmere"));
}

TEST_F(MainSettingsTest, ASecondLexiconOfTheSameLanguageNameReplacesTheFirstInTheList) {
    // Both copies hold the same lexicon, so their entries agree in title and differ only in path.
    auto first = CopySampleLexicon();
    auto second = CopySampleLexicon();
    auto window = StartWindow();
    ASSERT_TRUE(window->OpenLexicon(first->Path(QStringLiteral("sample.db"))));
    ASSERT_TRUE(window->OpenLexicon(second->Path(QStringLiteral("sample.db"))));

    ASSERT_EQ(window->RecentFiles().Count(), 1);
    EXPECT_EQ(window->RecentFiles().Items()[0].FileName, second->Path(QStringLiteral("sample.db")));
    EXPECT_EQ(window->RecentFileActions().size(), 1);
}

TEST_F(MainSettingsTest, TheStoredPlaceIsTakenButNotAMinimisedState) {
    FStore = std::make_unique<TPlQtSettingsStore>(FDir.filePath(QStringLiteral("settings.ini")));
    // The first element is spelled out as a std::pair so that the element type of the braced list
    // can be deduced.
    for (const auto& [name, value] :
         {std::pair{"Left", 40}, {"Top", 30}, {"Width", 700}, {"Height", 500}, {"WindowState", 1}})
        FStore->WriteInteger(QStringLiteral("MainForm"), QString::fromLatin1(name), value);
    // StartWindow constructs its new store before this one is destroyed, so the values are flushed
    // here and not left to the destructor.
    FStore->Flush();
    auto window = StartWindow();
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainSettingsTest, CtrlDoubleClickOnTheLogoSwitchesLogging) {
    auto window = StartWindow();
    QWidget* logo = window->findChild<QWidget*>(QStringLiteral("logo"));
    ASSERT_NE(logo, nullptr);
    // A log left by an earlier run could already hold the lines looked for below.
    QFile::remove(TLingDataModule::LogFileName());

    QTest::mouseDClick(logo, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(FModule->IsLogging());
    // A lexicon is opened between the two switches so that loading and showing the home page leave
    // their lines in the log.
    auto copy = CopySampleLexicon();
    ASSERT_TRUE(window->OpenLexicon(copy->Path(QStringLiteral("sample.db"))));
    QTest::mouseDClick(logo, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(FModule->IsLogging());
    QTest::mouseDClick(logo, Qt::LeftButton);
    EXPECT_FALSE(FModule->IsLogging()) << "a plain double click changes nothing";

    QFile log(TLingDataModule::LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    for (const char* line :
         {"Start logging", "LoadDictionary: ", "Progress: ", "DisplayHomePage", "Stop logging"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}
