/*
 * Lets a test decide when a reversal ends: reverse() logs the part and parks its completion for
 * finish(), while cancel() is counted and leaves that completion pending.
 */
#pragma once

#include "screens/common/PartReverser.h"

#include <QList>

// Records reversals and holds each completion until the test answers; progress is settable.
class FakePartReverser : public PartReverser
{
public:
    QList<QUrl> reversed;
    int cancels = 0;
    double currentProgress = 0.0;

    void reverse(const QUrl &part, Completion completion) override
    {
        reversed.append(part);
        m_pending = std::move(completion);
    }
    void cancel() override { ++cancels; }
    double progress() const override { return currentProgress; }

    bool isRunning() const { return bool(m_pending); }
    void finish(const Outcome &outcome)
    {
        // Emptied before the call, so a completion that starts another reversal keeps its new
        // handler.
        if (auto completion = std::exchange(m_pending, nullptr))
            completion(outcome);
    }

private:
    Completion m_pending;
};
