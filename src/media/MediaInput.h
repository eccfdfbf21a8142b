#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"

#include <atomic>
#include <optional>

namespace media {

// FFmpeg's interrupt callback over a cancel flag: blocking I/O returns as soon as the flag is set.
AVIOInterruptCB interruptOn(const std::atomic<bool> &cancelled);

// Opens a media file for reading and reads its stream information.
// On failure `input` stays empty and the error says why (CannotOpen, or Cancelled).
std::optional<MediaError> openInput(const QString &path, const std::atomic<bool> &cancelled,
                                    ffmpeg::InputContextPtr &input);

// The stream that carries the picture (attached cover images are not video); -1 when there is none.
int findVideoStream(AVFormatContext *input);

} // namespace media
