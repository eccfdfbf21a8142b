#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"

#include <optional>

namespace media {

// The decoder of one input stream (audio or video), with FFmpeg's own threading.
class StreamDecoder
{
public:
    std::optional<MediaError> open(const AVStream *stream);

    // Both return FFmpeg's codes: 0, AVERROR(EAGAIN), AVERROR_EOF or a failure.
    int send(const AVPacket *packet);   // nullptr drains the decoder
    int receive(AVFrame *frame);
    // Forgets buffered frames, e.g. after a seek.
    void flush();

    AVCodecContext *context() const { return m_context.get(); }
    AVRational timeBase() const { return m_timeBase; }

private:
    ffmpeg::CodecContextPtr m_context;
    AVRational m_timeBase{1, 1};
};

} // namespace media
