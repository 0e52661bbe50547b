/*
 * These tests pin down how the load pipeline runs its named steps: in the order added, until one
 * fails or the user cancels. Each step returns done, skipped or failed, and the pipeline keeps
 * timings for the steps that were done. Cancelling travels through a flag in the shared progress
 * object, and messages go to an error list that the caller owns.
 */
#include "base/classErrorsU.h"
#include "base/dictProgressU.h"
#include "document/dictLoadPipelineU.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
using R = TWdLoadStepResult;

QStringList StepNames(const TWdLoadPipeline& pipeline) {
    QStringList names;
    for (const TWdLoadStepTime& time : pipeline.Timings())
        names << time.Step;
    return names;
}
} // namespace

TEST(LoadPipelineTest, StepsRunInOrderAndOnlyThoseThatRanAreTimed) {
    QStringList ran;
    TWdLoadPipeline pipeline;
    // The comma operator records the call first and then yields the step's result, which is what
    // the lambda returns.
    pipeline.Add(QStringLiteral("a"), [&] { return ran << QStringLiteral("a"), R::lsDone; });
    pipeline.Add(QStringLiteral("b"), [&] { return ran << QStringLiteral("b"), R::lsSkipped; });
    pipeline.Add(QStringLiteral("c"), [&] { return ran << QStringLiteral("c"), R::lsDone; });
    TMzErrors errors;
    TWdProgress progress;
    EXPECT_TRUE(pipeline.Run(&progress, errors));
    EXPECT_EQ(ran, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(StepNames(pipeline), (QStringList{"a", "c"}));
    EXPECT_EQ(errors.Count(), 0);
}

TEST(LoadPipelineTest, AFailingStepEndsTheLoadWithoutAddingAnError) {
    bool lastRan = false;
    TWdLoadPipeline pipeline;
    pipeline.Add(QStringLiteral("a"), [] { return R::lsDone; });
    pipeline.Add(QStringLiteral("b"), [] { return R::lsFailed; });
    pipeline.Add(QStringLiteral("c"), [&] { return lastRan = true, R::lsDone; });
    TMzErrors errors;
    // Progress may be null. A failure makes Run return false while WasCancelled stays false, which
    // lets a caller tell the two endings apart. The failed step gets no timing.
    EXPECT_FALSE(pipeline.Run(nullptr, errors));
    EXPECT_FALSE(lastRan);
    EXPECT_FALSE(pipeline.WasCancelled());
    EXPECT_EQ(StepNames(pipeline), QStringList{"a"});
    EXPECT_EQ(errors.Count(), 0);
}

// The window cancels while a step runs: that step finishes, the next one never starts.
TEST(LoadPipelineTest, CancellingStopsBeforeTheNextStep) {
    TWdProgress progress;
    QStringList ran;
    TWdLoadPipeline pipeline;
    pipeline.Add(QStringLiteral("a"), [&] {
        progress.Cancelled = true;
        return ran << QStringLiteral("a"), R::lsDone;
    });
    pipeline.Add(QStringLiteral("b"), [&] { return ran << QStringLiteral("b"), R::lsDone; });
    TMzErrors errors;
    EXPECT_FALSE(pipeline.Run(&progress, errors));
    EXPECT_TRUE(pipeline.WasCancelled());
    EXPECT_EQ(ran, QStringList{"a"});
    // Unlike a failing step, cancelling does add a fatal error with its own message.
    EXPECT_TRUE(errors.HasFatalError());
    EXPECT_TRUE(errors.Text().contains(QStringLiteral("Loading cancelled.")));

    // The flag is cleared by hand and the pipeline replaced, which drops the old steps. The error
    // list still holds the fatal error of the first run, and the new run succeeds all the same.
    progress.Cancelled = false;
    ran.clear();
    pipeline = TWdLoadPipeline();
    pipeline.Add(QStringLiteral("b"), [&] { return ran << QStringLiteral("b"), R::lsDone; });
    EXPECT_TRUE(pipeline.Run(&progress, errors));
    EXPECT_EQ(ran, QStringList{"b"});
}
