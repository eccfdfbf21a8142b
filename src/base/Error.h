#pragma once

#include <QString>

namespace base {

// The one error type: a code (whose range tells the domain) and the text the user reads.
// The text comes from the one table, errors::userText(code) (with the files and folders it
// names filled in), or from a narrower text beside it (ErrorDetails.h); what failed in detail,
// and where, goes to the log only.
struct Error
{
    enum class Domain { media, processing, library, sharing };

    enum Code {
        Unknown = -1,
        // Media: reading, converting and writing videos.
        Interrupted = -11847,   // the export was stopped from outside and may be retried
        Cancelled = -11848,     // stopped by the user (an export, a split, a reversal)
        CannotOpen = -11828,    // the file could not be read (denied access, I/O error...)
        NoVideoTrack = -11829,
        DecodeFailed = -11830,
        EncodeFailed = -11831,  // also a split whose part could not be made
        WriteFailed = -11832,
        DiskFull = -11833,
        FileMissing = -11834,
        FileEmpty = -11835,
        NotAVideo = -11836,         // no container format recognises the file
        Unsupported = -11837,       // a format no camera or phone writes (playlists, file lists...)
        Damaged = -11838,           // incomplete or corrupt
        UnsupportedCodec = -11839,  // the original quality cannot carry the video's format
        InvalidRange = -11840,
        // Processing: planning a split, saving parts.
        InvalidDuration = -11900,
        MissingVideoPart = -11901,
        LibraryAccessDenied = -11902,
        SizeLimitTooSmall = -11903,   // a part of the size limit cannot hold a second of the video
        VideoTooShort = -11904,       // shorter than the one second a split needs
        // The video library and copies of files into folders. Texts marked (%n) name the files and
        // folders: errors::make(code, details...) fills them in.
        LibraryFailed = -11950,          // a library that gave no reason of its own
        SavingStopped = -11951,          // a change block stopped by quitting
        FolderNotCreated = -11952,       // (%1 the folder)
        FileNotCopiedTo = -11953,        // (%1 the file, %2 the folder, %3 why)
        CreationDateNotWritten = -11954, // (%1 the file, %2 why)
        FileDateNotSet = -11955,         // (%1 the file, %2 why)
        FileNameTaken = -11956,          // (%1 the file, %2 the folder)
        FilesNotOnDisk = -11957,         // (%1 the folder, %2 why)
        // The share sheet's activities.
        ShareNotOffered = -12000,        // the activity does not fit the items
        FolderNotLocal = -12001,         // a destination that is not a folder on this computer
        CopyStopped = -12002,            // see errors::copyStopped()
        FileNotFound = -12003,           // (%1 the file)
        ClipboardRefused = -12004,
        NoApplication = -12005,          // (%1 the items)
        NoFileManager = -12006,          // (%1 the folder)
    };

    int code = Unknown;
    QString description;

    Domain domain() const;
    bool is(Code other) const { return code == other; }
};

namespace errors {

// The text the user reads for an error code: the one table of user texts (translatable).
QString userText(int code);
// The error of that code with its text.
Error make(Error::Code code);
// The error of that code with its text's %1, %2... filled in by `details`, in order.
template<typename... Details>
    requires(sizeof...(Details) > 0)
Error make(Error::Code code, const Details &...details)
{
    return Error{code, userText(code).arg(details...)};
}
Error cancelled();

} // namespace errors
} // namespace base
