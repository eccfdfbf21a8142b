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
using Thumbnail = std::array<uint8_t, std::size_t(thumbnailWidth) * thumbnailHeight>;
// Mean absolute luma difference (0...255) from which a frame begins a new scene, and by how much
// it must pass the difference before it: steady fast motion differs a lot from frame to frame too.
constexpr double changeThreshold = 12.0;
constexpr double jumpFactor = 2.5;
// Compressed bytes of one group of pictures kept to look into; a longer group is passed over
// (its change, if any, is placed at its next keyframe).
constexpr qint64 groupBytesLimit = 64 * 1000 * 1000;

double difference(const Thumbnail &a, const Thumbnail &b)
{
    long sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return double(sum) / double(a.size());
}

// A decoded picture, shrunk to its luma thumbnail, and when it is shown.
struct Picture
{
    double at = 0.0;   // seconds from the start of the movie
    Thumbnail thumbnail{};
};

// Decodes packets of the video stream into Pictures (those with a time), cheaply: no loop filter,
// and with `keyframesOnly` every other frame skipped by the decoder.
class PictureDecoder
{
public:
    PictureDecoder(const AVStream *stream, double origin) : m_stream(stream), m_origin(origin) {}

    std::optional<MediaError> open(bool keyframesOnly)
    {
        if (auto error = m_decoder.open(m_stream))
            return error;
        // The differences between whole scenes survive a rougher picture; the loop filter is much
        // of the decoding time.
        m_decoder.context()->skip_loop_filter = AVDISCARD_ALL;
        m_decoder.context()->flags2 |= AV_CODEC_FLAG2_FAST;
        if (keyframesOnly)
            m_decoder.context()->skip_frame = AVDISCARD_NONKEY;
        return std::nullopt;
    }

    // Decodes the packets (nullptr: drain) and appends what comes out to `pictures`.
    std::optional<MediaError> decode(const AVPacket *packet, std::vector<Picture> &pictures)
    {
        return decodeEach(
            m_decoder, packet, m_frame.get(),
            [&](AVFrame *frame) -> std::optional<MediaError> {
                if (frame->best_effort_timestamp == AV_NOPTS_VALUE)
                    return std::nullopt;   // a frame without a time can't place a cut
                Picture picture;
                picture.at = frame->best_effort_timestamp * av_q2d(m_stream->time_base) - m_origin;
                if (shrink(frame, picture.thumbnail))
                    pictures.push_back(picture);
                return std::nullopt;
            },
            [] { return true; }, "Decoding video");
    }

    // Every picture of the packets, in the order shown; the decoder is ready for more afterwards.
    std::optional<MediaError> decodeAll(std::span<const AVPacket *const> packets, std::vector<Picture> &pictures)
    {
        for (const AVPacket *packet : packets)
            if (auto error = decode(packet, pictures))
                return error;
        if (auto error = decode(nullptr, pictures))
            return error;
        m_decoder.flush();
        std::sort(pictures.begin(), pictures.end(), [](const Picture &a, const Picture &b) { return a.at < b.at; });
        return std::nullopt;
    }

private:
    bool shrink(const AVFrame *frame, Thumbnail &thumbnail)
    {
        m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame->width, frame->height,
                                            AVPixelFormat(frame->format), thumbnailWidth, thumbnailHeight,
                                            AV_PIX_FMT_GRAY8, SWS_AREA, nullptr, nullptr, nullptr));
        if (!m_scaler)
            return false;
        uint8_t *planes[4] = {thumbnail.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {thumbnailWidth, 0, 0, 0};
        return sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides)
               == thumbnailHeight;
    }

    const AVStream *m_stream;
    double m_origin;
    StreamDecoder m_decoder;
    ffmpeg::FramePtr m_frame = ffmpeg::makeFrame();
    ffmpeg::SwsContextPtr m_scaler;
};

// The scene changes among pictures in the order shown.
void collectChanges(const std::vector<Picture> &pictures, std::vector<double> &changes)
{
    double previousDifference = 0.0;
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        const double value = difference(pictures[i - 1].thumbnail, pictures[i].thumbnail);
        if (pictures[i].at > pictures[i - 1].at && pictures[i].at > 0 && value >= changeThreshold
            && value >= jumpFactor * previousDifference)
            changes.push_back((pictures[i - 1].at + pictures[i].at) / 2.0);
        previousDifference = value;
    }
}

} // namespace

// Two passes in one read: the keyframes alone are decoded and compared with each other; only a
// group of pictures whose keyframe differs from the one before is decoded whole (from its kept
// packets) to find the frame the scene changes at. Most of a video is read without being decoded.
Result<std::vector<double>> readSceneChanges(const QString &path, const std::atomic<bool> &cancelled,
                                             std::atomic<double> &progress)
{
    progress = 0.0;
    auto opened = Demuxer::open(path, &cancelled);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    Demuxer &source = std::get<Demuxer>(opened);
    AVFormatContext *context = source.context();
    const int video = source.videoIndex();
    source.readOnly(video);
    const AVStream *stream = context->streams[video];
    const double origin = double(source.origin()) / AV_TIME_BASE;
    const double duration = context->duration > 0 ? double(context->duration) / AV_TIME_BASE : 0.0;

    PictureDecoder keyframes(stream, origin);
    PictureDecoder groups(stream, origin);
    if (auto error = keyframes.open(true))
        return *error;
    if (auto error = groups.open(false))
        return *error;

    std::vector<double> changes;
    // The packets from the last keyframe on, and that keyframe's picture.
    std::vector<ffmpeg::PacketPtr> group;
    qint64 groupBytes = 0;
    std::optional<Picture> lastKeyframe;
    // Decodes the kept group with the packet that ends it (the next keyframe; nullptr at the end).
    const auto lookIntoGroup = [&](const AVPacket *next) -> std::optional<MediaError> {
        std::vector<const AVPacket *> packets;
        for (const ffmpeg::PacketPtr &packet : group)
            packets.push_back(packet.get());
        if (next)
            packets.push_back(next);
        std::vector<Picture> pictures;
        if (auto error = groups.decodeAll(packets, pictures))
            return error;
        collectChanges(pictures, changes);
        return std::nullopt;
    };

    bool groupComplete = true;   // every packet since the last keyframe is kept
    const auto take = [&](AVPacket *packet) -> std::optional<MediaError> {
        if (!packet || packet->stream_index != video)
            return std::nullopt;
        if (packet->flags & AV_PKT_FLAG_KEY) {
            // A keyframe comes out of the decoder at once when it is drained after it.
            std::vector<Picture> pictures;
            const AVPacket *alone[] = {packet};
            if (auto error = keyframes.decodeAll(alone, pictures))
                return error;
            if (!pictures.empty()) {
                if (lastKeyframe && difference(lastKeyframe->thumbnail, pictures.front().thumbnail) >= changeThreshold) {
                    if (!groupComplete)
                        changes.push_back(pictures.front().at);
                    else if (auto error = lookIntoGroup(packet))
                        return error;
                }
                lastKeyframe = pictures.front();
                if (duration > 0)
                    progress = std::clamp(lastKeyframe->at / duration, 0.0, 1.0);
            }
            group.clear();
            groupBytes = 0;
            groupComplete = true;
        }
        groupBytes += packet->size;
        ffmpeg::PacketPtr kept(groupComplete && groupBytes <= groupBytesLimit ? av_packet_clone(packet) : nullptr);
        if (kept)
            group.push_back(std::move(kept));
        else
            groupComplete = false;
        return std::nullopt;
    };
    if (auto error = source.forEachPacket(take))
        return *error;
    // The last group has no keyframe after it to compare with: it is looked into whole.
    if (groupComplete && !group.empty())
        if (auto error = lookIntoGroup(nullptr))
            return *error;
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    progress = 1.0;
    return changes;
}

} // namespace media
