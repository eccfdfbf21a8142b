#pragma once

#include "media/FFmpeg.h"

#include <cstdint>
#include <cstdio>

namespace media {

// An AVIOContext seek request over a stream of `size` bytes: moves `position` and returns it,
// returns the size for AVSEEK_SIZE, or a negative AVERROR.
inline int64_t avioSeek(int64_t &position, int64_t size, int64_t offset, int whence)
{
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += position;
        break;
    case SEEK_END:
        offset += size;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    position = offset;
    return offset;
}

} // namespace media
