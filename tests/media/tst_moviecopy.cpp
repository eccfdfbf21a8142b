// Parts written straight from an MP4's sample tables: frame and sample exact on every kind of
// source, past 4 GB, and never from a damaged or crafted movie box.

#include "MediaFixtures.h"
#include "ReflinkVolume.h"

#include "media/CreationTime.h"
#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"
#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/MovieCopy.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartFile.h"
#include "media/copy/PartLayout.h"
#include "media/copy/VideoCut.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Boxes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <functional>

using namespace media;
using namespace mediafixtures;

namespace {

// The decoded samples of the first sound track's first channel, as the libraries present them
// (the edit list's start honoured), and the rate.
QByteArray soundOf(const QString &path, int *sampleRate)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    ffmpeg::InputContextPtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return {};
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    const AVStream *stream = input->streams[index];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    ffmpeg::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!codec || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return {};
    decoder->pkt_timebase = stream->time_base;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    *sampleRate = decoder->sample_rate;
    QByteArray samples;
    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    auto drain = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            const int bytes = av_get_bytes_per_sample(AVSampleFormat(frame->format));
            const int step = av_sample_fmt_is_planar(AVSampleFormat(frame->format)) ? bytes : bytes * frame->ch_layout.nb_channels;
            for (int i = 0; i < frame->nb_samples; ++i)
                samples.append(reinterpret_cast<const char *>(frame->data[0]) + i * step, bytes);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index)
            avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        drain();
    }
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    return samples;
}

// Seconds the file's first sound track is shown for, as its container tells (the edit list).
double soundTrackSeconds(const QString &path)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return -1.0;
    ffmpeg::InputContextPtr input(raw);
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return -1.0;
    const AVStream *stream = input->streams[index];
    return double(stream->duration) * av_q2d(stream->time_base);
}

// Whether the part's first video sample is a keyframe it shows (no pre-roll), and no track's media
// outlasts the range by more than its own frames allow: a video frame, or for sound its decoder's
// priming frame and the frames the start and the end fall in.
bool startsOnItsOwnKeyframeAndFitsItsRange(const QString &part, const TimeRange &range)
{
    const int descriptor = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
    auto read = readMovieIndex(descriptor, part, {});
    ::close(descriptor);
    if (!std::holds_alternative<std::optional<MovieIndex>>(read) || !std::get<std::optional<MovieIndex>>(read))
        return false;
    const MovieIndex &index = *std::get<std::optional<MovieIndex>>(read);
    const double length = range.end.seconds() - range.start.seconds();
    for (const TrackIndex &track : index.tracks) {
        if (track.sampleCount() == 0)
            return false;
        const double media = double(track.decodeTimes.back() - track.decodeTimes.front()) / track.timescale;
        const double frame = double(track.duration(0)) / track.timescale;
        if (track.isVideo && (!track.isSync(0) || track.presentationTime(0) != track.presentationShift + track.compositionOffset(0)))
            return false;
        if (media > length + (track.isVideo ? 1 : 3) * frame + 1e-6) {
            qWarning() << part << (track.isVideo ? "video" : "sound") << "lasts" << media << "s for" << length;
            return false;
        }
    }
    return true;
}

CopyPath pathOf(const QString &file)
{
    auto opened = CopySource::open(file, nullptr);
    if (std::holds_alternative<MediaError>(opened))
        return CopyPath::Libraries;
    auto path = copyPathFor(*std::get<std::unique_ptr<CopySource>>(opened));
    return std::holds_alternative<CopyPath>(path) ? std::get<CopyPath>(path) : CopyPath::Libraries;
}

std::optional<MediaError> cut(const QString &source, const QString &output, const TimeRange &range)
{
    ExportJob job{source, output, range, ExportPreset::Passthrough, nullptr};
    ExportControl control;
    return remux(job, control);
}

QByteArray box(const char *type, const QByteArray &payload)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(8 + payload.size()), bytes.data());
    return bytes + QByteArray(type, 4) + payload;
}

QByteArray field32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Sets the 32-bit field `at` bytes into the payload of the first box of `type` in `bytes`.
bool patchField(QByteArray &bytes, const char *type, qsizetype at, quint32 value)
{
    const qsizetype found = bytes.indexOf(QByteArray(type, 4));
    if (found < 4)
        return false;
    qToBigEndian<quint32>(value, bytes.data() + found + 4 + at);
    return true;
}

// Gives the first box of `type` the payload `payload`, followed by its own when `keepOwn`,
// resizing that box and every box that holds it; with no type, inserts `payload` after the first
// top-level box. Empty when there is no such box.
QByteArray withPayload(QByteArray bytes, const QByteArray &type, const QByteArray &payload, bool keepOwn)
{
    const QByteArrayList containers{"moov", "trak", "mdia", "minf", "stbl", "edts", "dinf"};
    qint64 at = -1;
    qint64 removed = 0;
    std::function<void(qint64, qint64)> resize = [&](qint64 begin, qint64 end) {
        for (const BoxView &box : childBoxes(bytes, begin, end)) {
            if (box.type == type) {
                at = box.payload;
                removed = keepOwn ? 0 : box.end - box.payload;
            } else if (containers.contains(box.type)) {
                resize(box.payload, box.end);
            }
            if (at >= 0) {
                const qint64 size = box.end - box.start + payload.size() - removed;
                qToBigEndian<quint32>(quint32(size), bytes.data() + box.start);
                return;
            }
        }
    };
    if (type.isEmpty())
        at = qFromBigEndian<quint32>(bytes.constData());
    else
        resize(0, bytes.size());
    return at < 0 ? QByteArray() : bytes.replace(at, removed, payload);
}

// Whether `after` differs from `before` only inside the movie, track and media headers and the
// edit lists (what the in-place patches change).
bool changesOnlyHeadersAndEdits(const QByteArray &before, const QByteArray &after)
{
    QByteArray masked[2] = {before, after};
    std::function<void(qint64, qint64)> mask = [&](qint64 begin, qint64 end) {
        for (const BoxView &box : childBoxes(before, begin, end)) {
            if (box.type == "mvhd" || box.type == "tkhd" || box.type == "mdhd" || box.type == "elst")
                for (QByteArray &bytes : masked)
                    bytes.replace(box.payload, box.end - box.payload, QByteArray(box.end - box.payload, '\0'));
            else if (box.type == "moov" || box.type == "trak" || box.type == "mdia" || box.type == "edts")
                mask(box.payload, box.end);
        }
    };
    mask(0, before.size());
    return masked[0] == masked[1];
}

// A box header of the 64-bit size form: `size` counts the header.
QByteArray wideBoxHeader(const char *type, quint64 size)
{
    QByteArray bytes = field32(1) + QByteArray(type, 4) + QByteArray(8, '\0');
    qToBigEndian<quint64>(size, bytes.data() + 8);
    return bytes;
}

// A movie of 12 frames at 25 per second (timescale 25: a tick is a frame) in GOPs of three,
// decoded I P B and shown I B P, and a sound track of one frame a tick, stored after the video.
MovieIndex syntheticMovie()
{
    MovieIndex index;
    index.fileSize = 1 << 20;
    index.durationSeconds = 12.0 / 25;
    index.movieHeader = box("mvhd", QByteArray(100, '\0'));
    auto track = [](quint32 id, bool video) {
        TrackIndex track;
        track.trackId = id;
        track.isVideo = video;
        track.timescale = 25;
        track.trackHeader = box("tkhd", QByteArray(84, '\0'));
        qToBigEndian<quint32>(id, track.trackHeader.data() + 8 + 12);
        track.mediaHeader = box("mdhd", QByteArray(24, '\0'));
        qToBigEndian<quint32>(25, track.mediaHeader.data() + 8 + 12);
        track.handler = box("hdlr", QByteArray(8, '\0') + (video ? "vide" : "soun") + QByteArray(13, '\0'));
        track.sampleDescriptions = box("stsd", field32(0) + field32(1) + box(video ? "avc1" : "mp4a", QByteArray(8, '\0')));
        for (int i = 0; i < 12; ++i) {
            track.offsets.push_back(video ? i * 100 : 10000 + i * 10);
            track.sizes.push_back(video ? 100 : 10);
            track.decodeTimes.push_back(i);
            track.descriptions.push_back(1);
        }
        track.decodeTimes.push_back(12);
        return track;
    };
    TrackIndex video = track(1, true);
    video.presentationShift = -1;   // as an edit list hiding the first tick of composition delay
    for (int i = 0; i < 12; ++i) {
        video.compositionOffsets.push_back(i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : 0);
        video.sync.push_back(i % 3 == 0);
    }
    index.tracks.push_back(video);
    index.tracks.push_back(track(2, false));
    return index;
}

} // namespace

class MovieCopyTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Played back to back, the parts show every frame of the source once, bit-exact, and hold
    // every sample of its sound once, bit-exact: written from the sample tables.
    void partsHoldEveryFrameAndSampleOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("cutFirst");   // the source is itself a part: pre-roll hidden by its edit list
        QTest::addColumn<double>("partLength");   // negative: two parts, the last that many seconds long
        QTest::addColumn<bool>("preRoll");   // the copy starts at an open GOP's keyframe: its edit hides pre-roll
        const QStringList picture{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=5"};
        const QStringList sound{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=5"};
        const QStringList aac{"-c:a", "aac", "-b:a", "64k"};
        QTest::newRow("B-frames, 1.3 s parts") << videoArguments(5) << false << 1.3 << false;
        QTest::newRow("B-frames, 2 s parts") << videoArguments(5) << false << 2.0 << false;
        QTest::newRow("edit list in the source") << videoArguments(6) << true << 1.3 << false;
        QTest::newRow("open GOP") << picture + sound
                                         + QStringList{"-c:v", "libx264", "-preset", "veryfast", "-x264-params",
                                                       "keyint=25:min-keyint=25:scenecut=0:bframes=3:open-gop=1"}
                                         + aac
                                  << false << 1.3 << true;
        QTest::newRow("variable frame rate")
            << QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=5", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000:duration=5", "-vf",
                           "setpts='if(lt(N,50),N/30,if(lt(N,90),50/30+(N-50)/10,50/30+4+(N-90)/15))/TB'",
                           "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "veryfast", "-t", "5"}
                   + aac
            << false << 1.3 << false;
        QTest::newRow("HEVC, rotated, HDR") << picture + sound
                                                   + QStringList{"-c:v", "libx265", "-x265-params",
                                                                 "log-level=error:keyint=12:bframes=3", "-tag:v", "hvc1",
                                                                 "-color_primaries", "bt2020", "-color_trc", "smpte2084",
                                                                 "-colorspace", "bt2020nc", "-metadata:s:v:0", "rotate=90"}
                                                   + aac
                                            << false << 1.3 << false;
        QTest::newRow("several sound tracks, timecode, MOV")
            << picture + sound
                   + QStringList{"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=5", "-map", "0",
                                 "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "veryfast", "-timecode",
                                 "00:00:10:00"}
                   + aac
            << false << 1.3 << false;
        QTest::newRow("sound longer than the picture")
            << QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000:duration=4.6", "-c:v", "libx264", "-preset", "veryfast"}
                   + aac
            << false << 1.5 << false;
        QTest::newRow("a last part of 1 ms") << videoArguments(5) << false << -0.001 << false;
    }

    void partsHoldEveryFrameAndSampleOnce()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, cutFirst);
        QFETCH(double, partLength);
        QFETCH(bool, preRoll);
        // The encoder's noise substitution makes a decoder's output depend on where it started
        // (its noise generator's state): without it, sound decoded from a part is the source's.
        arguments << "-aac_pns" << "0";
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').replace(u',', u'_');
        const bool mov = tag.contains(QStringLiteral("MOV"));
        QString source = path(tag + (mov ? QStringLiteral(".mov") : QStringLiteral(".mp4")));
        QVERIFY(makeWithFfmpeg(arguments, source));
        if (cutFirst) {
            const QString whole = source;
            source = path(tag + QStringLiteral("-cut.mp4"));
            QVERIFY(!cut(whole, source, rangeOf(0.52, 5.3, 12800)));
        }
        QCOMPARE(pathOf(source), CopyPath::SampleTables);

        auto opened = MediaAsset::open(source);
        QVERIFY(std::holds_alternative<MediaAsset>(opened));
        const MediaAsset &asset = std::get<MediaAsset>(opened);
        const QList<DecodedFrame> sourceFrames = decodeVideo(source);
        int sampleRate = 0;
        const QByteArray sourceSound = soundOf(source, &sampleRate);
        QVERIFY(sourceFrames.size() > 50);
        QVERIFY(sampleRate > 0 && !sourceSound.isEmpty());
        const qsizetype sampleBytes = 4;   // AAC decodes to 32-bit floats

        const double duration = asset.durationSeconds();
        if (partLength < 0)
            partLength = duration + partLength;
        QList<DecodedFrame> frames;
        QByteArray sound;
        for (int i = 0; i * partLength < duration - 1e-9; ++i) {
            const TimeRange range = rangeOf(i * partLength, std::min((i + 1) * partLength, duration), asset.timescale());
            const QString part = path(QStringLiteral("%1-part-%2.mp4").arg(tag).arg(i + 1));
            const auto error = cut(source, part, range);
            QVERIFY2(!error, qPrintable(QStringLiteral("part %1: %2").arg(i + 1).arg(error ? error->description : QString())));
            frames << decodeVideo(part);
            const QString afterSeeking = framesAfterSeekingBack(part);
            QVERIFY2(afterSeeking.isEmpty(), qPrintable(QStringLiteral("part %1: %2 differs").arg(i + 1).arg(afterSeeking)));
            QVERIFY2(preRoll || startsOnItsOwnKeyframeAndFitsItsRange(part, range),
                     qPrintable(QStringLiteral("part %1 starts with a frame it does not show, or outlasts its range").arg(i + 1)));
            const double rangeSeconds = range.end.seconds() - range.start.seconds();
            if (rangeSeconds * sampleRate < 1024) {
                // FFmpeg's reader drops an edit shorter than one AAC frame (a cut made by its own
                // muxer too): the part's table says instead that its sound lasts the range.
                QVERIFY2(qAbs(soundTrackSeconds(part) - rangeSeconds) <= 1.0 / sampleRate + 1e-3 * rangeSeconds,
                         qPrintable(QStringLiteral("part %1: sound of %2 s").arg(i + 1).arg(soundTrackSeconds(part))));
                continue;
            }
            int partRate = 0;
            const QByteArray partSound = soundOf(part, &partRate);
            QCOMPARE(partRate, sampleRate);
            const qint64 startSample = std::llround(range.start.seconds() * sampleRate);
            const qint64 endSample = std::llround(range.end.seconds() * sampleRate);
            const qsizetype expected = std::min<qsizetype>((endSample - startSample) * sampleBytes,
                                                           sourceSound.size() - startSample * sampleBytes);
            QVERIFY2(partSound.size() >= expected,
                     qPrintable(QStringLiteral("part %1: %2 samples of sound, %3 expected")
                                    .arg(i + 1).arg(partSound.size() / sampleBytes).arg(expected / sampleBytes)));
            sound += partSound.left(expected);
        }
        // The frame on screen at the start of a part past the last frame is shown again.
        // (re-encoded as a part of its own, so alike rather than the same to the bit).
        if (frames.size() == sourceFrames.size() + 1 && lumaSimilarity(frames.last(), frames.at(frames.size() - 2)) >= 0.99)
            frames.removeLast();
        QCOMPARE(frames.size(), sourceFrames.size());
        // Frames copied are the source's to the bit; re-encoded ones (a part's head and tail)
        // look the same.
        qsizetype reencoded = 0;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (frames[i].checksum == sourceFrames[i].checksum)
                continue;
            ++reencoded;
            const double similarity = lumaSimilarity(frames[i], sourceFrames[i]);
            QVERIFY2(similarity >= 0.99, qPrintable(QStringLiteral("frame %1 differs: SSIM %2").arg(i).arg(similarity)));
        }
        qInfo() << reencoded << "of" << frames.size() << "frames re-encoded";
        // The source's sound ends with the padding of its last frame, which no range reaches.
        QVERIFY2(sound.size() + 2048 * sampleBytes >= sourceSound.size() && sound.size() <= sourceSound.size(),
                 qPrintable(QStringLiteral("%1 samples of sound in the parts, %2 in the source")
                                .arg(sound.size() / sampleBytes).arg(sourceSound.size() / sampleBytes)));
        for (qsizetype at = 0; at < sound.size(); at += sampleBytes)
            if (sound.mid(at, sampleBytes) != sourceSound.mid(at, sampleBytes))
                QFAIL(qPrintable(QStringLiteral("sound sample %1 differs").arg(at / sampleBytes)));
    }

    // The frame-exact rule on a movie small enough to follow by hand (see syntheticMovie()):
    // which samples a part takes, where its edit starts and how long it shows them.
    void planTakesTheSamplesTheRangeNeeds_data()
    {
        QTest::addColumn<int>("start");   // ticks
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("delay");   // ticks before the first frame is shown
        QTest::addColumn<QList<qint64>>("video");   // first, end, edit start, shown, shown after
        QTest::addColumn<QList<qint64>>("sound");
        // From the I frame shown at 3 to the I frame shown at 6; the P frame shown at 8 is not needed.
        QTest::newRow("inside GOPs") << 4 << 7 << 0 << QList<qint64>{3, 7, 2, 3, 0} << QList<qint64>{3, 7, 1, 3, 0};
        // The I frame shown at the end is needed by nothing before it.
        QTest::newRow("up to an I frame") << 4 << 6 << 0 << QList<qint64>{3, 6, 2, 2, 0} << QList<qint64>{3, 6, 1, 2, 0};
        QTest::newRow("from the start") << 0 << 3 << 0 << QList<qint64>{0, 3, 1, 3, 0} << QList<qint64>{0, 3, 0, 3, 0};
        // Only sound past the last frame: the frame on screen (shown at 11) is shown for its tick.
        QTest::newRow("past the last frame") << 12 << 13 << 0 << QList<qint64>{9, 12, 3, 1, 0}
                                             << QList<qint64>{11, 12, 1, 1, 0};
        // The source's picture starts two ticks after its sound: so does the part's.
        QTest::newRow("delayed picture") << 0 << 3 << 2 << QList<qint64>{0, 1, 1, 1, 2} << QList<qint64>{0, 3, 0, 3, 0};
    }

    void planTakesTheSamplesTheRangeNeeds()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, delay);
        QFETCH(QList<qint64>, video);
        QFETCH(QList<qint64>, sound);
        MovieIndex index = syntheticMovie();
        index.tracks[0].presentationShift += delay;
        index.tracks[1].decodeTimes.back() = 13;   // the sound outlasts the picture by a tick
        index.durationSeconds = 13.0 / 25;
        auto planned = plan(index, {MediaTime{start, 25}, MediaTime{end, 25}}, 4096);
        QVERIFY(std::holds_alternative<PartLayout>(planned));
        const PartLayout &layout = std::get<PartLayout>(planned);
        QCOMPARE(layout.tracks.size(), std::size_t(2));
        auto described = [](const PartTrack &track) {
            return QList<qint64>{qint64(track.samples.size()), track.mediaTime, track.shownDuration, track.emptyDuration};
        };
        auto expected = [](const QList<qint64> &row) { return QList<qint64>{row[1] - row[0], row[2], row[3], row[4]}; };
        QCOMPARE(described(layout.tracks[0]), expected(video));
        QCOMPARE(described(layout.tracks[1]), expected(sound));
        // Video and sound lie 10 kB apart in the source: one copy range carries both.
        QCOMPARE(layout.ranges.size(), std::size_t(1));
        QCOMPARE(layout.ranges[0].to % 4096, layout.ranges[0].from % 4096);
        QCOMPARE(layout.ranges[0].to + layout.ranges[0].length, layout.size);
    }

    // A text track's samples in a part: its cues clipped to the range, each copied with only its
    // duration changed, one after another from the part's start (its edit shows the media from 0);
    // a gap before the first cue filled with an empty sample the part writes. The source's track
    // (see syntheticMovie(), a tick is a frame): nothing to 2, "A" to 5, nothing to 6, "B" to 10.
    void planClipsTheTextCuesToTheRange_data()
    {
        QTest::addColumn<int>("start");   // ticks
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("delay");   // ticks the source's text track begins late (an empty edit)
        QTest::addColumn<QString>("samples");   // each "name:ticks"; "-" the source's empty sample, "+" the part's
        QTest::newRow("from the start") << 0 << 6 << 0 << "-:2 A:3 -:1";
        QTest::newRow("cues across both cuts") << 4 << 7 << 0 << "A:1 -:1 B:1";
        QTest::newRow("inside one cue") << 7 << 9 << 0 << "B:2";
        QTest::newRow("past the last cue") << 10 << 12 << 0 << "+:2";
        QTest::newRow("a track that begins late") << 0 << 4 << 3 << "+:3 -:1";
    }

    void planClipsTheTextCuesToTheRange()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, delay);
        QFETCH(QString, samples);
        MovieIndex index = syntheticMovie();
        TrackIndex text;
        text.trackId = 3;
        text.isText = true;
        text.timescale = 25;
        text.presentationShift = delay;
        text.trackHeader = box("tkhd", QByteArray(84, '\0'));
        qToBigEndian<quint32>(3, text.trackHeader.data() + 8 + 12);
        text.mediaHeader = box("mdhd", QByteArray(24, '\0'));
        qToBigEndian<quint32>(25, text.mediaHeader.data() + 8 + 12);
        text.handler = box("hdlr", QByteArray(8, '\0') + "sbtl" + QByteArray(13, '\0'));
        text.sampleDescriptions = box("stsd", field32(0) + field32(1) + box("tx3g", QByteArray(38, '\0')));
        const QList<std::pair<char, int>> cues{{'-', 2}, {'A', 3}, {'-', 1}, {'B', 4}};
        QHash<uint32_t, QChar> nameOfSize;
        text.decodeTimes.push_back(0);
        for (const auto &[name, ticks] : cues) {
            const uint32_t size = name == '-' ? 2 : 10 + name;
            nameOfSize.insert(size, QChar::fromLatin1(name));
            text.offsets.push_back(20000 + text.offsets.size() * 100);
            text.sizes.push_back(size);
            text.decodeTimes.push_back(text.decodeTimes.back() + ticks);
            text.descriptions.push_back(1);
        }
        index.tracks.push_back(text);

        auto planned = plan(index, {MediaTime{start, 25}, MediaTime{end, 25}}, 4096);
        QVERIFY(std::holds_alternative<PartLayout>(planned));
        const PartLayout &layout = std::get<PartLayout>(planned);
        QCOMPARE(layout.tracks.size(), std::size_t(3));
        const PartTrack &part = layout.tracks[2];
        QCOMPARE(part.source, std::size_t(2));
        QStringList described;
        int64_t shown = 0;
        for (const PartSample &sample : part.samples) {
            const QChar name = sample.location.written ? QChar(u'+') : nameOfSize.value(sample.size, u'?');
            if (sample.location.written)
                QCOMPARE(layout.written[sample.location.piece].bytes, QByteArray(2, '\0'));
            described << QStringLiteral("%1:%2").arg(name).arg(sample.duration);
            shown += sample.duration;
        }
        QCOMPARE(described.join(u' '), samples);
        QCOMPARE(part.mediaTime, 0);
        QCOMPARE(part.emptyDuration, 0);
        QCOMPARE(part.shownDuration, shown);
    }

    // A part under a size limit ends at the first frame that would pass it: it fits, and the part
    // one frame longer would not.
    void planWithinSizeEndsAtTheFrameThatWouldPass_data()
    {
        QTest::addColumn<int>("start");   // ticks
        QTest::addColumn<double>("share");   // of the whole range's size
        QTest::newRow("the whole range fits") << 0 << 1.0;
        QTest::newRow("most of it") << 0 << 0.8;
        QTest::newRow("half") << 0 << 0.5;
        QTest::newRow("from inside a GOP") << 4 << 0.85;
    }
    void planWithinSizeEndsAtTheFrameThatWouldPass()
    {
        QFETCH(int, start);
        QFETCH(double, share);
        MovieIndex index = syntheticMovie();
        for (std::size_t i = 0; i < 12; ++i) {   // interleaved, a picture and its sound
            index.tracks[0].offsets[i] = int64_t(i) * 110;
            index.tracks[1].offsets[i] = int64_t(i) * 110 + 100;
        }
        const TimeRange range{MediaTime{start, 25}, MediaTime{12, 25}};
        const auto whole = plan(index, range, 1);
        QVERIFY(std::holds_alternative<PartLayout>(whole));
        const int64_t limit = int64_t(double(std::get<PartLayout>(whole).size) * share);

        const auto fitted = planWithinSize(index, range, 1, limit);
        QVERIFY2(std::holds_alternative<FittedPart>(fitted),
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(limit).arg(std::get<PartLayout>(whole).size)));
        const FittedPart &part = std::get<FittedPart>(fitted);
        QVERIFY(part.layout.size <= limit);
        QCOMPARE(part.range.start, range.start);
        if (share >= 1.0) {
            QCOMPARE(part.range.end, range.end);
            return;
        }
        const int64_t end = av_rescale(part.range.end.value, 25, part.range.end.timescale);
        QVERIFY(end > start && end < 12);
        const auto longer = plan(index, {range.start, MediaTime{end + 1, 25}}, 1);
        QVERIFY(std::holds_alternative<PartLayout>(longer));
        QVERIFY2(std::get<PartLayout>(longer).size > limit, "a frame more would still have fitted");

        const auto tiny = planWithinSize(index, range, 1, 100);
        QVERIFY(std::holds_alternative<MediaError>(tiny));
        QCOMPARE(std::get<MediaError>(tiny).code, int(MediaError::SizeLimitTooSmall));
        // One frame's time: no frame begins inside it, so there is no earlier end to choose.
        const auto oneFrame = planWithinSize(index, {MediaTime{4, 25}, MediaTime{5, 25}}, 1, 100);
        QVERIFY(std::holds_alternative<MediaError>(oneFrame));
        QCOMPARE(std::get<MediaError>(oneFrame).code, int(MediaError::SizeLimitTooSmall));
    }

    // A size limit is planned in one pass over the samples: for every end a part may have, a limit
    // of exactly its size ends the part there (or later, where a longer part is no larger), as
    // plan() makes it; a byte less than the shortest is too small. With the video copied from the
    // keyframe before the start, or its head re-encoded and the copy ending at a clean end; with
    // interleaved sound, chapters of titles of every length, a subtitle track whose cues span
    // the ends, and ranges placed byte by byte or in blocks.
    void sizeLimitEndsAtTheLatestEndThatFits_data()
    {
        QTest::addColumn<double>("start");   // seconds
        QTest::addColumn<qint64>("blockSize");
        QTest::addColumn<bool>("withChapters");
        QTest::addColumn<bool>("withSubtitles");
        QTest::addColumn<bool>("recoded");
        for (const bool recoded : {false, true}) {
            const char *way = recoded ? "re-encoded head" : "pre-roll";
            QTest::addRow("%s, from a keyframe, bytes", way) << 0.0 << qint64(1) << false << false << recoded;
            QTest::addRow("%s, inside a GOP, blocks", way) << 0.3 << qint64(4096) << false << false << recoded;
            QTest::addRow("%s, inside a GOP, chapters", way) << 0.3 << qint64(4096) << true << false << recoded;
            // From inside the first cue, and the next two end inside the range.
            QTest::addRow("%s, inside a GOP, subtitles, bytes", way) << 0.3 << qint64(1) << false << true << recoded;
            QTest::addRow("%s, inside a GOP, subtitles, blocks", way) << 0.3 << qint64(4096) << false << true << recoded;
        }
    }
    void sizeLimitEndsAtTheLatestEndThatFits()
    {
        QFETCH(double, start);
        QFETCH(qint64, blockSize);
        QFETCH(bool, withChapters);
        QFETCH(bool, withSubtitles);
        QFETCH(bool, recoded);
        // The size worked out sample by sample is the planned part's: never smaller.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("larger than its size worked out")));
        QString source = path(QStringLiteral("size-limit-source.mp4"));
        if (!QFile::exists(source))
            QVERIFY(makeWithFfmpeg(videoArguments(3), source));
        if (withSubtitles) {
            const QString cues = path(QStringLiteral("size-limit.srt"));
            const QString subtitled = path(QStringLiteral("size-limit-subtitles.mp4"));
            QFile text(cues);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("1\n00:00:00,200 --> 00:00:01,400\nOne\n\n2\n00:00:01,500 --> 00:00:01,600\nTwo\n\n"
                       "3\n00:00:02,000 --> 00:00:02,900\nThree\n");
            text.close();
            if (!QFile::exists(subtitled))
                QVERIFY(makeWithFfmpeg({"-i", source, "-i", cues, "-map", "0", "-map", "1", "-c", "copy", "-c:s", "mov_text"},
                                       subtitled));
            source = subtitled;
        }
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        auto read = readMovieIndex(descriptor, source);
        ::close(descriptor);
        QVERIFY(std::holds_alternative<std::optional<MovieIndex>>(read) && std::get<std::optional<MovieIndex>>(read));
        const MovieIndex &index = *std::get<std::optional<MovieIndex>>(read);
        QCOMPARE(index.tracks.size(), std::size_t(withSubtitles ? 3 : 2));
        QCOMPARE(index.tracks.back().isText, withSubtitles);
        const TrackIndex &video = index.tracks.front();
        std::vector<Chapter> chapters;
        if (withChapters)
            chapters = {{{0, 700000}, QStringLiteral("Arrival")},
                        {{700000, 1500000}, QStringLiteral("A chapter whose title runs on for a while")},
                        {{1500000, 3000000}, QStringLiteral("É")}};
        const TimeRange range = rangeOf(start, 3.0, qint32(video.timescale));
        const int64_t startTicks = range.start.value;

        // Every end the planner chooses among, and the part plan() makes up to it.
        std::vector<int64_t> ends;
        std::function<Result<PartLayout>(std::size_t)> planTo;
        std::function<Result<FittedPart>(int64_t)> withinSize;
        std::optional<VideoCut> cut = cutVideo(video, startTicks, range.end.value);
        QVERIFY(cut);
        RecodedCut standIn{*cut, {}, {}, {}};
        std::vector<CleanEnd> cleanEndsOfCut = cleanEnds(video, *cut);
        if (recoded) {
            for (std::size_t frame : cut->head) {
                standIn.head.bytes += QByteArray(int(50 + frame % 7), 'h');
                standIn.head.sizes.push_back(uint32_t(50 + frame % 7));
                standIn.head.sync.push_back(standIn.head.sync.empty());
            }
            if (!cut->head.empty())
                standIn.parameterSets = QByteArray(24, 's');
            for (const CleanEnd &end : cleanEndsOfCut)
                ends.push_back(end.end);
            planTo = [&](std::size_t i) {
                const RecodedCut shorter{endedAt(*cut, cleanEndsOfCut[i]), standIn.head, {}, standIn.parameterSets};
                return plan(index, {range.start, MediaTime{ends[i], qint32(video.timescale)}}, shorter, blockSize, chapters);
            };
            withinSize = [&](int64_t limit) {
                return planWithinSize(index, range, standIn, cleanEndsOfCut, blockSize, limit, chapters);
            };
        } else {
            for (std::size_t i = 0; i < video.sampleCount(); ++i)
                if (video.presentationTime(i) > startTicks && video.presentationTime(i) < range.end.value)
                    ends.push_back(video.presentationTime(i));
            std::sort(ends.begin(), ends.end());
            ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
            planTo = [&](std::size_t i) {
                return plan(index, {range.start, MediaTime{ends[i], qint32(video.timescale)}}, blockSize, chapters);
            };
            withinSize = [&](int64_t limit) { return planWithinSize(index, range, blockSize, limit, chapters); };
        }
        QVERIFY(ends.size() > 20);
        std::vector<int64_t> sizes;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const auto planned = planTo(i);
            QVERIFY(std::holds_alternative<PartLayout>(planned));
            sizes.push_back(std::get<PartLayout>(planned).size);
        }

        // A part grows with its end: the ends up to the first whose part passes the limit fit.
        for (std::size_t i = 0; i < ends.size(); ++i) {
            std::size_t fitting = 0;
            while (fitting < ends.size() && sizes[fitting] <= sizes[i])
                ++fitting;
            const auto fitted = withinSize(sizes[i]);
            if (fitting == 0) {
                QVERIFY(std::holds_alternative<MediaError>(fitted));
                continue;
            }
            QVERIFY2(std::holds_alternative<FittedPart>(fitted), qPrintable(QStringLiteral("end %1").arg(i)));
            const FittedPart &part = std::get<FittedPart>(fitted);
            QCOMPARE(part.range.end.value * int64_t(video.timescale) / part.range.end.timescale, ends[fitting - 1]);
            QCOMPARE(part.layout.size, sizes[fitting - 1]);
        }
        const auto tooSmall = withinSize(sizes.front() - 1);
        QVERIFY(std::holds_alternative<MediaError>(tooSmall));
        QCOMPARE(std::get<MediaError>(tooSmall).code, int(MediaError::SizeLimitTooSmall));
    }

    void planRefusesRangesThatShowNothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("empty") << 4 << 4;
        QTest::newRow("backwards") << 5 << 4;
        QTest::newRow("past the end") << 13 << 14;
        QTest::newRow("before the start") << -2 << 1;
    }

    void planRefusesRangesThatShowNothing()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        auto planned = plan(syntheticMovie(), {MediaTime{start, 25}, MediaTime{end, 25}}, 4096);
        QVERIFY(std::holds_alternative<MediaError>(planned));
        QCOMPARE(std::get<MediaError>(planned).code, int(MediaError::InvalidRange));
    }

    // A part whose media data passes 4 GB gets 64-bit chunk offsets and a 64-bit mdat size, and
    // its tables, read back, put every sample where its copy range goes (a synthetic movie of
    // three samples, 4.3 GB in all, in a sparse file: nothing of that size is written).
    void partsPastFourGigabytesUseWideOffsets()
    {
        constexpr qint64 gigabyte = qint64(1) << 30;
        const std::vector<int64_t> offsets{4096 + 17, gigabyte + 123, 5 * gigabyte};
        const std::vector<uint32_t> sizes{1000, 0xf0000000u, 0x20000000u};

        MovieIndex index;
        index.fileSize = 6 * gigabyte;
        index.durationSeconds = 3.0;
        index.movieHeader = box("mvhd", QByteArray(100, '\0'));
        TrackIndex track;
        track.trackId = 1;
        track.isVideo = true;
        track.timescale = 1000;
        track.offsets = offsets;
        track.sizes = sizes;
        track.decodeTimes = {0, 1000, 2000, 3000};
        track.descriptions = {1, 1, 1};
        track.trackHeader = box("tkhd", QByteArray(84, '\0'));
        qToBigEndian<quint32>(1, track.trackHeader.data() + 8 + 12);
        track.mediaHeader = box("mdhd", QByteArray(24, '\0'));
        qToBigEndian<quint32>(1000, track.mediaHeader.data() + 8 + 12);
        track.handler = box("hdlr", QByteArray(8, '\0') + "vide" + QByteArray(13, '\0'));
        track.sampleDescriptions = box("stsd", field32(0) + field32(1) + box("avc1", QByteArray(8, '\0')));
        index.tracks.push_back(track);

        auto planned = plan(index, rangeOf(0.0, 3.0, 1000), 4096);
        QVERIFY(std::holds_alternative<PartLayout>(planned));
        const PartLayout &layout = std::get<PartLayout>(planned);
        QVERIFY(layout.wideOffsets);
        QVERIFY(layout.wideMediaData);
        QCOMPARE(layout.ranges.size(), std::size_t(3));
        QVERIFY(layout.size > 0xffffffffLL);
        for (const CopyRange &range : layout.ranges)
            QCOMPARE((range.to - range.from) % 4096, int64_t(0));
        QCOMPARE(layout.ranges.back().to + layout.ranges.back().length, layout.size);

        const QString part = path(QStringLiteral("wide-part.mp4"));
        {
            PartFile file;
            QVERIFY(!file.create(part));
            QVERIFY(!file.writeMovie(layout));
            QVERIFY(!file.finish());
        }
        QFile written(part);
        QVERIFY(written.open(QIODevice::ReadWrite));
        QVERIFY(written.resize(layout.size));   // the payload's place, left sparse
        const std::vector<Mp4Box> boxes = readTopLevelBoxes(written);
        QCOMPARE(boxes.size(), std::size_t(3));
        QCOMPARE(boxes.back().type, QByteArray("mdat"));
        QVERIFY(boxes.back().size > 0xffffffffLL);
        QCOMPARE(boxes.back().offset + boxes.back().size, layout.size);
        QVERIFY(written.seek(boxes[1].offset));
        QVERIFY(written.read(boxes[1].size).contains("co64"));

        const int descriptor = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
        auto reread = readMovieIndex(descriptor, part, {1});
        ::close(descriptor);
        QVERIFY(std::holds_alternative<std::optional<MovieIndex>>(reread));
        const auto &copy = std::get<std::optional<MovieIndex>>(reread);
        QVERIFY(copy.has_value());
        QCOMPARE(copy->tracks.front().sizes, sizes);
        for (std::size_t i = 0; i < offsets.size(); ++i)
            QCOMPARE(copy->tracks.front().offsets[i], layout.ranges[i].to);
        QVERIFY(written.remove());
    }

    // Samples copied from a sparse source of 5 GB land where the part's tables say.
    void copiesSamplesFromFarIntoTheSource()
    {
        constexpr qint64 gigabyte = qint64(1) << 30;
        const std::vector<int64_t> offsets{4096 + 17, 3 * gigabyte + 123, 5 * gigabyte};
        const QString source = path(QStringLiteral("sparse-source.bin"));
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.resize(5 * gigabyte + 4096));
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                QVERIFY(file.seek(offsets[i]));
                file.write(QByteArray(1000, char('a' + i)));
            }
        }
        MovieIndex index = syntheticMovie();
        index.fileSize = QFileInfo(source).size();
        TrackIndex &video = index.tracks.front();
        video.offsets = {offsets.begin(), offsets.end()};
        video.sizes = {1000, 1000, 1000};
        video.decodeTimes = {0, 1, 2, 3};
        video.compositionOffsets.clear();
        video.sync.clear();
        video.presentationShift = 0;
        video.descriptions = {1, 1, 1};
        index.tracks.pop_back();

        const QString part = path(QStringLiteral("far-part.mp4"));
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        ExportJob job{source, part, {MediaTime{0, 25}, MediaTime{3, 25}}, ExportPreset::Passthrough, nullptr};
        ExportControl control;
        const auto error = copyMovie(index, descriptor, job, control);
        ::close(descriptor);
        QVERIFY2(!error, error ? qPrintable(error->description) : "");

        const int partDescriptor = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
        auto reread = readMovieIndex(partDescriptor, part, {1});
        ::close(partDescriptor);
        QVERIFY(std::holds_alternative<std::optional<MovieIndex>>(reread));
        const auto &copy = std::get<std::optional<MovieIndex>>(reread);
        QVERIFY(copy.has_value());
        QFile written(part);
        QVERIFY(written.open(QIODevice::ReadOnly));
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            QVERIFY(written.seek(copy->tracks.front().offsets[i]));
            QCOMPARE(written.read(1000), QByteArray(1000, char('a' + i)));
        }
        QVERIFY(QFile::remove(source));
    }

    // On a file system that shares blocks, a part shares its payload's blocks with the source:
    // each copy range lies at an offset congruent to the source's, so only the blocks at its ends
    // and the head are the part's own.
    void partsShareTheSourcesBlocks()
    {
        testsupport::ReflinkVolume volume;
        if (auto missing = volume.mount())
            QSKIP(qPrintable(QStringLiteral("no XFS image: ") + *missing));
        const QString source = volume.filePath(QStringLiteral("large-frames.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(4, QStringLiteral("25"), 12, true, QStringLiteral("640x480")) << "-qp" << "10",
                               source));
        const QString part = volume.filePath(QStringLiteral("part.mp4"));
        // From one keyframe to another (GOPs of 12 frames): nothing is re-encoded.
        const auto error = cut(source, part, rangeOf(0.96, 2.88, 12800));
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        const qint64 size = QFileInfo(part).size();
        QVERIFY(size > 256 * 1024);
        const qint64 shared = testsupport::sharedBytes(part, 0, size);
        QVERIFY2(shared > size * 9 / 10, qPrintable(QStringLiteral("%1 of %2 bytes shared").arg(shared).arg(size)));
        QCOMPARE(decodeVideo(part).size(), 48);
    }

    // A cancel stops the copy of the payload and leaves no file.
    void aCancelledCopyLeavesNothing()
    {
        const QString source = path(QStringLiteral("cancelled-source.mp4"));
        QVERIFY(makeWithFfmpeg(videoArguments(3), source));
        auto opened = CopySource::open(source, nullptr);
        QVERIFY(std::holds_alternative<std::unique_ptr<CopySource>>(opened));
        CopySource &copySource = *std::get<std::unique_ptr<CopySource>>(opened);
        const auto found = copyPathFor(copySource);
        QVERIFY(std::holds_alternative<CopyPath>(found) && std::get<CopyPath>(found) == CopyPath::SampleTables);
        const MovieIndex *index = std::get<const MovieIndex *>(copySource.movieIndex());

        QTemporaryDir folder;
        ExportJob job{source, folder.filePath(QStringLiteral("part.mp4")), rangeOf(0.5, 2.5, 12800),
                      ExportPreset::Passthrough, nullptr};
        ExportControl control;
        control.cancelled = true;
        const auto error = copyMovie(*index, copySource.descriptor(), job, control);
        QVERIFY(error);
        QCOMPARE(error->code, int(MediaError::Cancelled));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A movie box whose tables contradict themselves or the file is refused as damaged, by the
    // index and by the copy, and nothing is written.
    void refusesDamagedMovieBoxes_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("at");   // bytes into the box's payload (-8: its size)
        QTest::addColumn<quint32>("value");
        QTest::newRow("chunk offset past the end") << QByteArray("stco") << 8 << 0x7ffffff0u;
        QTest::newRow("sample size past the end") << QByteArray("stsz") << 12 << 0x7ffffff0u;
        QTest::newRow("sample count overflows the table") << QByteArray("stsz") << 8 << 0xffffffffu;
        QTest::newRow("time table counts more samples") << QByteArray("stts") << 8 << 0xfffffff0u;
        QTest::newRow("time table longer than its box") << QByteArray("stts") << 4 << 0x20000000u;
        QTest::newRow("sample-to-chunk table cut short") << QByteArray("stsc") << 4 << 0x10000000u;
        QTest::newRow("chunk of samples that do not exist") << QByteArray("stsc") << 12 << 0x7fffffffu;
        QTest::newRow("sync sample that does not exist") << QByteArray("stss") << 8 << 0x00ffffffu;
        QTest::newRow("track overruns the movie box") << QByteArray("trak") << -8 << 0x00100000u;
        QTest::newRow("movie box past the end of the file") << QByteArray("moov") << -8 << 0x7fffffffu;
    }

    void refusesDamagedMovieBoxes()
    {
        QFETCH(QByteArray, type);
        QFETCH(int, at);
        QFETCH(quint32, value);
        const QString intact = path(QStringLiteral("intact.mp4"));
        if (!QFile::exists(intact))
            QVERIFY(makeWithFfmpeg(videoArguments(2) << "-movflags" << "+faststart", intact));
        QFile original(intact);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        QVERIFY(patchField(bytes, type.constData(), at, value));

        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("crafted.mp4"));
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        auto index = readMovieIndex(descriptor, source, {1, 2});
        ::close(descriptor);
        QVERIFY(std::holds_alternative<MediaError>(index));
        QCOMPARE(std::get<MediaError>(index).code, int(MediaError::Damaged));

        const auto error = cut(source, folder.filePath(QStringLiteral("part.mp4")), rangeOf(0.0, 1.0, 1000));
        QVERIFY(error);
        QCOMPARE(error->code, int(MediaError::Damaged));
        QCOMPARE(error->description, errors::userText(MediaError::Damaged));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("crafted.mp4")});
    }

    // Crafted bytes the fuzz targets (fuzz/) report on the code before its fixes: the index, the
    // in-place patches of the movie box and the demuxer refuse them or read only what lies inside
    // the file, and the patches change only the headers and edit lists, never the file's size.
    // Run under the sanitizers (make test-sanitize) they show any read past a buffer or overflow.
    // Each row gives the first box of `into` of an MP4 whose movie box comes last (so no sample
    // moves) a new payload, or inserts one before its own.
    void readersSurviveCraftedBoxes_data()
    {
        QTest::addColumn<QByteArray>("into");   // empty: after the first top-level box
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("keepOwn");
        const QByteArray hugeBox = wideBoxHeader("free", 0x7ffffffffffffff0);
        QTest::newRow("top-level box of the largest 64-bit size") << QByteArray() << hugeBox << true;
        QTest::newRow("child box of the largest 64-bit size") << QByteArray("moov") << hugeBox << true;
        QTest::newRow("64-bit size below the header") << QByteArray("trak") << wideBoxHeader("free", 4) << true;
        // Version 1 edits: an empty edit whose length overflows the track's timescale, then the media.
        const auto field64 = [](quint64 value) { return field32(quint32(value >> 32)) + field32(quint32(value)); };
        const QByteArray edits = field32(0x01000000) + field32(2)
                                 + field64((quint64(1) << 61) - 2) + field64(~quint64(0)) + field32(0x00010000)
                                 + field64(1000) + field64(1024) + field32(0x00010000);
        QTest::newRow("edit longer than the track's time line") << QByteArray("elst") << edits << false;
        // A version 1 track header ending where its duration would begin.
        QTest::newRow("track header shorter than its version's fields")
            << QByteArray("tkhd") << QByteArray(1, '\1') + QByteArray(27, '\0') + field32(0xffffffff) << false;
    }

    void readersSurviveCraftedBoxes()
    {
        QFETCH(QByteArray, into);
        QFETCH(QByteArray, payload);
        QFETCH(bool, keepOwn);
        const QString intact = path(QStringLiteral("movie-box-last.mp4"));
        if (!QFile::exists(intact))
            QVERIFY(makeWithFfmpeg(videoArguments(2), intact));
        QFile original(intact);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = withPayload(original.readAll(), into, payload, keepOwn);
        QVERIFY(!bytes.isEmpty());

        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("crafted.mp4"));
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        auto index = readMovieIndex(descriptor, source, {});
        ::close(descriptor);
        if (auto *error = std::get_if<MediaError>(&index))
            QCOMPARE(error->code, int(MediaError::Damaged));
        else if (auto &read = std::get<std::optional<MovieIndex>>(index))
            for (const TrackIndex &track : read->tracks)
                for (std::size_t i = 0; i < track.sampleCount(); ++i)
                    QVERIFY(track.offsets[i] + track.sizes[i] <= bytes.size());

        writeCreationTime(source, QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC));
        limitPresentationDuration(source, MediaTime{1, 1});
        QFile patched(source);
        QVERIFY(patched.open(QIODevice::ReadOnly));
        const QByteArray after = patched.readAll();
        QCOMPARE(after.size(), bytes.size());
        QVERIFY(changesOnlyHeadersAndEdits(bytes, after));
        auto opened = Demuxer::open(source);
        if (auto *error = std::get_if<MediaError>(&opened))
            QVERIFY(!error->description.isEmpty());
    }
};

QTEST_GUILESS_MAIN(MovieCopyTest)
#include "tst_moviecopy.moc"
