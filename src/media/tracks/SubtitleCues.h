#pragma once

#include "media/tracks/TrackSpan.h"

#include <optional>

namespace media {

// Where a subtitle cue shows in a part cut from `part` of the source: clipped to the part and moved
// to the part's clock (0 at the part's start), both in the source's ticks. A cue that spans a cut
// shows, clipped, in the parts on either side of it; one that shows nothing inside the part (ends
// at or before its start, starts at or past its end, or lasts no time) gives nothing.
std::optional<TrackSpan> cueInPart(const TrackSpan &cue, const TrackSpan &part);

} // namespace media
