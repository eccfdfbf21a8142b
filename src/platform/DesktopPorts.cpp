#include "platform/DesktopPorts.h"

#include "platform/MainThread.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPlatform, "partwise.platform")

DesktopAppLifecycle::DesktopAppLifecycle(QGuiApplication *app)
    : AppLifecycle(app)
    , m_state(app->applicationState())
{
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool wasActive = isActive();
        m_state = state;
        if (!wasActive && isActive())
            emit didBecomeActive();
    });
}

bool DesktopAppLifecycle::isActive() const
{
    return m_state != Qt::ApplicationHidden && m_state != Qt::ApplicationSuspended;
}

BackgroundTasks::Identifier DesktopBackgroundTasks::begin(const QString &name, std::function<void()>)
{
    qCDebug(lcPlatform) << "background task begun:" << name;
    return m_next++;
}

void DesktopBackgroundTasks::end(Identifier identifier)
{
    qCDebug(lcPlatform) << "background task ended:" << identifier;
}

DBusIdleInhibitor::~DBusIdleInhibitor()
{
    setIdleTimerDisabled(false);
}

void DBusIdleInhibitor::setIdleTimerDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
    if (!saver.isValid())
        return;
    if (disabled) {
        const QDBusReply<uint> reply = saver.call(QStringLiteral("Inhibit"), QStringLiteral("Partwise"),
                                                  QStringLiteral("Working with videos"));
        m_cookie = reply.isValid() ? reply.value() : 0;
    } else if (m_cookie != 0) {
        saver.call(QStringLiteral("UnInhibit"), m_cookie);
        m_cookie = 0;
    }
}

void DesktopTrackingAuthorization::requestAuthorization(std::function<void(Status)> completion)
{
    runOnMain([completion = std::move(completion)] { completion(Status::Restricted); });
}

void LoggingStoreReview::requestReview()
{
    qCInfo(lcPlatform) << "store review requested";
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::openAppSettings()
{
    // There is no per-app permission page on the desktop.
    qCInfo(lcPlatform) << "no settings page for app permissions on this system";
    return false;
}

void TimerScheduler::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(delay, context ? context : QCoreApplication::instance(), std::move(action));
}
