#pragma once

// Test fakes of the desktop shell's ports: the launcher entry's progress and the notifications.

#include "platform/LauncherProgress.h"
#include "platform/UserNotifications.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// Records what the launcher entry would show.
class FakeLauncherProgress : public LauncherProgress
{
public:
    QList<double> shown;               // every show(), in order
    std::optional<double> current;     // what the entry shows now; empty while hidden

    void show(double fraction) override
    {
        shown.append(fraction);
        current = fraction;
    }
    void hide() override { current.reset(); }
};

// Records notifications; the test clicks the one on screen.
class FakeUserNotifications : public UserNotifications
{
public:
    struct Notice
    {
        QString title;
        QString body;
    };
    QList<Notice> notices;
    int withdrawals = 0;
    std::function<void()> activated;   // of the one on screen

    void notify(const QString &title, const QString &body, std::function<void()> onActivated) override
    {
        notices.append({title, body});
        activated = std::move(onActivated);
    }
    void withdraw() override
    {
        ++withdrawals;
        activated = nullptr;
    }
    bool isShown() const { return bool(activated); }
    void click()
    {
        if (activated)
            activated();
    }
};
