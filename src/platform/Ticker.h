#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class Scheduler;

// Calls a function every interval on the main thread, through a Scheduler, from start() until
// stop() or the ticker's end: how running work's progress is sampled (the split run, the parts
// screen, the command line's reversal), so that tests tick it by hand instead of waiting.
class Ticker
{
public:
    Ticker(std::chrono::milliseconds interval, std::function<void()> tick);
    Ticker(const Ticker &) = delete;
    Ticker &operator=(const Ticker &) = delete;

    // The first call comes one interval later; a running ticker starts over.
    void start(Scheduler &scheduler);
    void stop();
    bool isActive() const { return m_scheduler != nullptr; }

private:
    void schedule();

    std::chrono::milliseconds m_interval;
    std::function<void()> m_tick;
    Scheduler *m_scheduler = nullptr;       // while active
    quint64 m_generation = 0;               // counts start() and stop(), which a tick may call
    std::unique_ptr<QObject> m_receiver;    // of the scheduled call: replaced by start(), gone after stop()
};
