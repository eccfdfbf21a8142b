#pragma once

#include "media/MediaTypes.h"

#include <QString>

namespace media {

// Readable MediaError values for the encoding pipelines. FFmpeg's own text is appended
// to the description so that a log line says which call failed and why.
MediaError cancelledError();
MediaError mediaFailure(MediaError::Code code, const QString &what, int averror = 0);
// A failed write: a full disk (or quota) becomes DiskFull, anything else WriteFailed.
MediaError writeFailure(const QString &what, int averror);
// True for FFmpeg's codes that mean the disk or quota is full.
bool isDiskFull(int averror);

} // namespace media
