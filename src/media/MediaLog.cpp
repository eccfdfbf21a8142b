/*
 * Defines the media log category and sets FFmpeg's process-wide log level.
 */
#include "media/MediaLog.h"

Q_LOGGING_CATEGORY(lcMedia, "partwise.media")

extern "C" {
#include <libavutil/log.h>
}

namespace media {
void keepFfmpegLogAtWarnings()
{
    av_log_set_level(AV_LOG_WARNING);
}
} // namespace media
