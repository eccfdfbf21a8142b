#pragma once

#include "base/MainThread.h"

namespace media {
// The base's one way to the main thread, under the name the media layer has used.
using base::postToMainThread;
} // namespace media
