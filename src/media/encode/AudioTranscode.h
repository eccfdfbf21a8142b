#pragma once

#include "media/encode/AudioEncoder.h"
#include "media/encode/AudioFilter.h"
#include "media/FFmpeg.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"

#include <optional>

namespace media {

// One audio stream of a source decoded, cut sample-accurately to a span, and encoded to AAC.
// The packets come out with timestamps counted from the span's start, in the encoder's time base.
class AudioTranscode
{
public:
    std::optional<MediaError> open(const AVStream *source, SampleSpan keep);
    const AVCodecContext *encoder() const { return m_encoder.context(); }

    // Decodes one packet of the stream and hands on what is ready.
    std::optional<MediaError> push(const AVPacket *packet, const PacketSink &sink);
    // Drains the decoder, the filter and the encoder.
    std::optional<MediaError> finish(const PacketSink &sink);
    // A decoded frame reached the end of the span: later packets are not needed.
    bool finished() const { return m_finished; }

private:
    std::optional<MediaError> decode(const AVPacket *packet, const PacketSink &sink);
    std::optional<MediaError> filter(AVFrame *frame, const PacketSink &sink);

    StreamDecoder m_decoder;
    AudioFilter m_filter;
    AudioEncoder m_encoder;
    int64_t m_end = 0;           // the span's end in the source's time base
    int64_t m_outputShift = 0;   // the span's start in the filter's output time base
    bool m_finished = false;
    ffmpeg::FramePtr m_decoded = ffmpeg::makeFrame();
    ffmpeg::FramePtr m_filtered = ffmpeg::makeFrame();
};

} // namespace media
