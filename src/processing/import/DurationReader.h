#pragma once

#include "base/Result.h"

#include <QString>

#include <functional>

namespace media {
struct MediaTime;
}

// Duration of the video file at a path, in its container's own timescale, or why the file
// cannot be read as a video (its error carries the text the user reads).
using DurationReader = std::function<base::Result<media::MediaTime>(const QString &path)>;
