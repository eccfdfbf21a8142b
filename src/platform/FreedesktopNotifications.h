#pragma once

#include "platform/UserNotifications.h"

#include <QObject>

#include <memory>

// Notifications through org.freedesktop.Notifications on the session bus, as KDE Plasma, GNOME and
// the other desktops show them. Every call is asynchronous: a slow or missing notification server
// never holds up the window, and without one nothing is shown. A click on the notification (its
// default action, the ActionInvoked signal) runs the caller's `activated`.
class FreedesktopNotifications : public QObject, public UserNotifications
{
    Q_OBJECT

public:
    // appName: the name the server shows; desktopEntry: the desktop entry without ".desktop",
    // whose icon and settings the server uses.
    FreedesktopNotifications(QString appName, QString desktopEntry, QObject *parent = nullptr);
    ~FreedesktopNotifications() override;

    void notify(const QString &title, const QString &body, std::function<void()> activated) override;
    void withdraw() override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    void listenForAnswers();
    void close(uint id) const;

    QString m_appName;
    QString m_desktopEntry;
    bool m_listening = false;
    uint m_shownId = 0;                      // the server's id of the notification on screen
    quint64 m_latestRequest = 0;             // counts requests; an older one's id comes too late
    std::function<void()> m_activated;
    std::unique_ptr<QObject> m_replyContext; // pending replies die with it
};
