/*
 * Builds a timeline of the video's frames from packets alone and cuts it into chunks for decoding
 * backwards. add() collects packets in any order, and finish() sorts them and derives times and
 * durations. frameAt() and chunksBackwards() search the sorted times, so they are valid only after
 * finish().
 */
#include "media/reverse/VideoFrameIndex.h"

#include <algorithm>

namespace media {

void VideoFrameIndex::add(const AVPacket &packet)
{
    const int64_t pts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (pts == AV_NOPTS_VALUE)
        return;
    // Recorded even if the packet is marked as discarded: its frame is not shown, but decoding may
    // still have to start there.
    if (packet.flags & AV_PKT_FLAG_KEY)
        m_keyframes.push_back({pts, packet.dts != AV_NOPTS_VALUE ? packet.dts : pts});
    if (!(packet.flags & AV_PKT_FLAG_DISCARD))
        m_packets.push_back({pts, packet.duration});
}

void VideoFrameIndex::finish(int64_t streamEnd)
{
    std::sort(m_packets.begin(), m_packets.end(), [](const Packet &a, const Packet &b) { return a.pts < b.pts; });
    // Frames with equal times would get a duration of zero and share one lookup result.
    // std::unique needs the sort above, as it only compares neighbours.
    m_packets.erase(std::unique(m_packets.begin(), m_packets.end(),
                                [](const Packet &a, const Packet &b) { return a.pts == b.pts; }),
                    m_packets.end());
    std::sort(m_keyframes.begin(), m_keyframes.end(), [](const Keyframe &a, const Keyframe &b) { return a.pts < b.pts; });

    m_times.clear();
    m_durations.clear();
    for (const Packet &packet : m_packets)
        m_times.push_back(packet.pts);
    for (size_t i = 0; i + 1 < m_times.size(); ++i)
        m_durations.push_back(m_times[i + 1] - m_times[i]);
    if (m_times.empty())
        return;

    // The last frame lasts until the stream ends; failing that, as long as its packet says, or as
    // long as the frame before it.
    const int64_t last = m_times.back();
    const int64_t previous = m_durations.empty() ? 0 : m_durations.back();
    int64_t lastDuration = m_packets.back().duration > 0 ? m_packets.back().duration : previous;
    // With the last frame at 960 and the one before lasting 40, a stream end of 1000 gives 40. An
    // end of 2000 would give 1040, over the limit of 160, so the packet's duration or the previous
    // one is used instead.
    if (streamEnd > last && (previous == 0 || streamEnd - last <= 4 * previous))
        lastDuration = streamEnd - last;
    m_durations.push_back(std::max<int64_t>(lastDuration, 1));
}

// Only an exact match counts; a time between two frames gives -1.
long VideoFrameIndex::frameAt(int64_t time) const
{
    const auto found = std::lower_bound(m_times.begin(), m_times.end(), time);
    if (found == m_times.end() || *found != time)
        return -1;
    return long(found - m_times.begin());
}

std::vector<VideoFrameIndex::Chunk> VideoFrameIndex::chunksBackwards(size_t maxFrames) const
{
    std::vector<Chunk> chunks;
    if (m_times.empty())
        return chunks;
    maxFrames = std::max<size_t>(maxFrames, 1);

    // Keyframe k covers the frames shown from its time to the next keyframe's; frames before the
    // first keyframe (if any) go with it.
    const size_t keyframes = std::max<size_t>(m_keyframes.size(), 1);
    size_t intervalEnd = m_times.size();
    for (size_t k = keyframes; k-- > 0;) {
        size_t intervalStart = 0;
        if (k > 0 && k < m_keyframes.size())
            intervalStart = size_t(std::lower_bound(m_times.begin(), m_times.end(), m_keyframes[k].pts) - m_times.begin());
        intervalStart = std::min(intervalStart, intervalEnd);
        // Cuts from the back, so the shorter remainder lies next to the keyframe. With 100 frames,
        // keyframes at frames 0 and 60 and a limit of 25, the chunks are [75, 100), [60, 75), [35,
        // 60), [10, 35) and [0, 10).
        for (size_t end = intervalEnd; end > intervalStart;) {
            const size_t first = end - std::min(maxFrames, end - intervalStart);
            chunks.push_back({first, end, k});
            end = first;
        }
        intervalEnd = intervalStart;
    }
    return chunks;
}

} // namespace media
