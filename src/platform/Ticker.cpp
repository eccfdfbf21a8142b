#include "platform/Ticker.h"

#include "platform/Scheduler.h"

Ticker::Ticker(std::chrono::milliseconds interval, std::function<void()> tick)
    : m_interval(interval)
    , m_tick(std::move(tick))
{
}

void Ticker::start(Scheduler &scheduler)
{
    ++m_generation;
    m_scheduler = &scheduler;
    m_receiver = std::make_unique<QObject>();   // drops the call an earlier start() scheduled
    schedule();
}

void Ticker::stop()
{
    ++m_generation;
    m_scheduler = nullptr;
    m_receiver.reset();
}

void Ticker::schedule()
{
    m_scheduler->after(m_interval, m_receiver.get(), [this, generation = m_generation] {
        m_tick();
        // The tick may have stopped or restarted the ticker.
        if (generation == m_generation)
            schedule();
    });
}
