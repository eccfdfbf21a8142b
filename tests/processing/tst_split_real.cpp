// The split engine end to end with the FFmpeg media layer on a generated clip.

#include "FakePorts.h"
#include "platform/DesktopPorts.h"
#include "TestSupport.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs PartwiseService with the real FFmpeg session factory and fake app ports on one generated
// five-second clip. initTestCase() makes the clip once; init() then builds a service over an
// emptied documents folder for each test. The split tests first put a working copy in place, by
// importSource() or by hand, and then start a split that takes no source of its own. Results come
// back through callbacks, so the tests store them in optionals and mostly run the event loop until
// these are filled, before looking at the part files.
class TestSplitReal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip;   // 5 s, 320×240, 30 fps, a keyframe every second, with audio
    FakeAppLifecycle m_lifecycle;
    FakeBackgroundTasks m_tasks;
    TimerScheduler m_scheduler;
    media::FfmpegExportSessionFactory m_factory;
    std::unique_ptr<PartwiseService> m_service;

    static QString failureText(const base::Result<qint64> &result)
    {
        return result.ok() ? QString() : result.error().description;
    }

    // A file that cannot be opened gives -1, which fails the callers' comparisons: against an
    // expected 2.0 the difference is 3, far over 0.05.
    static double durationOf(const QString &path)
    {
        const auto asset = media::MediaAsset::open(path);
        if (const auto *opened = std::get_if<media::MediaAsset>(&asset))
            return opened->durationSeconds();
        return -1.0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_clip = m_dir.filePath("clip.mp4");
        QString log;
        QVERIFY2(testsupport::makeClip(m_clip, QStringLiteral("320x240"), &log), qPrintable(log));
    }
    void init()
    {
        // Starts the fake's records afresh, so that comparing begun with ended covers one test
        // only. The service of the test before is already gone by then, through cleanup().
        m_tasks = FakeBackgroundTasks();
        m_service = std::make_unique<PartwiseService>(m_dir.filePath("Documents"), m_factory, PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
                                                      WorkingCopy::assetDurationReader(m_factory.sourceKeeper()));
        m_service->removeAllFiles();
    }
    void cleanup() { m_service.reset(); }

    void splitsTheWorkingCopyIntoParts()
    {
        QVERIFY(m_service->importSource(QUrl::fromLocalFile(m_clip)).ok());
        QList<SplitProgress> progress;
        std::optional<base::Result<qint64>> result;
        m_service->split(
            ExportQuality::original, 2.0, [&](const SplitProgress &value) { progress.append(value); },
            [&](const base::Result<qint64> &value) { result = value; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60'000);
        QVERIFY2(result->ok(), qPrintable(failureText(*result)));
        // Five seconds cut every 2 s give 2 + 2 + 1, so three parts, the last one shorter.
        QCOMPARE(result->value(), qint64(3));

        const QList<double> expected{2.0, 2.0, 1.0};
        for (qint64 number = 1; number <= 3; ++number) {
            const double duration = durationOf(m_service->partFileURL(number).toLocalFile());
            // At 30 fps a frame lasts about 0.033 s, so 0.05 lets a part be off by one frame but
            // not by two.
            QVERIFY2(std::abs(duration - expected[number - 1]) < 0.05,
                     qPrintable(QStringLiteral("part %1 lasts %2 s").arg(number).arg(duration)));
        }
        QVERIFY(!QFile::exists(m_service->partFileURL(4).toLocalFile()));
        double previous = 0.0;
        for (const SplitProgress &value : std::as_const(progress)) {
            // Equal values in a row are fine; only a step back fails.
            QVERIFY(value.fractionCompleted >= previous);
            previous = value.fractionCompleted;
        }
        QCOMPARE(progress.last(), (SplitProgress{3, 3, 1.0}));
        QCOMPARE(m_tasks.begun, m_tasks.ended);

        // A second run over the same files replaces them.
        result.reset();
        m_service->split(ExportQuality::original, 3.0, nullptr, [&](const base::Result<qint64> &value) { result = value; });
        // The reset before this split matters: with the first run's result still in place, this
        // wait would end at once and check old values.
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60'000);
        QVERIFY2(result->ok(), qPrintable(failureText(*result)));
        QCOMPARE(result->value(), qint64(2));
        QVERIFY(std::abs(durationOf(m_service->partFileURL(1).toLocalFile()) - 3.0) < 0.05);
    }

    void scaledQualityReencodes()
    {
        QVERIFY(m_service->importSource(QUrl::fromLocalFile(m_clip)).ok());
        std::optional<base::Result<qint64>> result;
        m_service->split(ExportQuality::compact, 3.0, nullptr, [&](const base::Result<qint64> &value) { result = value; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 120'000);
        QVERIFY2(result->ok(), qPrintable(failureText(*result)));
        QCOMPARE(result->value(), qint64(2));
        const auto asset = media::MediaAsset::open(m_service->partFileURL(2).toLocalFile());
        const auto *part = std::get_if<media::MediaAsset>(&asset);
        // get_if gives null when the variant holds something other than an asset, so this must
        // come before part is used.
        QVERIFY(part);
        // Part 2 is what remains after the first cut: 5 - 3 = 2 s.
        QVERIFY(std::abs(part->durationSeconds() - 2.0) < 0.05);
        QCOMPARE(part->videoStream().codecName, QStringLiteral("h264"));
        QCOMPARE(part->displaySize(), QSize(320, 240));   // fits 960×540 already: never enlarged
    }

    void brokenWorkingCopyIsInvalidDuration()
    {
        QFile broken(m_service->sourceFileURL().toLocalFile());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        // Closing flushes the bytes to disk, so the split reads the broken content.
        broken.close();
        std::optional<base::Result<qint64>> result;
        // Must be set before the split that logs the warning. Qt Test also fails the test if the
        // message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to read the duration"));
        m_service->split(ExportQuality::original, 2.0, nullptr, [&](const base::Result<qint64> &value) { result = value; });
        // There is no wait here: the failure has to arrive before split() returns.
        QVERIFY(result.has_value());
        QVERIFY(result->error().is(base::Error::InvalidDuration));
    }

    void cancelLeavesNoPartFile()
    {
        QVERIFY(m_service->importSource(QUrl::fromLocalFile(m_clip)).ok());
        std::optional<base::Result<qint64>> result;
        m_service->split(ExportQuality::original, 2.0, nullptr, [&](const base::Result<qint64> &value) { result = value; });
        // No event loop runs between split() and this call. Cancelling must still call the
        // completion, with Cancelled as the error.
        m_service->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 60'000);
        QVERIFY(result->error().is(base::Error::Cancelled));
        QVERIFY(!QFile::exists(m_service->partFileURL(1).toLocalFile()));
    }

    void thumbnailFitsTheBox()
    {
        // The outer optional tells whether the callback has come, the inner one whether it brought
        // a picture.
        std::optional<std::optional<QImage>> still;
        m_service->thumbnail(QUrl::fromLocalFile(m_clip), 0.0, 160, 160,
                             [&](std::optional<QImage> image) { still = std::move(image); });
        QTRY_VERIFY_WITH_TIMEOUT(still.has_value(), 30'000);
        QVERIFY(still->has_value());
        // The tighter side sets the scale: 160/320 = 0.5 against 160/240 = 0.67, so 320×240
        // becomes 160×120.
        QCOMPARE((*still)->size(), QSize(160, 120));

        still.reset();
        m_service->thumbnail(QUrl::fromLocalFile(m_dir.filePath("missing.mp4")), 0.0, 320, 320,
                             [&](std::optional<QImage> image) { still = std::move(image); });
        QTRY_VERIFY_WITH_TIMEOUT(still.has_value(), 30'000);
        // A missing file still gets its callback, with no picture in it.
        QVERIFY(!still->has_value());
    }
};

QTEST_GUILESS_MAIN(TestSplitReal)
#include "tst_split_real.moc"
