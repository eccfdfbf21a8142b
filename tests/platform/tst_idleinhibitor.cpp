#include "PrivateSessionBus.h"

#include "platform/DesktopPorts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include <memory>

// Stands in for the desktop's screen saver on a private session bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QList<uint> inhibited;
    QList<uint> released;

public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        Q_UNUSED(application)
        Q_UNUSED(reason)
        const uint cookie = 41 + uint(inhibited.size());
        inhibited.append(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

// The idle inhibitor talks to the screen saver without ever waiting for it.
class TestIdleInhibitor : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;
    FakeScreenSaver m_saver;
    std::unique_ptr<QDBusConnection> m_serviceConnection;

    void publishScreenSaver()
    {
        QVERIFY(m_serviceConnection->registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_saver,
                                                    QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceConnection->registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

private slots:
    void initTestCase()
    {
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.start());
        m_serviceConnection = std::make_unique<QDBusConnection>(m_bus.connect(QStringLiteral("fakeScreenSaver")));
        QVERIFY(m_serviceConnection->isConnected());
    }

    void noScreenSaverOnTheBusIsHarmless()
    {
        DBusIdleInhibitor inhibitor;
        inhibitor.setIdleTimerDisabled(true);
        QVERIFY(inhibitor.isIdleTimerDisabled());
        // The bus answers in order: once a later call on the same connection has its answer, the
        // refusal of the inhibit call has arrived too, and its handling is posted to this thread.
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.ScreenSaver")).value());
        QCoreApplication::sendPostedEvents();
        inhibitor.setIdleTimerDisabled(false);
        QVERIFY(!inhibitor.isIdleTimerDisabled());
    }

    void inhibitsThenReleasesItsCookie()
    {
        publishScreenSaver();
        m_saver.inhibited.clear();
        m_saver.released.clear();
        DBusIdleInhibitor inhibitor;
        inhibitor.setIdleTimerDisabled(true);
        inhibitor.setIdleTimerDisabled(true);
        QTRY_COMPARE(m_saver.inhibited.size(), 1);
        inhibitor.setIdleTimerDisabled(false);
        QTRY_COMPARE(m_saver.released, m_saver.inhibited);
    }

    // Enabled again before the screen saver answered: the cookie is released once it arrives.
    void releaseBeforeTheAnswerStillReleases()
    {
        m_saver.inhibited.clear();
        m_saver.released.clear();
        DBusIdleInhibitor inhibitor;
        inhibitor.setIdleTimerDisabled(true);
        inhibitor.setIdleTimerDisabled(false);
        QVERIFY(!inhibitor.isIdleTimerDisabled());
        QTRY_COMPARE(m_saver.inhibited.size(), 1);
        QTRY_COMPARE(m_saver.released, m_saver.inhibited);
    }
};

QTEST_GUILESS_MAIN(TestIdleInhibitor)
#include "tst_idleinhibitor.moc"
