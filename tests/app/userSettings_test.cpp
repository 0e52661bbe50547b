/*
 * Checks how TLingUserSettings moves the window placement and two folders between the program and
 * a settings store. Reading has to cope with missing or unusable values: a placement value then
 * leaves the window as it was, and a folder falls back to empty or to a default. Most tests use a
 * store in memory, and the one that writes a placement goes through an ini file and a second
 * store. The widgets are never shown, so the placement has to work on a hidden window.
 */
#include "app/appUserSettingsU.h"
#include "platform/platSettingsStoreU.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The four numbers differ from each other and from the tests' starting geometry, so swapped or
// ignored values are noticed.
void StorePlacement(TPlSettingsStore& store, int state) {
    store.WriteInteger(u"MainForm"_s, u"Left"_s, 40);
    store.WriteInteger(u"MainForm"_s, u"Top"_s, 30);
    store.WriteInteger(u"MainForm"_s, u"Width"_s, 820);
    store.WriteInteger(u"MainForm"_s, u"Height"_s, 610);
    store.WriteInteger(u"MainForm"_s, u"WindowState"_s, state);
}
} // namespace

TEST(UserSettings, WindowStateIsAppliedOnlyWhenNormalOrMaximised) {
    // Only 2 maximises. The values 1 and 7 are treated like 0: the window comes up normal, but its
    // stored position and size still apply.
    const struct {
        int stored;
        bool maximised;
    } cases[] = {{0, false}, {1, false}, {2, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TPlMemorySettingsStore store;
        StorePlacement(store, c.stored);
        QWidget window;
        window.setGeometry(5, 5, 300, 200);
        TLingUserSettings(store).ReadWindowPlacement().ApplyTo(window);
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(window.isMaximized(), c.maximised);
        // A maximised window's own geometry may be that of the screen, so the stored rectangle is
        // looked for in the normal geometry it returns to.
        EXPECT_EQ(window.isMaximized() ? window.normalGeometry() : window.geometry(),
                  QRect(40, 30, 820, 610));
    }
    // A window maximised earlier comes back normal when the stored state says so.
    TPlMemorySettingsStore store;
    StorePlacement(store, 0);
    QWidget window;
    // State 0 has to clear a flag that is already set; leaving the window's state alone would not
    // be enough.
    window.setWindowState(Qt::WindowMaximized);
    TLingUserSettings(store).ReadWindowPlacement().ApplyTo(window);
    EXPECT_FALSE(window.isMaximized());
}

TEST(UserSettings, MissingPlacementValuesLeaveTheWindowAsDesigned) {
    TPlMemorySettingsStore store;
    // Width is the only usable value: "tall" is no number, and left, top and state are missing.
    // Only the width changes, from 300 to 900.
    store.WriteInteger(u"MainForm"_s, u"Width"_s, 900);
    store.WriteString(u"MainForm"_s, u"Height"_s, u"tall"_s);
    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    TLingUserSettings(store).ReadWindowPlacement().ApplyTo(window);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 900, 200));
    EXPECT_FALSE(window.isMaximized());
}

TEST(UserSettings, PlacementWrittenAtCloseReadsBack) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"settings.ini"_s);
    QWidget window;
    window.setGeometry(64, 48, 1000, 700);
    // Maximised after its geometry was set, so the placement has to record 64, 48, 1000 and 700 as
    // the size to return to, together with state 2.
    window.setWindowState(Qt::WindowMaximized);
    {
        TPlQtSettingsStore store(ini);
        TLingUserSettings(store).WriteWindowPlacement(TLingWindowPlacement::Of(window));
        // The values must be in the file before the second store opens it.
        ASSERT_TRUE(store.Flush());
    }
    TPlQtSettingsStore store(ini);
    const TLingWindowPlacement read = TLingUserSettings(store).ReadWindowPlacement();
    EXPECT_EQ(read.WindowState, 2);
    EXPECT_EQ(read.Left, 64);
    EXPECT_EQ(read.Top, 48);
    EXPECT_EQ(read.Width, 1000);
    EXPECT_EQ(read.Height, 700);
}

TEST(UserSettings, FoldersAreTakenAndKeptOnlyWhenTheyExist) {
    QTemporaryDir dir;
    const QString gone = dir.filePath(u"gone"_s);
    TPlMemorySettingsStore store;
    TLingUserSettings settings(store);
    // With nothing stored the two folders differ: the open folder is empty, while the output
    // folder has a default.
    EXPECT_EQ(settings.ReadOpenLexiconDir(), QString());
    EXPECT_EQ(settings.ReadDistributeOutputDir(), TLingUserSettings::DefaultDistributeOutputDir());
    EXPECT_TRUE(TLingUserSettings::DefaultDistributeOutputDir().endsWith(u"/Glossmere/Distribution"_s));

    settings.WriteOpenLexiconDir(dir.path());
    settings.WriteDistributeOutputDir(dir.path());
    EXPECT_EQ(settings.ReadOpenLexiconDir(), dir.path());
    EXPECT_EQ(settings.ReadDistributeOutputDir(), dir.path());
    EXPECT_EQ(store.ReadString(u"Open"_s, u"OpenLexiconDir"_s), dir.path());
    EXPECT_EQ(store.ReadString(u"Distribute"_s, u"OutputDir"_s), dir.path());

    // A folder that is gone is not written over the one kept...
    settings.WriteOpenLexiconDir(gone);
    settings.WriteDistributeOutputDir(gone);
    EXPECT_EQ(store.ReadString(u"Open"_s, u"OpenLexiconDir"_s), dir.path());
    // ... and one that went away since it was written is not taken.
    store.WriteString(u"Open"_s, u"OpenLexiconDir"_s, gone);
    store.WriteString(u"Distribute"_s, u"OutputDir"_s, gone);
    EXPECT_EQ(settings.ReadOpenLexiconDir(), QString());
    EXPECT_EQ(settings.ReadDistributeOutputDir(), TLingUserSettings::DefaultDistributeOutputDir());
}
