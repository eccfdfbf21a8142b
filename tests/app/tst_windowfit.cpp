// The window opens inside the screen's free area, whatever the screen and the scale factor: a
// 1366×768 laptop screen at scale 1, a 1920×1080 one at 1.25, 1.5 and 2. Each screen is one run
// of this test in a process of its own (the scale factor is read when the application starts),
// on an offscreen screen of that size; the welcome screen's Get Started is inside the window.

#include "QmlScene.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQuickItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Set in the process that opens the window.
const char *childVariable = "PARTWISE_WINDOW_FIT_CHILD";
} // namespace

// In its own process: the app's window on the screen it was given.
class WindowOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void opensInsideTheScreen()
    {
        TestEnvironment env;
        env.asReturningUser();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Partwise/app/RootView.qml")));
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{QStringLiteral("environment"), QVariant::fromValue(env.build())}}));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        qInfo() << "screen" << available << "scale" << qgetenv("QT_SCALE_FACTOR") << "window" << window->size();
        QVERIFY2(window->width() <= available.width() && window->height() <= available.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(window->width()).arg(window->height())
                                .arg(available.width()).arg(available.height())));
        QVERIFY(window->height() >= window->minimumHeight());

        // The welcome screen's button is inside the window, not below its edge.
        QmlScene scene;
        QVERIFY(scene.attach(window));
        QQuickItem *button = nullptr;
        QTRY_VERIFY((env.scheduler.runAll(), (button = scene.findVisibleItem(QStringLiteral("getStartedButton")))));
        const QRectF rect = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(QRectF(0, 0, window->width(), window->height()).contains(rect),
                 qPrintable(QStringLiteral("Get Started at y %1..%2 in a window %3 high").arg(rect.top()).arg(rect.bottom()).arg(window->height())));
    }
};

// Runs the window's test once per screen.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void opensInsideEveryScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1366x768 at 1") << QSize(1366, 768) << "1";
        QTest::newRow("1920x1080 at 1.25") << QSize(1920, 1080) << "1.25";
        QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << "1.5";
        QTest::newRow("1920x1080 at 2") << QSize(1920, 1080) << "2";
    }
    void opensInsideEveryScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QJsonObject screenObject{{"name", "Screen"}, {"x", 0}, {"y", 0}, {"width", screen.width()},
                                       {"height", screen.height()}, {"logicalDpi", 96}, {"logicalBaseDpi", 96}, {"dpr", 1}};
        file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{screenObject}}}).toJson());
        file.close();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120'000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        QGuiApplication app(argc, argv);
        WindowOnScreen test;
        return QTest::qExec(&test, argc, argv);
    }
    QGuiApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
