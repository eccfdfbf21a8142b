#pragma once

#include "base/Error.h"

#include <QStringList>

// Errors that keep a code's meaning but name a narrower cause, so the user learns what to change.
// Their texts live beside the code's own in the one table (Error.cpp).
namespace base::errors {

// SizeLimitTooSmall where what a part cannot cut is a group of pictures (at the original quality)
// rather than a second of the video.
Error sizeLimitBelowGroupOfPictures();

// Why one file of a copy into a folder could not be copied, when the system's own text would not say it.
enum class CopyFailure { sourceGone, diskFull };
QString copyFailureReason(CopyFailure failure);

// CopyStopped: a copy of `total` files into `folder` stopped at the file `failed` for `reason`,
// after the files `written` had been copied. Names and folder as the user reads them.
Error copyStopped(const QStringList &written, qsizetype total, const QString &failed, const QString &reason,
                  const QString &folder);

} // namespace base::errors
