/*
 * Wraps libx264 behind a send and receive pair and gives each packet back the duration of its
 * frame. Durations wait in a map keyed by pts, filled by setFrameDuration() and emptied by
 * receive(); the mutex guards that map alone, not the codec context. open() must succeed before
 * frames are sent.
 */
#include "media/encode/VideoEncoder.h"

#include "media/MediaErrors.h"
#include "media/encode/EncodeTuning.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace media {

namespace {
// High profile is stated so every player knows the level of features to expect.
constexpr const char *x264Profile = "high";
} // namespace

std::optional<MediaError> VideoEncoder::open(const VideoEncoderSettings &settings)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The H.264 encoder (libx264) is not available."));
    m_context.reset(avcodec_alloc_context3(codec));
    if (!m_context)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the video encoder"));

    AVCodecContext *context = m_context.get();
    context->width = settings.size.width;
    context->height = settings.size.height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->sample_aspect_ratio = {1, 1};
    context->time_base = settings.timeBase;
    // Stays in force when the frame rate is unknown; otherwise the interval is computed from
    // seconds below.
    context->gop_size = 250;
    if (settings.frameRate.num > 0 && settings.frameRate.den > 0) {
        context->framerate = settings.frameRate;
        // Seconds times rate, rounded: 2 seconds at 29.97 would give 60 frames. The floor of 1
        // covers very low rates, where rounding could reach 0.
        context->gop_size = std::max(1, int(std::lround(tuning::keyframeSeconds * av_q2d(settings.frameRate))));
    }
    context->color_primaries = settings.colour.primaries;
    context->color_trc = settings.colour.transfer;
    context->colorspace = settings.colour.matrix;
    context->color_range = settings.colour.range;
    context->thread_count = tuning::x264Threads;
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;   // MP4 keeps SPS/PPS in the sample description

    ffmpeg::Dictionary options;
    options.set("preset", tuning::x264Preset);
    options.set("crf", tuning::x264CrfFor(settings.size.width, settings.size.height));
    options.set("profile", x264Profile);
    const std::string x264Options =
        tuning::x264OptionsFor(settings.size.width, settings.size.height, std::thread::hardware_concurrency());
    options.set("x264-params", x264Options.c_str());
    const int result = avcodec_open2(context, codec, options.address());
    if (result < 0)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The H.264 encoder cannot be opened"), result);
    return std::nullopt;
}

void VideoEncoder::setFrameDuration(int64_t pts, int64_t duration)
{
    std::lock_guard lock(m_durationsMutex);
    m_durations[pts] = duration;
}

int VideoEncoder::send(const AVFrame *frame)
{
    return avcodec_send_frame(m_context.get(), frame);
}

int VideoEncoder::receive(AVPacket *packet)
{
    const int result = avcodec_receive_packet(m_context.get(), packet);
    // A negative result, such as EAGAIN or the end of the stream, brings no packet, so the map is
    // left alone.
    if (result >= 0) {
        std::lock_guard lock(m_durationsMutex);
        // Packets come out in decoding order, so with B-frames pts 0, 1000, 2000 may arrive as 0,
        // 2000, 1000; looking up by pts still finds the right duration. Erasing the entry keeps
        // the map as small as the encoder's delay.
        if (auto found = m_durations.find(packet->pts); found != m_durations.end()) {
            packet->duration = found->second;
            m_durations.erase(found);
        }
    }
    return result;
}

} // namespace media
