/*
 * Sends desktop notifications over the session bus and keeps at most one id as the current one. A
 * notify call subscribes to the server's signals, sends the request and returns; the id arrives
 * later in a reply handler, which stores it only if no newer request or withdrawal has raised the
 * counter. That stored id then decides which click and close signals are acted on, and 0 stands
 * for none.
 */
#include "platform/FreedesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotifications, "partwise.platform.notifications")

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");
// The server decides how long the notification stays.
constexpr int serverTimeout = -1;

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QString appName, QString desktopEntry, QObject *parent)
    : QObject(parent)
    , m_appName(std::move(appName))
    , m_desktopEntry(std::move(desktopEntry))
    , m_replyContext(std::make_unique<QObject>())
{
}

FreedesktopNotifications::~FreedesktopNotifications() = default;

void FreedesktopNotifications::notify(const QString &title, const QString &body, std::function<void()> activated)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Subscribed before the request goes out, so that an early click or close signal is not
    // missed.
    listenForAnswers();
    m_activated = std::move(activated);

    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    // The icon is named after the desktop entry, as the installed icon theme names it.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), m_desktopEntry}};
    // Order and types must match the Notify signature. A shown id of 0 asks for a new
    // notification, any other replaces that one; actions go as key and label pairs, here "default"
    // and "Show".
    call << m_appName << m_shownId << m_desktopEntry << title << body
         << QStringList{defaultAction, tr("Show")} << hints << serverTimeout;
    // The reply handler compares its captured number: if notify() takes 1 and withdraw() raises
    // the counter to 2, reply 1 is closed instead of stored.
    const quint64 request = ++m_latestRequest;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), m_replyContext.get());
    connect(watcher, &QDBusPendingCallWatcher::finished, m_replyContext.get(), [this, request](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        const QDBusPendingReply<uint> reply = *answer;
        if (reply.isError()) {
            qCDebug(lcNotifications) << "no notification shown:" << reply.error().message();
            return;
        }
        // Withdrawn, or followed by another, while the server was answering.
        if (request != m_latestRequest) {
            close(reply.value());
            return;
        }
        m_shownId = reply.value();
    });
}

void FreedesktopNotifications::withdraw()
{
    ++m_latestRequest;
    m_activated = nullptr;
    // Zeroed before the close request is sent, so the server's closed signal for this id is then
    // ignored; with nothing shown, close(0) does nothing.
    close(std::exchange(m_shownId, 0));
}

void FreedesktopNotifications::listenForAnswers()
{
    if (m_listening)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_listening = bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                              SLOT(onActionInvoked(uint,QString)))
                  && bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                                 SLOT(onNotificationClosed(uint,uint)));
}

void FreedesktopNotifications::close(uint id) const
{
    if (id == 0)
        return;
    QDBusMessage call = notificationsCall(QStringLiteral("CloseNotification"));
    call << id;
    QDBusConnection::sessionBus().send(call);
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString &actionKey)
{
    // The server may signal other applications' notifications too, so the id must match.
    if (id == 0 || id != m_shownId || actionKey != defaultAction || !m_activated)
        return;
    // The handler may notify again, replacing what it runs from.
    const std::function<void()> activated = m_activated;
    activated();
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint)
{
    if (id == 0 || id != m_shownId)
        return;
    // Forgotten so that the next notify() asks for a new notification instead of replacing a
    // closed one.
    m_shownId = 0;
    m_activated = nullptr;
}
