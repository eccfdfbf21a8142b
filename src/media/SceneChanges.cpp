#include "media/SceneChanges.h"

#include "media/MediaErrors.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"
#include "media/io/Demuxer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace media {

namespace {

// The thumbnail frames are compared at: small enough that noise and grain average out.
constexpr int thumbnailWidth = 64;
constexpr int thumbnailHeight = 36;
constexpr std::size_t thumbnailBytes = std::size_t(thumbnailWidth) * thumbnailHeight;
// Mean absolute luma difference (0...255) from which a frame begins a new scene, and by how much
// it must pass the difference before it: steady fast motion differs a lot from frame to frame too.
constexpr double changeThreshold = 12.0;
constexpr double jumpFactor = 2.5;

// Each frame's thumbnail against the one before.
class FrameComparer
{
public:
    // The difference to the frame before, or empty for the first frame or one that can't be shrunk.
    std::optional<double> compare(const AVFrame *frame)
    {
        m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame->width, frame->height,
                                            AVPixelFormat(frame->format), thumbnailWidth, thumbnailHeight,
                                            AV_PIX_FMT_GRAY8, SWS_AREA, nullptr, nullptr, nullptr));
        if (!m_scaler)
            return std::nullopt;
        std::array<uint8_t, thumbnailBytes> &current = m_thumbnails[m_current];
        uint8_t *planes[4] = {current.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {thumbnailWidth, 0, 0, 0};
        if (sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) != thumbnailHeight)
            return std::nullopt;
        const std::array<uint8_t, thumbnailBytes> &previous = m_thumbnails[1 - m_current];
        const bool hadPrevious = std::exchange(m_hasPrevious, true);
        m_current = 1 - m_current;
        if (!hadPrevious)
            return std::nullopt;
        long sum = 0;
        for (std::size_t i = 0; i < thumbnailBytes; ++i)
            sum += std::abs(int(current[i]) - int(previous[i]));
        return double(sum) / double(thumbnailBytes);
    }

private:
    ffmpeg::SwsContextPtr m_scaler;
    std::array<std::array<uint8_t, thumbnailBytes>, 2> m_thumbnails{};
    int m_current = 0;
    bool m_hasPrevious = false;
};

} // namespace

Result<std::vector<double>> readSceneChanges(const QString &path, const std::atomic<bool> &cancelled,
                                             std::atomic<double> &progress)
{
    progress = 0.0;
    auto opened = Demuxer::open(path, &cancelled);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    Demuxer &source = std::get<Demuxer>(opened);
    AVFormatContext *context = source.context();
    const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0)
        return std::vector<double>{};
    for (unsigned i = 0; i < context->nb_streams; ++i)
        context->streams[i]->discard = int(i) == video ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVStream *stream = context->streams[video];

    StreamDecoder decoder;
    if (auto error = decoder.open(stream))
        return *error;
    // The differences between whole scenes survive a rougher picture; the loop filter is much of
    // the decoding time.
    decoder.context()->skip_loop_filter = AVDISCARD_ALL;
    decoder.context()->flags2 |= AV_CODEC_FLAG2_FAST;

    const double origin = double(source.origin()) / AV_TIME_BASE;
    const double duration = context->duration > 0 ? double(context->duration) / AV_TIME_BASE : 0.0;
    FrameComparer comparer;
    std::vector<double> changes;
    std::optional<double> previousTime;
    double previousDifference = 0.0;
    const auto take = [&](AVFrame *frame) -> std::optional<MediaError> {
        const int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            return std::nullopt;   // a frame without a time can't place a cut
        const double at = pts * av_q2d(stream->time_base) - origin;
        const std::optional<double> difference = comparer.compare(frame);
        if (difference && previousTime && at > *previousTime && at > 0 && *difference >= changeThreshold
            && *difference >= jumpFactor * previousDifference)
            changes.push_back((*previousTime + at) / 2.0);
        previousDifference = difference.value_or(0.0);
        previousTime = at;
        if (duration > 0)
            progress = std::clamp(at / duration, 0.0, 1.0);
        return std::nullopt;
    };

    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    std::deque<ffmpeg::PacketPtr> none;
    for (;;) {
        if (cancelled)
            return errors::cancelled();
        const int result = source.read(packet.get(), none);
        if (result == AVERROR_EOF)
            break;
        if (result < 0)
            return cancelled ? errors::cancelled() : errors::fromReadCode(result, QStringLiteral("Reading %1 failed").arg(path));
        std::optional<MediaError> error;
        if (packet->stream_index == video)
            error = decodeEach(decoder, packet.get(), frame.get(), take, [] { return true; }, "Decoding video");
        av_packet_unref(packet.get());
        if (error)
            return *error;
    }
    if (auto error = decodeEach(decoder, nullptr, frame.get(), take, [] { return true; }, "Decoding video"))
        return *error;
    // Frames arrive in presentation order from one decoder; a damaged file may still disorder them.
    std::sort(changes.begin(), changes.end());
    progress = 1.0;
    return changes;
}

} // namespace media
