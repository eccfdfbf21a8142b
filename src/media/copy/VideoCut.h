#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

struct TrackIndex;

// Which frames of the source's video a part shows and how it gets each of them. Every frame
// presented in the part's range is in exactly one of the three runs, and nothing else is:
// - `head`: the frames from the start up to the first keyframe of the range, re-encoded, since
//   the frames they are decoded from lie before the start;
// - `copied`: the source's samples from that keyframe on, bit for bit, in decoding order;
// - `tail`: the frames before the end that a copied sample past the end would be needed for,
//   re-encoded.
// Frames (`head`, `tail`) are in presentation order, samples (`copied`) in decoding order.
struct VideoCut
{
    std::vector<std::size_t> head;
    std::vector<std::size_t> copied;
    std::vector<std::size_t> tail;
    int64_t firstShown = 0;      // presentation time of the first frame shown (track timescale)
    int64_t shownEnd = 0;        // where the last one stops being shown
    int64_t emptyDuration = 0;   // the picture starts this much after the range (a delayed video track)
};

// The frames presented in [start, end) (track timescale): copied from the first keyframe on,
// re-encoding what comes before it and what the end cuts off from the frames it needs. A range
// past the last frame (the sound outlasts the picture) shows the frame on screen at its start,
// as a head of one frame. nullopt when the range shows nothing of the track.
std::optional<VideoCut> cutVideo(const TrackIndex &video, int64_t start, int64_t end);

// A place where a part of `cut` may end with nothing re-encoded after its copied samples: the
// first `copied` of them show every frame from the first keyframe up to `end`, and nothing else.
struct CleanEnd
{
    int64_t end = 0;
    std::size_t copied = 0;
};

// Every clean end of `cut` (made by cutVideo) before its own end, in increasing order.
std::vector<CleanEnd> cleanEnds(const TrackIndex &video, const VideoCut &cut);

// `cut` ending at `at` (one of its clean ends): no tail, the copied samples cut back.
VideoCut endedAt(const VideoCut &cut, const CleanEnd &at);

} // namespace media
