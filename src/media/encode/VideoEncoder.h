#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"
#include "media/encode/VideoFilter.h"
#include "media/encode/VideoGeometry.h"

#include <map>
#include <mutex>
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

    // The duration of the frame sent with this pts: x264 does not carry frame durations, and the
    // muxer needs the last one for the track's length. receive() puts it on the packet. Called on
    // the thread that feeds the encoder while receive() may run on the encoder's.
    void setFrameDuration(int64_t pts, int64_t duration);
    int send(const AVFrame *frame);   // nullptr drains the encoder
    int receive(AVPacket *packet);
    AVCodecContext *context() const { return m_context.get(); }

private:
    ffmpeg::CodecContextPtr m_context;
    std::mutex m_durationsMutex;
    std::map<int64_t, int64_t> m_durations;   // pts -> frame duration, until its packet comes out
};

} // namespace media
