#pragma once

#include "base/Result.h"
#include "media/MediaTypes.h"

#include <QString>

namespace media {

// A value or the error that prevented it (base::Result).
template<typename T>
using Result = base::Result<T>;

// The media layer's errors are the base error's media codes (MediaError::DiskFull...); the user's
// text comes from the one table (base::errors::userText), the detail of a failure (which call,
// FFmpeg's reason, the paths) goes to the log only.
namespace errors {

using base::errors::cancelled;
using base::errors::make;
using base::errors::userText;

// Logs `detail` (with FFmpeg's text for `averror` when it is not 0) and returns make(code).
MediaError failure(MediaError::Code code, const QString &detail, int averror = 0);

// An FFmpeg error code met while reading the source.
MediaError fromReadCode(int averror, const QString &detail = {});
// An FFmpeg error code met while writing the output (full disk, denied access...).
MediaError fromWriteCode(int averror, const QString &detail = {});
// True for FFmpeg's codes that mean the disk or the quota is full.
bool isDiskFull(int averror);

} // namespace errors
} // namespace media
