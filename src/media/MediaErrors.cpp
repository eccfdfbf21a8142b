#include "media/MediaErrors.h"

#include "media/FFmpeg.h"
#include "media/MediaLog.h"

#include <QCoreApplication>

#include <cerrno>

namespace media::errors {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("media::MediaError", text);
}

} // namespace

QString userText(int code)
{
    switch (code) {
    case MediaError::Interrupted: return tr("The export was interrupted.");
    case MediaError::Cancelled: return tr("The operation was cancelled.");
    case MediaError::CannotOpen: return tr("The video file could not be read.");
    case MediaError::NoVideoTrack: return tr("The file has no video track.");
    case MediaError::DecodeFailed: return tr("The video could not be decoded.");
    case MediaError::EncodeFailed: return tr("The video could not be converted.");
    case MediaError::WriteFailed: return tr("The video could not be saved.");
    case MediaError::DiskFull: return tr("There is not enough free space to save the video.");
    case MediaError::FileMissing: return tr("The video file could not be found.");
    case MediaError::FileEmpty: return tr("The video file is empty.");
    case MediaError::NotAVideo: return tr("The file is not a video that can be read.");
    case MediaError::Unsupported:
        return tr("This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.");
    case MediaError::Damaged: return tr("The video file is incomplete or damaged.");
    case MediaError::UnsupportedCodec:
        return tr("The video's format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.");
    case MediaError::InvalidRange: return tr("The time range lies outside the video.");
    default: return tr("The video could not be processed.");
    }
}

MediaError make(MediaError::Code code)
{
    return MediaError{code, userText(code)};
}

MediaError failure(MediaError::Code code, const QString &detail, int averror)
{
    if (averror != 0)
        qCInfo(lcMedia).noquote() << detail << "(" << ffmpeg::errorText(averror) << ")";
    else if (!detail.isEmpty())
        qCInfo(lcMedia).noquote() << detail;
    return make(code);
}

MediaError cancelled()
{
    return make(MediaError::Cancelled);
}

bool isDiskFull(int averror)
{
    return averror == AVERROR(ENOSPC) || averror == AVERROR(EDQUOT) || averror == AVERROR(EFBIG);
}

MediaError fromReadCode(int averror, const QString &detail)
{
    if (averror == AVERROR_EXIT)
        return cancelled();
    if (averror == AVERROR(ENOENT))
        return failure(MediaError::FileMissing, detail, averror);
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
