/*
 * Wraps another reverser: starts the ticker, forwards the call and reports the outcome before
 * passing it on. The ticker polls progress() every 250 ms, because the reversal's callback tells
 * only its end.
 */
#include "app/background/ReportingPartReverser.h"

#include "app/background/BackgroundWorkReporter.h"

#include <QFileInfo>

using namespace std::chrono_literals;

ReportingPartReverser::ReportingPartReverser(PartReverser &reverser, BackgroundWorkReporter &reporter, Scheduler &scheduler)
    : m_reverser(reverser)
    , m_reporter(reporter)
    , m_scheduler(scheduler)
    , m_progressTicker(250ms, [this] { m_reporter.progressed(m_reverser.progress()); })
{
}

void ReportingPartReverser::reverse(const QUrl &part, Completion completion)
{
    m_reporter.progressed(0.0);
    m_progressTicker.start(m_scheduler);
    // Drops only the last suffix: "trip.part1.mp4" becomes "trip.part1".
    const QString partName = QFileInfo(part.fileName()).completeBaseName();
    m_reverser.reverse(part, [this, partName, completion = std::move(completion)](const Outcome &outcome) {
        // Stopped first, so no later sample shows progress again after the reporter has hidden it.
        m_progressTicker.stop();
        if (outcome && outcome->is(base::Error::Cancelled))
            m_reporter.stopped();
        else if (outcome)
            m_reporter.finished(tr("The reversal stopped"), outcome->description);
        else
            m_reporter.finished(tr("Reversed copy ready"), tr("%1, reversed, is ready to play and share.").arg(partName));
        completion(outcome);
    });
}
