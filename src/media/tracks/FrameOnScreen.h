#pragma once

#include "media/tracks/TrackSpan.h"

#include <optional>

namespace media {

// Which pictures a part shows. A frame belongs to the part its presentation time falls in; a range
// no frame begins in (it lies inside one frame's time, or the sound outlasts the picture) shows the
// frame on screen at its start, from the start for all of the range. Frames are offered one by one,
// in any order, with their presentation times (on the range's clock); the caller keeps the one it
// is told to keep. Every way a part is written asks this and nothing else.
class FrameOnScreen
{
public:
    enum class Offered {
        Shown,      // presented inside the range
        OnScreen,   // the latest before the start so far: shown when the range holds no frame of its own
        Earlier,    // before the start and before the one kept
        AfterEnd,
    };

    explicit FrameOnScreen(TrackSpan range = {}) : m_range(range) {}

    Offered offer(qint64 presented)
    {
        if (presented >= m_range.end)
            return Offered::AfterEnd;
        if (presented >= m_range.start) {
            m_showsFrames = true;
            return Offered::Shown;
        }
        if (m_anyBeforeStart && presented < m_onScreen)
            return Offered::Earlier;
        m_anyBeforeStart = true;
        m_onScreen = presented;
        return Offered::OnScreen;
    }

    // A frame offered so far is presented inside the range.
    bool rangeShowsFrames() const { return m_showsFrames; }

    // Where the range shows no frame of its own: the presentation time of the frame on screen at its
    // start, which the part shows instead; nullopt when the range has frames, or nothing comes before it.
    std::optional<qint64> shownFromStart() const
    {
        return m_showsFrames || !m_anyBeforeStart ? std::nullopt : std::optional<qint64>(m_onScreen);
    }

private:
    TrackSpan m_range;
    bool m_showsFrames = false;
    bool m_anyBeforeStart = false;
    qint64 m_onScreen = 0;   // the latest presentation time before the start, once there is one
};

} // namespace media
