#include "media/encode/AudioTranscode.h"

#include "media/MediaErrors.h"
#include "media/encode/Pump.h"

namespace media {

std::optional<MediaError> AudioTranscode::open(const AVStream *source, SampleSpan keep)
{
    if (auto error = m_decoder.open(source))
        return error;
    const AudioFormat format = AudioEncoder::formatFor(m_decoder.context());
    if (auto error = m_encoder.open(format))
        return error;
    if (auto error = m_filter.open(source, m_decoder.context(), format, keep, m_encoder.frameSize()))
        return error;
    m_end = keep.end;
    m_outputShift = av_rescale_q(keep.start, source->time_base, m_filter.outputTimeBase());
    return std::nullopt;
}

std::optional<MediaError> AudioTranscode::push(const AVPacket *packet, const Sink &sink)
{
    if (m_finished)
        return std::nullopt;
    return decode(packet, sink);
}

std::optional<MediaError> AudioTranscode::finish(const Sink &sink)
{
    if (!m_finished)
        if (auto error = decode(nullptr, sink))
            return error;
    if (auto error = filter(nullptr, sink))
        return error;
    return encode(nullptr, sink);
}

std::optional<MediaError> AudioTranscode::decode(const AVPacket *packet, const Sink &sink)
{
    int result = m_decoder.send(packet);
    // A damaged packet costs its samples, not the export.
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR_EOF)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Decoding the audio failed"), result);
    while (!m_finished) {
        result = m_decoder.receive(m_decoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result == AVERROR_INVALIDDATA)
            continue;
        if (result < 0)
            return errors::failure(MediaError::DecodeFailed, QStringLiteral("Decoding the audio failed"), result);
        const int64_t pts = m_decoded->best_effort_timestamp;
        m_decoded->pts = pts;
        if (pts != AV_NOPTS_VALUE && pts >= m_end)
            m_finished = true;
        auto error = filter(m_decoded.get(), sink);
        av_frame_unref(m_decoded.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> AudioTranscode::filter(AVFrame *frame, const Sink &sink)
{
    return pump(
        frame, m_filtered.get(), [this](AVFrame *in) { return m_filter.push(in); },
        [this](AVFrame *out) { return m_filter.pull(out); },
        [this, &sink](AVFrame *out) {
            out->pts = av_rescale_q(out->pts - m_outputShift, m_filter.outputTimeBase(), m_encoder.context()->time_base);
            return encode(out, sink);
        },
        MediaError::DecodeFailed, "Converting the audio failed");
}

std::optional<MediaError> AudioTranscode::encode(const AVFrame *frame, const Sink &sink)
{
    return pump(
        frame, m_encoded.get(), [this](const AVFrame *in) { return m_encoder.send(in); },
        [this](AVPacket *out) { return m_encoder.receive(out); }, sink, MediaError::EncodeFailed,
        "Encoding the audio failed");
}

} // namespace media
