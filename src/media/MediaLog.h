#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)

namespace media {
// FFmpeg's own log to stderr keeps warnings and errors only (libx264 prints statistics at info level).
void keepFfmpegLogAtWarnings();
} // namespace media
