#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A session bus of the test's own (`dbus-daemon --session`), which the process's session bus
// connection uses from then on: no service of the machine's desktop takes part, and fake services
// are published on it through connections of their own. Start it before the first use of
// QDBusConnection::sessionBus(). Needs Qt6::DBus.
class PrivateSessionBus
{
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;
    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    static bool isAvailable() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

    // False when the daemon does not start or tell its address.
    bool start()
    {
        m_daemon.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted())
            return false;
        while (!m_daemon.canReadLine()) {
            if (!m_daemon.waitForReadyRead(10'000))
                return false;
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Read by the session bus connection on first use.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        return QDBusConnection::sessionBus().isConnected();
    }

    // Another client of the bus, as a desktop service is.
    QDBusConnection connect(const QString &connectionName) const
    {
        return QDBusConnection::connectToBus(m_address, connectionName);
    }

private:
    QProcess m_daemon;
    QString m_address;
};
