// Every job of the media layer on the kinds of file phones, cameras, browsers and screen
// recorders write, and on files that only pretend to be videos.

#include "MediaFixtures.h"

#include "media/FfmpegExportSession.h"
#include "media/ImageGenerator.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"
#include "media/VideoReverser.h"
#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/io/Demuxer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <deque>

using namespace media;
using namespace mediafixtures;

namespace {

constexpr double sourceSeconds = 6.0;
constexpr double partSeconds = 2.5;
constexpr double frameSeconds = 1.0 / 25;

// The Matroska file `bytes` with its first cluster's time (one byte, as FFmpeg writes a cluster
// at the start) rewritten as the eight bytes of `time`, the sizes of the cluster and segment
// grown to match. Empty when the file is not laid out so.
QByteArray withFirstClusterTime(QByteArray bytes, quint64 time)
{
    // An EBML size is a number whose count of leading zero bits gives its length in bytes.
    const auto grow = [&bytes](qsizetype at, int by) {
        int length = 1;
        while (length < 8 && !(uchar(bytes.at(at)) & (0x80 >> (length - 1))))
            ++length;
        quint64 value = uchar(bytes.at(at)) & (0xff >> length);
        for (int i = 1; i < length; ++i)
            value = value << 8 | uchar(bytes.at(at + i));
        value += by;
        for (int i = length - 1; i >= 1; --i, value >>= 8)
            bytes[at + i] = char(value & 0xff);
        bytes[at] = char((uchar(bytes.at(at)) & ~(0xff >> length)) | value);
    };
    const qsizetype segment = bytes.indexOf("\x18\x53\x80\x67");
    const qsizetype cluster = bytes.indexOf("\x1f\x43\xb6\x75");
    const qsizetype clusterTime = bytes.indexOf("\xe7\x81", cluster);
    if (segment < 0 || cluster < 0 || clusterTime < 0 || clusterTime > cluster + 24)
        return {};
    QByteArray field(8, '\0');
    qToBigEndian<quint64>(time, field.data());
    bytes.replace(clusterTime, 3, QByteArray("\xe7\x88", 2) + field);
    grow(cluster + 4, 7);
    grow(segment + 4, 7);
    return bytes;
}

struct ExportOutcome
{
    ExportSession::Status status = ExportSession::Status::Waiting;
    std::optional<MediaError> error;
};

ExportOutcome exportRange(FfmpegExportSessionFactory &factory, const QString &source, ExportPreset preset,
                          const QString &output, TimeRange range)
{
    std::unique_ptr<ExportSession> session = factory.create(source, preset);
    if (!session)
        return {ExportSession::Status::Failed, MediaError{}};
    session->setOutputPath(output);
    session->setTimeRange(range);
    bool done = false;
    session->exportAsynchronously([&done] { done = true; });
    if (!QTest::qWaitFor([&done] { return done; }, 120000))
        return {ExportSession::Status::Failed, MediaError{}};
    return {session->status(), session->error()};
}

ExportOutcome exportRange(const QString &source, ExportPreset preset, const QString &output, TimeRange range)
{
    FfmpegExportSessionFactory factory;
    return exportRange(factory, source, preset, output, range);
}

// Sources whose pictures an MP4 part holds as they are; the rest are offered the scaled qualities.
// AMR-NB sound as an old phone records it, in AMR's own file format: frames of 20 ms at
// 12.2 kbit/s. No encoder for it ships here; the decoder takes any payload bits, so these are
// pseudo-random.
bool writeAmrSound(const QString &path, double seconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes("#!AMR\n");
    quint32 state = 12345;
    for (int frame = 0; frame < int(seconds * 50); ++frame) {
        bytes.append(char(0x3C));   // frame type 7 (12.2 kbit/s), quality bit set
        for (int index = 0; index < 31; ++index) {
            state = state * 1664525u + 1013904223u;
            bytes.append(char(state >> 24));
        }
    }
    return file.write(bytes) == bytes.size();
}

bool keepsItsFormat(const char *kind)
{
    return std::strcmp(kind, "windows.wmv") != 0;
}

// What the test compares between jobs: the code and the text the user reads.
QString describe(const std::optional<MediaError> &error)
{
    return error ? QStringLiteral("%1: %2").arg(error->code).arg(error->description) : QStringLiteral("no error");
}

} // namespace

Q_DECLARE_METATYPE(media::ExportPreset)

class SourceKindsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_private;   // a video a crafted file points at

    QString source(const QString &kind) const { return m_dir.filePath(QStringLiteral("sources/") + kind); }

    using Part = SplitPart;

    QList<Part> split(const QString &path, ExportPreset preset, const QString &folder, QString *failure,
                      double partLength = partSeconds)
    {
        return splitIntoParts(path, preset, folder, partLength, failure);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sources")));
        const QString seconds = QString::number(sourceSeconds);
        const QStringList inputs{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=320x240:rate=25:duration=%1").arg(seconds),
                                 "-f", "lavfi", "-i",
                                 QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
        const QStringList h264{"-c:v", "libx264", "-preset", "veryfast", "-g", "25", "-pix_fmt", "yuv420p"};
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
                                                    "-g", "25", "-c:a", "libopus"},
                               source("browser.webm")));
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "aac"}, source("screen.mkv")));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "mjpeg", "-q:v", "6", "-pix_fmt", "yuvj420p", "-c:a",
                                                    "pcm_s16le"},
                               source("compact.avi")));
        // A camcorder's stream: timestamps begin at 1.4 s.
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "ac3", "-muxdelay", "0", "-muxpreload", "0",
                                                           "-output_ts_offset", "1.4"},
                               source("camcorder.mts")));
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "pcm_s16le"}, source("camera.mov")));
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "aac"}, source("phone.mp4")));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "libx265", "-x265-params", "log-level=error:keyint=25",
                                                    "-tag:v", "hvc1", "-c:a", "aac", "-metadata:s:v:0", "rotate=90"},
                               source("phone-hevc.mov")));
        // Older Windows software: WMV2 pictures and WMA2 sound in ASF (ticks of a millisecond).
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "wmv2", "-g", "25", "-c:a", "wmav2"}, source("windows.wmv")));
        // HEVC with open GOPs and Opus sound in Matroska, which stores no decode times.
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "libx265", "-x265-params", "log-level=error:keyint=25",
                                                    "-c:a", "libopus"},
                               source("hevc-opus.mkv")));
        // A browser's or screen recorder's MP4: an empty moov, then one fragment per keyframe.
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "aac", "-movflags", "frag_keyframe+empty_moov+default_base_moof"},
                               source("fragmented.mp4")));
        // An old phone's 3GP: H.263 pictures (a size of its own: 176x144).
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=176x144:rate=25:duration=%1").arg(seconds),
                                "-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:sample_rate=16000:duration=%1").arg(seconds),
                                "-c:v", "h263", "-g", "25", "-c:a", "aac", "-b:a", "32k"},
                               source("phone-h263.3gp")));
        // And with the sound such phones recorded: AMR-NB.
        const QString amr = m_dir.filePath(QStringLiteral("sources/old-phone.amr"));
        QVERIFY(writeAmrSound(amr, sourceSeconds));
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=176x144:rate=15:duration=%1").arg(seconds),
                                "-i", amr, "-c:v", "h263", "-g", "15", "-c:a", "copy"},
                               source("old-phone.3gp")));

        // A professional camera's MXF: MPEG-2 pictures and linear PCM sound.
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "mpeg2video", "-g", "12", "-c:a", "pcm_s16le"},
                               source("camera.mxf")));

        // Sound 1 ms longer than the pictures: a split by 3 s ends with a part of 1 ms.
        QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=3", "-f", "lavfi", "-i",
                                "sine=frequency=440:sample_rate=48000:duration=3.001", "-c:v", "libx264", "-preset",
                                "veryfast", "-g", "25", "-pix_fmt", "yuv420p", "-c:a", "aac"},
                               source("sound-longer.mp4")));

        m_private = m_dir.filePath(QStringLiteral("sources/private.ts"));
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "aac"}, m_private));
        QFile playlist(source("playlist.mp4"));
        QVERIFY(playlist.open(QIODevice::WriteOnly));
        playlist.write("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:7\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:6.0,\n"
                       + QFile::encodeName(m_private) + "\n#EXT-X-ENDLIST\n");
        playlist.close();
        QFile concat(source("concat.mp4"));
        QVERIFY(concat.open(QIODevice::WriteOnly));
        concat.write("ffconcat version 1.0\nfile private.ts\n");
        concat.close();
    }

    // Every frame shown once over the parts and every second of sound kept; the original
    // quality copies the pictures exactly as they were.
    void splitKeepsEveryFrameAndSound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ExportPreset>("preset");
        for (const char *kind : {"browser.webm", "screen.mkv", "compact.avi", "camcorder.mts", "camera.mov", "phone.mp4",
                                 "phone-hevc.mov", "windows.wmv", "hevc-opus.mkv", "fragmented.mp4", "phone-h263.3gp", "old-phone.3gp",
                                 "camera.mxf"})
            for (ExportPreset preset : everyPreset())
                if (preset != ExportPreset::Passthrough || keepsItsFormat(kind))
                    QTest::addRow("%s %s", kind, qPrintable(presetName(preset))) << QString::fromLatin1(kind) << preset;
    }

    void splitKeepsEveryFrameAndSound()
    {
        QFETCH(QString, kind);
        QFETCH(ExportPreset, preset);
        QTemporaryDir folder;
        QString failure;
        const QList<Part> parts = split(source(kind), preset, folder.path(), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 3);
        QCOMPARE(filesIn(folder.path()).size(), parts.size());   // nothing hidden left behind

        const QList<DecodedFrame> sourceFrames = decodeVideo(source(kind));
        const double sourceSound = presentedAudioSeconds(source(kind), 0);
        QVERIFY(sourceSound > 0);
        QList<DecodedFrame> partFrames;
        double partsSound = 0.0;
        for (int index = 0; index < parts.size(); ++index) {
            const QList<DecodedFrame> frames = decodeVideo(parts[index].path);
            QVERIFY2(!frames.isEmpty(), qPrintable(parts[index].path));
            for (const DecodedFrame &frame : frames)
                partFrames << frame;
            const double sound = presentedAudioSeconds(parts[index].path, 0);
            QVERIFY2(sound > 0, qPrintable(QStringLiteral("part %1 has no sound").arg(index + 1)));
            // What the source holds in the range: an ASF's first sound comes late (the decoder's
            // delay), a fragmented MP4's track has a gap after its first frame.
            const double held = audioSecondsWithin(source(kind), index * partSeconds, index * partSeconds + parts[index].seconds);
            QVERIFY2(held > parts[index].seconds - 0.1, qPrintable(QStringLiteral("the source holds %1 s").arg(held)));
            QVERIFY2(std::abs(sound - held) <= frameSeconds,
                     qPrintable(QStringLiteral("part %1: %2 s of sound where the source holds %3 s in a range of %4 s")
                                    .arg(index + 1)
                                    .arg(sound)
                                    .arg(held)
                                    .arg(parts[index].seconds)));
            partsSound += sound;
        }
        QCOMPARE(partFrames.size(), sourceFrames.size());
        for (const Part &part : parts) {
            const auto asset = MediaAsset::open(part.path);
            QVERIFY(std::holds_alternative<MediaAsset>(asset));
            const double seconds = std::get<MediaAsset>(asset).durationSeconds();
            QVERIFY2(seconds <= part.seconds + 0.001,
                     qPrintable(QStringLiteral("%1 lasts %2 s for a range of %3 s").arg(part.path).arg(seconds).arg(part.seconds)));
        }
        // Every second of sound: the parts together hold the source's, within one frame.
        QVERIFY2(std::abs(partsSound - sourceSound) <= frameSeconds,
                 qPrintable(QStringLiteral("%1 s of sound in the parts, %2 s in the source").arg(partsSound).arg(sourceSound)));
        if (preset == ExportPreset::Passthrough) {
            for (int index = 0; index < sourceFrames.size(); ++index)
                QVERIFY2(showsTheSamePicture(partFrames[index], sourceFrames[index]),
                         qPrintable(QStringLiteral("frame %1 differs").arg(index)));
        }
    }

    // The last part holds only the sound past the last frame: it shows the frame on screen at
    // its start, lasts what is left of the movie, and the split does not fail on it.
    void lastPartOfAFewMillisecondsIsWritten_data()
    {
        QTest::addColumn<ExportPreset>("preset");
        for (ExportPreset preset : everyPreset())
            QTest::newRow(qPrintable(presetName(preset))) << preset;
    }

    void lastPartOfAFewMillisecondsIsWritten()
    {
        QFETCH(ExportPreset, preset);
        QTemporaryDir folder;
        QString failure;
        const QList<Part> parts = split(source("sound-longer.mp4"), preset, folder.path(), &failure, 3.0);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 2);
        QVERIFY(parts[1].seconds < 0.01);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source("sound-longer.mp4"));
        QCOMPARE(decodeVideo(parts[0].path).size(), sourceFrames.size());
        const QList<DecodedFrame> last = decodeVideo(parts[1].path);
        QCOMPARE(last.size(), 1);
        if (preset == ExportPreset::Passthrough)
            QVERIFY(showsTheSamePicture(last[0], sourceFrames.last()));
        const auto asset = MediaAsset::open(parts[1].path);
        QVERIFY(std::holds_alternative<MediaAsset>(asset));
        QVERIFY2(std::get<MediaAsset>(asset).durationSeconds() <= parts[1].seconds + 0.001,
                 qPrintable(QStringLiteral("the last part lasts %1 s").arg(std::get<MediaAsset>(asset).durationSeconds())));
    }

    // A split copies its parts through a source kept from one part to the next: a second split of
    // the same file straight after the first starts from a source that has read to the end.
    void secondSplitOfTheSameFileKeepsEveryFrame_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"browser.webm", "screen.mkv", "compact.avi", "camcorder.mts", "camera.mov", "phone.mp4",
                                 "phone-hevc.mov", "hevc-opus.mkv", "fragmented.mp4", "phone-h263.3gp", "old-phone.3gp"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }

    void secondSplitOfTheSameFileKeepsEveryFrame()
    {
        QFETCH(QString, kind);
        QTemporaryDir first;
        QTemporaryDir second;
        QString failure;
        QCOMPARE(split(source(kind), ExportPreset::Passthrough, first.path(), &failure).size(), 3);
        const QList<Part> parts = split(source(kind), ExportPreset::Passthrough, second.path(), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 3);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source(kind));
        QList<DecodedFrame> partFrames;
        for (const Part &part : parts)
            for (const DecodedFrame &frame : decodeVideo(part.path))
                partFrames << frame;
        QCOMPARE(partFrames.size(), sourceFrames.size());
        for (int index = 0; index < sourceFrames.size(); ++index)
            QVERIFY2(showsTheSamePicture(partFrames[index], sourceFrames[index]), qPrintable(QStringLiteral("frame %1 differs").arg(index)));
    }

    // The original quality takes one path per family of containers: ISO media is written from its
    // sample tables; other containers, and sound MP4 cannot carry, go through libavformat.
    void originalTakesOnePathPerContainerFamily_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromSampleTables");
        QTest::newRow("WebM") << "browser.webm" << false;
        QTest::newRow("Matroska") << "screen.mkv" << false;
        QTest::newRow("AVI") << "compact.avi" << false;
        QTest::newRow("MPEG-TS") << "camcorder.mts" << false;
        QTest::newRow("MOV with PCM sound") << "camera.mov" << false;
        QTest::newRow("MP4") << "phone.mp4" << true;
        QTest::newRow("MOV") << "phone-hevc.mov" << true;
        QTest::newRow("fragmented MP4") << "fragmented.mp4" << false;
        QTest::newRow("3GP with H.263") << "phone-h263.3gp" << true;
        QTest::newRow("3GP with H.263 and AMR") << "old-phone.3gp" << true;
    }

    void originalTakesOnePathPerContainerFamily()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromSampleTables);
        auto opened = CopySource::open(source(kind), nullptr);
        QVERIFY(std::holds_alternative<std::unique_ptr<CopySource>>(opened));
        const auto path = copyPathFor(*std::get<std::unique_ptr<CopySource>>(opened));
        QVERIFY(std::holds_alternative<CopyPath>(path));
        QCOMPARE(std::get<CopyPath>(path) == CopyPath::SampleTables, fromSampleTables);
    }

    // Only MP4 cannot hold PCM as it is: the sound is encoded to AAC and the pictures still copied.
    void originalReencodesSoundMp4CannotHold()
    {
        const auto asset = MediaAsset::open(source("camera.mov"));
        QVERIFY(std::holds_alternative<MediaAsset>(asset));
        QVERIFY(std::get<MediaAsset>(asset).passthroughReencodesAudio());
        const auto mkv = MediaAsset::open(source("screen.mkv"));
        QVERIFY(std::holds_alternative<MediaAsset>(mkv));
        QVERIFY(!std::get<MediaAsset>(mkv).passthroughReencodesAudio());
        // A 3GP's AMR sound is kept, as its sample tables hold it.
        const auto phone = MediaAsset::open(source("old-phone.3gp"));
        QVERIFY(std::holds_alternative<MediaAsset>(phone));
        QVERIFY(!std::get<MediaAsset>(phone).passthroughReencodesAudio());

        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("part.m4v"));
        const ExportOutcome outcome = exportRange(source("camera.mov"), ExportPreset::Passthrough, output,
                                                  rangeOf(0.0, 2.0, std::get<MediaAsset>(asset).timescale()));
        QVERIFY2(outcome.status == ExportSession::Status::Completed, qPrintable(describe(outcome.error)));
        const auto part = MediaAsset::open(output);
        QVERIFY(std::holds_alternative<MediaAsset>(part));
        QStringList codecs;
        for (const StreamInfo &stream : std::get<MediaAsset>(part).streams())
            codecs << stream.codecName;
        QCOMPARE(codecs, (QStringList{"h264", "aac"}));
    }

    // Files that are not a video of their own, or that lead elsewhere: every job refuses them
    // with the same code and text, and writes nothing.
    void badSourcesFailAlikeInEveryJob_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        for (const UnreadableSource &bad : unreadableSources())
            QTest::newRow(bad.kind) << QString::fromLatin1(bad.kind) << bad.code;
        QTest::newRow("HLS playlist named .mp4") << "playlist" << int(MediaError::Unsupported);
        QTest::newRow("concat list named .mp4") << "concat" << int(MediaError::Unsupported);
    }

    void badSourcesFailAlikeInEveryJob()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QTemporaryDir folder;
        const QString path = kind == u"playlist" || kind == u"concat"
                                 ? source(kind + QStringLiteral(".mp4"))
                                 : makeUnreadableSource(kind, m_dir.path());
        const QString out = folder.path();

        const auto asset = MediaAsset::open(path);
        QVERIFY(std::holds_alternative<MediaError>(asset));
        const MediaError expected = std::get<MediaError>(asset);
        QCOMPARE(expected.code, code);
        QVERIFY(!expected.description.contains(u'/'));   // paths go to the log, not to the user

        for (ExportPreset preset : everyPreset()) {
            const ExportOutcome outcome = exportRange(path, preset, out + QStringLiteral("/part.m4v"), rangeOf(0, 2, 1000));
            QCOMPARE(outcome.status, ExportSession::Status::Failed);
            QCOMPARE(describe(outcome.error), describe(expected));
        }

        VideoReverser reverser;
        std::optional<VideoReverser::Outcome> reversed;
        reverser.reverse(path, out + QStringLiteral("/reversed.m4v"), [&reversed](const VideoReverser::Outcome &outcome) { reversed = outcome; });
        QTRY_VERIFY_WITH_TIMEOUT(reversed.has_value(), 60000);
        QCOMPARE(describe(reversed->error), describe(expected));

        QVERIFY(!ImageGenerator::imageAt(path, 1.0, QSize(160, 160)).has_value());
        QCOMPARE(filesIn(out), QStringList());
    }

    // Timestamps at the ends of the 64-bit range (crafted Matroska clusters the demuxer fuzz
    // target in fuzz/ reports on the code before its fix): opening, a keyframe search, the
    // properties and a still image each end with their result or an error. Run under the
    // sanitizers, they show any overflow.
    void craftedTimesEndEveryReadCleanly_data()
    {
        QTest::addColumn<quint64>("clusterTime");   // milliseconds, as the file's eight bytes
        QTest::newRow("near the smallest signed time") << quint64(0x8000000000000100);
        QTest::newRow("near the largest signed time") << quint64(0x7fffffffffffff00);
        QTest::newRow("just below zero") << quint64(0xffffffffffffff00);
    }

    void craftedTimesEndEveryReadCleanly()
    {
        QFETCH(quint64, clusterTime);
        QFile original(source("screen.mkv"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = withFirstClusterTime(original.readAll(), clusterTime);
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("crafted.mkv"));
        QFile crafted(path);
        QVERIFY(crafted.open(QIODevice::WriteOnly));
        crafted.write(bytes);
        crafted.close();

        auto opened = Demuxer::open(path);
        if (auto *demuxer = std::get_if<Demuxer>(&opened)) {
            std::deque<ffmpeg::PacketPtr> readAhead;
            const int64_t target = demuxer->streamTime(MediaTime{3, 1}, demuxer->videoStream());
            if (auto error = demuxer->seekToKeyframe(target, readAhead))
                QVERIFY(!error->description.isEmpty());
        } else {
            QVERIFY(!std::get<MediaError>(opened).description.isEmpty());
        }
        const auto asset = MediaAsset::open(path);
        if (auto *error = std::get_if<MediaError>(&asset))
            QVERIFY(!error->description.isEmpty());
        ImageGenerator::imageAt(path, 3.0, QSize(160, 160));
    }
};

QTEST_GUILESS_MAIN(SourceKindsTest)
#include "tst_sourcekinds.moc"
