/*
 * Runs the registered load steps in the order they were added, stopping at a failure or a cancel
 * request and keeping the time of each completed step.
 */
#include "document/dictLoadPipelineU.h"

#include "base/classErrorsU.h"
#include "base/dictProgressU.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void TWdLoadPipeline::Add(const QString& name, TStep step) {
    FSteps.push_back({name, std::move(step)});
}

// The steps stay registered and only the results are reset, so timings describe the latest run.
bool TWdLoadPipeline::Run(TWdProgress* progress, TMzErrors& errors) {
    FTimings.clear();
    FCancelled = false;
    QElapsedTimer timer;
    for (size_t i = 0; i < FSteps.size(); ++i) {
        // A cancel set during the last step is not seen here, and the load then counts as
        // complete.
        if (i > 0 && progress && progress->Cancelled) {
            // What was read so far stays until the document is cleared.
            errors.Add(TMzErrorType::erFatal,
                       QCoreApplication::translate("TWdDictionary", "Loading cancelled."));
            FCancelled = true;
            return false;
        }
        timer.start();
        const TWdLoadStepResult result = FSteps[i].Step();
        // A failed step leaves no time, but the times of the steps before it remain.
        if (result == TWdLoadStepResult::lsFailed)
            return false;
        if (result == TWdLoadStepResult::lsDone)
            FTimings.push_back({FSteps[i].Name, timer.nsecsElapsed()});
    }
    return true;
}
