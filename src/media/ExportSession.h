#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace media {

// Writes one time range of a source file into a moov-first MP4.
// The work runs on a worker thread; the completion is posted to the main thread.
class ExportSession
{
public:
    enum class Status { Waiting, Exporting, Completed, Failed, Cancelled };

    virtual ~ExportSession() = default;

    virtual void setOutputPath(const QString &path) = 0;
    virtual void setTimeRange(const TimeRange &range) = 0;
    // At most this many bytes in the written file (0: no limit): the export then ends before the
    // range's end where the next frame would pass the limit. Sessions without it write the range.
    virtual void setFileSizeLimit(qint64 bytes) { Q_UNUSED(bytes); }
    // Ends a stream copy just before the last keyframe the range reaches, so that nothing is
    // re-encoded (unless no keyframe follows the start within the range). Sessions without it
    // write the range.
    virtual void setEndAtKeyframe(bool on) { Q_UNUSED(on); }
    // Once completed: where the size limit or a keyframe ended the export before the range's end;
    // empty when the whole range was written.
    virtual std::optional<MediaTime> endedEarlyAt() const { return std::nullopt; }

    virtual void exportAsynchronously(std::function<void()> completion) = 0;
    virtual void cancel() = 0;

    // Thread-safe: sampled by a timer on the main thread while the export runs.
    virtual double progress() const = 0;
    virtual Status status() const = 0;
    virtual std::optional<MediaError> error() const = 0;
};

// Creates sessions; returns nullptr when no session can be made for the preset.
class ExportSessionFactory
{
public:
    virtual ~ExportSessionFactory() = default;
    virtual std::unique_ptr<ExportSession> create(const QString &sourcePath, ExportPreset preset) = 0;
};

} // namespace media
