#pragma once

#include "platform/Ticker.h"
#include "screens/common/PartReverser.h"

#include <QCoreApplication>

class BackgroundWorkReporter;
class Scheduler;

// The parts screen's reversal with its progress and ending reported to the desktop: the reversal
// is the wrapped one's, its progress sampled while it runs as the screen samples it.
class ReportingPartReverser : public PartReverser
{
    Q_DECLARE_TR_FUNCTIONS(ReportingPartReverser)

public:
    ReportingPartReverser(PartReverser &reverser, BackgroundWorkReporter &reporter, Scheduler &scheduler);

    void reverse(const QUrl &part, Completion completion) override;
    void cancel() override { m_reverser.cancel(); }
    double progress() const override { return m_reverser.progress(); }

private:
    PartReverser &m_reverser;
    BackgroundWorkReporter &m_reporter;
    Scheduler &m_scheduler;
    // A dock draws whole percents at most: a few samples a second are plenty.
    Ticker m_progressTicker;
};
