#pragma once

#include "media/FFmpeg.h"

namespace media {

// Whether an MP4 file can carry a stream of this codec as it is (else it must be re-encoded).
bool mp4CanCarry(AVCodecID codec);

} // namespace media
