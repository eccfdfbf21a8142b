#include "media/encode/VideoEncoder.h"

#include "media/MediaErrors.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {
// Constant quality instead of a bitrate: CRF 21 is visually transparent for phone footage at these
// sizes and gives a 720p part of ordinary footage around 2-4 Mbit/s. Preset "faster" keeps 2 reference
// frames, sub-pixel refinement 4 and trellis, which is most of "medium"'s compression at roughly twice
// its speed: a 2-core machine exports a 720p part faster than real time. Threads are left to x264
// (frame threads sized to the cores) and the High profile is stated so every player knows the level
// of features to expect.
constexpr const char *x264Preset = "faster";
constexpr const char *x264Crf = "21";
constexpr const char *x264Profile = "high";

// A keyframe at least every two seconds instead of x264's 250 frames: players seek within a part
// without decoding long runs, and the reverser, which decodes backwards from keyframes, stays fast
// on parts this encoder wrote. It costs a few percent of size.
constexpr double keyframeSeconds = 2.0;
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
    context->gop_size = 60;
    if (settings.frameRate.num > 0 && settings.frameRate.den > 0) {
        context->framerate = settings.frameRate;
        context->gop_size = std::max(1, int(std::lround(keyframeSeconds * av_q2d(settings.frameRate))));
    }
    context->color_primaries = settings.colour.primaries;
    context->color_trc = settings.colour.transfer;
    context->colorspace = settings.colour.matrix;
    context->color_range = settings.colour.range;
    context->thread_count = 0;
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;   // MP4 keeps SPS/PPS in the sample description

    AVDictionary *options = nullptr;
    av_dict_set(&options, "preset", x264Preset, 0);
    av_dict_set(&options, "crf", x264Crf, 0);
    av_dict_set(&options, "profile", x264Profile, 0);
    const int result = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (result < 0)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The H.264 encoder cannot be opened"), result);
    return std::nullopt;
}

int VideoEncoder::send(const AVFrame *frame)
{
    return avcodec_send_frame(m_context.get(), frame);
}

int VideoEncoder::receive(AVPacket *packet)
{
    const int result = avcodec_receive_packet(m_context.get(), packet);
    if (result >= 0) {
        if (auto found = m_durations.find(packet->pts); found != m_durations.end()) {
            packet->duration = found->second;
            m_durations.erase(found);
        }
    }
    return result;
}

} // namespace media
