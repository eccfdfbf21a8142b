#pragma once

#include <QtGlobal>

namespace media {

// A half-open span [start, end) of ticks on one clock (any time base the caller counts in).
struct TrackSpan
{
    qint64 start = 0;
    qint64 end = 0;

    bool operator==(const TrackSpan &) const = default;
};

} // namespace media
