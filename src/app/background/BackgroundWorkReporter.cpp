/*
 * Turns progress and endings into launcher and notification calls. The window's activity is
 * checked when work finishes, and a notification sent then is withdrawn once the window becomes
 * active again.
 */
#include "app/background/BackgroundWorkReporter.h"

#include "platform/LauncherProgress.h"
#include "platform/UserNotifications.h"

#include <QWindow>

BackgroundWorkReporter::BackgroundWorkReporter(LauncherProgress &launcher, UserNotifications &notifications, QObject *parent)
    : QObject(parent)
    , m_launcher(launcher)
    , m_notifications(notifications)
{
}

void BackgroundWorkReporter::setWindow(QWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    // A QPointer: once the window is destroyed it reads null, which counts as inactive and makes
    // raiseWindow() do nothing.
    m_window = window;
    if (!window)
        return;
    // Back in the window by any way: the notification has done its job.
    connect(window, &QWindow::activeChanged, this, [this] {
        if (m_notified && isWindowActive()) {
            m_notified = false;
            m_notifications.withdraw();
        }
    });
}

void BackgroundWorkReporter::progressed(double fraction)
{
    m_launcher.show(fraction);
}

void BackgroundWorkReporter::finished(const QString &title, const QString &body)
{
    m_launcher.hide();
    if (isWindowActive())
        return;
    m_notified = true;
    m_notifications.notify(title, body, [this] { raiseWindow(); });
}

void BackgroundWorkReporter::stopped()
{
    m_launcher.hide();
}

bool BackgroundWorkReporter::isWindowActive() const
{
    return m_window && m_window->isActive();
}

void BackgroundWorkReporter::raiseWindow()
{
    if (!m_window)
        return;
    // Clears only the minimized bit, so a window that was maximized and minimized comes back
    // maximized.
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}
