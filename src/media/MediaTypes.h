#pragma once

#include "base/Error.h"

#include <QString>
#include <QtGlobal>

namespace media {

// A rational time: value / timescale seconds, as the container stores it.
struct MediaTime
{
    qint64 value = 0;
    qint32 timescale = 1;

    // Seconds rounded to the nearest tick of the timescale.
    static MediaTime fromSeconds(double seconds, qint32 timescale)
    {
        return {qRound64(seconds * timescale), timescale};
    }
    double seconds() const { return timescale > 0 ? double(value) / timescale : 0.0; }
    bool operator==(const MediaTime &) const = default;
};

// Half-open range [start, end).
struct TimeRange
{
    MediaTime start;
    MediaTime end;

    double durationSeconds() const { return end.seconds() - start.seconds(); }
    bool operator==(const TimeRange &) const = default;
};

// The media layer's errors: the base error, with its media codes (MediaError::DiskFull...).
using MediaError = base::Error;

// The export presets of the media layer.
enum class ExportPreset {
    Passthrough,   // packets copied, nothing re-encoded
    Preset1920x1080,
    Preset1280x720,
    Preset960x540,
};

} // namespace media
