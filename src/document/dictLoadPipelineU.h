#pragma once

#include <QString>
#include <functional>
#include <vector>

class TMzErrors;
class TWdProgress;

/// How long a step of a load took, so a user can see where a slow load goes.
struct TWdLoadStepTime {
    QString Step;
    qint64 Nanoseconds = 0;
};

/// What a step of a load did.
enum class TWdLoadStepResult { lsDone, lsSkipped, lsFailed };

/// The steps of a load, run in order, each timed. A failing step ends the load; so does the progress
/// record's cancel flag, which is looked at before every step after the first, so that a window can stop
/// a long load at the next step. Skipped steps leave no time.
class TWdLoadPipeline {
public:
    using TStep = std::function<TWdLoadStepResult()>;

    void Add(const QString& name, TStep step);
    /// True when every step ran or was skipped. A cancelled load adds the fatal "Loading cancelled." to
    /// `errors`; a failing step says why itself.
    bool Run(TWdProgress* progress, TMzErrors& errors);
    const std::vector<TWdLoadStepTime>& Timings() const { return FTimings; }
    /// True when the last run stopped because it was cancelled.
    bool WasCancelled() const { return FCancelled; }

private:
    struct TNamedStep {
        QString Name;
        TStep Step;
    };
    std::vector<TNamedStep> FSteps;
    std::vector<TWdLoadStepTime> FTimings;
    bool FCancelled = false;
};
