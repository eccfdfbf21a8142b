#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"

#include <QString>

#include <atomic>
#include <optional>

namespace media {

// FFmpeg's interrupt callback over a cancel flag; a null flag never interrupts.
AVIOInterruptCB interruptCallbackFor(const std::atomic<bool> *cancelled);

// Opens a local file for demuxing. A missing, empty, foreign or incomplete file (no index, or
// samples past the end of the file) gives a readable error instead of a context. With `io`, the
// demuxer reads through it (it must outlive the context) instead of opening the file itself.
Result<ffmpeg::InputContextPtr> openSource(const QString &path, const std::atomic<bool> *cancelled,
                                           AVIOContext *io = nullptr);

// Reads the stream parameters the container header does not hold (frame rates, missing sizes).
std::optional<MediaError> probeStreams(AVFormatContext *context);
// The same, skipped when the header already describes every stream well enough to copy or
// decode it (an MP4's does): probing decodes frames for nothing.
std::optional<MediaError> probeStreamsIfNeeded(AVFormatContext *context);

// An MP4's index already gives whole frames with their times and keyframe flags: turns off
// FFmpeg's parsers (which scan, and for H.264 copy, every frame) for such a file. A stream copy
// needs nothing more; other containers are left as they are.
void readFramesAsStored(AVFormatContext *context);

// Whether the file is ISO media (MP4, MOV, M4V, 3GP...), whose index lists every sample.
bool isMovFamily(const AVFormatContext *context);

// Index of the main video stream (a cover picture does not count), or -1 when there is none.
int mainVideoStream(const AVFormatContext *context);

// Time base of a stream as a timescale (ticks per second).
qint32 timescaleOf(AVRational timeBase);

} // namespace media
