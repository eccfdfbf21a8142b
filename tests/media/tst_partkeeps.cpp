// What a part keeps of its source besides the pictures, at every quality: the chapters of its
// range, every text subtitle track with its cues clipped to the range, every sound track with its
// language and channels, the source's metadata and rotation; at the original quality the HDR and
// Dolby Vision statement of the video; and Ogg videos split at all.

#include "MediaFixtures.h"

#include "media/FFmpeg.h"
#include "media/MediaAsset.h"
#include "media/MediaErrors.h"

extern "C" {
#include <libavutil/dovi_meta.h>   // the Dolby Vision configuration record, which the media layer only passes on
}

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace media;
using namespace mediafixtures;

namespace {

constexpr double sourceSeconds = 6.0;
constexpr double partSeconds = 2.5;
constexpr double frameSeconds = 1.0 / 25;

ffmpeg::InputContextPtr openFile(const QString &path)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    ffmpeg::InputContextPtr context(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return {};
    return context;
}

// A time or span as the expectations write it: seconds with a tolerance of one frame.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= frameSeconds + 1e-6;
}

// "Arrival@0 Beach@1.5": each chapter's title and start in seconds on the part's clock.
QString chapterList(const QString &path, double partLength, QString *problem)
{
    const ffmpeg::InputContextPtr context = openFile(path);
    if (!context)
        return QStringLiteral("unreadable");
    QStringList chapters;
    for (unsigned i = 0; i < context->nb_chapters; ++i) {
        const AVChapter *chapter = context->chapters[i];
        const double start = double(chapter->start) * av_q2d(chapter->time_base);
        const double end = double(chapter->end) * av_q2d(chapter->time_base);
        if (end > partLength + 0.001 || start >= partLength)
            *problem += QStringLiteral("chapter %1 runs to %2 s in a part of %3 s; ").arg(i).arg(end).arg(partLength);
        const AVDictionaryEntry *title = av_dict_get(chapter->metadata, "title", nullptr, 0);
        chapters << QStringLiteral("%1@%2").arg(title ? QString::fromUtf8(title->value) : QString()).arg(start, 0, 'f', 2);
    }
    return chapters.join(u' ');
}

// Whether the part's chapters are written in both forms players read: a chapter text track the
// video refers to (tref/chap) and the chapter list in udta (chpl).
bool hasBothChapterForms(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return bytes.contains("tref") && bytes.contains("chap") && bytes.contains("chpl");
}

// Where each track's edit list starts its media, "vide 0, soun 1024, sbtl 0" (its media handler and
// the media time of its first edit that shows media; "none" without an edit list): players that
// ignore edit lists (VLC, Firefox, mpv) show a track's media from 0 whatever its edit says.
QString editStarts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    const QByteArray bytes = file.readAll();
    auto u32 = [&](qint64 at) { return at + 4 <= bytes.size() ? qFromBigEndian<quint32>(bytes.constData() + at) : 0u; };
    auto u64 = [&](qint64 at) { return at + 8 <= bytes.size() ? qFromBigEndian<quint64>(bytes.constData() + at) : 0u; };
    // The boxes in [begin, end): type, payload start, end.
    auto children = [&](qint64 begin, qint64 end) {
        QList<std::tuple<QByteArray, qint64, qint64>> boxes;
        while (begin + 8 <= end) {
            qint64 size = u32(begin);
            qint64 header = 8;
            if (size == 1) {
                size = qint64(u64(begin + 8));
                header = 16;
            } else if (size == 0) {
                size = end - begin;
            }
            if (size < header || begin + size > end)
                break;
            boxes.append({bytes.mid(begin + 4, 4), begin + header, begin + size});
            begin += size;
        }
        return boxes;
    };
    auto find = [&](qint64 begin, qint64 end, const char *type) -> std::pair<qint64, qint64> {
        for (const auto &[name, payload, boxEnd] : children(begin, end))
            if (name == type)
                return {payload, boxEnd};
        return {-1, -1};
    };
    const auto [moov, moovEnd] = find(0, bytes.size(), "moov");
    QStringList tracks;
    for (const auto &[name, trak, trakEnd] : children(moov, moovEnd)) {
        if (name != "trak")
            continue;
        const auto [mdia, mdiaEnd] = find(trak, trakEnd, "mdia");
        const auto [hdlr, hdlrEnd] = find(mdia, mdiaEnd, "hdlr");
        QString track = QString::fromLatin1(bytes.mid(hdlr + 8, 4)) + u' ';
        const auto [edts, edtsEnd] = find(trak, trakEnd, "edts");
        const auto [elst, elstEnd] = edts < 0 ? std::pair<qint64, qint64>{-1, -1} : find(edts, edtsEnd, "elst");
        QString start = QStringLiteral("none");
        if (elst >= 0) {
            const bool wide = bytes.at(elst) == 1;
            for (quint32 i = 0, count = u32(elst + 4); i < count; ++i) {
                const qint64 entry = elst + 8 + i * (wide ? 20 : 12);
                const qint64 mediaTime = wide ? qint64(u64(entry + 8)) : qint64(qint32(u32(entry + 4)));
                if (mediaTime != -1) {
                    start = QString::number(mediaTime);
                    break;
                }
            }
        }
        tracks << track + start;
    }
    return tracks.join(QStringLiteral(", "));
}

// Whether every track but the sound (whose edit skips the one frame that primes its decoder) shows
// its media from its start, or has no edit list at all.
bool showsEveryTrackFromItsStart(const QString &editStarts)
{
    for (const QString &track : editStarts.split(QStringLiteral(", "))) {
        const QStringList words = track.split(u' ');
        if (words.value(0) != u"soun" && words.value(1) != u"0" && words.value(1) != u"none")
            return false;
    }
    return true;
}

struct Cue
{
    QString text;
    double start = 0.0;
    double end = 0.0;
};

// Every mov_text track's cues, one list per track: a sample is its text's length in two bytes,
// the text, then style boxes; empty samples fill the gaps between cues.
QList<QList<Cue>> subtitleCues(const QString &path, QStringList *codecs)
{
    const ffmpeg::InputContextPtr context = openFile(path);
    QList<QList<Cue>> tracks;
    if (!context)
        return tracks;
    QList<int> trackOfStream(int(context->nb_streams), -1);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (context->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE)
            continue;
        trackOfStream[int(i)] = int(tracks.size());
        tracks.append(QList<Cue>());
        *codecs << QString::fromUtf8(avcodec_get_name(context->streams[i]->codecpar->codec_id));
    }
    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    while (av_read_frame(context.get(), packet.get()) >= 0) {
        const int track = trackOfStream.value(packet->stream_index, -1);
        if (track >= 0 && packet->size >= 2) {
            const int length = (packet->data[0] << 8) | packet->data[1];
            const AVRational base = context->streams[packet->stream_index]->time_base;
            if (length > 0 && length + 2 <= packet->size)
                tracks[track].append({QString::fromUtf8(reinterpret_cast<const char *>(packet->data) + 2, length),
                                      double(packet->pts) * av_q2d(base),
                                      double(packet->pts + packet->duration) * av_q2d(base)});
        }
        av_packet_unref(packet.get());
    }
    return tracks;
}

// Compares cues with "One 0.5-1.5, Two 1.9-2.5 | Un 1-2": tracks apart by " | ", times within a
// frame. Empty when they agree.
QString cueMismatch(const QList<QList<Cue>> &actual, const QString &expected)
{
    const QStringList tracks = expected.isEmpty() ? QStringList() : expected.split(QStringLiteral(" | "));
    QString described;
    for (const QList<Cue> &track : actual) {
        QStringList cues;
        for (const Cue &cue : track)
            cues << QStringLiteral("%1 %2-%3").arg(cue.text).arg(cue.start, 0, 'f', 3).arg(cue.end, 0, 'f', 3);
        described += QStringLiteral("[%1] ").arg(cues.join(QStringLiteral(", ")));
    }
    const QString mismatch = QStringLiteral("cues %1where %2 was expected").arg(described, expected);
    if (tracks.size() != actual.size())
        return mismatch;
    for (qsizetype t = 0; t < tracks.size(); ++t) {
        const QStringList cues = tracks[t] == u"-" ? QStringList() : tracks[t].split(QStringLiteral(", "));
        if (cues.size() != actual[t].size())
            return mismatch;
        for (qsizetype c = 0; c < cues.size(); ++c) {
            const QStringList words = cues[c].split(u' ');
            const QStringList times = words.value(1).split(u'-');
            const Cue &cue = actual[t][c];
            if (cue.text != words.value(0) || !near(cue.start, times.value(0).toDouble())
                || !near(cue.end, times.value(1).toDouble()))
                return mismatch;
        }
    }
    return {};
}

// "6 eng default, 2 fre": channels, language and whether it plays by default, per sound track.
QString soundTracks(const QString &path)
{
    const ffmpeg::InputContextPtr context = openFile(path);
    if (!context)
        return QStringLiteral("unreadable");
    QStringList tracks;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        const AVDictionaryEntry *language = av_dict_get(stream->metadata, "language", nullptr, 0);
        QString track = QStringLiteral("%1 %2").arg(stream->codecpar->ch_layout.nb_channels)
                            .arg(language ? QString::fromUtf8(language->value) : QStringLiteral("und"));
        if (stream->disposition & AV_DISPOSITION_DEFAULT)
            track += QStringLiteral(" default");
        tracks << track;
    }
    return tracks.join(QStringLiteral(", "));
}

// The movie's metadata under `keys`, as "key=value" lines.
QStringList metadataOf(const QString &path, const QStringList &keys)
{
    const ffmpeg::InputContextPtr context = openFile(path);
    QStringList values;
    for (const QString &key : keys) {
        const AVDictionaryEntry *entry = context ? av_dict_get(context->metadata, key.toUtf8().constData(), nullptr, 0)
                                                 : nullptr;
        QString value = entry ? QString::fromUtf8(entry->value) : QStringLiteral("(missing)");
        if (key == u"creation_time")
            value = value.left(19);   // the writers differ in the fraction of a second they give
        values << key + u'=' + value;
    }
    return values;
}

// What every part of a source must hold: one entry per part where it differs between parts.
struct Kept
{
    QStringList chapters;   // per part, as chapterList() writes it
    QStringList cues;       // per part, as cueMismatch() reads it
    QString sound;          // every part, as soundTracks() writes it
    QStringList metadata;   // every part, key=value
    int rotation = 0;
};

const QStringList metadataKeys{"com.apple.quicktime.make", "com.apple.quicktime.model", "com.apple.quicktime.software",
                               "com.apple.quicktime.location.ISO6709", "title", "creation_time"};

const QStringList cuesOfOneTrack{"One 0.5-1.5, Two 1.9-2.5", "Two 0-0.5, Three 2.1-2.5", "Three 0-0.4"};

Kept keptOf(const QString &kind)
{
    Kept kept;
    kept.sound = QStringLiteral("1 und default");
    if (kind == u"subtitles.mp4") {
        kept.cues = cuesOfOneTrack;
    } else if (kind == u"subtitles.mov") {
        kept.cues = cuesOfOneTrack;
        kept.chapters = {"Arrival@0.00 Beach@1.50", "Beach@0.00 Dinner@1.60", "Dinner@0.00"};
    } else if (kind == u"subtitles.mkv") {
        kept.cues = {cuesOfOneTrack[0] + QStringLiteral(" | Un 1-2"), cuesOfOneTrack[1] + QStringLiteral(" | Deux 0.5-1.5"),
                     cuesOfOneTrack[2] + QStringLiteral(" | -")};
    } else if (kind == u"chapters.mp4") {
        kept.chapters = {"Arrival@0.00 Beach@1.50", "Beach@0.00 Dinner@1.60", "Dinner@0.00"};
    } else if (kind == u"surround.mp4") {
        kept.sound = QStringLiteral("6 eng default, 2 fre");
    } else if (kind == u"surround71.mkv") {
        kept.sound = QStringLiteral("8 und default");
    } else if (kind == u"phone.mov") {
        kept.metadata = {"com.apple.quicktime.make=Apple", "com.apple.quicktime.model=iPhone 12",
                         "com.apple.quicktime.software=16.1",
                         "com.apple.quicktime.location.ISO6709=+48.8577+002.2950+035.000/", "title=Trip",
                         "creation_time=2024-05-04T10:20:30"};
        kept.rotation = 90;   // clockwise, as the display matrix of "rotate=270" asks
    }
    return kept;
}

// The HDR statement a source's video makes: mastering display and content light levels (HDR10), and
// a Dolby Vision configuration (profile 8.1: HDR10 underneath).
AVMasteringDisplayMetadata masteringDisplay()
{
    AVMasteringDisplayMetadata display = {};
    const int primaries[3][2] = {{34000, 16000}, {13250, 34500}, {7500, 3000}};   // R, G, B of BT.2020
    for (int colour = 0; colour < 3; ++colour)
        for (int axis = 0; axis < 2; ++axis)
            display.display_primaries[colour][axis] = AVRational{primaries[colour][axis], 50000};
    display.white_point[0] = AVRational{15635, 50000};
    display.white_point[1] = AVRational{16450, 50000};
    display.min_luminance = AVRational{50, 10000};
    display.max_luminance = AVRational{10000000, 10000};
    display.has_primaries = 1;
    display.has_luminance = 1;
    return display;
}

AVContentLightMetadata contentLight()
{
    AVContentLightMetadata light = {};
    light.MaxCLL = 1000;
    light.MaxFALL = 400;
    return light;
}

AVDOVIDecoderConfigurationRecord dolbyVision()
{
    AVDOVIDecoderConfigurationRecord record = {};
    record.dv_version_major = 1;
    record.dv_profile = 8;
    record.dv_level = 4;
    record.rpu_present_flag = 1;
    record.bl_present_flag = 1;
    record.dv_bl_signal_compatibility_id = 1;
    return record;
}

template<typename Value>
bool addSideData(AVStream *stream, AVPacketSideDataType type, const Value &value)
{
    uint8_t *data = ffmpeg::addStreamSideData(stream, type, sizeof(Value));
    if (data)
        std::memcpy(data, &value, sizeof(Value));
    return data != nullptr;
}

// Copies `from` into `to` in the container its name asks for, its video stating HDR10 and, with
// `withDolbyVision`, a Dolby Vision configuration as stream side data: what the libraries write
// in the container's own form (Matroska's Colour and block addition mapping).
bool withHdrStatement(const QString &from, const QString &to, bool withDolbyVision)
{
    const ffmpeg::InputContextPtr input = openFile(from);
    AVFormatContext *raw = nullptr;
    const QByteArray path = QFile::encodeName(to);
    if (!input || avformat_alloc_output_context2(&raw, nullptr, nullptr, path.constData()) < 0)
        return false;
    ffmpeg::OutputContextPtr output(raw);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream *stream = avformat_new_stream(raw, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, input->streams[i]->codecpar) < 0)
            return false;
        stream->codecpar->codec_tag = 0;
        stream->time_base = input->streams[i]->time_base;
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
            continue;
        if (!addSideData(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, masteringDisplay())
            || !addSideData(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, contentLight())
            || (withDolbyVision && !addSideData(stream, AV_PKT_DATA_DOVI_CONF, dolbyVision())))
            return false;
    }
    AVDictionary *options = nullptr;
    av_dict_set(&options, "strict", "unofficial", 0);   // the MP4 muxer writes dvcC only so
    const bool opened = avio_open(&raw->pb, path.constData(), AVIO_FLAG_WRITE) >= 0
                        && avformat_write_header(raw, &options) >= 0;
    av_dict_free(&options);
    if (!opened)
        return false;
    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        av_packet_rescale_ts(packet.get(), input->streams[packet->stream_index]->time_base,
                             raw->streams[packet->stream_index]->time_base);
        packet->pos = -1;
        if (av_interleaved_write_frame(raw, packet.get()) < 0)
            return false;
    }
    return av_write_trailer(raw) >= 0;
}

// The HDR statement of the file's video as the libraries read it from its container: "mastering
// display, content light, Dolby Vision 8.4" as far as it has them, with the values the sources hold.
QString hdrStatementOf(const QString &path)
{
    const ffmpeg::InputContextPtr context = openFile(path);
    const int index = context ? av_find_best_stream(context.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    if (index < 0)
        return QStringLiteral("unreadable");
    const AVStream *video = context->streams[index];
    QStringList statement;
    if (const AVPacketSideData *side = ffmpeg::streamSideData(video, AV_PKT_DATA_MASTERING_DISPLAY_METADATA)) {
        const auto *display = reinterpret_cast<const AVMasteringDisplayMetadata *>(side->data);
        const AVMasteringDisplayMetadata expected = masteringDisplay();
        bool same = display->has_primaries && display->has_luminance
                    && av_cmp_q(display->max_luminance, expected.max_luminance) == 0
                    && av_cmp_q(display->min_luminance, expected.min_luminance) == 0;
        for (int colour = 0; colour < 3; ++colour)
            for (int axis = 0; axis < 2; ++axis)
                same = same && std::abs(av_q2d(display->display_primaries[colour][axis])
                                        - av_q2d(expected.display_primaries[colour][axis])) < 1e-4;
        statement << (same ? QStringLiteral("mastering display") : QStringLiteral("another mastering display"));
    }
    if (const AVPacketSideData *side = ffmpeg::streamSideData(video, AV_PKT_DATA_CONTENT_LIGHT_LEVEL)) {
        const auto *light = reinterpret_cast<const AVContentLightMetadata *>(side->data);
        statement << QStringLiteral("content light %1/%2").arg(light->MaxCLL).arg(light->MaxFALL);
    }
    if (const AVPacketSideData *side = ffmpeg::streamSideData(video, AV_PKT_DATA_DOVI_CONF)) {
        const auto *record = reinterpret_cast<const AVDOVIDecoderConfigurationRecord *>(side->data);
        statement << QStringLiteral("Dolby Vision %1.%2").arg(record->dv_profile).arg(record->dv_level);
    }
    return statement.join(QStringLiteral(", "));
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

Q_DECLARE_METATYPE(media::ExportPreset)

class PartKeepsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString source(const QString &kind) const { return m_dir.filePath(kind); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString seconds = QString::number(sourceSeconds);
        const QStringList inputs{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=160x120:rate=25:duration=%1").arg(seconds),
                                 "-f", "lavfi", "-i",
                                 QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
        const QStringList h264{"-c:v", "libx264", "-preset", "ultrafast", "-g", "25", "-pix_fmt", "yuv420p"};
        // Cues across both cuts (2.5 s and 5 s); "Two" begins before the keyframe at 2 s a part
        // from 2.5 s is decoded from.
        QVERIFY(writeText(source("eng.srt"), "1\n00:00:00,500 --> 00:00:01,500\nOne\n\n"
                                             "2\n00:00:01,900 --> 00:00:03,000\nTwo\n\n"
                                             "3\n00:00:04,600 --> 00:00:05,400\nThree\n"));
        QVERIFY(writeText(source("fre.srt"), "1\n00:00:01,000 --> 00:00:02,000\nUn\n\n"
                                             "2\n00:00:03,000 --> 00:00:04,000\nDeux\n"));
        QVERIFY(writeText(source("chapters.txt"), ";FFMETADATA1\n"
                                                  "[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1500\ntitle=Arrival\n"
                                                  "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=4100\ntitle=Beach\n"
                                                  "[CHAPTER]\nTIMEBASE=1/1000\nSTART=4100\nEND=6000\ntitle=Dinner\n"));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-i", source("eng.srt"), "-map", "0", "-map", "1", "-map", "2"} + h264
                                   + QStringList{"-c:a", "aac", "-c:s", "mov_text", "-metadata:s:s:0", "language=eng"},
                               source("subtitles.mp4")));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-i", source("eng.srt"), "-i", source("fre.srt"), "-map", "0", "-map", "1",
                                                    "-map", "2", "-map", "3"}
                                   + h264
                                   + QStringList{"-c:a", "aac", "-c:s", "srt", "-metadata:s:s:0", "language=eng",
                                                 "-metadata:s:s:1", "language=fre"},
                               source("subtitles.mkv")));
        // QuickTime's text track holds the cues, and a second one, which the video names as its
        // chapters, the chapter list.
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-i", source("eng.srt"), "-i", source("chapters.txt"), "-map", "0", "-map", "1",
                                                    "-map", "2", "-map_chapters", "3"}
                                   + h264 + QStringList{"-c:a", "aac", "-c:s", "mov_text", "-metadata:s:s:0", "language=eng"},
                               source("subtitles.mov")));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-i", source("chapters.txt"), "-map", "0", "-map", "1", "-map_chapters", "2"}
                                   + h264 + QStringList{"-c:a", "aac"},
                               source("chapters.mp4")));
        // AC-3 5.1 in English and stereo AAC in French.
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-map", "0", "-map", "1", "-map", "1"} + h264
                                   + QStringList{"-c:a:0", "ac3", "-ac:a:0", "6", "-c:a:1", "aac", "-ac:a:1", "2",
                                                 "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=fre",
                                                 "-disposition:a:0", "default", "-disposition:a:1", "0"},
                               source("surround.mp4")));
        // A phone's MOV: its make, model, software and place as named keys, turned a quarter (the
        // tool turns a copied stream only).
        QVERIFY(makeWithFfmpeg(inputs + h264 + QStringList{"-c:a", "aac"}, source("upright.mov")));
        QVERIFY(makeWithFfmpeg(QStringList{"-i", source("upright.mov"), "-c", "copy", "-movflags", "use_metadata_tags",
                                                 "-metadata", "com.apple.quicktime.make=Apple",
                                                 "-metadata", "com.apple.quicktime.model=iPhone 12",
                                                 "-metadata", "com.apple.quicktime.software=16.1",
                                                 "-metadata", "com.apple.quicktime.location.ISO6709=+48.8577+002.2950+035.000/",
                                                 "-metadata", "creation_time=2024-05-04T10:20:30Z",
                                                 "-metadata", "title=Trip", "-metadata:s:v:0", "rotate=270"},
                               source("phone.mov")));
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-c:v", "libtheora", "-q:v", "5", "-g", "25", "-c:a", "libvorbis"},
                               source("theora.ogg")));
        // 7.1 FLAC, which the MP4 muxer writes only as an experiment: AAC 7.1 at every quality.
        QVERIFY(makeWithFfmpeg(inputs + QStringList{"-filter_complex", "[1:a]pan=7.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0|c6=c0|c7=c0[a]",
                                                    "-map", "0:v", "-map", "[a]"}
                                   + h264 + QStringList{"-c:a", "flac"},
                               source("surround71.mkv")));
    }

    // Every source kind through every quality: the parts' chapters, subtitle cues, sound tracks,
    // metadata and rotation.
    void partsKeepWhatTheSourceHas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ExportPreset>("preset");
        for (const char *kind : {"subtitles.mp4", "subtitles.mov", "subtitles.mkv", "chapters.mp4", "surround.mp4", "surround71.mkv", "phone.mov"})
            for (ExportPreset preset : everyPreset())
                QTest::addRow("%s %s", kind, qPrintable(presetName(preset))) << QString::fromLatin1(kind) << preset;
    }

    void partsKeepWhatTheSourceHas()
    {
        QFETCH(QString, kind);
        QFETCH(ExportPreset, preset);
        QTemporaryDir folder;
        QString failure;
        const QList<SplitPart> parts = splitIntoParts(source(kind), preset, folder.path(), partSeconds, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 3);
        const Kept kept = keptOf(kind);

        QStringList chapters;
        QString chapterProblem;
        for (const SplitPart &part : parts)
            chapters << chapterList(part.path, part.seconds, &chapterProblem);
        // The copy from sample tables writes the chapters as a list (chpl) only.
        const bool sampleTables = preset == ExportPreset::Passthrough && (kind.endsWith(u".mp4") || kind.endsWith(u".mov"));
        QCOMPARE(chapters, kept.chapters.isEmpty() ? QStringList(parts.size(), QString()) : kept.chapters);
        QVERIFY2(chapterProblem.isEmpty(), qPrintable(chapterProblem));
        if (!kept.chapters.isEmpty() && !sampleTables)
            for (const SplitPart &part : parts)
                QVERIFY2(hasBothChapterForms(part.path), qPrintable(part.path));

        for (int index = 0; index < parts.size(); ++index) {
            QStringList codecs;
            const QList<QList<Cue>> cues = subtitleCues(parts[index].path, &codecs);
            QVERIFY(codecs.size() == cues.size() && std::all_of(codecs.cbegin(), codecs.cend(), [](const QString &codec) {
                        return codec == u"mov_text";
                    }));
            const QString mismatch = cueMismatch(cues, kept.cues.value(index));
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("part %1: %2").arg(index + 1).arg(mismatch)));
        }

        // Written from the sample tables, each part shows its pictures and cues from its start
        // without an edit hiding frames or moving the cues.
        if (sampleTables)
            for (const SplitPart &part : parts)
                QVERIFY2(showsEveryTrackFromItsStart(editStarts(part.path)), qPrintable(editStarts(part.path)));

        for (const SplitPart &part : parts) {
            QCOMPARE(soundTracks(part.path), kept.sound);
            if (!kept.metadata.isEmpty())
                QCOMPARE(metadataOf(part.path, metadataKeys), kept.metadata);
            const auto asset = MediaAsset::open(part.path);
            QVERIFY(std::holds_alternative<MediaAsset>(asset));
            QCOMPARE(std::get<MediaAsset>(asset).rotationDegrees(), kept.rotation);
        }
    }

    // HDR10's mastering display and content light levels and a Dolby Vision configuration, stated
    // by the source's container, are stated by every Original part: a Matroska source goes the
    // libraries' way, an MP4 the sample tables' way.
    void originalPartsKeepTheHdrStatement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("statement");
        const QString hdr10 = QStringLiteral("mastering display, content light 1000/400");
        QTest::newRow("HDR10 Matroska") << "hdr10.mkv" << hdr10;
        QTest::newRow("Dolby Vision Matroska") << "dolby-vision.mkv" << hdr10 + QStringLiteral(", Dolby Vision 8.4");
        QTest::newRow("Dolby Vision MP4") << "dolby-vision.mp4" << hdr10 + QStringLiteral(", Dolby Vision 8.4");
    }

    void originalPartsKeepTheHdrStatement()
    {
        QFETCH(QString, kind);
        QFETCH(QString, statement);
        if (!QFile::exists(source(kind))) {
            const QString hevc = source(QStringLiteral("hevc10.mkv"));
            if (!QFile::exists(hevc))
                QVERIFY(makeWithFfmpeg({"-f", "lavfi", "-i",
                                        QStringLiteral("testsrc2=size=160x120:rate=25:duration=%1").arg(sourceSeconds),
                                        "-c:v", "libx265", "-preset", "ultrafast", "-pix_fmt", "yuv420p10le",
                                        "-x265-params", "keyint=25:min-keyint=25:log-level=error",
                                        "-color_primaries", "bt2020", "-color_trc", "smpte2084", "-colorspace", "bt2020nc"},
                                       hevc));
            QVERIFY(withHdrStatement(hevc, source(kind), kind.startsWith(u"dolby")));
        }
        QCOMPARE(hdrStatementOf(source(kind)), statement);

        QTemporaryDir folder;
        QString failure;
        const QList<SplitPart> parts = splitIntoParts(source(kind), ExportPreset::Passthrough, folder.path(), partSeconds, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 3);
        for (const SplitPart &part : parts)
            QCOMPARE(hdrStatementOf(part.path), statement);
    }

    // Ogg (Theora and Vorbis) splits at every scaled quality, every frame and all the sound kept;
    // at the original quality MP4 cannot hold Theora, and the refusal says so.
    void oggSplitsAtScaledQualities_data()
    {
        QTest::addColumn<ExportPreset>("preset");
        for (ExportPreset preset : everyPreset())
            QTest::newRow(qPrintable(presetName(preset))) << preset;
    }

    void oggSplitsAtScaledQualities()
    {
        QFETCH(ExportPreset, preset);
        QTemporaryDir folder;
        QString failure;
        const QList<SplitPart> parts = splitIntoParts(source("theora.ogg"), preset, folder.path(), partSeconds, &failure);
        if (preset == ExportPreset::Passthrough) {
            QVERIFY(parts.isEmpty());
            QVERIFY2(failure.endsWith(errors::userText(MediaError::UnsupportedCodec)), qPrintable(failure));
            QCOMPARE(filesIn(folder.path()), QStringList());
            return;
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(parts.size(), 3);
        qsizetype frames = 0;
        double sound = 0.0;
        for (const SplitPart &part : parts) {
            frames += decodeVideo(part.path).size();
            sound += presentedAudioSeconds(part.path, 0);
        }
        QCOMPARE(frames, decodeVideo(source("theora.ogg")).size());
        const double sourceSound = presentedAudioSeconds(source("theora.ogg"), 0);
        QVERIFY2(std::abs(sound - sourceSound) <= frameSeconds,
                 qPrintable(QStringLiteral("%1 s of sound in the parts, %2 s in the source").arg(sound).arg(sourceSound)));
    }
};

QTEST_MAIN(PartKeepsTest)
#include "tst_partkeeps.moc"
