#include "media/io/FileRangeCopier.h"

#include "media/FFmpeg.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace media {

namespace {

// A queued range is copied once it reaches this size, so a cancel or a full disk is noticed
// soon, and so no single call runs long.
constexpr int64_t largestQueuedCopy = int64_t(16) << 20;
constexpr int64_t bufferSize = int64_t(1) << 20;

// The kernel cannot copy between these files (or not at all): copy through a buffer instead.
bool kernelRefuses(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP
           || error == EBADF || error == EPERM;
}

} // namespace

FileRangeCopier::FileRangeCopier(int sourceDescriptor, int targetDescriptor, Method method)
    : m_source(sourceDescriptor), m_target(targetDescriptor), m_method(method)
{
}

FileRangeCopier::~FileRangeCopier() = default;

int FileRangeCopier::copy(int64_t from, int64_t to, int64_t length)
{
    if (length <= 0)
        return 0;
    if (m_length > 0 && from == m_from + m_length && to == m_to + m_length && m_length < largestQueuedCopy) {
        m_length += length;
        return 0;
    }
    const int result = flush();
    m_from = from;
    m_to = to;
    m_length = length;
    return result;
}

int FileRangeCopier::flush()
{
    int64_t from = m_from, to = m_to, length = m_length;
    m_length = 0;
    if (length <= 0)
        return 0;
    if (m_method == Method::Kernel) {
        const int result = copyInKernel(from, to, length);
        if (result <= 0)
            return result;
        m_method = Method::UserSpace;   // refused: the rest goes through the buffer
    }
    return copyThroughBuffer(from, to, length);
}

// Returns 0 when all is copied, 1 when the kernel refuses (the range then holds what is left),
// or a negative AVERROR code.
int FileRangeCopier::copyInKernel(int64_t &from, int64_t &to, int64_t &length)
{
    while (length > 0) {
        off_t in = from, out = to;
        const ssize_t copied = copy_file_range(m_source, &in, m_target, &out, size_t(length), 0);
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            return kernelRefuses(errno) ? 1 : AVERROR(errno);
        }
        if (copied == 0)
            return AVERROR_EOF;
        from += copied;
        to += copied;
        length -= copied;
    }
    return 0;
}

int FileRangeCopier::copyThroughBuffer(int64_t from, int64_t to, int64_t length)
{
    if (!m_buffer)
        m_buffer = std::make_unique<char[]>(size_t(bufferSize));
    while (length > 0) {
        const ssize_t read = pread(m_source, m_buffer.get(), size_t(std::min(length, bufferSize)), from);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return AVERROR(errno);
        }
        if (read == 0)
            return AVERROR_EOF;
        for (ssize_t written = 0; written < read;) {
            const ssize_t result = pwrite(m_target, m_buffer.get() + written, size_t(read - written), to + written);
            if (result < 0) {
                if (errno == EINTR)
                    continue;
                return AVERROR(errno);
            }
            if (result == 0)
                return AVERROR(EIO);
            written += result;
        }
        from += read;
        to += read;
        length -= read;
    }
    return 0;
}

} // namespace media
