#include "media/ImageGenerator.h"

#include "media/FFmpeg.h"
#include "media/MediaLog.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"
#include "media/encode/VideoColour.h"
#include "media/encode/VideoGeometry.h"
#include "media/io/Demuxer.h"

#include <QTransform>

#include <cmath>
#include <deque>

namespace media {

namespace {

// Decodes frames of the main video stream from the keyframe before the target time until the one
// shown at it.
class FrameFinder
{
public:
    explicit FrameFinder(Demuxer &source)
        : m_source(source), m_stream(source.videoStream())
    {
    }

    ffmpeg::FramePtr frameAt(double seconds)
    {
        StreamDecoder decoder;
        if (decoder.open(m_stream))
            return nullptr;
        m_target = m_source.streamTime(MediaTime::fromSeconds(seconds, timescaleOf(m_stream->time_base)), m_stream);
        std::deque<ffmpeg::PacketPtr> readAhead;
        if (seconds > 0 && m_source.seekToKeyframe(m_target, readAhead))
            return nullptr;

        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        const auto keep = [this](AVFrame *decoded) { return keepUpToTarget(decoded); };
        const auto looking = [this] { return !m_found; };
        const auto decode = [&](AVPacket *packet) -> std::optional<MediaError> {
            if (packet && packet->stream_index != m_stream->index)
                return std::nullopt;
            return decodeEach(decoder, packet, frame.get(), keep, looking, "Decoding the video failed");
        };
        // A broken file or frame keeps what was found before it; a cancel keeps nothing.
        const auto error = m_source.forEachPacket(readAhead, decode, looking);
        if (error && error->is(MediaError::Cancelled))
            return nullptr;
        return std::move(m_best);
    }

private:
    // Frames come out in presentation order: the last one shown at or before the target is the
    // one on screen at it.
    std::optional<MediaError> keepUpToTarget(AVFrame *decoded)
    {
        const int64_t shown = decoded->best_effort_timestamp;
        if (m_best && shown != AV_NOPTS_VALUE && shown > m_target) {
            m_found = true;
            return std::nullopt;
        }
        m_best = ffmpeg::makeFrame();
        av_frame_move_ref(m_best.get(), decoded);
        m_found = shown != AV_NOPTS_VALUE && shown >= m_target;
        return std::nullopt;
    }

    Demuxer &m_source;
    AVStream *m_stream;
    int64_t m_target = 0;
    ffmpeg::FramePtr m_best;
    bool m_found = false;
};

// The frame as an RGB image of `size` (before rotation).
std::optional<QImage> toImage(const AVFrame *frame, QSize size)
{
    ffmpeg::SwsContextPtr scaler(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                                size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC,
                                                nullptr, nullptr, nullptr));
    if (!scaler)
        return std::nullopt;
    // Read as the exports tag it and as players show it (an untagged HD picture is BT.709).
    const VideoColour colour = VideoColour::of(frame);
    sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(int(colour.matrix)), colour.range == AVCOL_RANGE_JPEG,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    if (sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides) <= 0)
        return std::nullopt;
    return image;
}

} // namespace

QSize ImageGenerator::fittedSize(QSize size, QSize bounds)
{
    if (size.isEmpty() || bounds.isEmpty())
        return QSize();
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return size;
    const double scale = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    return QSize(std::clamp(int(std::lround(size.width() * scale)), 1, bounds.width()),
                 std::clamp(int(std::lround(size.height() * scale)), 1, bounds.height()));
}

std::optional<QImage> ImageGenerator::imageAt(const QString &path, double seconds, QSize maximumSize,
                                              const std::atomic<bool> *cancelled)
{
    if (!std::isfinite(seconds) || seconds < 0 || maximumSize.isEmpty())
        return std::nullopt;
    auto opened = Demuxer::open(path, {cancelled, Demuxer::Probe::IfNeeded});
    if (auto *error = std::get_if<MediaError>(&opened)) {
        qCInfo(lcMedia) << "No image of" << path << ":" << error->description;
        return std::nullopt;
    }
    Demuxer &source = std::get<Demuxer>(opened);
    AVStream *stream = source.videoStream();
    source.readOnly(source.videoIndex());

    ffmpeg::FramePtr frame = FrameFinder(source).frameAt(seconds);
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return std::nullopt;

    // The picture as shown (square pixels, turned as the display matrix asks), fitted in the box.
    const VideoGeometry geometry = VideoGeometry::of(stream, frame.get());
    const FrameSize shown = geometry.displayed();
    const QSize fitted = fittedSize(QSize(shown.width, shown.height), maximumSize);
    if (fitted.isEmpty())
        return std::nullopt;

    const int rotation = geometry.rotation();
    const bool quarterTurn = geometry.isQuarterTurn();
    auto image = toImage(frame.get(), quarterTurn ? fitted.transposed() : fitted);
    if (!image)
        return std::nullopt;
    if (rotation != 0)
        *image = image->transformed(QTransform().rotate(rotation));
    return image;
}

} // namespace media
