// Parts written straight from an MP4's sample tables: frame and sample exact on every kind of
// source, past 4 GB, and never from a damaged or crafted movie box.

#include "MediaFixtures.h"
#include "ReflinkVolume.h"

#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"
#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/MovieCopy.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartLayout.h"
#include "media/io/Mp4Boxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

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
        QTest::addColumn<double>("partLength");
        const QStringList picture{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=5"};
        const QStringList sound{"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=5"};
        const QStringList aac{"-c:a", "aac", "-b:a", "64k"};
        QTest::newRow("B-frames, 1.3 s parts") << videoArguments(5) << false << 1.3;
        QTest::newRow("B-frames, 2 s parts") << videoArguments(5) << false << 2.0;
        QTest::newRow("edit list in the source") << videoArguments(6) << true << 1.3;
        QTest::newRow("open GOP") << picture + sound
                                         + QStringList{"-c:v", "libx264", "-preset", "veryfast", "-x264-params",
                                                       "keyint=25:min-keyint=25:scenecut=0:bframes=3:open-gop=1"}
                                         + aac
                                  << false << 1.3;
        QTest::newRow("variable frame rate")
            << QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=5", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000:duration=5", "-vf",
                           "setpts='if(lt(N,50),N/30,if(lt(N,90),50/30+(N-50)/10,50/30+4+(N-90)/15))/TB'",
                           "-fps_mode", "passthrough", "-c:v", "libx264", "-preset", "veryfast", "-t", "5"}
                   + aac
            << false << 1.3;
        QTest::newRow("HEVC, rotated, HDR") << picture + sound
                                                   + QStringList{"-c:v", "libx265", "-x265-params",
                                                                 "log-level=error:keyint=12:bframes=3", "-tag:v", "hvc1",
                                                                 "-color_primaries", "bt2020", "-color_trc", "smpte2084",
                                                                 "-colorspace", "bt2020nc", "-metadata:s:v:0", "rotate=90"}
                                                   + aac
                                            << false << 1.3;
        QTest::newRow("several sound tracks, timecode, MOV")
            << picture + sound
                   + QStringList{"-f", "lavfi", "-i", "sine=frequency=880:sample_rate=44100:duration=5", "-map", "0",
                                 "-map", "1", "-map", "2", "-c:v", "libx264", "-preset", "veryfast", "-timecode",
                                 "00:00:10:00"}
                   + aac
            << false << 1.3;
        QTest::newRow("sound longer than the picture")
            << QStringList{"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-f", "lavfi", "-i",
                           "sine=frequency=440:sample_rate=48000:duration=4.6", "-c:v", "libx264", "-preset", "veryfast"}
                   + aac
            << false << 1.5;
    }

    void partsHoldEveryFrameAndSampleOnce()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, cutFirst);
        QFETCH(double, partLength);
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
        QList<QByteArray> frames;
        QByteArray sound;
        for (int i = 0; i * partLength < duration - 1e-9; ++i) {
            const TimeRange range = rangeOf(i * partLength, std::min((i + 1) * partLength, duration), asset.timescale());
            const QString part = path(QStringLiteral("%1-part-%2.mp4").arg(tag).arg(i + 1));
            const auto error = cut(source, part, range);
            QVERIFY2(!error, qPrintable(QStringLiteral("part %1: %2").arg(i + 1).arg(error ? error->description : QString())));
            for (const DecodedFrame &frame : decodeVideo(part))
                frames << frame.checksum;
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
        if (frames.size() == sourceFrames.size() + 1 && frames.last() == frames.at(frames.size() - 2))
            frames.removeLast();
        QCOMPARE(frames.size(), sourceFrames.size());
        for (qsizetype i = 0; i < frames.size(); ++i)
            QVERIFY2(frames[i] == sourceFrames[i].checksum, qPrintable(QStringLiteral("frame %1 differs").arg(i)));
        // The source's sound ends with the padding of its last frame, which no range reaches.
        QVERIFY2(sound.size() + 2048 * sampleBytes >= sourceSound.size() && sound.size() <= sourceSound.size(),
                 qPrintable(QStringLiteral("%1 samples of sound in the parts, %2 in the source")
                                .arg(sound.size() / sampleBytes).arg(sourceSound.size() / sampleBytes)));
        for (qsizetype at = 0; at < sound.size(); at += sampleBytes)
            if (sound.mid(at, sampleBytes) != sourceSound.mid(at, sampleBytes))
                QFAIL(qPrintable(QStringLiteral("sound sample %1 differs").arg(at / sampleBytes)));
    }

    // A part whose media data passes 4 GB gets 64-bit chunk offsets and a 64-bit mdat size, and
    // every sample lands where its offset says (a sparse source of 5 GB, three samples).
    void partsPastFourGigabytesUseWideOffsets()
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

        MovieIndex index;
        index.fileSize = QFileInfo(source).size();
        index.durationSeconds = 3.0;
        index.movieHeader = box("mvhd", QByteArray(100, '\0'));
        qToBigEndian<quint32>(1000, index.movieHeader.data() + 8 + 12);
        TrackIndex track;
        track.trackId = 1;
        track.isVideo = true;
        track.timescale = 1000;
        track.offsets = offsets;
        track.sizes = {1000, 1000, 1000};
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
        for (const CopyRange &range : layout.ranges)
            QCOMPARE((range.to - range.from) % 4096, int64_t(0));

        const QString part = path(QStringLiteral("sparse-part.mp4"));
        const int descriptor = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        ExportJob job{source, part, rangeOf(0.0, 3.0, 1000), ExportPreset::Passthrough, nullptr};
        ExportControl control;
        const auto error = copyMovie(index, descriptor, job, control);
        ::close(descriptor);
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        QCOMPARE(QFileInfo(part).size(), layout.size);

        QFile written(part);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const std::vector<Mp4Box> boxes = readTopLevelBoxes(written);
        QCOMPARE(boxes.size(), std::size_t(3));
        QCOMPARE(boxes.back().type, QByteArray("mdat"));
        QVERIFY(boxes.back().size > 0xffffffffLL);
        QCOMPARE(boxes.back().offset + boxes.back().size, layout.size);
        QVERIFY(written.seek(boxes[1].offset));
        QVERIFY(written.read(boxes[1].size).contains("co64"));

        // Read back as a source: the samples lie where the part's tables say.
        const int partDescriptor = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
        auto reread = readMovieIndex(partDescriptor, part, {1});
        ::close(partDescriptor);
        QVERIFY(std::holds_alternative<std::optional<MovieIndex>>(reread));
        const auto &copy = std::get<std::optional<MovieIndex>>(reread);
        QVERIFY(copy.has_value());
        QCOMPARE(copy->tracks.front().sizes, track.sizes);
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            QCOMPARE(copy->tracks.front().offsets[i], layout.ranges[i].to);
            QVERIFY(written.seek(copy->tracks.front().offsets[i]));
            QCOMPARE(written.read(1000), QByteArray(1000, char('a' + i)));
        }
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
        const auto error = cut(source, part, rangeOf(1.0, 3.0, 12800));
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        const qint64 size = QFileInfo(part).size();
        QVERIFY(size > 1024 * 1024);
        const qint64 shared = testsupport::sharedBytes(part, 0, size);
        QVERIFY2(shared > size * 9 / 10, qPrintable(QStringLiteral("%1 of %2 bytes shared").arg(shared).arg(size)));
        QCOMPARE(decodeVideo(part).size(), 50);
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
};

QTEST_GUILESS_MAIN(MovieCopyTest)
#include "tst_moviecopy.moc"
