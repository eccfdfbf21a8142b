/*
 * Lets a test drive code that depends on the platform without touching it. The simple fakes keep a
 * value or counter that the test reads or sets directly. Where an answer would come later, the
 * callback is stored: scheduled actions go through runPending() or runAll(), the tracking prompt
 * through answer(), and an expiration handler is left for the test to call.
 */
#pragma once

// Test fakes of the platform ports: every answer is settable, every call is recorded.

#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

class FakeAppLifecycle : public AppLifecycle
{
public:
    bool active = true;
    bool isActive() const override { return active; }
    // Comes back to the front and tells the observers.
    void becomeActive()
    {
        // Set before the signal, so an observer that asks isActive() while handling it sees true.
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
    // Replaced by each begin() and kept after end(), so with two tasks held it belongs to the
    // later one.
    std::function<void()> lastExpirationHandler;

    Identifier begin(const QString &, std::function<void()> expirationHandler) override
    {
        ++begun;
        held.append(next);
        lastExpirationHandler = std::move(expirationHandler);
        // Identifiers count up and aren't reused after end(): the first two calls return 1 and 2,
        // leaving next at 3.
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
        // Recorded but not waited for: entries run in the order they were added, whatever their
        // delay.
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        // Tells an entry scheduled without a context, which may run, from one whose context was
        // destroyed and must be skipped; context is null in both.
        bool hasContext = false;
        std::function<void()> action;
    };
    std::vector<Entry> pending;

    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override
    {
        pending.push_back({delay, context, context != nullptr, std::move(action)});
    }
    // Runs what is scheduled now, not what those calls schedule in turn (a ticker's next tick);
    // returns how many ran.
    int runPending()
    {
        // Taking the whole list first leaves pending empty, so an action may call after() without
        // disturbing the loop.
        std::vector<Entry> due = std::exchange(pending, {});
        int count = 0;
        for (Entry &entry : due) {
            if (!entry.hasContext || entry.context) {
                entry.action();
                ++count;
            }
        }
        return count;
    }
    // Runs everything scheduled so far (and what those schedule in turn); returns how many ran.
    int runAll()
    {
        int count = 0;
        while (!pending.empty()) {
            // Moved out and erased before it runs, since the action may append to pending and
            // reallocate it. An action that always reschedules itself would keep this loop going
            // forever.
            Entry entry = std::move(pending.front());
            pending.erase(pending.begin());
            if (!entry.hasContext || entry.context) {
                entry.action();
                ++count;
            }
        }
        return count;
    }
};

#include "platform/AppInfo.h"
#include "platform/IdleInhibitor.h"
#include "platform/StoreReview.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <QUrl>

// The in-memory preferences store.
class MemoryUserDefaults : public UserDefaults
{
public:
    QHash<QString, QVariant> values;
    // Counts setObject() calls, even with an unchanged value; remove() isn't counted.
    int writes = 0;

    QVariant object(const QString &key) const override { return values.value(key); }
    void setObject(const QString &key, const QVariant &value) override
    {
        ++writes;
        values.insert(key, value);
    }
    void remove(const QString &key) override { values.remove(key); }
};

class FakeIdleInhibitor : public IdleInhibitor
{
public:
    bool disabled = false;
    void setIdleTimerDisabled(bool value) override { disabled = value; }
    bool isIdleTimerDisabled() const override { return disabled; }
};

// Holds the request until the test answers it.
class FakeTrackingAuthorization : public TrackingAuthorization
{
public:
    Status current = Status::NotDetermined;
    int requests = 0;
    std::function<void(Status)> pendingCompletion;

    Status status() const override { return current; }
    void requestAuthorization(std::function<void(Status)> completion) override
    {
        ++requests;
        pendingCompletion = std::move(completion);
    }
    void answer(Status status)
    {
        // Updated before the completion runs, so a completion that reads status() sees the new
        // answer. With no request pending, just the state changes.
        current = status;
        if (auto completion = std::exchange(pendingCompletion, nullptr))
            completion(status);
    }
};

class FakeStoreReview : public StoreReview
{
public:
    int requests = 0;
    void requestReview() override { ++requests; }
};

class FakeUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    int settingsOpened = 0;
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    bool openAppSettings() override
    {
        ++settingsOpened;
        return true;
    }
};

class FakeAppInfo : public AppInfo
{
public:
    QVariant version = QStringLiteral("2.3");
    QVariant build = QStringLiteral("41");
    QVariant shortVersion() const override { return version; }
    QVariant buildVersion() const override { return build; }
};
