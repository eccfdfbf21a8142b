/*
 * Builds errors that carry their own description; with a code, "Opening" becomes "Opening
 * (FFmpeg's reason)".
 */
#include "media/MediaFailure.h"

#include "media/FFmpeg.h"

#include <cerrno>

namespace media {

MediaError cancelledError()
{
    return {MediaError::Cancelled, QStringLiteral("The operation was cancelled.")};
}

MediaError mediaFailure(MediaError::Code code, const QString &what, int averror)
{
    if (averror == 0)
        return {code, what};
    // Both arguments go in at once, so a %1 or %2 inside a path in `what` is not substituted
    // again.
    return {code, QStringLiteral("%1 (%2)").arg(what, ffmpeg::errorText(averror))};
}

bool isDiskFull(int averror)
{
    return averror == AVERROR(ENOSPC) || averror == AVERROR(EDQUOT);
}

MediaError writeFailure(const QString &what, int averror)
{
    // `what` and FFmpeg's text are dropped here.
    if (isDiskFull(averror))
        return {MediaError::DiskFull, QStringLiteral("There is not enough free disk space to write the video.")};
    return mediaFailure(MediaError::WriteFailed, what, averror);
}

} // namespace media
