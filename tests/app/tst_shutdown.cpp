// Closing the window while a 720p split runs, in the real app: the window goes at once, the split
// stops instead of running on (the app is gone in well under the time a part takes; idle, in about
// 60 ms), and the working folder keeps nothing of the split (the working copy included), as the
// next start would leave it. A home folder of its own holds the settings and the working files.

#include "../media/MediaFixtures.h"
#include "QmlScene.h"
#include "TestSupport.h"

#include "app/PartwiseApp.h"
#include "app/navigation/Route.h"
#include "app/navigation/Router.h"
#include "app/state/AppEnvironment.h"
#include "app/state/AppState.h"
#include "platform/SettingsUserDefaults.h"
#include "processing/files/DocumentsFolder.h"
#include "screens/common/OpenedVideo.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int mediaTimeoutMs = 120'000;

// The files under `folder`, hidden ones (the instance lock) left out.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    return files;
}

} // namespace

class TestShutdown : public QObject
{
    Q_OBJECT

private slots:
    void closingDuringASplitEndsAtOnceAndLeavesNothing()
    {
        QTemporaryDir videos;
        const QString video = videos.filePath(QStringLiteral("Holiday.mp4"));
        QVERIFY(mediafixtures::makeWithFfmpeg(
            mediafixtures::videoArguments(24.0, QStringLiteral("30"), 60, true, QStringLiteral("1280x720")), video));
        // A returning user: the targets come at once.
        SettingsUserDefaults().setBool(AppState::hasCompletedOnboardingKey, true);

        auto app = std::make_unique<PartwiseApp>(*qGuiApp);
        QVERIFY(app->start());
        QQuickWindow *window = testsupport::appWindow();
        QVERIFY(window);
        QmlScene scene;
        QVERIFY(scene.attach(window));
        auto *environment = window->property("environment").value<AppEnvironment *>();
        QVERIFY(environment);
        environment->openedVideo()->set(QUrl::fromLocalFile(video));
        environment->router()->push(Route::choosePlatform());
        environment->router()->push(Route::selectVideo(2, 8.0));

        // 720p, and the split under way: a part has been begun, not all of them written.
        QTRY_VERIFY_WITH_TIMEOUT(scene.waitForTappable(QStringLiteral("qualityButton_hd")), mediaTimeoutMs);
        QElapsedTimer splitClock;
        splitClock.start();
        QVERIFY(scene.tap(QStringLiteral("qualityButton_hd")));
        const QString documents = DocumentsFolder::defaultPath();
        QTRY_VERIFY_WITH_TIMEOUT(filesIn(documents).filter(QStringLiteral("Partwise 001")).size() == 1, mediaTimeoutMs);
        QVERIFY(!scene.findVisibleItem(QStringLiteral("videoPartRow_1")));
        // What one part takes on this machine now: a close that let the part run on would take as long.
        const qint64 partTime = splitClock.elapsed();

        QElapsedTimer clock;
        clock.start();
        window->close();
        QVERIFY(!window->isVisible());
        app.reset();
        const qint64 elapsed = clock.elapsed();
        qInfo() << "closed during the split: the app was gone after" << elapsed << "ms; the first part took" << partTime << "ms";
        // Measured against the machine's own pace rather than the clock: a loaded machine is slow at both.
        QVERIFY2(elapsed < partTime / 2, qPrintable(QStringLiteral("%1 ms to close, %2 ms a part").arg(elapsed).arg(partTime)));
        QVERIFY2(filesIn(documents).isEmpty(), qPrintable(filesIn(documents).join(u',')));
    }
};

int main(int argc, char *argv[])
{
    // Set before the application reads any location.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    testsupport::useHomeFolder(home.path());
    // The app sees no arguments of the test runner.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    PartwiseApp::prepareApplication();
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    TestShutdown test;
    return QTest::qExec(&test, arguments);
}

#include "tst_shutdown.moc"
