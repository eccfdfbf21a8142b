#pragma once

#include "media/FFmpeg.h"

#include <cstdint>
#include <cstdio>

namespace media {

// The target of an AVIOContext seek request over a stream of `size` bytes at `position`:
// the new position, the size for AVSEEK_SIZE, or a negative AVERROR.
inline int64_t resolveAvioSeek(int64_t offset, int whence, int64_t position, int64_t size)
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
    return offset < 0 ? AVERROR(EINVAL) : offset;
}

} // namespace media
