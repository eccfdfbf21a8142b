/*
 * Checks what opening a media file reports: stream properties, rotation, HDR transfer, creation
 * time, and the error for files that cannot be used. Each test makes its sources with the ffmpeg
 * tool or the shared fixtures in one temporary folder, opens them, and first checks which
 * alternative of the returned variant it holds. One test goes further and compares the displayed
 * size with a still image and a scaled export of the same file, so that the three cannot drift
 * apart.
 */
#include "MediaFixtures.h"

#include "media/ExportJob.h"
#include "media/ImageGenerator.h"
#include "media/MediaAsset.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace media;
using namespace mediafixtures;

class MediaAssetTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and removed with the test object, so files made by different tests need
    // different names.
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsTheVideosProperties()
    {
        const QString encoded = m_dir.filePath(QStringLiteral("encoded.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(3, QStringLiteral("25"), 12, true, QStringLiteral("320x240"))
                                   << "-color_primaries" << "bt2020" << "-color_trc" << "arib-std-b67"
                                   << "-colorspace" << "bt2020nc",
                               encoded));
        // A second pass copies the encoded streams and adds only container data: the stored
        // picture stays 320 x 240 while the rotation and the creation time are new.
        const QString path = m_dir.filePath(QStringLiteral("phone.mp4"));
        QVERIFY(makeWithFfmpeg({"-i", encoded, "-map", "0", "-c", "copy", "-metadata:s:v:0", "rotate=90", "-metadata",
                                "creation_time=2022-12-24T18:30:05.000000Z"},
                               path));

        auto opened = MediaAsset::open(path);
        QVERIFY(std::holds_alternative<MediaAsset>(opened));
        // A reference into the variant, so the variant has to outlive it. The check above comes
        // first because std::get throws when the other alternative is held.
        const MediaAsset &asset = std::get<MediaAsset>(opened);

        // The tolerance is a little more than one frame, 0.04 s at 25 fps.
        QVERIFY2(std::abs(asset.durationSeconds() - 3.0) < 0.05, qPrintable(QString::number(asset.durationSeconds())));
        QCOMPARE(asset.timescale(), 12800);   // the video track's, as the muxer chose it for 25 fps
        QCOMPARE(asset.duration().seconds(), asset.durationSeconds());

        QCOMPARE(asset.streams().size(), std::size_t(2));
        const StreamInfo &video = asset.videoStream();
        QCOMPARE(video.kind, StreamInfo::Kind::Video);
        QCOMPARE(video.codecName, QStringLiteral("h264"));
        QCOMPARE(video.size, QSize(320, 240));
        QCOMPARE(video.frameRate, 25.0);
        const StreamInfo &audio = asset.streams().at(1);
        QCOMPARE(audio.kind, StreamInfo::Kind::Audio);
        QCOMPARE(audio.codecName, QStringLiteral("aac"));
        QCOMPARE(audio.sampleRate, 48000);
        QCOMPARE(audio.channels, 1);
        QCOMPARE(asset.audioStreamCount(), 1);

        // Either quarter turn is accepted, as the two conventions count in opposite directions;
        // both swap the sides of the displayed size.
        QVERIFY(asset.rotationDegrees() == 90 || asset.rotationDegrees() == 270);
        QCOMPARE(asset.displaySize(), QSize(240, 320));
        // The arib-std-b67 transfer set when encoding is the one used by HLG.
        QCOMPARE(asset.hdrTransfer(), HdrTransfer::Hlg);
        QCOMPARE(asset.fileSize(), QFileInfo(path).size());
        QVERIFY(asset.creationTime().has_value());
        QCOMPARE(*asset.creationTime(), QDateTime(QDate(2022, 12, 24), QTime(18, 30, 5), Qt::UTC));
    }

    void aPlainVideoHasNoRotationHdrOrCreationTime()
    {
        const QString path = m_dir.filePath(QStringLiteral("plain.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(1, QStringLiteral("30000/1001"), 12, false), path));
        auto opened = MediaAsset::open(path);
        QVERIFY(std::holds_alternative<MediaAsset>(opened));
        const MediaAsset &asset = std::get<MediaAsset>(opened);
        QCOMPARE(asset.rotationDegrees(), 0);
        QCOMPARE(asset.displaySize(), QSize(320, 240));
        QCOMPARE(asset.hdrTransfer(), HdrTransfer::None);
        QCOMPARE(asset.audioStreamCount(), 0);
        QVERIFY(!asset.creationTime().has_value());
        // One frame lasts 1001 ticks of 1/30000 s, so the frame rate of 30000/1001 is exact on
        // this time line.
        QCOMPARE(asset.timescale(), 30000);
        QVERIFY(std::abs(asset.videoStream().frameRate - 30000.0 / 1001) < 1e-3);
    }

    void everyOutputHasTheDisplayedSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QSize>("displayed");
        // 16:9 PAL: 720 x 576 stored, each pixel 64:45 as wide as high, shown at 1024 x 576. The
        // MP4 states the pixel aspect in its sample description, Matroska as a display size.
        QTest::newRow("MP4") << "anamorphic.mp4" << false << QSize(1024, 576);
        QTest::newRow("Matroska") << "anamorphic.mkv" << false << QSize(1024, 576);
        QTest::newRow("MP4 turned a quarter") << "anamorphic-turned.mp4" << true << QSize(576, 1024);
    }

    // The asset describes the picture at the size a still image of it and a scaled export of it
    // have: square pixels, turned as the display matrix says.
    void everyOutputHasTheDisplayedSize()
    {
        QFETCH(QString, name);
        QFETCH(bool, turned);
        QFETCH(QSize, displayed);
        const QString path = m_dir.filePath(name);
        const QStringList anamorphic{"-f", "lavfi", "-i", "testsrc2=size=720x576:rate=25:duration=0.4,setsar=64/45",
                                     "-c:v", "libx264", "-preset", "ultrafast"};
        // The turned file takes two steps: encode upright, then copy the stream with the rotation
        // added, so the stored size is 720 x 576 in every row.
        if (turned) {
            const QString upright = m_dir.filePath(QStringLiteral("upright-") + name);
            QVERIFY(makeWithFfmpeg(anamorphic, upright));
            QVERIFY(makeWithFfmpeg({"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=90"}, path));
        } else {
            QVERIFY(makeWithFfmpeg(anamorphic, path));
        }

        const auto opened = MediaAsset::open(path);
        QVERIFY(std::holds_alternative<MediaAsset>(opened));
        const MediaAsset &asset = std::get<MediaAsset>(opened);
        QCOMPARE(asset.videoStream().size, QSize(720, 576));
        QCOMPARE(asset.displaySize(), displayed);

        // The box is larger than the picture in both directions, so the image comes out at its
        // full displayed size and not scaled down to fit.
        const auto image = ImageGenerator::imageAt(path, 0.2, QSize(2000, 2000));
        QVERIFY(image.has_value());
        QCOMPARE(image->size(), displayed);

        ExportJob job;
        job.sourcePath = path;
        job.outputPath = m_dir.filePath(QStringLiteral("scaled-") + name + QStringLiteral(".mp4"));
        job.range = rangeOf(0.0, 0.4, asset.timescale());
        // The preset is larger than the 1024 x 576 picture, so this also shows that a scaled
        // export does not enlarge it.
        job.preset = ExportPreset::Preset1920x1080;
        ExportControl control;
        const auto error = transcode(job, control);
        QVERIFY2(!error, qPrintable(error ? error->description : QString()));
        const auto exported = MediaAsset::open(job.outputPath);
        QVERIFY(std::holds_alternative<MediaAsset>(exported));
        // Square pixels stored in the source's orientation, the display matrix kept.
        const MediaAsset &copy = std::get<MediaAsset>(exported);
        // For the turned row the displayed 576 x 1024 is stored as 1024 x 576, and the kept
        // rotation turns it back for display. Pixels are square now, so the stored width is no
        // longer 720.
        QCOMPARE(copy.videoStream().size, turned ? displayed.transposed() : displayed);
        QCOMPARE(copy.rotationDegrees(), asset.rotationDegrees());
        QCOMPARE(copy.displaySize(), displayed);
    }

    void unreadableFilesGiveAClearError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        // The rows come from the shared list of unreadable sources, so a kind added there is
        // tested here too. The expected description is the user text for the code, which ties the
        // two together.
        for (const UnreadableSource &source : unreadableSources())
            QTest::newRow(source.kind) << QString::fromLatin1(source.kind) << source.code << errors::userText(source.code);
    }

    void unreadableFilesGiveAClearError()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, description);
        const auto opened = MediaAsset::open(makeUnreadableSource(kind, m_dir.path()));
        // Null when the file opened after all, so the next check fails before the pointer is used.
        const auto *error = std::get_if<MediaError>(&opened);
        QVERIFY(error);
        QCOMPARE(error->code, code);
        QCOMPARE(error->description, description);
    }

    void aCancelledOpenStops()
    {
        const QString path = m_dir.filePath(QStringLiteral("cancel.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(1), path));
        // Set before the call, so the outcome does not depend on timing. The file itself is valid,
        // which leaves the flag as the reason for the error.
        const std::atomic<bool> cancelled{true};
        const auto opened = MediaAsset::open(path, &cancelled);
        QVERIFY(std::holds_alternative<MediaError>(opened));
        QCOMPARE(std::get<MediaError>(opened).code, int(MediaError::Cancelled));
    }

    void parsesCreationTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // QDateTime holds milliseconds, so of the 123456 microseconds only 123 ms are expected.
        QTest::newRow("microseconds") << "2021-05-04T10:20:30.123456Z"
                                      << QDateTime(QDate(2021, 5, 4), QTime(10, 20, 30, 123), Qt::UTC);
        QTest::newRow("whole seconds") << "2021-05-04T10:20:30Z" << QDateTime(QDate(2021, 5, 4), QTime(10, 20, 30), Qt::UTC);
        // An invalid QDateTime in the expected column means that parsing must give no value.
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("garbage") << "yesterday" << QDateTime();
    }

    void parsesCreationTimes()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // The Latin-1 bytes are a temporary that lives until the end of this statement, so the
        // pointer is valid during the call but not after it.
        const auto parsed = parseCreationTime(text.toLatin1().constData());
        // Presence is compared first, so a value for garbage and a missing value for a good time
        // both fail here; only a present value is then dereferenced.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }
};

QTEST_GUILESS_MAIN(MediaAssetTest)
#include "tst_mediaasset.moc"
