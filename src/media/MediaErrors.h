#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <variant>

namespace media {

// A value or the error that prevented it.
template<typename T>
using Result = std::variant<T, MediaError>;

// The media layer's errors with their readable texts, in one place.
namespace errors {

MediaError cancelled();
MediaError fileMissing();
MediaError fileEmpty();
MediaError notAVideo();
MediaError incompleteFile();
MediaError noVideoTrack();
MediaError unsupportedVideo(const QString &codecName);
MediaError invalidRange();
MediaError decodeFailed();
MediaError diskFull();
MediaError writeFailed(const QString &detail);

// An FFmpeg error code met while reading the source.
MediaError fromReadCode(int code);
// An FFmpeg error code met while writing the output (full disk, denied access...).
MediaError fromWriteCode(int code);

} // namespace errors
} // namespace media
