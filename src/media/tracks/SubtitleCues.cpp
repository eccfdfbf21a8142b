/*
 * Intersects the cue with the part, then shifts it: cue 5 to 12 in part 10 to 20 gives 0 to 2.
 */
#include "media/tracks/SubtitleCues.h"

#include <algorithm>

namespace media {

std::optional<TrackSpan> cueInPart(const TrackSpan &cue, const TrackSpan &part)
{
    const qint64 start = std::max(cue.start, part.start);
    const qint64 end = std::min(cue.end, part.end);
    if (end <= start)
        return std::nullopt;
    return TrackSpan{start - part.start, end - part.start};
}

} // namespace media
