#include "media/MediaErrors.h"

#include "media/FFmpeg.h"

#include <QCoreApplication>

#include <cerrno>

namespace media::errors {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("media::MediaError", text);
}

MediaError make(MediaError::Code code, const QString &description)
{
    return MediaError{code, description};
}

} // namespace

MediaError cancelled()
{
    return make(MediaError::Cancelled, tr("The operation was cancelled."));
}

MediaError fileMissing()
{
    return make(MediaError::CannotOpen, tr("The video file could not be found."));
}

MediaError fileEmpty()
{
    return make(MediaError::CannotOpen, tr("The video file is empty."));
}

MediaError notAVideo()
{
    return make(MediaError::CannotOpen, tr("The file is not a video that can be read."));
}

MediaError incompleteFile()
{
    return make(MediaError::CannotOpen, tr("The video file is incomplete or damaged."));
}

MediaError noVideoTrack()
{
    return make(MediaError::NoVideoTrack, tr("The file has no video track."));
}

MediaError unsupportedVideo(const QString &codecName)
{
    return make(MediaError::CannotOpen,
                tr("The video format (%1) cannot be copied into an MP4 file.").arg(codecName));
}

MediaError invalidRange()
{
    return make(MediaError::Unknown, tr("The time range lies outside the video."));
}

MediaError decodeFailed()
{
    return make(MediaError::DecodeFailed, tr("The video could not be decoded."));
}

MediaError diskFull()
{
    return make(MediaError::DiskFull, tr("There is not enough free space to save the video."));
}

MediaError writeFailed(const QString &detail)
{
    return make(MediaError::WriteFailed, tr("The video could not be written: %1").arg(detail));
}

MediaError fromReadCode(int code)
{
    if (code == AVERROR_EXIT)
        return cancelled();
    if (code == AVERROR(ENOENT))
        return fileMissing();
    if (code == AVERROR_INVALIDDATA || code == AVERROR_EOF)
        return incompleteFile();
    return make(MediaError::CannotOpen, tr("The video file could not be read: %1").arg(ffmpeg::errorText(code)));
}

MediaError fromWriteCode(int code)
{
    if (code == AVERROR_EXIT)
        return cancelled();
    if (code == AVERROR(ENOSPC) || code == AVERROR(EDQUOT) || code == AVERROR(EFBIG))
        return diskFull();
    return writeFailed(ffmpeg::errorText(code));
}

} // namespace media::errors
