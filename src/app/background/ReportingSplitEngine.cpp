#include "app/background/ReportingSplitEngine.h"

#include "app/background/BackgroundWorkReporter.h"

void ReportingSplitEngine::split(const SplitOptions &options, ProgressHandler progress, Completion completion)
{
    m_reporter.progressed(0.0);
    m_engine.split(
        options,
        [this, progress = std::move(progress)](const Progress &value) {
            m_reporter.progressed(value.fractionCompleted);
            progress(value);
        },
        [this, completion = std::move(completion)](const Outcome &outcome) {
            if (outcome.cancelled)
                m_reporter.stopped();
            else if (outcome.partCount)
                m_reporter.finished(tr("Parts ready"), *outcome.partCount < 2
                                                           ? tr("Your part is ready to save and share.")
                                                           : tr("%n parts ready to save and share.", nullptr, int(*outcome.partCount)));
            else
                m_reporter.finished(tr("The split stopped"), outcome.errorMessage);
            completion(outcome);
        });
}
