#include "media/encode/VideoPipeline.h"

namespace media {

std::optional<MediaError> VideoPipeline::open(AVFormatContext *input, const AVStream *stream, std::optional<FrameSize> box)
{
    if (auto error = m_decoder.open(stream))
        return error;
    m_size = VideoGeometry::of(stream).scaledCodedSize(box);
    if (auto error = m_filter.open(stream, m_decoder.context(), m_size))
        return error;
    VideoEncoderSettings settings;
    settings.size = m_size;
    settings.timeBase = m_filter.outputTimeBase();
    settings.frameRate = av_guess_frame_rate(input, const_cast<AVStream *>(stream), nullptr);
    settings.colour = m_filter.outputColour();
    return m_encoder.open(settings);
}

std::optional<MediaError> VideoPipeline::filterAndEncode(AVFrame *frame, const PacketSink &sink)
{
    return pump(
        frame, m_filtered.get(), [this](AVFrame *in) { return m_filter.push(in); },
        [this](AVFrame *out) { return m_filter.pull(out); }, [this, &sink](AVFrame *out) { return encode(out, sink); },
        MediaError::DecodeFailed, "Scaling the video failed");
}

std::optional<MediaError> VideoPipeline::encode(const AVFrame *frame, const PacketSink &sink)
{
    return pump(
        frame, m_encoded.get(), [this](const AVFrame *in) { return m_encoder.send(in); },
        [this](AVPacket *out) { return m_encoder.receive(out); }, sink, MediaError::EncodeFailed,
        "Encoding the video failed");
}

} // namespace media
