#include "app/appProgressWindowsU.h"
#include "app/appWorkRunnerU.h"
#include "base/dictProgressU.h"
#include "document/dictDictionaryThreadsU.h"
#include "document/dictDictionaryU.h"
#include "testCopies.h"
#include "testLexicon.h"

#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
/// Remembers what the runner showed.
class TRecordingShower : public TAppStatusBarProgress {
public:
    using TAppStatusBarProgress::TAppStatusBarProgress;
    void ShowPosition(int position) override {
        Positions.push_back(position);
        TAppStatusBarProgress::ShowPosition(position);
    }
    std::vector<int> Positions;
};
} // namespace

// A save shows its position on a bar in the status bar, full at the end, and the bar goes with the save.
TEST(WorkRunnerTest, ASaveMovesTheStatusBarsBarAndTakesItAwayAfterwards) {
    const auto copy = CopySampleLexicon();
    TWdDictionary dict;
    LoadThroughThread(dict, copy->Path(u"sample.db"_s));
    ASSERT_FALSE(dict.Errors().HasFatalError());
    QStatusBar statusBar;
    TAppWorkRunner runner;
    TWdProgress progress;
    TWdSaveDictionaryThread thread;
    thread.Dictionary = &dict;
    thread.Progress = &progress;
    {
        TRecordingShower shower(&statusBar);
        EXPECT_EQ(statusBar.findChildren<QProgressBar*>().size(), 1);
        EXPECT_TRUE(runner.Run(thread, progress, &shower));
        EXPECT_EQ(shower.Bar()->value(), 100);
        EXPECT_TRUE(std::is_sorted(shower.Positions.begin(), shower.Positions.end()));
    }
    EXPECT_TRUE(statusBar.findChildren<QProgressBar*>().isEmpty());
}
