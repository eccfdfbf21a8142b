#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class LauncherProgress;
class QWindow;
class UserNotifications;

// Long work as the desktop shows it outside the window: the progress of a split or a reversal on
// the app's launcher entry while it runs and, when it ends with the window in the background, a
// notification whose click brings the window back. Fed by the work's own progress and ending
// (ReportingSplitEngine, ReportingPartReverser).
class BackgroundWorkReporter : public QObject
{
    Q_OBJECT

public:
    BackgroundWorkReporter(LauncherProgress &launcher, UserNotifications &notifications, QObject *parent = nullptr);

    // The window whose activity decides on a notification and which the notification brings back.
    void setWindow(QWindow *window);

    // 0...1 of the running work.
    void progressed(double fraction);
    // The work ended with something to tell: told by a notification unless the window is active.
    void finished(const QString &title, const QString &body);
    // The work was cancelled: the user was there to cancel it, and hears nothing more.
    void stopped();

private:
    bool isWindowActive() const;
    void raiseWindow();

    LauncherProgress &m_launcher;
    UserNotifications &m_notifications;
    QPointer<QWindow> m_window;
    bool m_notified = false;   // a notification may still be on screen
};
