/*
 * Runs the Kova writer through a thread object and checks what the thread reports against what is
 * on disk. The target path goes into the shared settings before Start, and WaitFor comes before
 * the results are read. One test covers a full run and a cancelled one, the other a run refused
 * while the export slot is taken.
 */
#include "export/dictExportThreadsU.h"
#include "kovaFixture.h"

#include <gtest/gtest.h>

TEST(ExportThreadTest, RunsTheWritersExportAndReportsTheOutcome) {
    TKovaExport kova(TKovaExport::Fixture());
    kova.Settings().SetKovaFileName(kova.Path());
    TWdProgress progress;
    TWdExportToDocumentThread thread;
    // The thread gets addresses only; kova and progress are declared before it, so they are
    // destroyed after it.
    thread.Writer = &kova.Writer();
    thread.Progress = &progress;
    ASSERT_TRUE(thread.Start());
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_TRUE(thread.Success());
    EXPECT_EQ(progress.Position(), 100);
    EXPECT_TRUE(progress.CaptionHistory().contains(QStringLiteral("Exporting record 4 of 4")));
    EXPECT_TRUE(QFileInfo::exists(kova.Path()));

    // Cancelled before it starts: the thread finishes without success and writes nothing.
    kova.Settings().SetKovaFileName(kova.Path(QStringLiteral("cancelled.kova")));
    progress.Cancelled = true;
    // The same thread object runs again, so the earlier success must not linger.
    ASSERT_TRUE(thread.Start());
    thread.WaitFor();
    EXPECT_TRUE(thread.Finished());
    EXPECT_FALSE(thread.Success());
    EXPECT_FALSE(QFileInfo::exists(kova.Path(QStringLiteral("cancelled.kova"))));
}

TEST(ExportThreadTest, OnlyOneExportRunsAtATime) {
    TKovaExport kova(TKovaExport::Fixture());
    kova.Settings().SetKovaFileName(kova.Path());
    TWdExportToDocumentThread thread;
    thread.Writer = &kova.Writer();
    {
        // Another export holds the slot: this one does not start and writes nothing.
        TWdExportSlot other = TWdExportSlot::TryAcquire();
        ASSERT_TRUE(other.Held());
        EXPECT_FALSE(TWdExportSlot::TryAcquire().Held());
        EXPECT_FALSE(thread.Start());
        EXPECT_FALSE(QFileInfo::exists(kova.Path()));
    }
    // Closing the scope destroyed the holder, which frees the slot.
    EXPECT_FALSE(TWdExportSlot::IsBusy());
    ASSERT_TRUE(thread.Start());
    thread.WaitFor();
    EXPECT_TRUE(thread.Success());
    // The finished export gave its slot back.
    EXPECT_FALSE(TWdExportSlot::IsBusy());
}
