/*
 * Maps FFmpeg error codes to the media layer's errors; both mappings end in failure(), which logs
 * the detail and builds the error from the code alone.
 */
#include "media/MediaErrors.h"

#include "media/FFmpeg.h"
#include "media/MediaLog.h"

#include <cerrno>

namespace media::errors {

MediaError failure(MediaError::Code code, const QString &detail, int averror)
{
    if (averror != 0)
        qCInfo(lcMedia).noquote() << detail << "(" << ffmpeg::errorText(averror) << ")";
    else if (!detail.isEmpty())
        qCInfo(lcMedia).noquote() << detail;
    return make(code);
}

bool isDiskFull(int averror)
{
    // EFBIG (file too large) counts as full too.
    return averror == AVERROR(ENOSPC) || averror == AVERROR(EDQUOT) || averror == AVERROR(EFBIG);
}

MediaError fromReadCode(int averror, const QString &detail)
{
    // FFmpeg returns this code when the interrupt callback stops a call; a cancel returns before
    // failure() logs anything.
    if (averror == AVERROR_EXIT)
        return cancelled();
    if (averror == AVERROR(ENOENT))
        return failure(MediaError::FileMissing, detail, averror);
    // End of file counts as damage here, so a caller for whom it is the normal end must handle it
    // before calling.
    if (averror == AVERROR_INVALIDDATA || averror == AVERROR_EOF)
        return failure(MediaError::Damaged, detail, averror);
    return failure(MediaError::CannotOpen, detail.isEmpty() ? QStringLiteral("Reading the source failed") : detail,
                   averror);
}

MediaError fromWriteCode(int averror, const QString &detail)
{
    if (averror == AVERROR_EXIT)
        return cancelled();
    const QString what = detail.isEmpty() ? QStringLiteral("Writing the output failed") : detail;
    if (isDiskFull(averror))
        return failure(MediaError::DiskFull, what, averror);
    return failure(MediaError::WriteFailed, what, averror);
}

} // namespace media::errors
