#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace media {

class CopySourceKeeper;

// What one export writes: a range of the source into an MP4 file (moov first).
struct ExportJob
{
    QString sourcePath;
    QString outputPath;
    TimeRange range;
    ExportPreset preset = ExportPreset::Passthrough;
    // Where a stream copy leaves its source for the next copy of the same file (optional).
    std::shared_ptr<CopySourceKeeper> sourceKeeper;
    // Bytes the written file may take; 0: no limit. Where the range would pass it, the export ends
    // earlier and says where in ExportControl::endedAt.
    qint64 sizeLimit = 0;
    // A stream copy ends just before the last keyframe the range reaches, re-encoding nothing;
    // it says where in ExportControl::endedAt.
    bool endAtKeyframe = false;
};

// Shared between the worker doing a job and the thread watching it.
struct ExportControl
{
    std::atomic<double> progress{0.0};   // 0...1 of the job
    std::atomic<bool> cancelled{false};  // checked in every loop and in FFmpeg's interrupt callback
    // Set by the job when the size limit or a keyframe ended it before the range's end; read once
    // it is over.
    std::optional<MediaTime> endedAt;
};

// Stream copy of the range, frame exact (copy/Remux.cpp).
std::optional<MediaError> remux(const ExportJob &job, ExportControl &control);
// Decode, scale into the preset's box, encode H.264 + AAC (Transcoder.cpp).
std::optional<MediaError> transcode(const ExportJob &job, ExportControl &control);

} // namespace media
