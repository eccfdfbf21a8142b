#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"
#include "media/VideoFilter.h"
#include "media/VideoGeometry.h"

#include <optional>

namespace media {

struct VideoEncoderSettings
{
    FrameSize size;
    AVRational timeBase{1, 90000};   // frame timestamps are passed through in this base, so VFR stays VFR
    AVRational frameRate{0, 1};      // average rate, a hint for rate control; {0,1} when unknown
    VideoColour colour;
};

// H.264 High profile, 8-bit yuv420p, through libx264.
class VideoEncoder
{
public:
    std::optional<MediaError> open(const VideoEncoderSettings &settings);

    int send(const AVFrame *frame);   // nullptr drains the encoder
    int receive(AVPacket *packet);
    AVCodecContext *context() const { return m_context.get(); }

private:
    ffmpeg::CodecContextPtr m_context;
};

} // namespace media
