// The parts screen's preview of a real part, by the keyboard alone: the play button hands the
// keys to the picture, which draws its ring and takes Space, the arrows, Home and End while it
// plays; the seek bar moved while paused shows the frame at its new place.

#include "../../media/MediaFixtures.h"
#include "FakeExportSession.h"
#include "FocusRingProbe.h"
#include "QmlScene.h"
#include "TestEnvironment.h"

#include "processing/PartwiseService.h"
#include "screens/video_parts/VideoPartsViewModel.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>

class TestVideoPartsPreview : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeExportSessionFactory m_factory;
    TestEnvironment m_env;
    std::unique_ptr<PartwiseService> m_service;
    std::unique_ptr<QmlScene> m_scene;

    VideoPlayback *playback() const
    {
        return m_scene->find<VideoPartsViewModel>(QStringLiteral("videoPartsViewModel"))->playback();
    }
    void key(Qt::Key key) const { QTest::keyClick(m_scene->window(), key); }
    // The last place the player was asked to go.
    static qint64 lastSeek(const QSignalSpy &seeks) { return seeks.constLast().constFirst().toLongLong(); }

private slots:
    void init()
    {
        m_service = std::make_unique<PartwiseService>(m_dir.path(), m_factory, PartwiseService::Ports{m_env.lifecycle, m_env.backgroundTasks, m_env.scheduler},
                                                      [](const QString &) -> base::Result<media::MediaTime> { return base::errors::make(base::Error::NotAVideo); });
        m_env.partwiseService = m_service.get();
        const QString part = m_service->partFileURL(1).toLocalFile();
        if (!QFile::exists(part))
            QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(20.0) + QStringList{"-f", "mp4"}, part));
        m_scene = std::make_unique<QmlScene>();
        QVERIFY(m_scene->load(QStringLiteral("screens/video_parts/VideoPartsView.qml"),
                              {{QStringLiteral("environment"), QVariant::fromValue(m_env.build())},
                               {QStringLiteral("partCount"), 1},
                               {QStringLiteral("quality"), 0}}));
        QTRY_VERIFY_WITH_TIMEOUT(playback()->duration() > 0, 20'000);
    }
    void cleanup()
    {
        m_scene.reset();
        m_service.reset();
    }

    void keysDriveThePreviewWhilePlaying()
    {
        VideoPlayback *preview = playback();
        QQuickItem *button = m_scene->findVisibleItem(QStringLiteral("previewPlayButton"));
        QVERIFY(focusring::tabTo(m_scene->window(), button));
        key(Qt::Key_Space);
        QTRY_VERIFY(preview->isPlaying());
        QTRY_VERIFY(!m_scene->findVisibleItem(QStringLiteral("previewPlayButton")));

        // The focus went to the picture, and shows there.
        QQuickItem *player = m_scene->findVisibleItem(QStringLiteral("previewPlayer"));
        QVERIFY(player);
        QTRY_VERIFY(player->hasActiveFocus());
        const QQuickItem *ring = focusring::ringOf(player);
        QVERIFY(ring);
        QTRY_COMPARE(focusring::ringPixelsIn(m_scene->window()->grabWindow(), ring), 2);

        QSignalSpy seeks(preview, &VideoPlayback::seekRequested);
        const qint64 duration = preview->duration();
        qint64 before = preview->position();
        key(Qt::Key_Right);
        QCOMPARE(lastSeek(seeks), std::min(before + 5000, duration));
        before = preview->position();
        key(Qt::Key_Left);
        QCOMPARE(lastSeek(seeks), std::max<qint64>(before - 5000, 0));
        key(Qt::Key_End);
        QCOMPARE(lastSeek(seeks), duration);
        key(Qt::Key_Home);
        QCOMPARE(lastSeek(seeks), 0);
        QCOMPARE(seeks.size(), 4);

        QTRY_VERIFY(preview->isPlaying());
        key(Qt::Key_Space);
        QTRY_VERIFY(!preview->isPlaying());
        QVERIFY(player->hasActiveFocus());
        key(Qt::Key_Space);
        QTRY_VERIFY(preview->isPlaying());

        // Playing with the focus elsewhere (Tab moved it on): the arrows still seek.
        key(Qt::Key_Tab);
        QVERIFY(!player->hasActiveFocus());
        before = preview->position();
        key(Qt::Key_Right);
        QCOMPARE(seeks.size(), 5);
        QVERIFY(lastSeek(seeks) >= before + 5000 || lastSeek(seeks) == duration);
    }

    // Paused at the first frame, the bar dragged to 12 s: the picture shows the frame of 12 s.
    void seekWhilePausedShowsTheNewFrame()
    {
        QQuickItem *player = m_scene->findVisibleItem(QStringLiteral("previewPlayer"));
        QVERIFY(player);
        auto *media = player->findChild<QMediaPlayer *>(QStringLiteral("previewPlayerMedia"));
        QVERIFY(media);
        auto *sink = media->videoOutput() ? media->videoOutput()->property("videoSink").value<QVideoSink *>() : nullptr;
        QVERIFY(sink);
        QTRY_VERIFY_WITH_TIMEOUT(sink->videoFrame().isValid(), 20'000);
        QVERIFY(sink->videoFrame().startTime() < 1'000'000);
        QVERIFY(!playback()->isPlaying());

        // The handle dragged from the start to 60 % of the bar, and let go there.
        QQuickItem *slider = m_scene->findVisibleItem(QStringLiteral("seekBarSlider"));
        QVERIFY(slider);
        const auto at = [&](double fraction) {
            const double left = slider->property("leftPadding").toDouble();
            const double width = slider->property("availableWidth").toDouble();
            return slider->mapToScene({left + fraction * width, slider->height() / 2}).toPoint();
        };
        QTest::mousePress(m_scene->window(), Qt::LeftButton, {}, at(0.0));
        for (double fraction = 0.1; fraction <= 0.61; fraction += 0.1)
            QTest::mouseMove(m_scene->window(), at(fraction));
        QTest::mouseRelease(m_scene->window(), Qt::LeftButton, {}, at(0.6));
        QVERIFY(playback()->position() > 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(sink->videoFrame().startTime() >= 10'000'000, 10'000);
        QVERIFY(sink->videoFrame().startTime() < 14'000'000);
        QVERIFY(!playback()->isPlaying());
        QCOMPARE(media->playbackState(), QMediaPlayer::PausedState);
    }
};

QTEST_MAIN(TestVideoPartsPreview)
#include "tst_videoparts_preview.moc"
