/*
 * Makes small test media by running the ffmpeg program, and reads files back through the FFmpeg
 * libraries so that tests can compare pictures, sound and structure. The argument builders feed
 * makeWithFfmpeg; the readers open the path afresh on each call, pick a stream, open a decoder and
 * turn its frames into checksums, luma, sample counts or times. The helpers keep no state between
 * calls and report trouble through their return values: an empty list, a negative number or a
 * text. Other helpers make sources that cannot be split, cut a file through the app's own export
 * session, and lower the process's file size limit for as long as an object lives.
 */
#include "MediaFixtures.h"

#include "TestSupport.h"
#include "media/FFmpeg.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "media/io/Mp4Boxes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace mediafixtures {

using namespace media::ffmpeg;

// The output path goes last because ffmpeg applies options to the file named after them, so
// `arguments` holds the inputs first and then the encoding options. With -y an existing file is
// replaced; otherwise ffmpeg would ask or refuse.
bool makeWithFfmpeg(const QStringList &arguments, const QString &outputPath)
{
    QString output;
    const bool ok = testsupport::run(QStringLiteral("ffmpeg"),
                                     QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments
                                         + QStringList{outputPath},
                                     &output);
    if (!ok)
        qWarning("ffmpeg failed: %s", qPrintable(output));
    return ok;
}

// Builds a filter graph of plain colour blocks joined end to end, with a hard cut at each time in
// `changes`. The times must rise and stay below `seconds`, since a block lasts from the previous
// change to its own. Changes at 1 and 2.5 in 4 seconds give red for 1 s, navy for 1.5 s and yellow
// for 1.5 s, joined with n=3. No changes give one red block.
QString colourBlocksGraph(const QList<double> &changes, double seconds, const QString &size)
{
    const QStringList colours{"red", "navy", "yellow", "green", "white", "purple", "orange", "black", "teal", "pink"};
    QString graph;
    QString inputs;
    double previous = 0.0;
    // One round more than there are changes: the last block runs from the final change to the end.
    // The colours repeat after ten blocks, and neighbours still differ.
    for (qsizetype i = 0; i <= changes.size(); ++i) {
        const double until = i < changes.size() ? changes[i] : seconds;
        graph += QStringLiteral("color=c=%1:s=%2:r=25:d=%3[c%4];").arg(colours[i % colours.size()], size).arg(until - previous).arg(i);
        inputs += QStringLiteral("[c%1]").arg(i);
        previous = until;
    }
    return graph + inputs + QStringLiteral("concat=n=%1:v=1:a=0[out0]").arg(changes.size() + 1);
}

// Describes a moving test picture, with a 440 Hz tone if asked for. The output path is left out so
// that callers can append options of their own before handing the list to makeWithFfmpeg.
QStringList videoArguments(double seconds, const QString &rate, int gop, bool withAudio, const QString &size)
{
    const QString duration = QString::number(seconds);
    QStringList arguments{"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size, rate, duration)};
    if (withAudio)
        arguments << "-f" << "lavfi" << "-i" << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(duration);
    // Equal keyint and min-keyint with scene cuts off put the keyframes at exact steps of `gop`
    // frames: a gop of 30 at rate 15 gives one every 2 seconds. The B-frames make the decoding
    // order differ from the order shown, which seeking and cutting have to cope with.
    arguments << "-c:v" << "libx264" << "-preset" << "veryfast" << "-pix_fmt" << "yuv420p"
              << "-x264-params"
              << QStringLiteral("keyint=%1:min-keyint=%1:scenecut=0:bframes=3:b-pyramid=normal").arg(gop);
    if (withAudio)
        arguments << "-c:a" << "aac" << "-b:a" << "64k";
    return arguments;
}

namespace {

// Returns null if the file cannot be opened or its streams cannot be probed. The smart pointer
// takes the context over as soon as it is open, so a failed probe closes it too.
InputContextPtr openFile(const QString &path)
{
    AVFormatContext *raw = nullptr;
    if (avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return nullptr;
    InputContextPtr context(raw);
    if (avformat_find_stream_info(context.get(), nullptr) < 0)
        return nullptr;
    return context;
}

// Returns a decoder set up from the stream's parameters, or null if there is no decoder for the
// codec or it will not open. The caller owns it; it keeps no hold on the file.
CodecContextPtr openDecoder(const AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return nullptr;
    // Without the packets' time base the decoder cannot convert sample counts to timestamps, as it
    // must when it drops an audio stream's priming samples.
    decoder->pkt_timebase = stream->time_base;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return nullptr;
    return decoder;
}

// For a 640x360 yuv420p frame this hashes 360 rows of 640 bytes, then 180 rows of 320 from each of
// the two chroma planes. Chroma sizes round up, so a width of 641 has chroma rows of 321.
QByteArray checksumOf(const AVFrame *frame)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        const int width = chroma ? AV_CEIL_RSHIFT(frame->width, format->log2_chroma_w) : frame->width;
        const int height = chroma ? AV_CEIL_RSHIFT(frame->height, format->log2_chroma_h) : frame->height;
        // Row by row, because linesize may be wider than the picture and the padding bytes may
        // differ between equal pictures.
        for (int row = 0; row < height; ++row)
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(frame->data[plane] + row * frame->linesize[plane]), width));
    }
    return hash.result().toHex();
}

// Packs the first plane into one byte per pixel without row padding, so that pictures of different
// bit depths can be compared. A planar 10-bit sample is shifted right by 2: 940 becomes 235.
QByteArray lumaOf(const AVFrame *frame)
{
    const AVPixFmtDescriptor *format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const int bytes = format->comp[0].depth > 8 ? 2 : 1;
    const int shift = format->comp[0].depth > 8 ? format->comp[0].depth - 8 : 0;
    QByteArray luma(qsizetype(frame->width) * frame->height, Qt::Uninitialized);
    for (int row = 0; row < frame->height; ++row) {
        const uint8_t *line = frame->data[0] + qsizetype(row) * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x)
            luma[qsizetype(row) * frame->width + x] =
                char(bytes == 1 ? line[x] : (reinterpret_cast<const uint16_t *>(line)[x] >> shift));
    }
    return luma;
}

// Feeds every packet of `streamIndex` to the decoder and hands each frame to `take`.
template<typename Take>
bool decodeStream(AVFormatContext *input, int streamIndex, AVCodecContext *decoder, Take take)
{
    // One packet may yield no frame or several, so the decoder is emptied after each read; that
    // also keeps it ready to take the next packet. When a packet is refused the result is false,
    // but `take` has already seen the frames before it.
    PacketPtr packet = makePacket();
    FramePtr frame = makeFrame();
    auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame.get()) == 0) {
            take(frame.get());
            // The frame is reused for the next picture, so `take` must copy what it wants to keep.
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input, packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && avcodec_send_packet(decoder, packet.get()) < 0) {
            av_packet_unref(packet.get());
            return false;
        }
        av_packet_unref(packet.get());
        drain();
    }
    // A null packet marks the end of the stream and releases the frames still held back for
    // reordering. Without it the last pictures would be lost.
    avcodec_send_packet(decoder, nullptr);
    drain();
    return true;
}

} // namespace

// Returns the frames in the order shown, with times in seconds, or an empty list if the file has
// no video that can be opened. Each frame keeps its whole luma, 230,400 bytes at 640x360, so this
// suits short clips.
QList<DecodedFrame> decodeVideo(const QString &path)
{
    InputContextPtr input = openFile(path);
    if (!input)
        return {};
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    CodecContextPtr decoder = openDecoder(input->streams[index]);
    if (!decoder)
        return {};
    const AVRational timeBase = input->streams[index]->time_base;
    QList<DecodedFrame> frames;
    decodeStream(input.get(), index, decoder.get(), [&](const AVFrame *frame) {
        frames.append({double(frame->best_effort_timestamp) * av_q2d(timeBase), checksumOf(frame), lumaOf(frame), frame->width});
    });
    return frames;
}

// Checks that decoding from a keyframe gives the same pictures as playing straight through. A
// first pass notes the checksum of each frame by its timestamp; then the file is entered at its
// keyframes, last to first, and the frames are compared with those notes. Returns an empty string
// when no difference is found, otherwise a text naming the first difference or the step that
// failed.
QString framesAfterSeekingBack(const QString &path)
{
    InputContextPtr input = openFile(path);
    if (!input)
        return QStringLiteral("unreadable");
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    CodecContextPtr decoder = index < 0 ? nullptr : openDecoder(input->streams[index]);
    if (!decoder)
        return QStringLiteral("no video decoder");
    QMap<int64_t, QByteArray> played;
    QList<int64_t> keyframes;
    PacketPtr packet = makePacket();
    FramePtr frame = makeFrame();
    auto drain = [&](auto &&take) {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            take(frame.get());
            av_frame_unref(frame.get());
        }
    };
    auto keep = [&](const AVFrame *decoded) { played.insert(decoded->best_effort_timestamp, checksumOf(decoded)); };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index) {
            if (packet->flags & AV_PKT_FLAG_KEY)
                keyframes.append(packet->pts);
            avcodec_send_packet(decoder.get(), packet.get());
        }
        av_packet_unref(packet.get());
        drain(keep);
    }
    avcodec_send_packet(decoder.get(), nullptr);
    drain(keep);

    // From the last keyframe back to the first, as a viewer stepping back through the file.
    for (qsizetype k = keyframes.size() - 1; k >= 0; --k) {
        // The decoder was drained by a null packet and takes no more until it is flushed. Flushing
        // also drops the reference pictures from before the seek, which could otherwise hide a
        // keyframe that does not stand on its own.
        avcodec_flush_buffers(decoder.get());
        if (av_seek_frame(input.get(), index, keyframes[k], AVSEEK_FLAG_BACKWARD) < 0)
            return QStringLiteral("cannot seek to %1").arg(keyframes[k]);
        QString differs;
        auto compare = [&](const AVFrame *decoded) {
            const int64_t at = decoded->best_effort_timestamp;
            // Frames from before the keyframe are passed over, as they may refer to pictures not
            // read after the seek. A timestamp that the first pass never saw has an empty checksum
            // in `played` and so counts as a difference.
            if (differs.isEmpty() && at >= keyframes[k] && played.value(at) != checksumOf(decoded))
                differs = QStringLiteral("the frame at %1 after seeking to %2").arg(at).arg(keyframes[k]);
        };
        int keyframesRead = 0;
        while (av_read_frame(input.get(), packet.get()) >= 0) {
            // Reads one keyframe and what follows it, up to the next: the first keyframe makes the
            // count 1, the second makes it 2 and ends the loop. The answer is kept in `next`
            // because unreferencing the packet clears its flags.
            const bool next = packet->stream_index == index && (packet->flags & AV_PKT_FLAG_KEY) && ++keyframesRead > 1;
            if (!next && packet->stream_index == index)
                avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
            if (next)
                break;
            drain(compare);
        }
        // Brings out the frames still waiting for reordering; the flush at the start of the next
        // round makes the decoder usable again.
        avcodec_send_packet(decoder.get(), nullptr);
        drain(compare);
        if (!differs.isEmpty())
            return differs;
    }
    return {};
}

// Averages the structural similarity (SSIM) of the luma over 8x8 windows that do not overlap.
// Equal pictures give 1.0; a flat 0 against a flat 255 gives about 0.0001. Pictures of different
// sizes, or too small for one window, give 0. Rows and columns left over at the edges are not
// counted: a height of 540 has 67 rows of windows, and its last 4 lines are left out.
double lumaSimilarity(const DecodedFrame &a, const DecodedFrame &b)
{
    if (a.width != b.width || a.luma.size() != b.luma.size() || a.width <= 0)
        return 0.0;
    const int width = a.width;
    const int height = int(a.luma.size() / width);
    constexpr double c1 = 6.5025, c2 = 58.5225;   // (0.01 * 255)^2, (0.03 * 255)^2
    double total = 0.0;
    int windows = 0;
    for (int y = 0; y + 8 <= height; y += 8) {
        for (int x = 0; x + 8 <= width; x += 8) {
            double sumA = 0, sumB = 0, sumAA = 0, sumBB = 0, sumAB = 0;
            for (int j = 0; j < 8; ++j) {
                for (int i = 0; i < 8; ++i) {
                    // The luma is stored as char, which may be signed: without the cast a value of
                    // 200 would read as -56.
                    const double va = quint8(a.luma[qsizetype(y + j) * width + x + i]);
                    const double vb = quint8(b.luma[qsizetype(y + j) * width + x + i]);
                    sumA += va;
                    sumB += vb;
                    sumAA += va * va;
                    sumBB += vb * vb;
                    sumAB += va * vb;
                }
            }
            // Variance and covariance come from the sums, as the mean of the products less the
            // product of the means, so one pass over the 64 pixels is enough.
            const double meanA = sumA / 64, meanB = sumB / 64;
            const double varA = sumAA / 64 - meanA * meanA, varB = sumBB / 64 - meanB * meanB;
            const double covariance = sumAB / 64 - meanA * meanB;
            total += ((2 * meanA * meanB + c1) * (2 * covariance + c2))
                     / ((meanA * meanA + meanB * meanB + c1) * (varA + varB + c2));
            ++windows;
        }
    }
    return windows ? total / windows : 0.0;
}

// Equal checksums settle it without the slower comparison. The threshold of 0.99 lets through a
// picture that has been encoded again with slight losses; that second test looks at luma alone.
bool showsTheSamePicture(const DecodedFrame &shown, const DecodedFrame &source)
{
    return shown.checksum == source.checksum || lumaSimilarity(shown, source) >= 0.99;
}

// Counts samples per channel, or returns -1 if the stream is missing or cannot be decoded.
// `audioStreamNumber` counts the audio streams from 0, not all streams: in a file of video, audio,
// audio, number 1 is stream index 2.
qint64 decodedAudioSamples(const QString &path, int audioStreamNumber, int *sampleRate)
{
    InputContextPtr input = openFile(path);
    if (!input)
        return -1;
    int index = -1;
    for (unsigned i = 0, seen = 0; i < input->nb_streams; ++i) {
        // `seen` goes up on audio streams alone, because the type is tested first.
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && int(seen++) == audioStreamNumber) {
            index = int(i);
            break;
        }
    }
    if (index < 0)
        return -1;
    CodecContextPtr decoder = openDecoder(input->streams[index]);
    if (!decoder)
        return -1;
    if (sampleRate)
        *sampleRate = decoder->sample_rate;
    qint64 samples = 0;
    if (!decodeStream(input.get(), index, decoder.get(), [&](const AVFrame *frame) { samples += frame->nb_samples; }))
        return -1;
    return samples;
}

// Takes the shorter of the decoded sound and the duration the container states, because the last
// coded frame may be filled up with padding. 96,256 samples at 48,000 Hz are 2.0053 s; a stated
// duration of 2 s brings that down to 2. Returns -1 on failure.
double presentedAudioSeconds(const QString &path, int audioStreamNumber)
{
    int sampleRate = 0;
    const qint64 samples = decodedAudioSamples(path, audioStreamNumber, &sampleRate);
    InputContextPtr input = openFile(path);
    if (samples < 0 || sampleRate <= 0 || !input)
        return -1.0;
    double decoded = double(samples) / sampleRate;
    for (unsigned i = 0, seen = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        // An unknown duration is a negative value in FFmpeg, so such a stream keeps its decoded
        // length.
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && int(seen++) == audioStreamNumber
            && stream->duration > 0)
            decoded = std::min(decoded, double(stream->duration) * av_q2d(stream->time_base));
    }
    return decoded;
}

// Adds up how much of each decoded frame lies between `from` and `to`, so gaps in the sound lower
// the result. Returns -1 if there is no audio that can be decoded.
double audioSecondsWithin(const QString &path, double from, double to)
{
    InputContextPtr input = openFile(path);
    if (!input)
        return -1.0;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        return -1.0;
    CodecContextPtr decoder = openDecoder(input->streams[index]);
    if (!decoder)
        return -1.0;
    // ISO media counts from zero; other containers from where their clock starts.
    const bool isoMedia = std::strstr(input->iformat->name, "mp4") != nullptr;
    // If a transport stream's clock starts at 1.4 s, `from` = 0 means 1.4 on its timestamps.
    // start_time counts in microseconds, hence the division.
    const double origin = !isoMedia && input->start_time != AV_NOPTS_VALUE ? double(input->start_time) / AV_TIME_BASE : 0.0;
    const AVRational timeBase = input->streams[index]->time_base;
    double within = 0.0;
    double next = origin;   // where a frame without a timestamp begins
    if (!decodeStream(input.get(), index, decoder.get(), [&](const AVFrame *frame) {
            const double begin = frame->best_effort_timestamp != AV_NOPTS_VALUE
                                     ? double(frame->best_effort_timestamp) * av_q2d(timeBase)
                                     : next;
            next = begin + double(frame->nb_samples) / frame->sample_rate;
            // The overlap of two spans is the earlier end less the later start, and negative when
            // they do not meet. For the span 1 to 2, a frame from 0.99 to 1.01 adds 0.01.
            within += std::max(0.0, std::min(next, origin + to) - std::max(begin, origin + from));
        }))
        return -1.0;
    return within;
}

// Names the kinds in stream order, such as "video", "audio". A file that cannot be opened gives an
// empty list.
QStringList streamKinds(const QString &path)
{
    InputContextPtr input = openFile(path);
    QStringList kinds;
    if (!input)
        return kinds;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const char *name = av_get_media_type_string(input->streams[i]->codecpar->codec_type);
        kinds << QString::fromLatin1(name ? name : "unknown");
    }
    return kinds;
}

QList<QByteArray> topLevelBoxTypes(const QString &path)
{
    QFile file(path);
    QList<QByteArray> types;
    if (!file.open(QIODevice::ReadOnly))
        return types;
    for (const media::Mp4Box &box : media::readTopLevelBoxes(file))
        types << box.type;
    return types;
}

// Reads the colour tags from the stream's parameters as primaries/transfer/matrix, for example
// "bt709/bt709/bt709". Values that are not tagged read "unknown"; a file without video gives an
// empty string.
QString colourOf(const QString &path)
{
    InputContextPtr input = openFile(path);
    if (!input)
        return {};
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return {};
    const AVCodecParameters *parameters = input->streams[index]->codecpar;
    return QStringLiteral("%1/%2/%3")
        .arg(QString::fromLatin1(av_color_primaries_name(parameters->color_primaries)),
             QString::fromLatin1(av_color_transfer_name(parameters->color_trc)),
             QString::fromLatin1(av_color_space_name(parameters->color_space)));
}

namespace {

// Opened for reading and writing because write-only would empty the file before its size is read.
bool cutInHalf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
}

} // namespace

// Makes the file for one kind from unreadableSources and returns its path: "moov missing" becomes
// moov-missing.mp4 in `folder`. Any file left at that path is removed first, which is all that
// "missing" needs. An unknown kind returns an empty string.
QString makeUnreadableSource(const QString &kind, const QString &folder)
{
    const QString path = folder + u'/' + QString(kind).replace(u' ', u'-') + QStringLiteral(".mp4");
    QFile::remove(path);
    if (kind == u"missing")
        return path;
    if (kind == u"empty" || kind == u"text") {
        QFile file(path);
        // Opening for writing already creates the file, so "empty" stays at zero bytes and "text"
        // alone gets content.
        if (file.open(QIODevice::WriteOnly) && kind == u"text")
            file.write("These are notes, not a video.\nSecond line.\n");
        return path;
    }
    if (kind == u"truncated") {
        // With faststart the index (moov) stands at the front and survives the cut, so the file
        // describes media data that is no longer there.
        makeWithFfmpeg(videoArguments(2) << "-movflags" << "+faststart", path);
        cutInHalf(path);
        return path;
    }
    if (kind == u"moov missing") {
        // By default ffmpeg writes the moov box at the end, so halving the file cuts it off.
        makeWithFfmpeg(videoArguments(2), path);
        cutInHalf(path);
        return path;
    }
    if (kind == u"audio only") {
        makeWithFfmpeg({"-f", "lavfi", "-i", "sine=duration=2", "-c:a", "aac"}, path);
        return path;
    }
    return {};
}

QList<UnreadableSource> unreadableSources()
{
    using media::MediaError;
    // The names must match those makeUnreadableSource tests for, as it knows no others.
    return {{"missing", MediaError::FileMissing},   {"empty", MediaError::FileEmpty},
            {"text", MediaError::NotAVideo},        {"truncated", MediaError::Damaged},
            {"moov missing", MediaError::Damaged},  {"audio only", MediaError::NoVideoTrack}};
}

// The limit holds for the whole process, not just one file, and child processes started meanwhile
// inherit it. Objects that overlap must be destroyed in reverse order, since each restores what it
// found.
FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_saved);
    // Past the limit a write fails with EFBIG instead of the process being stopped.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_saved;
    // Lowering the soft limit alone lets the destructor raise it again; an unprivileged process
    // could not raise a lowered hard limit.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    // The limit goes back before the handler, so the signal is still ignored while the lower limit
    // holds.
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousHandler);
}

QList<media::ExportPreset> everyPreset()
{
    return {media::ExportPreset::Passthrough, media::ExportPreset::Preset1920x1080, media::ExportPreset::Preset1280x720,
            media::ExportPreset::Preset960x540};
}

// There is no default case, so compilers can warn when a preset is added without a name.
QString presetName(media::ExportPreset preset)
{
    switch (preset) {
    case media::ExportPreset::Passthrough: return QStringLiteral("original");
    case media::ExportPreset::Preset1920x1080: return QStringLiteral("1080p");
    case media::ExportPreset::Preset1280x720: return QStringLiteral("720p");
    case media::ExportPreset::Preset960x540: return QStringLiteral("540p");
    }
    return {};
}

// Exports the parts one after another and returns their paths and lengths. On failure it fills
// `failure`, which must not be null, and returns an empty list, though parts already written stay
// in `folder`. `partLength` must be above zero or the loop would not end.
QList<SplitPart> splitIntoParts(const QString &path, media::ExportPreset preset, const QString &folder,
                                double partLength, QString *failure)
{
    const auto asset = media::MediaAsset::open(path);
    if (const auto *error = std::get_if<media::MediaError>(&asset)) {
        *failure = error->description;
        return {};
    }
    const media::MediaTime duration = std::get<media::MediaAsset>(asset).duration();
    media::FfmpegExportSessionFactory factory;
    QList<SplitPart> parts;
    // For 150 s in parts of 60, the starts are 0, 60 and 120, and 180 ends the loop. The strict
    // comparison keeps a file of exactly 120 s at two parts, without an empty third.
    for (int number = 1; (number - 1) * partLength < duration.seconds(); ++number) {
        const auto start = media::MediaTime::fromSeconds((number - 1) * partLength, duration.timescale);
        // The last part takes the asset's own duration as its end, so it neither runs past the end
        // nor loses a fraction to conversion.
        const auto end = number * partLength < duration.seconds()
                             ? media::MediaTime::fromSeconds(number * partLength, duration.timescale)
                             : duration;
        const QString output = folder + QStringLiteral("/Partwise %1.m4v").arg(number);
        std::unique_ptr<media::ExportSession> session = factory.create(path, preset);
        session->setOutputPath(output);
        session->setTimeRange(media::TimeRange{start, end});
        bool done = false;
        session->exportAsynchronously([&done] { done = true; });
        // The wait runs the event loop, so a completion delivered through it can arrive. `done`
        // says that the export ended, the status whether it succeeded.
        if (!QTest::qWaitFor([&done] { return done; }, 120000) || session->status() != media::ExportSession::Status::Completed) {
            const auto error = session->error();
            *failure = QStringLiteral("part %1: %2").arg(number).arg(error ? error->description : QStringLiteral("not done"));
            return {};
        }
        // The length is that of the range asked for, not one measured in the output, so tests can
        // hold the file against it.
        parts.append({output, end.seconds() - start.seconds()});
    }
    return parts;
}

media::TimeRange rangeOf(double start, double end, qint32 timescale)
{
    return {media::MediaTime::fromSeconds(start, timescale), media::MediaTime::fromSeconds(end, timescale)};
}

// Returns bare names, not paths. Hidden and system entries are included so that temporary files
// left behind by an export show up.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace mediafixtures
