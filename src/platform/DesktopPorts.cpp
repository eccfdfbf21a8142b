/*
 * Connects the app's platform requests to what a desktop offers: Qt's application state, timers
 * and URL handling, and the session bus for holding off the screen saver. Requests with no desktop
 * counterpart are logged or answered with a fixed refusal. Holding off the screen saver spans an
 * asynchronous call, so DBusIdleInhibitor keeps the wanted setting, the pending flag and the
 * cookie apart and reconciles them when the reply comes.
 */
#include "platform/DesktopPorts.h"

#include "base/MainThread.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPlatform, "partwise.platform")

DesktopAppLifecycle::DesktopAppLifecycle(QGuiApplication *app)
    : AppLifecycle(app)
    , m_state(app->applicationState())
{
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Read before m_state changes, since isActive() depends on it. Going from Active to
        // Inactive and back emits nothing; going from Hidden or Suspended to Inactive does emit.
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

namespace {

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

DBusIdleInhibitor::DBusIdleInhibitor()
    : m_replyContext(std::make_unique<QObject>())
{
}

// The bus drops what a closing connection inhibited, so a reply still on its way is simply dropped.
DBusIdleInhibitor::~DBusIdleInhibitor()
{
    setIdleTimerDisabled(false);
}

// Calls never wait for the screen saver: a slow or missing service must not hold up the window.
void DBusIdleInhibitor::setIdleTimerDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    // Recorded before the bus is tried, so isIdleTimerDisabled() reports the wish even where no
    // bus is available.
    m_disabled = disabled;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!disabled) {
        releaseInhibition();
        return;
    }
    // After switching off and on again before the reply, the Inhibit call under way still serves;
    // a second one would overwrite the cookie needed to release the first.
    if (m_inhibitPending || m_cookie != 0)
        return;
    QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("Partwise") << QStringLiteral("Working with videos");
    m_inhibitPending = true;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), m_replyContext.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, m_replyContext.get(), [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        m_inhibitPending = false;
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError()) {
            qCDebug(lcPlatform) << "the screen saver could not be held off:" << reply.error().message();
            return;
        }
        m_cookie = reply.value();
        // Enabled again while the answer was on its way.
        if (!m_disabled)
            releaseInhibition();
    });
}

void DBusIdleInhibitor::releaseInhibition()
{
    // Zero means that no inhibition is held yet. If a reply is still pending, its handler does the
    // release once the cookie is known.
    if (m_cookie == 0)
        return;
    QDBusMessage unInhibit = screenSaverCall(QStringLiteral("UnInhibit"));
    unInhibit << m_cookie;
    m_cookie = 0;
    QDBusConnection::sessionBus().send(unInhibit);
}

void DesktopTrackingAuthorization::requestAuthorization(std::function<void(Status)> completion)
{
    base::postToMainThread([completion = std::move(completion)] { completion(Status::Restricted); });
}

void LoggingStoreReview::requestReview()
{
    qCInfo(lcPlatform) << "store review requested";
}

bool DesktopUrlOpener::open(const QUrl &url)
{
    // A valid URL may still be relative, such as docs/page; without a scheme it is refused.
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
    // The action is dropped if its context is destroyed before the delay is over; the application
    // object stands in for a null context.
    QTimer::singleShot(delay, context ? context : QCoreApplication::instance(), std::move(action));
}
