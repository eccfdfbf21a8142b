#pragma once

#include <QString>

namespace base {

// A name for a folder made after a video's name or title: the file's extension dropped,
// separators and control characters turned into spaces, leading dots and spaces dropped (a
// dot-name would hide the folder; "." and ".." are other folders), at most 100 characters.
// Empty when nothing is left: the caller names its own fallback.
QString folderNameForVideo(const QString &videoName);

} // namespace base
