/*
 * Passes a split to the wrapped engine with both callbacks wrapped: progress and the ending reach
 * the reporter first, then the caller's own handlers, unchanged.
 */
#include "app/background/ReportingSplitEngine.h"

#include "app/background/BackgroundWorkReporter.h"

void ReportingSplitEngine::split(const SplitOptions &options, ProgressHandler progress, Completion completion)
{
    // Shows the work on the launcher before the engine's first progress value arrives.
    m_reporter.progressed(0.0);
    m_engine.split(
        options,
        [this, progress = std::move(progress)](const Progress &value) {
            m_reporter.progressed(value.fractionCompleted);
            progress(value);
        },
        [this, completion = std::move(completion)](const base::Result<qint64> &partCount) {
            // Cancelling arrives as an error, so it is sorted out before the other failures, which
            // do notify. For a success, 1 part takes the first text and 3 fill %n in the second.
            if (!partCount.ok() && partCount.error().is(base::Error::Cancelled))
                m_reporter.stopped();
            else if (partCount.ok())
                m_reporter.finished(tr("Parts ready"), partCount.value() < 2
                                                           ? tr("Your part is ready to save and share.")
                                                           : tr("%n parts ready to save and share.", nullptr, int(partCount.value())));
            else
                m_reporter.finished(tr("The split stopped"), partCount.error().description);
            completion(partCount);
        });
}
