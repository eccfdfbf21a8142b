#pragma once

#include "media/encode/AudioEncoder.h"
#include "media/encode/AudioFilter.h"
#include "media/FFmpeg.h"
#include "media/MediaTypes.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"

#include <QTemporaryFile>

#include <optional>

namespace media {

// One audio track played backwards. While the source is read forwards, the decoded samples go to
// a temporary file (interleaved float at the output rate, gaps filled with silence), so memory stays
// small whatever the length. Afterwards the file is read from its end and encoded to AAC frame by
// frame, mirrored around the same span as the picture.
class ReversedAudioTrack
{
public:
    std::optional<MediaError> open(const AVStream *source);

    // First pass: decode a packet of this track (nullptr at the end of the file) into the store.
    std::optional<MediaError> store(const AVPacket *packet);
    std::optional<MediaError> finishStoring();

    // The source span the output mirrors, in seconds: output time t plays source time end - t.
    void setMirrorSpan(double startSeconds, double endSeconds);

    // Second pass: encode reversed audio up to output time `seconds` (or to the end of the span).
    std::optional<MediaError> encodeUntil(double seconds, const PacketSink &sink);
    std::optional<MediaError> finishEncoding(const PacketSink &sink);

    const AVCodecContext *encoder() const { return m_encoder.context(); }

private:
    std::optional<MediaError> filter(AVFrame *frame);
    std::optional<MediaError> appendFiltered(AVFrame *frame);
    std::optional<MediaError> appendSamples(const float *samples, int64_t count);
    void readBackwards(int64_t outputSample, int count, AVFrame *frame);

    StreamDecoder m_decoder;
    AudioFilter m_filter;
    AudioEncoder m_encoder;
    AudioFormat m_format;
    QTemporaryFile m_store;
    int m_channels = 0;
    int64_t m_storeStart = 0;    // absolute sample (source time x rate) of the store's first sample
    int64_t m_storedSamples = 0;
    bool m_hasStart = false;
    int64_t m_mirrorStart = 0;   // mirrored span in absolute samples: [start, end)
    int64_t m_mirrorEnd = 0;
    int64_t m_encodedSamples = 0;
    ffmpeg::FramePtr m_decoded = ffmpeg::makeFrame();
    ffmpeg::FramePtr m_filtered = ffmpeg::makeFrame();
    ffmpeg::FramePtr m_reversed = ffmpeg::makeFrame();
    std::vector<float> m_buffer;
};

} // namespace media
