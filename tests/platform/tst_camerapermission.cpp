/*
 * Runs CameraPermission::requestAccess against a table of camera and microphone states and
 * compares the status it reports. A row sets both states on the fake, starts the request, then
 * feeds the answers one by one from a second thread while the test's event loop carries the result
 * back. The callback's status, the thread it ran on and the prompts requested are checked
 * together, so a right status reached through a wrong prompt still fails. Two short tests cover
 * opening the settings page and the desktop implementation.
 */
#include "FakeCaptureAuthorization.h"
#include "FakePorts.h"

#include "platform/CameraPermission.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

using Access = CaptureAuthorization::Status;
using MediaType = CaptureAuthorization::MediaType;
using Status = CameraPermission::Status;

// Test columns store their values by meta-type, so addColumn and QFETCH need these types known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(Access)
Q_DECLARE_METATYPE(QList<MediaType>)
Q_DECLARE_METATYPE(Status)

// Every decision path of the camera-then-microphone check, with the prompts' answers coming
// from another thread as the platform's do.
class TestCameraPermission : public QObject
{
    Q_OBJECT

private slots:
    void decidesFromStatesAndAnswers_data()
    {
        QTest::addColumn<Access>("video");
        QTest::addColumn<Access>("audio");
        // One entry per prompt that gets an answer, in prompt order. An empty list also tells the
        // test to expect the status before requestAccess returns.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QList<MediaType>>("expectedPrompts");
        QTest::addColumn<Status>("expected");

        const Status camera = Status::needsSettings(CameraPermission::cameraMessage());
        const Status microphone = Status::needsSettings(CameraPermission::microphoneMessage());
        const auto V = MediaType::Video;
        const auto A = MediaType::Audio;

        QTest::newRow("both authorized") << Access::Authorized << Access::Authorized << QList<bool>{}
                                         << QList<MediaType>{} << Status::authorized();
        QTest::newRow("both asked, both granted") << Access::NotDetermined << Access::NotDetermined
                                                  << QList<bool>{true, true} << QList<MediaType>{V, A}
                                                  << Status::authorized();
        QTest::newRow("camera asked and refused: no microphone prompt")
            << Access::NotDetermined << Access::NotDetermined << QList<bool>{false} << QList<MediaType>{V} << camera;
        QTest::newRow("camera granted, microphone refused") << Access::NotDetermined << Access::NotDetermined
                                                            << QList<bool>{true, false} << QList<MediaType>{V, A}
                                                            << microphone;
        QTest::newRow("camera denied") << Access::Denied << Access::Authorized << QList<bool>{} << QList<MediaType>{}
                                       << camera;
        // The microphone is left undetermined on purpose: it could still be prompted for, so the
        // empty prompt list shows that a restricted camera ends the check first.
        QTest::newRow("camera restricted, microphone never looked at")
            << Access::Restricted << Access::NotDetermined << QList<bool>{} << QList<MediaType>{} << camera;
        QTest::newRow("camera authorized, microphone denied")
            << Access::Authorized << Access::Denied << QList<bool>{} << QList<MediaType>{} << microphone;
        QTest::newRow("camera authorized, microphone restricted")
            << Access::Authorized << Access::Restricted << QList<bool>{} << QList<MediaType>{} << microphone;
        QTest::newRow("camera authorized, microphone asked and granted")
            << Access::Authorized << Access::NotDetermined << QList<bool>{true} << QList<MediaType>{A}
            << Status::authorized();
    }

    void decidesFromStatesAndAnswers()
    {
        QFETCH(Access, video);
        QFETCH(Access, audio);
        QFETCH(QList<bool>, answers);
        QFETCH(QList<MediaType>, expectedPrompts);
        QFETCH(Status, expected);

        FakeCaptureAuthorization authorization;
        authorization.video = video;
        authorization.audio = audio;
        QList<Status> results;
        // Filled in step with results, so that the thread of the callback can be checked after the
        // fact.
        QList<QThread *> threads;
        CameraPermission::requestAccess(authorization, [&](const Status &status) {
            results.append(status);
            threads.append(QThread::currentThread());
        });
        // With nothing to ask the answer is there before requestAccess returns.
        QCOMPARE(results.size(), answers.isEmpty() ? 1 : 0);

        for (bool granted : answers) {
            // Waiting here runs the event loop, so a granted camera answer can come back to this
            // thread and lead to the microphone prompt before the second pass answers it.
            QTRY_VERIFY(authorization.pendingAnswer);
            // The lambda refers to the loop variable and the thread object is deleted at the end
            // of the pass, so the thread has to be joined within the same pass.
            std::unique_ptr<QThread> platformThread(QThread::create([&] { authorization.answer(granted); }));
            platformThread->start();
            QVERIFY(platformThread->wait(5000));
        }
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first(), expected);
        // The answer was given on another thread, yet the callback has to run on the one that made
        // the request.
        QCOMPARE(threads.first(), QThread::currentThread());
        QCOMPARE(authorization.requested, expectedPrompts);
        QVERIFY(!authorization.pendingAnswer);
        // Exactly once: the platform threads have ended, so whatever they posted is queued now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(results.size(), 1);
    }

    void openSettingsAsksForTheAppsPage()
    {
        FakeUrlOpener opener;
        CameraPermission::openSettings(opener);
        QCOMPARE(opener.settingsOpened, 1);
        // The settings page goes through the opener's own settings call, not through an ordinary
        // URL.
        QVERIFY(opener.opened.isEmpty());
    }

    void desktopGrantsAccessAndFindsNoCameraHere()
    {
        DesktopCaptureAuthorization desktop;
        // Starts without a value, so a callback that did not run before requestAccess returned
        // fails the comparison below.
        std::optional<Status> result;
        CameraPermission::requestAccess(desktop, [&](const Status &status) { result = status; });
        QCOMPARE(result, std::optional(Status::authorized()));
        // Whether a camera exists depends on the machine running the test, so the expectation is
        // read from Qt's device list instead of being fixed.
        QCOMPARE(desktop.isCameraAvailable(), !QMediaDevices::videoInputs().isEmpty());
    }
};

QTEST_MAIN(TestCameraPermission)
#include "tst_camerapermission.moc"
