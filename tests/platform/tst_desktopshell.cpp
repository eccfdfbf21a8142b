/*
 * Checks the launcher entry and the notifications by the messages that reach a private session
 * bus. One connection listens as the dock and another plays the notification server, while the
 * objects under test send on their own. Deliveries need the event loop, so the tests wait with
 * QTRY macros before they read the shared records, which init clears. The order of the tests
 * matters: the first needs a bus without a notification server, and
 * notifyAsksTheServerWithTheDefaultAction registers the one that the tests after it use.
 */
#include "PrivateSessionBus.h"

#include "platform/FreedesktopNotifications.h"
#include "platform/UnityLauncherEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

#include <memory>

namespace {

// Serves as both the bus name and the interface name, which are spelled the same for this service.
const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

// Stands in for the desktop's notification server on a private session bus.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Holds one Notify call. The fields stand in the order of the slot's parameters, because
    // Notify fills them by position.
    struct Request
    {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };
    QList<Request> requests;
    QList<uint> closed;
    // Starts above zero because a replaced id of 0 means a new notification. It is not reset
    // between tests, so they work out ids from it instead of writing numbers down.
    uint nextId = 7;

public slots:
    // The slot's name and parameter types make up the method seen on the bus, so changing either
    // one stops the client's call from matching.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        requests.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        // A replacement keeps its id and leaves nextId alone. Starting from 7, a new request gets
        // 7 and moves nextId to 8, and a request replacing 7 gets 7 again.
        return replacesId != 0 ? replacesId : nextId++;
    }
    // Only records the id and sends no NotificationClosed signal; a test that needs the signal
    // calls reportClosed.
    void CloseNotification(uint id) { closed.append(id); }
};

// Listens to every launcher entry update on the bus, as a dock does.
class LauncherEntryListener : public QObject
{
    Q_OBJECT

public:
    struct Update
    {
        QString appUri;
        QVariantMap properties;
    };
    QList<Update> updates;

public slots:
    // The connection in initTestCase names this slot by its parameter types in text, so the two
    // have to change together.
    void onUpdate(const QString &appUri, const QVariantMap &properties) { updates.append({appUri, properties}); }
};

// Counts signals whatever they carry: Qt D-Bus can deliver a signal to a slot that takes fewer
// arguments, here none.
class SignalCounter : public QObject
{
    Q_OBJECT

public:
    int heard = 0;

public slots:
    void count() { ++heard; }
};

// The launcher entry's progress and the notifications, as the desktop's dock and notification
// server receive them on the session bus.
class TestDesktopShell : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;
    FakeNotificationServer m_server;
    LauncherEntryListener m_dock;
    // Created in initTestCase, since a connection can be made only once the bus runs. Being
    // declared after the bus and the receivers, both pointers are released before them.
    std::unique_ptr<QDBusConnection> m_serverConnection;
    std::unique_ptr<QDBusConnection> m_dockConnection;

    // The server tells every client that the user clicked an action.
    void invokeAction(uint id, const QString &key)
    {
        QDBusMessage signal = QDBusMessage::createSignal(notificationsPath, notificationsService, QStringLiteral("ActionInvoked"));
        signal << id << key;
        QVERIFY(m_serverConnection->send(signal));
    }
    void reportClosed(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(notificationsPath, notificationsService,
                                                         QStringLiteral("NotificationClosed"));
        // The second value needs the unsigned suffix, because the signal carries two unsigned
        // integers and a plain int would change its D-Bus signature.
        signal << id << 2u;
        QVERIFY(m_serverConnection->send(signal));
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all tests of the class, so a machine without the daemon
        // does not report failures.
        if (!PrivateSessionBus::isAvailable())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_bus.start());
        m_dockConnection = std::make_unique<QDBusConnection>(m_bus.connect(QStringLiteral("dock")));
        // The empty service and path match any sender and any object path, so the dock hears the
        // entry wherever it is published.
        QVERIFY(m_dockConnection->connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                          QStringLiteral("Update"), &m_dock, SLOT(onUpdate(QString,QVariantMap))));
        m_serverConnection = std::make_unique<QDBusConnection>(m_bus.connect(QStringLiteral("notificationServer")));
        QVERIFY(m_serverConnection->isConnected());
    }

    void init()
    {
        m_dock.updates.clear();
        m_server.requests.clear();
        m_server.closed.clear();
    }

    // Nobody listens yet: nothing is shown and nothing waits.
    void notificationsWithoutServerAreHarmless()
    {
        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        int activations = 0;
        // The callback counts activations, so the zero below shows that a missing server is not
        // mistaken for a click.
        notifications.notify(QStringLiteral("Parts ready"), QStringLiteral("3 parts"), [&] { ++activations; });
        notifications.withdraw();
        QCOMPARE(activations, 0);
    }

    void launcherEntryShowsProgressInWholePercentsThenHides()
    {
        {
            UnityLauncherEntry entry(QStringLiteral("app.partwise.Partwise"));
            // Three calls give two updates: 0.25 and 0.251 are both 25 percent, and 0.5 is the
            // next change. Had 0.251 been sent, it would sit at index 1, where 0.5 is expected
            // below.
            entry.show(0.25);
            entry.show(0.251);   // the same percent: no second signal
            entry.show(0.5);
            QTRY_COMPARE(m_dock.updates.size(), 2);
            entry.hide();
            QTRY_COMPARE(m_dock.updates.size(), 3);
            entry.show(1.0);
            QTRY_COMPARE(m_dock.updates.size(), 4);
        }   // gone while showing progress: hidden
        // The fifth update comes from the entry's destruction. The list now reads 0.25, 0.5,
        // hidden, 1.0, hidden, at indexes 0 to 4.
        QTRY_COMPARE(m_dock.updates.size(), 5);

        const QList<double> progress{0.25, 0.5};
        for (int index = 0; index < progress.size(); ++index) {
            const LauncherEntryListener::Update &update = m_dock.updates.at(index);
            QCOMPARE(update.appUri, QStringLiteral("application://app.partwise.Partwise.desktop"));
            QCOMPARE(update.properties.value(QStringLiteral("progress")).metaType(), QMetaType::fromType<double>());
            QCOMPARE(update.properties.value(QStringLiteral("progress")).toDouble(), progress.at(index));
            QCOMPARE(update.properties.value(QStringLiteral("progress-visible")).metaType(), QMetaType::fromType<bool>());
            QCOMPARE(update.properties.value(QStringLiteral("progress-visible")).toBool(), true);
        }
        // Comparing the whole map shows that a hiding update carries the visibility flag alone,
        // without a leftover progress value.
        for (int index : {2, 4}) {
            QCOMPARE(m_dock.updates.at(index).properties,
                     QVariantMap({{QStringLiteral("progress-visible"), false}}));
        }
        QCOMPARE(m_dock.updates.at(3).properties.value(QStringLiteral("progress")).toDouble(), 1.0);
    }

    void notifyAsksTheServerWithTheDefaultAction()
    {
        // The object is registered before the name, so a client that finds the service also finds
        // the object. Both stay registered for the following tests.
        QVERIFY(m_serverConnection->registerObject(notificationsPath, &m_server, QDBusConnection::ExportAllSlots));
        QVERIFY(m_serverConnection->registerService(notificationsService));

        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        notifications.notify(QStringLiteral("Parts ready"), QStringLiteral("3 parts ready to save and share."), [] {});
        QTRY_COMPARE(m_server.requests.size(), 1);
        // Refers into the list, so it stays valid only while no further request is appended.
        const FakeNotificationServer::Request &request = m_server.requests.first();
        QCOMPARE(request.appName, QStringLiteral("Partwise"));
        QCOMPARE(request.replacesId, 0u);
        QCOMPARE(request.appIcon, QStringLiteral("app.partwise.Partwise"));
        QCOMPARE(request.summary, QStringLiteral("Parts ready"));
        QCOMPARE(request.body, QStringLiteral("3 parts ready to save and share."));
        // Actions travel as pairs of key and label, so two strings are one action: the key
        // "default" and a label that must not be empty.
        QCOMPARE(request.actions.size(), 2);
        QCOMPARE(request.actions.first(), QStringLiteral("default"));
        QVERIFY(!request.actions.last().isEmpty());
        QCOMPARE(request.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("app.partwise.Partwise"));
        QCOMPARE(request.expireTimeout, -1);
    }

    // Only a click on the app's own notification counts; a second notification replaces the first.
    void theDefaultActionOfTheShownNotificationActivates()
    {
        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        QStringList activated;
        notifications.notify(QStringLiteral("first"), QString(), [&] { activated.append(QStringLiteral("first")); });
        QTRY_COMPARE(m_server.requests.size(), 1);
        // nextId has already moved on, so the id just handed out is one less. In a full run the
        // test before took 7, this one gets 8, and nextId is 9.
        const uint shown = m_server.nextId - 1;
        // Another app's notification, and another action of ours, come first.
        invokeAction(shown + 100, QStringLiteral("default"));
        // Signals from one connection arrive in the order sent. When the right click has been
        // heard, the two wrong ones have been too, and had either counted, the list would hold
        // "first" more than once.
        invokeAction(shown, QStringLiteral("other"));
        invokeAction(shown, QStringLiteral("default"));
        QTRY_COMPARE(activated, QStringList{QStringLiteral("first")});

        notifications.notify(QStringLiteral("second"), QString(), [&] { activated.append(QStringLiteral("second")); });
        QTRY_COMPARE(m_server.requests.size(), 2);
        // The server keeps the id of a replaced notification, so the next click uses the same id
        // and has to run the second callback, not the first.
        QCOMPARE(m_server.requests.last().replacesId, shown);
        invokeAction(shown, QStringLiteral("default"));
        QTRY_COMPARE(activated, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    }

    void withdrawClosesTheShownNotification()
    {
        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        int activations = 0;
        notifications.notify(QStringLiteral("Parts ready"), QString(), [&] { ++activations; });
        QTRY_COMPARE(m_server.requests.size(), 1);
        const uint shown = m_server.nextId - 1;
        // Known to be shown once a click on it activates.
        invokeAction(shown, QStringLiteral("default"));
        QTRY_COMPARE(activations, 1);
        notifications.withdraw();
        QTRY_COMPARE(m_server.closed, QList<uint>{shown});
    }

    // Withdrawn before the server answered: the notification is closed once its id arrives.
    void withdrawBeforeTheAnswerStillCloses()
    {
        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        // Read before the call, because this test does not wait for the request; it is the id the
        // server will hand out next.
        const uint id = m_server.nextId;
        notifications.notify(QStringLiteral("Parts ready"), QString(), [] {});
        // The fake server lives in this thread and needs its event loop to answer. None runs
        // between the two calls, so the withdrawal surely comes before the id.
        notifications.withdraw();
        QTRY_COMPARE(m_server.closed, QList<uint>{id});
    }

    // Closed by the user or the server: a click on it no longer counts, and the next one is new.
    void aClosedNotificationIsForgotten()
    {
        FreedesktopNotifications notifications(QStringLiteral("Partwise"), QStringLiteral("app.partwise.Partwise"));
        int activations = 0;
        // This callback adds 1 and the later one adds 10, so the sum tells which of them ran.
        notifications.notify(QStringLiteral("Parts ready"), QString(), [&] { activations += 1; });
        QTRY_COMPARE(m_server.requests.size(), 1);
        const uint shown = m_server.nextId - 1;
        invokeAction(shown, QStringLiteral("default"));
        QTRY_COMPARE(activations, 1);

        // Heard on the same connection after the notifications object hears it.
        SignalCounter closedSeen;
        QVERIFY(QDBusConnection::sessionBus().connect(notificationsService, notificationsPath, notificationsService,
                                                      QStringLiteral("NotificationClosed"), &closedSeen, SLOT(count())));
        reportClosed(shown);
        // Sent after the closing signal on the same connection, so it is heard after it. The wait
        // below covers only the closing; the final sum covers this click.
        invokeAction(shown, QStringLiteral("default"));
        QTRY_COMPARE(closedSeen.heard, 1);

        notifications.notify(QStringLiteral("Parts ready"), QString(), [&] { activations += 10; });
        QTRY_COMPARE(m_server.requests.size(), 2);
        // Zero asks for a new notification, so the closed id is not reused and the click below has
        // to take the newest id from nextId.
        QCOMPARE(m_server.requests.last().replacesId, 0u);
        invokeAction(m_server.nextId - 1, QStringLiteral("default"));
        // 1 from the click before the closing plus 10 from the new notification. Had the click on
        // the closed one counted, the sum would be 12.
        QTRY_COMPARE(activations, 11);
    }
};

// D-Bus delivery needs an event loop but no windows, so a core application is enough and no
// display is required.
QTEST_GUILESS_MAIN(TestDesktopShell)
#include "tst_desktopshell.moc"
