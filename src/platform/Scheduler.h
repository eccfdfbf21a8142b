#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// Runs a function on the main thread after a delay; tests replace it to avoid sleeping.
class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // The call is dropped when context is destroyed first.
    virtual void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) = 0;
};
