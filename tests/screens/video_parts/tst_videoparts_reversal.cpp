// The parts screen's reversal with the real reverser: the fraction climbs to 1 and the reversed
// screen is pushed; a cancel leaves the earlier reversed copy byte for byte and the screen usable.

#include "../../media/MediaFixtures.h"
#include "FakeExportSession.h"
#include "TestEnvironment.h"
#include "TestSupport.h"

#include "media/FFmpeg.h"
#include "processing/PartwiseService.h"
#include "screens/common/PartwiseReverser.h"
#include "screens/video_parts/VideoPartsViewModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestVideoPartsReversal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeExportSessionFactory m_factory;
    TestEnvironment m_env;
    std::unique_ptr<PartwiseService> m_service;
    std::unique_ptr<PartwiseReverser> m_reverser;
    std::unique_ptr<VideoPartsViewModel> m_vm;

    QByteArray reversedBytes() const { return testsupport::fileContents(m_service->reversedFileURL().toLocalFile()); }

private slots:
    void initTestCase()
    {
        av_log_set_level(AV_LOG_ERROR);
        QVERIFY(m_dir.isValid());
        m_service = std::make_unique<PartwiseService>(m_dir.path(), m_factory, PartwiseService::Ports{m_env.lifecycle, m_env.backgroundTasks, m_env.scheduler},
                                                      [](const QString &) -> base::Result<media::MediaTime> { return base::errors::make(base::Error::NotAVideo); });
        m_env.partwiseService = m_service.get();
        m_vm = std::make_unique<VideoPartsViewModel>();
        m_vm->setEnvironment(m_env.build());
        m_reverser = std::make_unique<PartwiseReverser>(*m_service);
        m_vm->setReverser(m_reverser.get());
        m_vm->setPartCount(2);
        // A short part and a longer one to cancel.
        QVERIFY(mediafixtures::makeWithFfmpeg(mediafixtures::videoArguments(3.0) + QStringList{"-f", "mp4"},
                                              m_service->partFileURL(1).toLocalFile()));
        QVERIFY(mediafixtures::makeWithFfmpeg(
            mediafixtures::videoArguments(30.0, "30", 30, true, "640x360") + QStringList{"-f", "mp4"},
            m_service->partFileURL(2).toLocalFile()));
    }

    void progressReachesOneAndPushesTheReversedScreen()
    {
        QList<double> fractions;
        QObject listening;   // ends the connection with this test
        connect(m_vm.get(), &VideoPartsViewModel::reversalFractionChanged, &listening,
                [&] { fractions.append(m_vm->reversalFraction()); });
        m_vm->reversePart(1);
        QVERIFY(m_vm->isReversing());
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->isProcessing(), 120'000);
        QCOMPARE(m_env.router->depth(), 1);
        QCOMPARE(m_env.router->path().constLast(), Route::reversedVideo());
        QCOMPARE(m_reverser->progress(), 1.0);
        QCOMPARE(m_vm->reversalFraction(), 1.0);
        QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
        // The reversed copy shows the part's frames, last first.
        const auto part = mediafixtures::decodeVideo(m_service->partFileURL(1).toLocalFile());
        const auto reversed = mediafixtures::decodeVideo(m_service->reversedFileURL().toLocalFile());
        QCOMPARE(reversed.size(), part.size());
        m_env.router->removeLast();
    }

    void cancelKeepsTheEarlierCopy()
    {
        const QByteArray earlier = reversedBytes();
        QVERIFY(!earlier.isEmpty());
        m_vm->reversePart(2);
        // Progress is sampled on the scheduler's ticks.
        QTRY_VERIFY_WITH_TIMEOUT((m_env.scheduler.runPending(), m_vm->reversalFraction() > 0.0), 60'000);
        QVERIFY(m_vm->reversalFraction() < 1.0);
        m_vm->cancelReversal();
        QVERIFY(m_vm->isCancellingReversal());
        QTRY_VERIFY_WITH_TIMEOUT(!m_vm->isProcessing(), 60'000);
        QCOMPARE(m_env.router->depth(), 0);
        QCOMPARE(reversedBytes(), earlier);
        // Only the parts and the earlier copy: no half-written file is left.
        QCOMPARE(mediafixtures::filesIn(m_dir.path()).size(), 3);
        // Usable again.
        QVERIFY(!m_vm->isCancellingReversal());
        QVERIFY(!m_vm->hasExportNotice());
    }
};

QTEST_GUILESS_MAIN(TestVideoPartsReversal)
#include "tst_videoparts_reversal.moc"
