#pragma once

#include "media/FFmpeg.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace media {

// The presentation timeline of a video stream, read from its packets without decoding: every shown
// frame's time and duration, and the keyframes decoding can start from. Times are in the stream's
// time base.
class VideoFrameIndex
{
public:
    // A run of frames [firstFrame, endFrame) that decodes from one keyframe.
    struct Chunk
    {
        size_t firstFrame = 0;
        size_t endFrame = 0;
        size_t keyframe = 0;   // index among keyframes, to step back when a seek lands too late
    };

    // Packets in file order. Packets the container hides (edit-list pre-roll) mark keyframes but are
    // not frames of the timeline.
    void add(const AVPacket &packet);
    // Sorts the timeline and derives durations; streamEnd (start + duration of the stream, if known)
    // gives the last frame its length.
    void finish(int64_t streamEnd);

    size_t frameCount() const { return m_times.size(); }
    int64_t time(size_t frame) const { return m_times[frame]; }
    int64_t duration(size_t frame) const { return m_durations[frame]; }
    int64_t start() const { return m_times.empty() ? 0 : m_times.front(); }
    int64_t end() const { return m_times.empty() ? 0 : m_times.back() + m_durations.back(); }
    // The index of the frame shown at exactly `time`, or -1.
    long frameAt(int64_t time) const;

    size_t keyframeCount() const { return m_keyframes.size(); }
    // Demuxers seek by presentation time; the decode time tells whether the seek landed early enough.
    int64_t keyframePts(size_t keyframe) const { return m_keyframes[keyframe].pts; }
    int64_t keyframeDts(size_t keyframe) const { return m_keyframes[keyframe].dts; }

    // The whole timeline cut into chunks of at most maxFrames frames, each inside one keyframe
    // interval, in backward order: the chunk holding the last frame comes first.
    std::vector<Chunk> chunksBackwards(size_t maxFrames) const;

private:
    struct Keyframe
    {
        int64_t pts = 0;
        int64_t dts = 0;
    };
    struct Packet
    {
        int64_t pts = 0;
        int64_t duration = 0;
    };

    std::vector<Packet> m_packets;   // shown frames as read, before sorting
    std::vector<Keyframe> m_keyframes;
    std::vector<int64_t> m_times;
    std::vector<int64_t> m_durations;
};

} // namespace media
