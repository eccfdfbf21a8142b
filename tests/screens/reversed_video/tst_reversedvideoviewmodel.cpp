#include "ReversedFixture.h"

#include "screens/reversed_video/ReversedVideoViewModel.h"

#include <QSignalSpy>
#include <QTest>

// The reversed screen's view model over a real reversed copy: the poster, the file handed to the
// view's player once, the commands that player follows and what it reports back, pausing on the
// way out, "Set" and its alert. The player itself lives in the view: tst_reversedvideoview plays it.
class TestReversedVideoViewModel : public QObject
{
    Q_OBJECT

    // The screen opened on a reversed copy of a red-then-blue clip.
    struct Screen
    {
        ReversedFixture fixture;
        ReversedVideoViewModel vm;

        bool open()
        {
            if (!fixture.makeReversedCopy("red", "blue"))
                return false;
            vm.setEnvironment(fixture.env.environment.get());
            vm.appear();
            return vm.source() == fixture.service->reversedFileURL();
        }
    };

private slots:
    void posterIsTheFirstFrameOfTheReversedCopy()
    {
        ReversedFixture fixture;
        QVERIFY(fixture.makeReversedCopy("red", "blue"));
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        QVERIFY(vm.isLoadingPoster());
        QVERIFY(!vm.hasPosterImage());
        QVERIFY(vm.source().isEmpty());

        vm.appear();
        QCOMPARE(vm.source(), fixture.service->reversedFileURL());
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);
        QVERIFY(vm.hasPosterImage());
        QCOMPARE(vm.posterImage().size(), QSize(96, 64)); // within 1280 × 1280, never enlarged
        QVERIFY2(ReversedFixture::isNear(ReversedFixture::centreColour(vm.posterImage()), Qt::blue),
                 qPrintable(ReversedFixture::centreColour(vm.posterImage()).name()));
        // Given to the player, not started.
        QVERIFY(!vm.playback()->isPlaying());
        QVERIFY(!vm.hasStartedPlayback());
    }

    // The play button asks the player; the button and the poster go at the tap, the player's
    // reports decide from then on, and the end brings the button back but never the poster.
    void playAsksThePlayerWhichThenDecides()
    {
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        QSignalSpy playing(vm.playback(), &VideoPlayback::playingChanged);
        QSignalSpy playRequests(vm.playback(), &VideoPlayback::playRequested);
        QSignalSpy pauseRequests(vm.playback(), &VideoPlayback::pauseRequested);

        vm.playback()->play();
        QCOMPARE(playRequests.count(), 1);
        QVERIFY(vm.playback()->isPlaying());
        QVERIFY(vm.hasStartedPlayback());
        vm.playback()->followPlayer(true);
        vm.playback()->followPlayer(false); // played to the end
        QVERIFY(!vm.playback()->isPlaying());
        QVERIFY(vm.hasStartedPlayback());
        QCOMPARE(playing.count(), 2);

        vm.playback()->play();
        QCOMPARE(playRequests.count(), 2);
        vm.playback()->followPlayer(false); // a file the player cannot read: the button comes back
        QVERIFY(!vm.playback()->isPlaying());
        QCOMPARE(pauseRequests.count(), 0);
    }

    void playbackStartedByThePlayersOwnControlsHidesThePoster()
    {
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        QSignalSpy playRequests(vm.playback(), &VideoPlayback::playRequested);

        vm.playback()->followPlayer(true); // not through the play button
        QVERIFY(vm.playback()->isPlaying());
        QVERIFY(vm.hasStartedPlayback());
        vm.playback()->followPlayer(false);
        QVERIFY(!vm.playback()->isPlaying());
        QVERIFY(vm.hasStartedPlayback());
        QCOMPARE(playRequests.count(), 0);
    }

    // A click on the playing surface pauses, one on the paused surface plays; going away pauses
    // only a playing player, since pausing a stopped one would load and hold a frame for nothing.
    void pauseAndLeavingAskOnlyAPlayingPlayer_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("leaving");
        QTest::newRow("playing, surface click") << true << false;
        QTest::newRow("playing, leaving") << true << true;
        QTest::newRow("stopped, leaving") << false << true;
    }
    void pauseAndLeavingAskOnlyAPlayingPlayer()
    {
        QFETCH(bool, playing);
        QFETCH(bool, leaving);
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        vm.playback()->followPlayer(playing);
        QSignalSpy pauseRequests(vm.playback(), &VideoPlayback::pauseRequested);
        leaving ? vm.disappear() : vm.playback()->pause();
        QCOMPARE(pauseRequests.count(), playing ? 1 : 0);
    }

    void secondAppearanceKeepsItsSourceAndPoster()
    {
        ReversedFixture fixture;
        QVERIFY(fixture.makeReversedCopy("red", "blue"));
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        QSignalSpy sourceChanges(&vm, &ReversedVideoViewModel::sourceChanged);
        QSignalSpy posterChanges(&vm, &ReversedVideoViewModel::posterImageChanged);
        QSignalSpy playRequests(vm.playback(), &VideoPlayback::playRequested);
        vm.appear();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);
        vm.disappear(); // something covers the screen, or the user goes back
        vm.appear();
        QCOMPARE(sourceChanges.count(), 1);
        QCOMPARE(posterChanges.count(), 1);
        QCOMPARE(playRequests.count(), 0); // appearing never starts playback
        QVERIFY(!vm.playback()->isPlaying());
    }

    void secondReversalShowsTheNewCopy()
    {
        ReversedFixture fixture;
        QVERIFY(fixture.makeReversedCopy("red", "blue"));
        {
            ReversedVideoViewModel first;
            first.setEnvironment(fixture.env.environment.get());
            first.appear();
            QTRY_VERIFY_WITH_TIMEOUT(first.hasPosterImage(), 20000);
            QVERIFY(ReversedFixture::isNear(ReversedFixture::centreColour(first.posterImage()), Qt::blue));
        }
        QVERIFY(fixture.makeReversedCopy("yellow", "lime"));
        ReversedVideoViewModel second;
        second.setEnvironment(fixture.env.environment.get());
        second.appear();
        QTRY_VERIFY_WITH_TIMEOUT(second.hasPosterImage(), 20000);
        QVERIFY2(ReversedFixture::isNear(ReversedFixture::centreColour(second.posterImage()), QColor(0, 255, 0)),
                 qPrintable(ReversedFixture::centreColour(second.posterImage()).name()));
        QCOMPARE(second.source(), fixture.service->reversedFileURL());
    }

    void missingCopyEndsTheSpinnerAndStaysBlack()
    {
        ReversedFixture fixture; // nothing reversed
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        vm.appear();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);
        QVERIFY(!vm.hasPosterImage());
        vm.playback()->play();
        QVERIFY(vm.hasStartedPlayback());
    }

    void setPausesAndSharesTheOneFile_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("failure");
        QTest::newRow("completed: Done") << true << QString();
        QTest::newRow("cancelled: nothing") << false << QString();
        QTest::newRow("failed: what went wrong") << false << QStringLiteral("The clipboard could not take the files.");
    }
    void setPausesAndSharesTheOneFile()
    {
        QFETCH(bool, completed);
        QFETCH(QString, failure);
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        QCOMPARE(vm.shareItems(), QVariantList{screen.fixture.service->reversedFileURL()});

        vm.playback()->play();
        vm.playback()->followPlayer(true);
        QSignalSpy pauseRequests(vm.playback(), &VideoPlayback::pauseRequested);
        vm.share();
        QVERIFY(vm.isSharePresented());
        QCOMPARE(pauseRequests.count(), 1);

        vm.shareFinished(completed, failure);
        QVERIFY(!vm.isSharePresented());
        QCOMPARE(vm.doneAlertPresented(), completed);
        QCOMPARE(vm.shareFailure(), failure);
        vm.doneAlertDismissed();
        vm.shareFailureDismissed();
        QVERIFY(!vm.doneAlertPresented());
        QVERIFY(vm.shareFailure().isEmpty());
    }

    void promoIconOpensItsLinkWhenItFormsOne()
    {
        ReversedFixture fixture;
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        QCOMPARE(vm.firstPromoRow().size(), 3);
        QCOMPARE(vm.secondPromoRow().size(), 3);
        vm.openCrossPromo(QStringLiteral("not a url"));
        QVERIFY(fixture.env.urlOpener.opened.isEmpty());
        const QString link = vm.secondPromoRow().first().toMap().value(QStringLiteral("appStoreURL")).toString();
        vm.openCrossPromo(link);
        QCOMPARE(fixture.env.urlOpener.opened, QList<QUrl>{QUrl(link)});
    }
};

QTEST_MAIN(TestReversedVideoViewModel)
#include "tst_reversedvideoviewmodel.moc"
