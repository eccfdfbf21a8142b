/*
 * Carries the packets of one audio stream through decoder, filter and encoder as nested calls:
 * decode() hands each frame to filter(), which hands each converted frame to the encoder, whose
 * packets reach the sink. open() comes first, then push() for each packet and finish() once.
 */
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
    // The filter comes last because it cuts frames to the encoder's frame size, known only once
    // the encoder is open.
    if (auto error = m_filter.open(source, m_decoder.context(), format, keep, m_encoder.frameSize()))
        return error;
    m_end = keep.end;
    m_outputShift = av_rescale_q(keep.start, source->time_base, m_filter.outputTimeBase());
    return std::nullopt;
}

std::optional<MediaError> AudioTranscode::push(const AVPacket *packet, const PacketSink &sink)
{
    if (m_finished)
        return std::nullopt;
    return decode(packet, sink);
}

std::optional<MediaError> AudioTranscode::finish(const PacketSink &sink)
{
    // After m_finished what the decoder still holds is not needed, but the filter and encoder
    // still hold samples to drain.
    if (!m_finished)
        if (auto error = decode(nullptr, sink))
            return error;
    if (auto error = filter(nullptr, sink))
        return error;
    return m_encoder.encode(nullptr, sink);
}

std::optional<MediaError> AudioTranscode::decode(const AVPacket *packet, const PacketSink &sink)
{
    return decodeEach(
        m_decoder, packet, m_decoded.get(),
        [this, &sink](AVFrame *frame) {
            frame->pts = frame->best_effort_timestamp;
            if (frame->pts != AV_NOPTS_VALUE && frame->pts >= m_end)
                m_finished = true;
            return filter(frame, sink);
        },
        [this] { return !m_finished; }, "Decoding the audio failed");
}

std::optional<MediaError> AudioTranscode::filter(AVFrame *frame, const PacketSink &sink)
{
    return filterEach(
        m_filter, frame, m_filtered.get(),
        [this, &sink](AVFrame *out) {
            // At 48 kHz, a span starting at 10 s gives a shift of 480000, so a frame at 481024
            // goes out at 1024.
            out->pts = av_rescale_q(out->pts - m_outputShift, m_filter.outputTimeBase(), m_encoder.context()->time_base);
            return m_encoder.encode(out, sink);
        },
        "Converting the audio failed");
}

} // namespace media
