#pragma once

#include "base/Worker.h"

namespace media {
// The base's one worker, under the name the media layer has used.
using base::Worker;
} // namespace media
