/*
 * Maps error codes to a domain and to the translated text the user reads. Most errors pair a code
 * with its text from userText(); sizeLimitBelowGroupOfPictures() and copyStopped() put a text of
 * their own under a code. The text is translated when the error is made and stored in it, so a
 * later change of language does not alter an existing error.
 */
#include "base/Error.h"
#include "base/ErrorDetails.h"

#include <QCoreApplication>

namespace base {

// The codes are negative and tested from the lowest range up, each against the highest code of its
// domain. FileNotCopiedTo, -11953, is above ShareNotOffered (-12000) but not above LibraryFailed
// (-11950), so it is library. Anything above InvalidDuration, Unknown (-1) included, is media. A
// new code has to lie within its domain's range.
Error::Domain Error::domain() const
{
    if (code <= ShareNotOffered)
        return Domain::sharing;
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

// Returns texts with their %1, %2 markers still in place. The make() overload that takes details
// fills them; the one with only a code leaves them visible to the user, so codes with markers need
// the details.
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
    case Error::VideoTooShort: return tr("Video should be greater than 1 second.");
    case Error::SavingStopped: return tr("Saving was stopped.");
    case Error::FolderNotCreated: return tr("The folder %1 could not be created.");
    case Error::FileNotCopiedTo: return tr("“%1” could not be copied to %2: %3");
    case Error::CreationDateNotWritten: return tr("The creation date of “%1” could not be written: %2");
    case Error::FileDateNotSet: return tr("The date of “%1” could not be set: %2");
    case Error::FileNameTaken: return tr("“%1” could not be added to %2.");
    case Error::FilesNotOnDisk: return tr("The videos could not be written to the disk in %1: %2");
    case Error::ShareNotOffered: return tr("This cannot be shared that way.");
    case Error::FolderNotLocal: return tr("Choose a folder on this computer.");
    case Error::FileNotFound: return tr("%1 could not be found.");
    case Error::ClipboardRefused: return tr("The clipboard could not take the files.");
    case Error::NoApplication: return tr("No application could open %1.");
    case Error::NoFileManager: return tr("No file manager could show %1.");
    // Reached by Unknown and by LibraryFailed and CopyStopped, which have no case above;
    // copyStopped() brings its own text. A new code without a case also ends here, with no
    // compiler warning because of the default.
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
    // Keeps the code of the one-second text, so is(Error::SizeLimitTooSmall) matches both errors
    // and only the advice differs.
    return Error{Error::SizeLimitTooSmall,
                 tr("The size limit is too small for the longest stretch from one keyframe to the next in this "
                    "video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.")};
}

// The reasons start in lower case and end with a full stop because they fit after the colon in
// copyStopped(), which adds no punctuation behind them.
QString copyFailureReason(CopyFailure failure)
{
    switch (failure) {
    case CopyFailure::sourceGone: return tr("the file is gone.");
    case CopyFailure::diskFull: return tr("there is not enough free space.");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers
    // that check enum switches can point out a new one.
    return {};
}

Error copyStopped(const QStringList &written, qsizetype total, const QString &failed, const QString &reason,
                  const QString &folder)
{
    // One arg() call with both strings replaces the markers in a single pass, so a file name that
    // itself contains %2 stays intact.
    const QString stop = tr("%1 could not be copied: %2").arg(failed, reason);
    if (written.isEmpty())
        return Error{Error::CopyStopped, tr("Nothing was saved to %1. %2").arg(folder, stop)};
    // The counts go in first, as each arg() fills the lowest marker left; the names follow
    // together, so that markers inside them are not replaced. With a.mp4 and b.mp4 written out of
    // 3 to Videos, it reads "2 of 3 files were saved to Videos: a.mp4, b.mp4." and then names the
    // file that stopped the copy.
    return Error{Error::CopyStopped, tr("%1 of %2 files were saved to %3: %4. %5")
                                         .arg(written.size())
                                         .arg(total)
                                         .arg(folder, written.join(QStringLiteral(", ")), stop)};
}

} // namespace errors
} // namespace base
