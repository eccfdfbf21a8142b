#include "ReversedFixture.h"

#include "screens/reversed_video/ReversedVideoViewModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// The reversed screen over a real reversed copy: the poster, the play button following the
// player however playback starts, the return to the start at the end, pausing on the way out,
// "Set" and its alert.
class TestReversedVideoViewModel : public QObject
{
    Q_OBJECT

    static bool waitUntilLoaded(ReversedVideoViewModel &vm)
    {
        return QTest::qWaitFor([&] {
            const auto status = vm.player()->mediaStatus();
            return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia;
        }, 20000);
    }

    // The screen opened on a reversed copy of a red-then-blue clip, its file loaded.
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
            return waitUntilLoaded(vm);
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

        vm.appear();
        QCOMPARE(vm.player()->source(), fixture.service->reversedFileURL());
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);
        QVERIFY(vm.hasPosterImage());
        QCOMPARE(vm.posterImage().size(), QSize(96, 64)); // within 1280 × 1280, never enlarged
        QVERIFY2(ReversedFixture::isNear(ReversedFixture::centreColour(vm.posterImage()), Qt::blue),
                 qPrintable(ReversedFixture::centreColour(vm.posterImage()).name()));
        // Loaded, not started.
        QVERIFY(waitUntilLoaded(vm));
        QVERIFY(!vm.isPlaying());
        QVERIFY(!vm.hasStartedPlayback());
    }

    void playsToTheEndAndWaitsAtTheStart()
    {
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        QSignalSpy playing(&vm, &ReversedVideoViewModel::isPlayingChanged);
        QList<QMediaPlayer::MediaStatus> statuses;
        connect(vm.player(), &QMediaPlayer::mediaStatusChanged, this, [&](auto status) { statuses.append(status); });

        vm.play();
        QVERIFY(vm.hasStartedPlayback()); // the poster goes at the tap
        QTRY_VERIFY_WITH_TIMEOUT(vm.isPlaying(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isPlaying(), 20000); // 1.2 s of video, then the end
        QVERIFY(statuses.contains(QMediaPlayer::EndOfMedia));
        QTRY_COMPARE(vm.player()->position(), qint64(0));
        QCOMPARE(vm.player()->playbackState(), QMediaPlayer::PausedState); // held on the first frame
        QVERIFY(vm.hasStartedPlayback()); // the poster never comes back
        QCOMPARE(playing.count(), 2);

        // The next tap plays from the start again, and no loop followed the end.
        vm.play();
        QTRY_VERIFY_WITH_TIMEOUT(vm.isPlaying(), 10000);
        QVERIFY(vm.player()->position() < 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isPlaying(), 20000);
        QCOMPARE(playing.count(), 4);
    }

    void playbackStartedByThePlayersOwnControlsHidesThePoster()
    {
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;

        vm.player()->play(); // not through the play button
        QTRY_VERIFY_WITH_TIMEOUT(vm.isPlaying(), 10000);
        QVERIFY(vm.hasStartedPlayback());
        vm.player()->pause();
        QTRY_VERIFY(!vm.isPlaying());
        QVERIFY(vm.hasStartedPlayback());
    }

    void secondAppearanceKeepsItsItemAndLeavingPauses()
    {
        ReversedFixture fixture;
        QVERIFY(fixture.makeReversedCopy("red", "blue"));
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        QSignalSpy sourceChanges(vm.player(), &QMediaPlayer::sourceChanged);
        QSignalSpy posterChanges(&vm, &ReversedVideoViewModel::posterImageChanged);
        vm.appear();
        QVERIFY(waitUntilLoaded(vm));
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);

        vm.play();
        QTRY_VERIFY_WITH_TIMEOUT(vm.player()->position() > 100, 10000);
        vm.disappear(); // something covers the screen, or the user goes back
        QTRY_VERIFY(!vm.isPlaying());
        QCOMPARE(vm.player()->playbackState(), QMediaPlayer::PausedState);
        const qint64 position = vm.player()->position();
        QVERIFY(position > 0);

        vm.appear();
        QCOMPARE(sourceChanges.count(), 1);
        QCOMPARE(posterChanges.count(), 1);
        QCOMPARE(vm.player()->position(), position);
        QVERIFY(!vm.isPlaying()); // appearing never starts playback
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
        QVERIFY(waitUntilLoaded(second));
        QVERIFY(second.player()->duration() > 0);
    }

    void missingCopyEndsTheSpinnerAndStaysBlack()
    {
        ReversedFixture fixture; // nothing reversed
        ReversedVideoViewModel vm;
        vm.setEnvironment(fixture.env.environment.get());
        vm.appear();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.isLoadingPoster(), 20000);
        QVERIFY(!vm.hasPosterImage());
        vm.play();
        QVERIFY(vm.hasStartedPlayback());
        QTRY_COMPARE(vm.player()->mediaStatus(), QMediaPlayer::InvalidMedia);
        QVERIFY(!vm.isPlaying()); // the play button stays
    }

    void setPausesAndSharesTheOneFile_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("completed: Done") << true;
        QTest::newRow("cancelled: nothing") << false;
    }
    void setPausesAndSharesTheOneFile()
    {
        QFETCH(bool, completed);
        Screen screen;
        QVERIFY(screen.open());
        ReversedVideoViewModel &vm = screen.vm;
        QCOMPARE(vm.shareItems(), QVariantList{screen.fixture.service->reversedFileURL()});

        vm.play();
        QTRY_VERIFY_WITH_TIMEOUT(vm.isPlaying(), 10000);
        vm.share();
        QVERIFY(vm.isSharePresented());
        QTRY_VERIFY(!vm.isPlaying());

        vm.shareFinished(completed);
        QVERIFY(!vm.isSharePresented());
        QCOMPARE(vm.doneAlertPresented(), completed);
        vm.doneAlertDismissed();
        QVERIFY(!vm.doneAlertPresented());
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
