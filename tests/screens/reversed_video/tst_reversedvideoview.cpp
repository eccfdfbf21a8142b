#include "QmlScene.h"
#include "ReversedFixture.h"

#include "screens/reversed_video/ReversedVideoViewModel.h"

#include <QMediaPlayer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

// The reversed screen offscreen over a real reversed copy, with its real player: poster then
// playback by the play button, the end bringing the button back with the player held paused at
// the start, Space and the seek bar, a missing copy keeping the button, "Set" with every
// activity and the "Done" alert, and the screen pausing when something is pushed over it.
class TestReversedVideoView : public QObject
{
    Q_OBJECT

    struct Scene
    {
        ReversedFixture fixture;
        QmlScene scene;

        bool load(QSize size = {430, 900})
        {
            return scene.load(QStringLiteral("screens/reversed_video/ReversedVideoView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(fixture.env.environment.get())}},
                              size);
        }
        // The whole window with the stack down to this screen.
        bool loadInWindow()
        {
            fixture.env.asReturningUser();
            fixture.env.build();
            fixture.env.router->push(Route::choosePlatform());
            fixture.env.router->push(Route::reversedVideo());
            return scene.load(QStringLiteral("app/RootView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(fixture.env.environment.get())}});
        }
        bool shows(const QString &objectName) const { return scene.findVisibleItem(objectName) != nullptr; }
        QString text(const QString &objectName) const
        {
            QQuickItem *item = scene.findVisibleItem(objectName);
            return item ? item->property("text").toString() : QString();
        }
        ReversedVideoViewModel *viewModel() const
        {
            return scene.find<ReversedVideoViewModel>(QStringLiteral("reversedVideoViewModel"));
        }
        QMediaPlayer *player() const { return scene.find<QMediaPlayer>(QStringLiteral("reversedPlayerMedia")); }
    };

private slots:
    void posterThenPlaybackThenThePlayButtonAgain()
    {
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.load());
        QVERIFY(s.shows(QStringLiteral("posterCover")));
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("posterImage")), 20000);
        QVERIFY(!s.shows(QStringLiteral("posterSpinner")));
        QVERIFY(s.shows(QStringLiteral("playButton")));

        QMediaPlayer *player = s.player();
        QVERIFY(player);
        QCOMPARE(player->source(), s.fixture.service->reversedFileURL());
        QList<QMediaPlayer::MediaStatus> statuses;
        connect(player, &QMediaPlayer::mediaStatusChanged, this, [&](auto status) { statuses.append(status); });

        QVERIFY(s.scene.tap(QStringLiteral("playButton")));
        QVERIFY(!s.shows(QStringLiteral("posterCover")));
        QTRY_VERIFY_WITH_TIMEOUT(!s.shows(QStringLiteral("playButton")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(s.viewModel()->playback()->isPlaying() && player->position() > 0, 10000);
        // 1.2 s later the video has ended: the button is back, the poster is not, and the player
        // waits paused at the start.
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("playButton")), 20000);
        QVERIFY(!s.shows(QStringLiteral("posterCover")));
        QVERIFY(statuses.contains(QMediaPlayer::EndOfMedia));
        QTRY_COMPARE(player->position(), qint64(0));
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);

        // The next tap plays from the start again, and no loop followed the end.
        QVERIFY(s.scene.tap(QStringLiteral("playButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!s.shows(QStringLiteral("playButton")), 10000);
        QVERIFY(player->position() < 1000);
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("playButton")), 20000);
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
    }

    void missingCopyKeepsThePlayButton()
    {
        Scene s; // nothing reversed
        QVERIFY(s.load());
        QTRY_VERIFY_WITH_TIMEOUT(!s.viewModel()->isLoadingPoster(), 20000);
        QVERIFY(s.scene.tap(QStringLiteral("playButton")));
        QTRY_COMPARE(s.player()->mediaStatus(), QMediaPlayer::InvalidMedia);
        QTRY_VERIFY(s.shows(QStringLiteral("playButton")));
        QVERIFY(!s.viewModel()->playback()->isPlaying());
    }

    void aWideWindowKeepsThePlayerInTheMiddle()
    {
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.load({1024, 768}));
        QQuickItem *player = s.scene.findVisibleItem(QStringLiteral("playerArea"));
        QVERIFY(player);
        const QRectF area = player->mapRectToScene(QRectF(0, 0, player->width(), player->height()));
        QVERIFY2(area.width() <= 760, qPrintable(QString::number(area.width())));
        QCOMPARE(qRound(area.center().x()), 512);
    }

    void clickOnTheVideoPausesAndResumes()
    {
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.load());
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("posterImage")), 20000);
        QVERIFY(s.scene.tap(QStringLiteral("playButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!s.shows(QStringLiteral("playButton")), 10000);
        auto *surface = s.scene.find<QQuickItem>(QStringLiteral("reversedPlayerSurface"));
        // Off the centre, where the play button sits when paused.
        QTest::mouseClick(s.scene.window(), Qt::LeftButton, Qt::NoModifier, surface->mapToScene({20, 20}).toPoint());
        QTRY_VERIFY(s.shows(QStringLiteral("playButton")));
        QTest::mouseClick(s.scene.window(), Qt::LeftButton, Qt::NoModifier, surface->mapToScene({20, 20}).toPoint());
        QTRY_VERIFY(!s.shows(QStringLiteral("playButton")));
    }

    // Space plays and pauses the real player, the seek bar shows the time and the duration and
    // moves the player, and the share sheet over the player keeps Space from starting it.
    void spaceAndTheSeekBarControlThePlayer()
    {
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.load());
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("posterImage")), 20000);
        VideoPlayback *playback = s.viewModel()->playback();
        QMediaPlayer *player = s.player();
        QSignalSpy playRequests(playback, &VideoPlayback::playRequested);
        QSignalSpy pauseRequests(playback, &VideoPlayback::pauseRequested);

        QTest::keyClick(s.scene.window(), Qt::Key_Space);
        QCOMPARE(playRequests.size(), 1);
        QVERIFY(!s.shows(QStringLiteral("posterCover")));
        // Nothing runs between seeing it play and the next Space, so the 1.2 s copy cannot end meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(player->playbackState() == QMediaPlayer::PlayingState, 10000);
        QTest::keyClick(s.scene.window(), Qt::Key_Space);
        QCOMPARE(pauseRequests.size(), 1);
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
        QTRY_VERIFY(s.shows(QStringLiteral("playButton")));
        QVERIFY(!playback->hasEnded());

        QVERIFY(s.shows(QStringLiteral("reversedPlayerSeekBar")));
        QTRY_COMPARE(s.text(QStringLiteral("seekBarDuration")), QStringLiteral("0:01"));
        QCOMPARE(playback->duration(), player->duration());
        // The bar moves at once and the player is asked; a paused player offscreen does not
        // always report its new position, so the request is what is checked.
        QSignalSpy seekRequests(playback, &VideoPlayback::seekRequested);
        playback->seek(1000);
        QCOMPARE(s.text(QStringLiteral("seekBarPosition")), QStringLiteral("0:01"));
        QCOMPARE(seekRequests.size(), 1);
        QCOMPARE(seekRequests.first().first().toLongLong(), 1000);
        QCOMPARE(player->playbackState(), QMediaPlayer::PausedState);
        s.scene.shoot(QStringLiteral("reversed-controls"));

        QVERIFY(s.scene.tap(QStringLiteral("setButton")));
        QVERIFY(playback->isCovered());
        const qsizetype requestsBefore = playRequests.size();
        QTest::keyClick(s.scene.window(), Qt::Key_Space);
        QCOMPARE(playRequests.size(), requestsBefore);
    }

    void setSharesTheFileWithEveryActivityThenDone_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::newRow("completed") << true;
        QTest::newRow("failed") << false;
    }
    void setSharesTheFileWithEveryActivityThenDone()
    {
        QFETCH(bool, completed);
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.load());
        QObject *sheet = s.scene.find(QStringLiteral("reversedShareSheet"));
        QVERIFY(s.scene.tap(QStringLiteral("setButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());
        // Nothing excluded: saving to the videos folder is offered too.
        QVERIFY(s.shows(QStringLiteral("shareActivity_saveToVideos")));
        QVERIFY(s.shows(QStringLiteral("shareActivity_copy")));

        QVERIFY(s.scene.tap(QStringLiteral("shareActivity_copy")));
        QCOMPARE(s.fixture.env.shareSheet.performed.size(), 1);
        QCOMPARE(s.fixture.env.shareSheet.performed.first().items,
                 QVariantList{s.fixture.service->reversedFileURL()});
        s.fixture.env.shareSheet.finish(completed);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        if (completed) {
            QTRY_VERIFY(s.shows(QStringLiteral("doneAlertOkButton")));
            QVERIFY(s.scene.tap(QStringLiteral("doneAlertOkButton")));
            QTRY_VERIFY(!s.shows(QStringLiteral("doneAlertOkButton")));
        } else {
            // The outcome reached the view model when the sheet closed; the alert follows it.
            QVERIFY(!s.viewModel()->doneAlertPresented());
            QVERIFY(!s.shows(QStringLiteral("doneAlertOkButton")));
        }
    }

    void cancelledShareShowsNothing()
    {
        Scene s;
        QVERIFY(s.load());
        QObject *sheet = s.scene.find(QStringLiteral("reversedShareSheet"));
        QVERIFY(s.scene.tap(QStringLiteral("setButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(s.scene.tap(QStringLiteral("shareCancelButton")));
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QVERIFY(!s.viewModel()->doneAlertPresented());
        QVERIFY(!s.shows(QStringLiteral("doneAlertOkButton")));
        // And it opens again.
        QVERIFY(s.scene.tap(QStringLiteral("setButton")));
        QTRY_VERIFY(sheet->property("opened").toBool());
    }

    void screenCoveredByAnotherPausesAndKeepsItsPlace()
    {
        Scene s;
        QVERIFY(s.fixture.makeReversedCopy("red", "blue"));
        QVERIFY(s.loadInWindow());
        QTRY_VERIFY_WITH_TIMEOUT(s.shows(QStringLiteral("posterImage")), 20000);
        ReversedVideoViewModel *vm = s.viewModel();
        QVERIFY(vm);
        QVERIFY(s.scene.tap(QStringLiteral("playButton")));
        QMediaPlayer *player = s.player();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() > 100, 10000);

        s.fixture.env.router->push(Route::choosePlatform());
        QTRY_VERIFY(!s.scene.find<QQuickItem>(QStringLiteral("playerArea"))->isVisible());
        QTRY_COMPARE(player->playbackState(), QMediaPlayer::PausedState); // paused, not played to the end
        QVERIFY(!vm->playback()->isPlaying());
        const qint64 position = player->position();
        QVERIFY(position > 0);

        QTest::keyClick(s.scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(s.shows(QStringLiteral("playButton")));
        QVERIFY(!s.shows(QStringLiteral("posterCover")));
        QCOMPARE(player->position(), position);
    }
};

QTEST_MAIN(TestReversedVideoView)
#include "tst_reversedvideoview.moc"
