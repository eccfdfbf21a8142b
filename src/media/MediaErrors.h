#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <variant>

namespace media {

// A value or the error that prevented it.
template<typename T>
using Result = std::variant<T, MediaError>;

// The media layer's errors. The user's text comes from one table by code (translatable);
// the detail of a failure (which call, FFmpeg's reason, the paths) goes to the log only.
namespace errors {

// The text the user reads for an error code.
QString userText(int code);
// The error of that code with its text.
MediaError make(MediaError::Code code);
// Logs `detail` (with FFmpeg's text for `averror` when it is not 0) and returns make(code).
MediaError failure(MediaError::Code code, const QString &detail, int averror = 0);

MediaError cancelled();

// An FFmpeg error code met while reading the source.
MediaError fromReadCode(int averror, const QString &detail = {});
// An FFmpeg error code met while writing the output (full disk, denied access...).
MediaError fromWriteCode(int averror, const QString &detail = {});
// True for FFmpeg's codes that mean the disk or the quota is full.
bool isDiskFull(int averror);

} // namespace errors
} // namespace media
