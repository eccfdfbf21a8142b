#include "media/ImageGenerator.h"

#include "media/FFmpeg.h"
#include "media/MediaAsset.h"
#include "media/MediaLog.h"
#include "media/encode/StreamDecoder.h"
#include "media/io/Demuxer.h"
#include <QTransform>

#include <cmath>

namespace media {

namespace {

// Decodes frames of the main video stream from a seek point until the one shown at the target time.
class FrameFinder
{
public:
    FrameFinder(const Demuxer &source, const std::atomic<bool> *cancelled)
        : m_input(source.context()), m_stream(source.videoStream()), m_source(source), m_cancelled(cancelled)
    {
    }

    ffmpeg::FramePtr frameAt(double seconds)
    {
        StreamDecoder decoder;
        if (decoder.open(m_stream))
            return nullptr;
        const int64_t target = m_source.streamTime(MediaTime::fromSeconds(seconds, timescaleOf(m_stream->time_base)), m_stream);
        if (seconds > 0 && av_seek_frame(m_input, m_stream->index, target, AVSEEK_FLAG_BACKWARD) < 0)
            return nullptr;

        ffmpeg::PacketPtr packet = ffmpeg::makePacket();
        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        ffmpeg::FramePtr best;
        bool draining = false;
        for (;;) {
            if (m_cancelled && m_cancelled->load())
                return nullptr;
            if (!draining) {
                const int read = av_read_frame(m_input, packet.get());
                if (read == AVERROR_EOF) {
                    draining = true;
                    decoder.send(nullptr);
                } else if (read < 0) {
                    return best;
                } else {
                    const bool ours = packet->stream_index == m_stream->index;
                    const int sent = ours ? decoder.send(packet.get()) : 0;
                    av_packet_unref(packet.get());
                    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
                        return best;
                    if (!ours)
                        continue;
                }
            }
            for (;;) {
                const int received = decoder.receive(frame.get());
                if (received == AVERROR(EAGAIN))
                    break;
                if (received < 0)
                    return best;   // end of stream or a broken one: keep what we have
                const int64_t shown = frame->best_effort_timestamp;
                if (best && shown != AV_NOPTS_VALUE && shown > target)
                    return best;
                best = ffmpeg::makeFrame();
                av_frame_move_ref(best.get(), frame.get());
                if (shown != AV_NOPTS_VALUE && shown >= target)
                    return best;
            }
        }
    }

private:
    AVFormatContext *m_input;
    AVStream *m_stream;
    const Demuxer &m_source;
    const std::atomic<bool> *m_cancelled;
};

// The frame as an RGB image of `size` (before rotation).
std::optional<QImage> toImage(const AVFrame *frame, QSize size)
{
    ffmpeg::SwsContextPtr scaler(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                                size.width(), size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC,
                                                nullptr, nullptr, nullptr));
    if (!scaler)
        return std::nullopt;
    const int colorspace = frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(frame->colorspace);
    sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(colorspace), frame->color_range == AVCOL_RANGE_JPEG,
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
    auto opened = Demuxer::open(path, {cancelled, Demuxer::Probe::IfNeeded, nullptr});
    if (auto *error = std::get_if<MediaError>(&opened)) {
        qCInfo(lcMedia) << "No image of" << path << ":" << error->description;
        return std::nullopt;
    }
    const Demuxer &source = std::get<Demuxer>(opened);
    AVFormatContext *input = source.context();
    AVStream *stream = source.videoStream();
    for (unsigned i = 0; i < input->nb_streams; ++i)
        input->streams[i]->discard = int(i) == source.videoIndex() ? AVDISCARD_DEFAULT : AVDISCARD_ALL;

    ffmpeg::FramePtr frame = FrameFinder(source, cancelled).frameAt(seconds);
    if (!frame || frame->width <= 0 || frame->height <= 0)
        return std::nullopt;

    // Square pixels first, then the turn the display matrix asks for, then the box.
    const AVRational aspect = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    const QSize shown(int(std::lround(frame->width * av_q2d(aspect))), frame->height);
    const int rotation = displayRotationDegrees(stream);
    const bool quarterTurn = rotation % 180 != 0;
    const QSize fitted = fittedSize(quarterTurn ? shown.transposed() : shown, maximumSize);
    if (fitted.isEmpty())
        return std::nullopt;

    auto image = toImage(frame.get(), quarterTurn ? fitted.transposed() : fitted);
    if (!image)
        return std::nullopt;
    if (rotation != 0)
        *image = image->transformed(QTransform().rotate(rotation));
    return image;
}

void ImageGenerator::imageAtAsynchronously(const QString &path, double seconds, QSize maximumSize, Completion done,
                                           QObject *context)
{
    const std::atomic<bool> *stopping = &m_worker.stopping();
    m_worker.run([=] { return imageAt(path, seconds, maximumSize, stopping); }, std::move(done), context);
}

} // namespace media
