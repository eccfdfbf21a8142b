/*
 * Reduces video files to numbers that tests can compare: stream properties, frame times and
 * brightness, audio samples, and positions of MP4 boxes. The two probe functions open the file
 * afresh, choose a stream by index and run its packets through one decoding loop, which hands each
 * frame to a lambda that fills the result. It also makes test videos whose brightness encodes the
 * frame number, so a decoded frame can be traced back to its place in the source. The maker and
 * the function that reads the number back must be given the same luma step.
 */
#include "TranscodeProbe.h"

#include "TestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

#include <QFile>

#include <cmath>
#include <cstring>
#include <memory>

namespace transcodeprobe {

namespace {

// FFmpeg's closing functions take the address of a pointer and null it. Here that is the by-value
// parameter, so the owning unique_ptr is not touched while it runs its deleter.
struct InputCloser
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecCloser
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;

Input openFile(const QString &path)
{
    AVFormatContext *context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return {};
    // Ownership starts only here, as avformat_open_input() frees the context itself when it fails.
    // From now on an early return closes the file.
    Input input(context);
    if (avformat_find_stream_info(context, nullptr) < 0)
        return {};
    return input;
}

Codec openDecoder(const AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    Codec context(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(context.get(), stream->codecpar);
    // Tells the decoder the unit of the packet timestamps, which it needs to shift them when it
    // drops priming samples from audio.
    context->pkt_timebase = stream->time_base;
    if (avcodec_open2(context.get(), codec, nullptr) < 0)
        return {};
    return context;
}

// Feeds every packet of one stream through a decoder and hands each frame to `use`.
template<typename Use>
void decodeStream(AVFormatContext *input, int streamIndex, AVCodecContext *decoder, Use use)
{
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    // One packet may yield no frame or several, so this loops until the decoder has nothing ready.
    // The frame is reused, so `use` must copy whatever it wants to keep.
    auto drain = [&] {
        while (avcodec_receive_frame(decoder, frame.get()) == 0) {
            use(frame.get());
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input, packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            avcodec_send_packet(decoder, packet.get());
            drain();
        }
        av_packet_unref(packet.get());
    }
    // A null packet flushes the decoder. Without it, the last frames held back for B-frame
    // reordering would be lost.
    avcodec_send_packet(decoder, nullptr);
    drain();
}

QString nameOr(const char *name)
{
    return name ? QString::fromUtf8(name) : QString();
}

// Averages plane 0 on an 8-bit scale, so different depths compare directly: a 10-bit sample of 940
// counts as 940 / 4 = 235. Deeper samples are read as 16-bit words with the value in the low bits.
// Rows are stepped by linesize, which may include padding beyond the visible width.
double meanLuma(const AVFrame *frame)
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const int depth = descriptor ? descriptor->comp[0].depth : 8;
    double sum = 0.0;
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t *row = frame->data[0] + y * frame->linesize[0];
        for (int x = 0; x < frame->width; ++x)
            sum += depth > 8 ? reinterpret_cast<const uint16_t *>(row)[x] / double(1 << (depth - 8)) : row[x];
    }
    return sum / (double(frame->width) * frame->height);
}

} // namespace

// `opened` is set only once a video stream is found, so an audio-only file still reports its
// stream counts and creation time. If no decoder opens, the properties are filled but the frame
// lists stay empty.
VideoProbe probeVideo(const QString &path)
{
    VideoProbe probe;
    Input input = openFile(path);
    if (!input)
        return probe;
    int videoIndex = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        switch (input->streams[i]->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            ++probe.videoStreams;
            if (videoIndex < 0)
                videoIndex = int(i);
            break;
        case AVMEDIA_TYPE_AUDIO: ++probe.audioStreams; break;
        default: ++probe.otherStreams; break;
        }
    }
    if (const AVDictionaryEntry *created = av_dict_get(input->metadata, "creation_time", nullptr, 0))
        probe.creationTime = QString::fromUtf8(created->value);
    if (videoIndex < 0)
        return probe;

    const AVStream *stream = input->streams[videoIndex];
    const AVCodecParameters *parameters = stream->codecpar;
    probe.opened = true;
    probe.width = parameters->width;
    probe.height = parameters->height;
    probe.pixelFormat = nameOr(av_get_pix_fmt_name(AVPixelFormat(parameters->format)));
    probe.profile = nameOr(avcodec_profile_name(parameters->codec_id, parameters->profile));
    probe.transfer = nameOr(av_color_transfer_name(parameters->color_trc));
    probe.primaries = nameOr(av_color_primaries_name(parameters->color_primaries));
    probe.matrix = nameOr(av_color_space_name(parameters->color_space));
    size_t size = 0;
    // A display matrix is nine 32-bit integers, hence the 36 bytes. The angle read from it is in
    // degrees counterclockwise.
    if (const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size); matrix && size >= 36) {
        probe.hasDisplayMatrix = true;
        probe.displayRotation = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    }

    Codec decoder = openDecoder(stream);
    if (!decoder)
        return probe;
    const double timeBase = av_q2d(stream->time_base);
    decodeStream(input.get(), videoIndex, decoder.get(), [&](const AVFrame *frame) {
        // Timestamps count in the stream's time base: 512 at 1/12800 is 0.04 s. Time and luma are
        // appended together, so one index serves both lists.
        const double time = frame->best_effort_timestamp * timeBase;
        probe.frameTimes.append(time);
        probe.frameLuma.append(meanLuma(frame));
    });
    // An unknown start counts as zero. With a time base of 1/12800, a start of 1024 and a duration
    // of 12800 end at 1.08 s.
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (stream->duration > 0)
        probe.videoEnd = (start + stream->duration) * timeBase;
    return probe;
}

// `audioIndex` counts audio streams only: in a file of video, audio, audio, index 1 picks stream
// 2. Only the first channel's samples are kept.
AudioProbe probeAudio(const QString &path, int audioIndex)
{
    AudioProbe probe;
    Input input = openFile(path);
    if (!input)
        return probe;
    int streamIndex = -1;
    for (unsigned i = 0, seen = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (int(seen++) == audioIndex)
            streamIndex = int(i);
    }
    if (streamIndex < 0)
        return probe;
    const AVStream *stream = input->streams[streamIndex];
    Codec decoder = openDecoder(stream);
    if (!decoder)
        return probe;
    probe.sampleRate = decoder->sample_rate;
    probe.channels = decoder->ch_layout.nb_channels;
    bool first = true;
    decodeStream(input.get(), streamIndex, decoder.get(), [&](const AVFrame *frame) {
        if (first) {
            probe.startTime = frame->best_effort_timestamp * av_q2d(stream->time_base);
            first = false;
        }
        // Planar formats hold the first channel alone in data[0]; interleaved ones need a stride
        // of `channels`, so stereo sample 3 is at index 6. 16-bit values are scaled to -1..1
        // (16384 becomes 0.5). Other formats add zeros, which keeps only the sample count
        // meaningful.
        for (int i = 0; i < frame->nb_samples; ++i) {
            switch (frame->format) {
            case AV_SAMPLE_FMT_FLTP: probe.samples.append(reinterpret_cast<const float *>(frame->data[0])[i]); break;
            case AV_SAMPLE_FMT_S16P:
                probe.samples.append(reinterpret_cast<const int16_t *>(frame->data[0])[i] / 32768.0f);
                break;
            case AV_SAMPLE_FMT_S16:
                probe.samples.append(reinterpret_cast<const int16_t *>(frame->data[0])[i * probe.channels] / 32768.0f);
                break;
            case AV_SAMPLE_FMT_FLT:
                probe.samples.append(reinterpret_cast<const float *>(frame->data[0])[i * probe.channels]);
                break;
            default: probe.samples.append(0.0f); break;
            }
        }
    });
    return probe;
}

// Sign changes per second; a sine crosses zero twice a cycle, so 440 Hz gives about 880. Keep the
// range within the samples, because the divisor stays `count` even when the end is clipped.
double zeroCrossingRate(const AudioProbe &audio, int from, int count)
{
    int crossings = 0;
    const int end = std::min<int>(from + count, audio.samples.size());
    for (int i = std::max(from, 0) + 1; i < end; ++i)
        if ((audio.samples[i - 1] < 0.0f) != (audio.samples[i] < 0.0f))
            ++crossings;
    return audio.sampleRate > 0 && count > 0 ? crossings * double(audio.sampleRate) / count : 0.0;
}

// Hops from header to header without looking inside boxes: after a 32-byte box at 0, the next
// header is read at 32. Gives the offset of the first match's header, or -1.
qint64 topLevelBoxOffset(const QString &path, const char type[4])
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 offset = 0;
    while (offset + 8 <= file.size()) {
        file.seek(offset);
        // Sixteen bytes cover a 64-bit size too, but a final box may be only 8 bytes long, so a
        // shorter read is accepted.
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            return -1;
        quint64 size = (quint64(uchar(header[0])) << 24) | (quint64(uchar(header[1])) << 16)
                     | (quint64(uchar(header[2])) << 8) | quint64(uchar(header[3]));
        if (std::memcmp(header.constData() + 4, type, 4) == 0)
            return offset;
        // A size of 1 means the real size is the 64-bit number after the type.
        if (size == 1 && header.size() == 16) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = (size << 8) | uchar(header[i]);
        }
        // A size of 0 means the box runs to the end of the file, so nothing can follow it; going
        // on would also loop forever.
        if (size < 8)
            return -1;
        offset += qint64(size);
    }
    return -1;
}

bool ffmpeg(const QStringList &arguments)
{
    return testsupport::run(QStringLiteral("ffmpeg"),
                            QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y"} + arguments);
}

// Frame N gets luma 16 + N * lumaStep, which must fit in 8 bits: at a step of 4, 60 frames end at
// 252.
bool makeGreyRamp(const QString &path, int frames, int fps, int gop, int lumaStep, bool withAudio)
{
    const double seconds = double(frames) / fps;
    QStringList arguments{"-f", "lavfi", "-i",
                          QStringLiteral("color=c=black:s=96x64:r=%1:d=%2,format=yuv420p,"
                                         "geq=lum='16+N*%3':cb=128:cr=128")
                              .arg(fps)
                              .arg(seconds)
                              .arg(lumaStep)};
    if (withAudio)
        arguments << "-f" << "lavfi" << "-i" << QStringLiteral("sine=frequency=440:duration=%1").arg(seconds);
    // Equal -g and -keyint_min with scene cuts off put keyframes exactly `gop` frames apart.
    // B-frames are asked for explicitly because the ultrafast preset turns them off.
    arguments << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-bf" << "2" << "-g" << QString::number(gop)
              << "-keyint_min" << QString::number(gop) << "-sc_threshold" << "0" << "-crf" << "10";
    if (withAudio)
        arguments << "-c:a" << "aac" << "-shortest";
    arguments << path;
    return ffmpeg(arguments);
}

// Undoes the ramp, rounding away coding errors below half a step: at a step of 4, luma 57.3 gives
// 10.3, so frame 10.
int rampIndex(double luma, int lumaStep)
{
    return int(std::lround((luma - 16.0) / lumaStep));
}

} // namespace transcodeprobe
