#pragma once

// The desktop implementations of the small platform ports.

#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "platform/IdleInhibitor.h"
#include "platform/Scheduler.h"
#include "platform/StoreReview.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UrlOpener.h"

#include <QGuiApplication>

#include <memory>

// Active unless the window is hidden or suspended: an unfocused desktop window still counts as in front.
class DesktopAppLifecycle : public AppLifecycle
{
public:
    explicit DesktopAppLifecycle(QGuiApplication *app);
    bool isActive() const override;

private:
    Qt::ApplicationState m_state;
};

// Desktop apps keep running in the background: identifiers only, nothing expires.
class DesktopBackgroundTasks : public BackgroundTasks
{
public:
    Identifier begin(const QString &name, std::function<void()> expirationHandler) override;
    void end(Identifier identifier) override;

private:
    Identifier m_next = 1;
};

// org.freedesktop.ScreenSaver inhibition when the session bus offers it; nothing otherwise.
class DBusIdleInhibitor : public IdleInhibitor
{
public:
    DBusIdleInhibitor();
    ~DBusIdleInhibitor() override;
    void setIdleTimerDisabled(bool disabled) override;
    bool isIdleTimerDisabled() const override { return m_disabled; }

private:
    void releaseInhibition();

    bool m_disabled = false;
    bool m_inhibitPending = false;
    uint m_cookie = 0;
    std::unique_ptr<QObject> m_replyContext;   // pending replies die with it
};

// The desktop app tracks nothing: the answer is always "restricted" and nobody is asked.
class DesktopTrackingAuthorization : public TrackingAuthorization
{
public:
    Status status() const override { return Status::Restricted; }
    void requestAuthorization(std::function<void(Status)> completion) override;
};

// No store on the desktop: the request is logged.
class LoggingStoreReview : public StoreReview
{
public:
    void requestReview() override;
};

class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
    bool openAppSettings() override;
};

class TimerScheduler : public Scheduler
{
public:
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action) override;
};
