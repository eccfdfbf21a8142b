#pragma once

#include "media/FFmpeg.h"
#include "media/encode/FilterGraph.h"
#include "media/MediaTypes.h"

#include <optional>

namespace media {

// A sample layout for the encoders and the reverser's sample store. Native channel order only,
// so the struct copies by value.
struct AudioFormat
{
    int sampleRate = 48000;
    AVChannelLayout layout = AV_CHANNEL_LAYOUT_STEREO;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_FLTP;
};

// Span of the source kept by the audio filter, in the source stream's time base: [start, end).
struct SampleSpan
{
    int64_t start = 0;
    int64_t end = 0;
};

// Converts decoded audio to a target format (resampling and remixing as needed), optionally cut
// to a span of the source timeline sample-accurately, and hands it out in frames of a fixed size.
class AudioFilter
{
public:
    // frameSize 0 hands out frames as they come.
    std::optional<MediaError> open(const AVStream *source, const AVCodecContext *decoder, const AudioFormat &target,
                                   std::optional<SampleSpan> keep, int frameSize);

    // Takes a decoded frame timed in the source stream's time base; nullptr ends the input.
    int push(AVFrame *frame);
    // AVERROR(EAGAIN) until a frame is ready, AVERROR_EOF at the end
    int pull(AVFrame *frame) { return m_graph.pull(frame); }
    AVRational outputTimeBase() const { return m_graph.outputTimeBase(); }

private:
    FilterGraph m_graph;
    AVRational m_sourceTimeBase{0, 1};
    AVRational m_sampleTimeBase{0, 1};       // one tick a sample of the decoded rate
    int64_t m_lastSampleTime = AV_NOPTS_VALUE;   // state of the sample-exact rescale
};

// The layout as FFmpeg's filters spell it; unspecified orders become the default layout of the channel count.
QString layoutName(const AVChannelLayout &layout);

} // namespace media
