#pragma once

// Test fakes of the platform ports: every answer is settable, every call is recorded.

#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>
#include <vector>

class FakeAppLifecycle : public AppLifecycle
{
public:
    bool active = true;
    bool isActive() const override { return active; }
    // Comes back to the front and tells the observers.
    void becomeActive()
    {
        active = true;
        emit didBecomeActive();
    }
};

class FakeBackgroundTasks : public BackgroundTasks
{
public:
    int begun = 0;
    int ended = 0;
    Identifier next = 1;
    QList<Identifier> held;
    std::function<void()> lastExpirationHandler;

    Identifier begin(const QString &, std::function<void()> expirationHandler) override
    {
        ++begun;
        held.append(next);
        lastExpirationHandler = std::move(expirationHandler);
        return next++;
    }
    void end(Identifier identifier) override
    {
        ++ended;
        held.removeAll(identifier);
    }
};

// Holds scheduled actions until the test runs them.
class FakeScheduler : public Scheduler
{
public:
    struct Entry
    {
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    std::vector<Entry> pending;

    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override
    {
        pending.push_back({delay, context, std::move(action)});
    }
    // Runs everything scheduled so far (and what those schedule in turn); returns how many ran.
    int runAll()
    {
        int count = 0;
        while (!pending.empty()) {
            Entry entry = std::move(pending.front());
            pending.erase(pending.begin());
            if (entry.context) {
                entry.action();
                ++count;
            }
        }
        return count;
    }
};
