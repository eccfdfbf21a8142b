// Splits with a size limit per part and with cuts at pauses, end to end with the FFmpeg media
// layer on generated videos: every part holds the limits and every frame is shown exactly once.

#include "FakePorts.h"
#include "../media/MediaFixtures.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "platform/DesktopPorts.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"
#include "processing/import/ByteRatesReader.h"
#include "processing/planning/PartForecast.h"
#include "processing/split/EncodedRates.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Seconds of the tone-burst video in which its sound is silent: 3 s of tone, then 1 s of silence.
constexpr double burstPeriod = 4.0;
constexpr double burstTone = 3.0;

bool inSilence(double seconds)
{
    const double into = std::fmod(seconds, burstPeriod);
    return into >= burstTone - 0.02 && into <= burstPeriod + 0.02;
}

// The ffmpeg arguments of `seconds` of a test picture with a tone whose bitrate jumps half way,
// where fresh noise of that strength begins in every frame; the video encoded as `video` says.
QStringList noiseFromHalfWay(const QString &size, int rate, int seconds, int noise, const QStringList &video,
                             const QString &soundRate)
{
    return QStringList{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size).arg(rate).arg(seconds),
                       "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), "-vf",
                       QStringLiteral("noise=alls=%1:allf=t:enable='gte(t,%2)'").arg(noise).arg(seconds / 2), "-c:v", "libx264"}
           + video + QStringList{"-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", soundRate};
}

double durationOf(const QString &path)
{
    const auto asset = media::MediaAsset::open(path);
    if (const auto *opened = std::get_if<media::MediaAsset>(&asset))
        return opened->durationSeconds();
    return -1.0;
}

} // namespace

class TestSplitLimits : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_jump;     // 20 s, 320×240 at 30 fps; its bitrate rises about tenfold at 10 s
    QString m_steady;   // 30 s, 480×270 at 25 fps at a constant bitrate of 1 Mbit/s
    QString m_wide;     // 16 s, 1280×720 at 15 fps: a still scene, then fresh noise from 8 s on
    QString m_longGroups;   // 20 s of noise, 320×240 at 25 fps, keyframes at 0 and 10 s only
    QString m_bursts;   // 40 s, tone bursts of 3 s each followed by 1 s of silence
    QString m_scenes;   // 40 s without sound, solid colours changing at m_sceneChanges
    const QList<double> m_sceneChanges{3.2, 7.6, 10.4, 15.4, 19.0, 23.2, 25.6, 31.0, 34.0};
    FakeAppLifecycle m_lifecycle;
    FakeBackgroundTasks m_tasks;
    TimerScheduler m_scheduler;
    media::FfmpegExportSessionFactory m_factory;
    std::unique_ptr<PartwiseService> m_service;

    // Splits `source` into the documents folder; the parts' paths, or a failure of the test.
    QStringList split(const QString &source, const SplitOptions &options, base::Result<qint64> *failure = nullptr,
                      QList<SplitProgress> *progress = nullptr)
    {
        std::optional<base::Result<qint64>> result;
        PartwiseService::ProgressHandler reports;
        if (progress)
            reports = [progress](const SplitProgress &value) { progress->append(value); };
        m_service->split(QUrl::fromLocalFile(source), options, reports,
                         [&](const base::Result<qint64> &value) { result = value; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 300'000))
            return {};
        if (failure)
            *failure = *result;
        if (!result->ok())
            return {};
        QStringList parts;
        for (const QUrl &part : m_service->partFileURLs(result->value()))
            parts.append(part.toLocalFile());
        return parts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_jump = m_dir.filePath("jump.mp4");
        QVERIFY(mediafixtures::makeWithFfmpeg(
            noiseFromHalfWay("320x240", 30, 20, 30, {"-g", "30", "-bf", "2", "-crf", "28"}, "64k"), m_jump));
        m_steady = m_dir.filePath("steady.mp4");
        QVERIFY(mediafixtures::makeWithFfmpeg(
            {"-f", "lavfi", "-i", "testsrc2=size=480x270:rate=25:duration=30", "-f", "lavfi", "-i",
             "sine=frequency=330:duration=30", "-vf", "noise=alls=20:allf=t", "-c:v", "libx264", "-b:v", "1M", "-minrate",
             "1M", "-maxrate", "1M", "-bufsize", "500k", "-x264-params", "nal-hrd=cbr", "-g", "25", "-pix_fmt", "yuv420p",
             "-c:a", "aac", "-b:a", "64k"},
            m_steady));
        m_wide = m_dir.filePath("wide.mp4");
        QVERIFY(mediafixtures::makeWithFfmpeg(
            noiseFromHalfWay("1280x720", 15, 16, 25, {"-preset", "ultrafast", "-g", "30", "-crf", "22"}, "96k"), m_wide));
        m_longGroups = m_dir.filePath("long-groups.mp4");
        QVERIFY(mediafixtures::makeWithFfmpeg(
            {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=20", "-vf", "noise=alls=30:allf=t", "-c:v",
             "libx264", "-g", "250", "-keyint_min", "250", "-sc_threshold", "0", "-crf", "30", "-pix_fmt", "yuv420p", "-an"},
            m_longGroups));
        m_bursts = m_dir.filePath("bursts.mp4");
        QVERIFY(mediafixtures::makeWithFfmpeg(
            {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=40", "-f", "lavfi", "-i",
             QStringLiteral("aevalsrc=0.5*sin(2*PI*440*t)*lt(mod(t\\,%1)\\,%2):s=48000:d=40").arg(burstPeriod).arg(burstTone),
             "-c:v", "libx264", "-g", "25", "-bf", "2", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"},
            m_bursts));
        m_scenes = m_dir.filePath("scenes.mp4");
        const QString graph = mediafixtures::colourBlocksGraph(m_sceneChanges, 40.0, QStringLiteral("160x120"));
        // Keyframes every second only (none added at the changes): most changes fall inside a group of pictures.
        QVERIFY(mediafixtures::makeWithFfmpeg({"-f", "lavfi", "-i", graph, "-c:v", "libx264", "-g", "25", "-bf", "2",
                                               "-sc_threshold", "0", "-pix_fmt", "yuv420p", "-an"},
                                              m_scenes));
    }
    void init()
    {
        m_service = std::make_unique<PartwiseService>(m_dir.filePath("Documents"), m_factory,
                                                      PartwiseService::Ports{m_lifecycle, m_tasks, m_scheduler},
                                                      WorkingCopy::assetDurationReader(m_factory.sourceKeeper()));
        m_service->removeAllFiles();
    }
    void cleanup() { m_service.reset(); }

    // Every part within the size limit and the length; the parts together show every frame of
    // the source once, in order (at the original quality the very same pictures).
    void sizeLimitHoldsEveryPart_data()
    {
        QTest::addColumn<ExportQuality>("quality");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("fewestParts");
        QTest::newRow("original, the size cuts") << ExportQuality::original << 60.0 << qint64(500'000) << 9;
        QTest::newRow("original, length and size cut") << ExportQuality::original << 6.0 << qint64(700'000) << 8;
        QTest::newRow("original, the length cuts") << ExportQuality::original << 5.0 << qint64(100'000'000) << 4;
        QTest::newRow("720p, the size cuts") << ExportQuality::hd << 60.0 << qint64(1'000'000) << 3;
    }
    void sizeLimitHoldsEveryPart()
    {
        QFETCH(ExportQuality, quality);
        QFETCH(double, partLength);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, fewestParts);
        base::Result<qint64> result{qint64(0)};
        const QStringList parts = split(m_jump, SplitOptions{quality, partLength, sizeLimit}, &result);
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().description));
        QVERIFY2(parts.size() >= fewestParts, qPrintable(QString::number(parts.size())));

        QList<mediafixtures::DecodedFrame> shown;
        for (const QString &part : parts) {
            const qint64 size = QFileInfo(part).size();
            QVERIFY2(size > 0 && size <= sizeLimit, qPrintable(QStringLiteral("%1: %2 bytes").arg(part).arg(size)));
            const double seconds = durationOf(part);
            QVERIFY2(seconds > 0 && seconds <= partLength + 0.02, qPrintable(QStringLiteral("%1: %2 s").arg(part).arg(seconds)));
            shown += mediafixtures::decodeVideo(part);
        }
        const QList<mediafixtures::DecodedFrame> source = mediafixtures::decodeVideo(m_jump);
        QCOMPARE(shown.size(), source.size());
        // Frames copied are the source's; those re-encoded at a part's start are alike. The second
        // half of this source is fresh noise in every frame, which no encoder keeps to the grain:
        // there they stay at an SSIM of 0.98 and above.
        if (quality == ExportQuality::original)
            for (qsizetype i = 0; i < source.size(); ++i)
                QVERIFY2(shown[i].checksum == source[i].checksum || mediafixtures::lumaSimilarity(shown[i], source[i]) >= 0.98,
                         qPrintable(QStringLiteral("frame %1: SSIM %2").arg(i).arg(mediafixtures::lumaSimilarity(shown[i], source[i]))));
    }

    // What the dialog says a split will make comes true, for a steady and a varying bitrate at
    // every quality, within the given number of parts of the count made: at the original quality
    // from the source's bytes (cuts inside groups of pictures re-encode frames), at a scaled one
    // from what its encoder wrote for a few stretches of the source. The split itself starts on
    // that count. Whatever the quality, the overlay's part and percentage only move forward, a
    // count that is not the one made is marked as an estimate, and the run ends on the count made.
    void countsComeTrue_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<ExportQuality>("quality");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("tolerance");   // parts the forecast may be off by; -1: any
        // A re-encoded frame's size varies a little from run to run (threaded x264): a cut may move by one.
        QTest::newRow("steady, original") << "steady" << ExportQuality::original << 60.0 << qint64(700'000) << 1;
        // Fresh noise in every frame is the worst a re-encoded head can meet (5 to 8 times the source's
        // bytes): with a head in nearly every short part the count is only an estimate (forecast 8,
        // made 10 to 12 from one build to another), so only its being marked so is held.
        QTest::newRow("steady, original, length cuts too") << "steady" << ExportQuality::original << 4.0
                                                           << qint64(700'000) << -1;
        // Its busy half holds about one group of pictures per part: where the cuts land decides
        // whether a part re-encodes frames at all (forecast 15, made 11 and 12 on this machine).
        QTest::newRow("jump, original") << "jump" << ExportQuality::original << 60.0 << qint64(600'000) << 4;
        // The small sources fit inside every scaled quality's frame, so the three encode them alike:
        // each once. The wide one is scaled down at 720p and 540p.
        QTest::newRow("steady, 1080p") << "steady" << ExportQuality::fullHD << 60.0 << qint64(600'000) << 1;
        QTest::newRow("jump, 720p") << "jump" << ExportQuality::hd << 60.0 << qint64(600'000) << 1;
        QTest::newRow("steady, 540p") << "steady" << ExportQuality::compact << 60.0 << qint64(600'000) << 1;
        // Its noisy seconds hold up to 7 MB: a part must hold one at each quality.
        QTest::newRow("wide, 1080p") << "wide" << ExportQuality::fullHD << 60.0 << qint64(6'000'000) << 1;
        QTest::newRow("wide, 720p") << "wide" << ExportQuality::hd << 60.0 << qint64(6'000'000) << 1;
        QTest::newRow("wide, 540p") << "wide" << ExportQuality::compact << 60.0 << qint64(2'500'000) << 1;
    }
    void countsComeTrue()
    {
        QFETCH(QString, source);
        QFETCH(ExportQuality, quality);
        QFETCH(double, partLength);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, tolerance);
        const QString path = source == u"steady" ? m_steady : source == u"jump" ? m_jump : m_wide;
        const base::Result<ByteRates> rates = readByteRates(path);
        QVERIFY(rates.ok());
        const double duration = durationOf(path);
        const SplitOptions options{quality, partLength, sizeLimit};
        // As the quality dialog has it measured.
        std::optional<double> measured;
        if (quality != ExportQuality::original) {
            EncodedRates encoded(m_factory);
            bool arrived = false;
            encoded.measure(path, std::make_shared<const ByteRates>(rates.value()), duration, quality,
                            [&](std::optional<double> ratio) {
                                measured = ratio;
                                arrived = true;
                            });
            QVERIFY(QTest::qWaitFor([&] { return arrived; }, 300'000));
            QVERIFY(measured.has_value());
        }
        const PartForecast::Forecast expected = PartForecast::forecast(rates.value(), duration, options, measured);
        QVERIFY2(expected.holds, qPrintable(QStringLiteral("%1 bytes written for a byte of the source; %2 bytes in its largest second")
                                                .arg(measured.value_or(1.0))
                                                .arg(rates.value().largestSecond())));
        QVERIFY(expected.limitCuts);
        QVERIFY(expected.isEstimate);

        base::Result<qint64> result{qint64(0)};
        QList<SplitProgress> progress;
        const QStringList parts = split(path, options, &result, &progress);
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().description));
        const qint64 made = parts.size();
        QVERIFY(!progress.isEmpty());
        const qint64 toldFirst = progress.first().totalParts;
        qInfo() << "forecast" << expected.partCount << "split told first" << toldFirst << "made" << made;
        if (tolerance >= 0) {
            QVERIFY2(std::abs(made - expected.partCount) <= tolerance,
                     qPrintable(QStringLiteral("forecast %1, made %2").arg(expected.partCount).arg(made)));
            QVERIFY2(std::abs(made - toldFirst) <= tolerance,
                     qPrintable(QStringLiteral("the split told %1 at first, made %2").arg(toldFirst).arg(made)));
        }
        for (const QString &part : parts)
            QVERIFY(QFileInfo(part).size() <= sizeLimit);

        SplitProgress previous{1, 0, 0.0, true};
        for (const SplitProgress &value : std::as_const(progress)) {
            QVERIFY2(value.fractionCompleted >= previous.fractionCompleted,
                     qPrintable(QStringLiteral("%1 after %2").arg(value.fractionCompleted).arg(previous.fractionCompleted)));
            QVERIFY(value.currentPart >= previous.currentPart);
            QVERIFY(value.totalParts >= value.currentPart);
            if (value.totalParts != made)
                QVERIFY2(value.totalIsEstimate, qPrintable(QStringLiteral("part %1 of %2").arg(value.currentPart).arg(value.totalParts)));
            previous = value;
        }
        QCOMPARE(progress.last(), (SplitProgress{made, made, 1.0, false}));
    }

    // A limit the video's average fits, but not one of its groups of pictures: at the original
    // quality a part cannot be cut inside it, so the split is refused before any part is written
    // (rather than failing after some), while a scaled quality, which makes groups of its own, goes on.
    void aLimitTooSmallForAGroupIsRefusedBeforeAnyPart()
    {
        const base::Result<ByteRates> rates = readByteRates(m_longGroups);
        QVERIFY(rates.ok());
        const qint64 file = QFileInfo(m_longGroups).size();
        const qint64 limit = rates.value().largestSpan() * 2 / 3;
        QVERIFY2(limit > file / 5, "the average holds several seconds");

        std::optional<base::Result<qint64>> result;
        m_service->split(QUrl::fromLocalFile(m_longGroups), SplitOptions{ExportQuality::original, 60.0, limit}, nullptr,
                         [&](const base::Result<qint64> &value) { result = value; });
        QVERIFY(result.has_value());   // at once
        QVERIFY(!result->ok());
        // The refusal names what the limit cannot hold: a group of pictures, not a second.
        QVERIFY(result->error().is(base::Error::SizeLimitTooSmall));
        QVERIFY2(result->error().description.contains("keyframe"), qPrintable(result->error().description));
        QVERIFY(QDir(m_service->documentsFolder()).entryList({QStringLiteral("*.m4v")}, QDir::Files).isEmpty());

        base::Result<qint64> scaled{qint64(0)};
        const QStringList parts = split(m_longGroups, SplitOptions{ExportQuality::compact, 60.0, limit}, &scaled);
        QVERIFY2(scaled.ok(), qPrintable(scaled.ok() ? QString() : scaled.error().description));
        QVERIFY(parts.size() >= 2);
    }

    // At the original quality a part ends where the next frame would pass the limit: each but the
    // last is filled close to it.
    void originalFillsEachPart()
    {
        constexpr qint64 limit = 1'000'000;
        const QStringList parts = split(m_jump, SplitOptions{ExportQuality::original, 600.0, limit});
        QVERIFY(parts.size() >= 4);
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const qint64 size = QFileInfo(parts[i]).size();
            QVERIFY2(size >= limit * 95 / 100 && size <= limit, qPrintable(QStringLiteral("part %1: %2").arg(i + 1).arg(size)));
        }
    }

    void tooSmallALimitIsRefusedUpFront_data()
    {
        QTest::addColumn<ExportQuality>("quality");
        // What the limit cannot hold: a group of pictures at the original quality, else a second.
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("original") << ExportQuality::original << "keyframe";
        QTest::newRow("720p") << ExportQuality::hd << "one second";
    }
    void tooSmallALimitIsRefusedUpFront()
    {
        QFETCH(ExportQuality, quality);
        QFETCH(QString, obstacle);
        std::optional<base::Result<qint64>> result;
        m_service->split(QUrl::fromLocalFile(m_jump), SplitOptions{quality, 10.0, 20'000}, nullptr,
                         [&](const base::Result<qint64> &value) { result = value; });
        QVERIFY(result.has_value());   // at once: nothing was written
        QVERIFY(result->error().is(base::Error::SizeLimitTooSmall));
        QVERIFY(result->error().description.contains("size limit"));
        QVERIFY2(result->error().description.contains(obstacle), qPrintable(result->error().description));
        QVERIFY(!QFile::exists(m_service->partFileURL(1).toLocalFile()));
    }

    // Every cut lies inside a silence, no part is longer than the part length, every frame once.
    void cutsAtPausesFallIntoSilences_data()
    {
        QTest::addColumn<double>("partLength");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::newRow("length 12 s") << 12.0 << qint64(0);
        QTest::newRow("length 10 s") << 10.0 << qint64(0);
        QTest::newRow("length 30 s, size limit") << 30.0 << qint64(450'000);
    }
    void cutsAtPausesFallIntoSilences()
    {
        QFETCH(double, partLength);
        QFETCH(qint64, sizeLimit);
        base::Result<qint64> result{qint64(0)};
        const QStringList parts =
            split(m_bursts, SplitOptions{ExportQuality::original, partLength, sizeLimit, CutMode::pause}, &result);
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().description));
        QVERIFY(parts.size() >= 2);
        double cut = 0.0;
        qsizetype frames = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QList<mediafixtures::DecodedFrame> shown = mediafixtures::decodeVideo(parts[i]);
            frames += shown.size();
            const double seconds = durationOf(parts[i]);
            QVERIFY2(seconds <= partLength + 0.02, qPrintable(QStringLiteral("part %1: %2 s").arg(i + 1).arg(seconds)));
            if (sizeLimit > 0)
                QVERIFY(QFileInfo(parts[i]).size() <= sizeLimit);
            // The part's pictures end at the cut, on the frame grid of 1/25 s.
            cut += shown.size() / 25.0;
            if (i + 1 < parts.size())
                QVERIFY2(inSilence(cut), qPrintable(QStringLiteral("cut %1 at %2 s").arg(i + 1).arg(cut)));
        }
        QCOMPARE(frames, mediafixtures::decodeVideo(m_bursts).size());
    }
    // A video without sound has its cuts moved back to the latest scene change in reach: every cut
    // on a change of colour where one is in reach, no part longer than the part length,
    // every frame once (at the original quality the very same pictures).
    void cutsWithoutSoundFallOnSceneChanges_data()
    {
        QTest::addColumn<ExportQuality>("quality");
        QTest::addColumn<double>("partLength");
        QTest::addColumn<QList<double>>("cuts");
        QTest::newRow("original, 10 s") << ExportQuality::original << 10.0 << QList<double>{7.6, 15.4, 23.2, 31.0};
        QTest::newRow("720p, 10 s") << ExportQuality::hd << 10.0 << QList<double>{7.6, 15.4, 23.2, 31.0};
        // No change between 37 and 39 s: that cut stays at the part length.
        QTest::newRow("original, 8 s") << ExportQuality::original << 8.0 << QList<double>{7.6, 15.4, 23.2, 31.0, 39.0};
    }
    void cutsWithoutSoundFallOnSceneChanges()
    {
        QFETCH(ExportQuality, quality);
        QFETCH(double, partLength);
        QFETCH(QList<double>, cuts);
        base::Result<qint64> result{qint64(0)};
        const QStringList parts = split(m_scenes, SplitOptions{quality, partLength, 0, CutMode::pause}, &result);
        QVERIFY2(result.ok(), qPrintable(result.ok() ? QString() : result.error().description));
        QList<mediafixtures::DecodedFrame> shown;
        QList<double> madeCuts;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QList<mediafixtures::DecodedFrame> frames = mediafixtures::decodeVideo(parts[i]);
            QVERIFY(!frames.isEmpty());
            const double seconds = durationOf(parts[i]);
            QVERIFY2(seconds <= partLength + 0.02, qPrintable(QStringLiteral("part %1: %2 s").arg(i + 1).arg(seconds)));
            shown += frames;
            // Where the part's pictures end, on the frame grid of 1/25 s.
            if (i + 1 < parts.size())
                madeCuts.append(std::round(shown.size() / 25.0 * 100.0) / 100.0);
        }
        QCOMPARE(madeCuts, cuts);
        const QList<mediafixtures::DecodedFrame> source = mediafixtures::decodeVideo(m_scenes);
        QCOMPARE(shown.size(), source.size());
        // Frames copied are the source's; those re-encoded at a part's start are alike. The second
        // half of this source is fresh noise in every frame, which no encoder keeps to the grain:
        // there they stay at an SSIM of 0.98 and above.
        if (quality == ExportQuality::original)
            for (qsizetype i = 0; i < source.size(); ++i)
                QVERIFY2(shown[i].checksum == source[i].checksum || mediafixtures::lumaSimilarity(shown[i], source[i]) >= 0.98,
                         qPrintable(QStringLiteral("frame %1: SSIM %2").arg(i).arg(mediafixtures::lumaSimilarity(shown[i], source[i]))));
    }
};

QTEST_GUILESS_MAIN(TestSplitLimits)
#include "tst_split_limits.moc"
