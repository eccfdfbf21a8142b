#pragma once

#include "base/Error.h"

// Errors that keep a code's meaning but name a narrower cause, so the user learns what to change.
// Their texts live beside the code's own in the one table (Error.cpp).
namespace base::errors {

// SizeLimitTooSmall where what a part cannot cut is a group of pictures (at the original quality)
// rather than a second of the video.
Error sizeLimitBelowGroupOfPictures();

} // namespace base::errors
