#include "base/Error.h"
#include "base/ErrorDetails.h"

#include <QCoreApplication>

namespace base {

Error::Domain Error::domain() const
{
    if (code <= LibraryFailed)
        return Domain::library;
    if (code <= InvalidDuration)
        return Domain::processing;
    return Domain::media;
}

namespace errors {

namespace {

// The context is the namespace the texts are in, as lupdate names it.
QString tr(const char *text)
{
    return QCoreApplication::translate("base::errors", text);
}

} // namespace

QString userText(int code)
{
    switch (code) {
    case Error::Interrupted: return tr("The export was interrupted.");
    case Error::Cancelled: return tr("The operation was cancelled.");
    case Error::CannotOpen: return tr("The video file could not be read.");
    case Error::NoVideoTrack: return tr("The file has no video track.");
    case Error::DecodeFailed: return tr("The video could not be decoded.");
    case Error::EncodeFailed: return tr("The video could not be converted.");
    case Error::WriteFailed: return tr("The video could not be saved.");
    case Error::DiskFull: return tr("There is not enough free space to save the video.");
    case Error::FileMissing: return tr("The video file could not be found.");
    case Error::FileEmpty: return tr("The video file is empty.");
    case Error::NotAVideo: return tr("The file is not a video that can be read.");
    case Error::Unsupported:
        return tr("This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.");
    case Error::Damaged: return tr("The video file is incomplete or damaged.");
    case Error::UnsupportedCodec:
        return tr("The video's format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.");
    case Error::InvalidRange: return tr("The time range lies outside the video.");
    case Error::InvalidDuration: return tr("The video duration could not be read.");
    case Error::MissingVideoPart: return tr("One or more video parts could not be found.");
    case Error::LibraryAccessDenied: return tr("Photos access is required to save videos.");
    case Error::SizeLimitTooSmall:
        return tr("The size limit is too small for one second of this video. Choose a larger size limit.");
    default: return tr("The video could not be processed.");
    }
}

Error make(Error::Code code)
{
    return Error{code, userText(code)};
}

Error cancelled()
{
    return make(Error::Cancelled);
}

Error sizeLimitBelowGroupOfPictures()
{
    return Error{Error::SizeLimitTooSmall,
                 tr("The size limit is too small for the longest stretch from one keyframe to the next in this "
                    "video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.")};
}

} // namespace errors
} // namespace base
