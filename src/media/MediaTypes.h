#pragma once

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

// An error of the media layer: a domain, a code and the text the user reads for that code
// (errors::userText). What failed in detail, and where, goes to the log only.
struct MediaError
{
    static inline const QString domain = QStringLiteral("PartwiseMediaErrorDomain");

    enum Code {
        Unknown = -1,
        Interrupted = -11847,   // the export was stopped from outside and may be retried
        Cancelled = -11848,
        CannotOpen = -11828,    // the file could not be read (denied access, I/O error...)
        NoVideoTrack = -11829,
        DecodeFailed = -11830,
        EncodeFailed = -11831,
        WriteFailed = -11832,
        DiskFull = -11833,
        FileMissing = -11834,
        FileEmpty = -11835,
        NotAVideo = -11836,         // no container format recognises the file
        Unsupported = -11837,       // a format no camera or phone writes (playlists, file lists...)
        Damaged = -11838,           // incomplete or corrupt
        UnsupportedCodec = -11839,  // the original quality cannot carry the video's format
        InvalidRange = -11840,
    };

    int code = Unknown;
    QString description;
};

// The export presets of the media layer.
enum class ExportPreset {
    Passthrough,   // packets copied, nothing re-encoded
    Preset1920x1080,
    Preset1280x720,
    Preset960x540,
};

} // namespace media
