#include "media/io/FileRangeCopier.h"

#include "base/FileDescriptor.h"
#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/io/TemporaryOutput.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace media {

namespace {

// A queued range is copied once it reaches this size, so a cancel or a full disk is noticed
// soon, and so no single call runs long.
constexpr int64_t largestQueuedCopy = int64_t(16) << 20;
constexpr int64_t bufferSize = int64_t(1) << 20;
// A whole-file copy that cannot clone asks for progress after each chunk this large.
constexpr int64_t fileCopyChunk = int64_t(16) << 20;

// The kernel cannot copy between these files (or not at all): copy through a buffer instead.
bool kernelRefuses(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP
           || error == EBADF || error == EPERM;
}

// The file system (or the kernel) cannot share blocks between these files or at these offsets:
// copy instead. Anything else (a full disk, an I/O error) is the copy's own failure.
bool cloneRefused(int error)
{
    return kernelRefuses(error) || error == ENOTTY || error == ETXTBSY || error == EISDIR;
}

int64_t alignDown(int64_t value, int64_t block)
{
    return value - value % block;
}

using Descriptor = base::FileDescriptor;

} // namespace

FileRangeCopier::FileRangeCopier(int sourceDescriptor, int targetDescriptor, Method method)
    : m_source(sourceDescriptor), m_target(targetDescriptor), m_method(method), m_blockSize(blockSize(targetDescriptor))
{
}

FileRangeCopier::~FileRangeCopier() = default;

int64_t FileRangeCopier::blockSize(int descriptor)
{
    // Cloning checks offsets against the file system's block size (XFS's and bcachefs's block,
    // btrfs's sector), which statfs reports as f_bsize. st_blksize is only the preferred I/O
    // size: XFS reports its stripe width or allocation size there when mounted with one.
    struct statfs info = {};
    if (fstatfs(descriptor, &info) == 0 && info.f_bsize >= 512 && info.f_bsize <= (1 << 20)
        && (info.f_bsize & (info.f_bsize - 1)) == 0)
        return int64_t(info.f_bsize);
    return 4096;
}

int FileRangeCopier::copy(int64_t from, int64_t to, int64_t length)
{
    if (length <= 0)
        return 0;
    if (m_length > 0 && from == m_from + m_length && to == m_to + m_length) {
        if (m_length >= largestQueuedCopy) {
            // Copies the queue up to the target's last block boundary and keeps the rest, so
            // the chunks of one long run meet at boundaries and their blocks can be shared.
            int64_t done = alignDown(m_to + m_length, m_blockSize) - m_to;
            if (done <= 0)
                done = m_length;
            const int result = copyRange(m_from, m_to, done);
            m_from += done;
            m_to += done;
            m_length -= done;
            if (result < 0) {
                m_length = 0;
                return result;
            }
        }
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
    const int64_t length = std::exchange(m_length, 0);
    return copyRange(m_from, m_to, length);
}

int FileRangeCopier::copyRange(int64_t from, int64_t to, int64_t length)
{
    if (length <= 0)
        return 0;
    if (m_method == Method::Kernel && !m_cloneRefused && from % m_blockSize == to % m_blockSize) {
        const int64_t head = (m_blockSize - from % m_blockSize) % m_blockSize;
        const int64_t middle = alignDown(from + length, m_blockSize) - (from + head);
        if (middle > 0) {
            if (const int result = copyBytes(from, to, head))
                return result;
            const int cloned = clone(from + head, to + head, middle);
            if (cloned < 0)
                return cloned;
            const int64_t copiedFrom = cloned == 0 ? head + middle : head;
            return copyBytes(from + copiedFrom, to + copiedFrom, length - copiedFrom);
        }
    }
    return copyBytes(from, to, length);
}

// Returns 0 when the blocks are shared, 1 when cloning is refused (and is not tried again),
// or a negative AVERROR code.
int FileRangeCopier::clone(int64_t from, int64_t to, int64_t length)
{
    file_clone_range range = {};
    range.src_fd = m_source;
    range.src_offset = uint64_t(from);
    range.src_length = uint64_t(length);
    range.dest_offset = uint64_t(to);
    for (;;) {
        if (ioctl(m_target, FICLONERANGE, &range) == 0) {
            m_clonedBytes += length;
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (cloneRefused(errno)) {
            m_cloneRefused = true;
            return 1;
        }
        return AVERROR(errno);
    }
}

int FileRangeCopier::copyBytes(int64_t from, int64_t to, int64_t length)
{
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

std::optional<MediaError> copyFile(const QString &sourcePath, const QString &targetPath, const FileCopyProgress &progress)
{
    const auto readFailure = [&sourcePath](int averror) {
        return errors::fromReadCode(averror, QStringLiteral("Copying %1 failed").arg(sourcePath));
    };
    const auto writeFailure = [&targetPath](int averror) {
        return errors::fromWriteCode(averror, QStringLiteral("Copying to %1 failed").arg(targetPath));
    };

    const Descriptor source(::open(QFile::encodeName(sourcePath).constData(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        return readFailure(AVERROR(errno));
    struct stat status = {};
    if (fstat(source.get(), &status) != 0)
        return readFailure(AVERROR(errno));
    if (!S_ISREG(status.st_mode))
        return errors::failure(MediaError::CannotOpen, QStringLiteral("%1 is not a file").arg(sourcePath));
    const int64_t size = status.st_size;

    TemporaryOutput output(targetPath);
    if (auto error = output.create())
        return error;
    // Not O_TRUNC: the file is the empty one just made (and ext4 writes a truncated file back to
    // disk when it is closed).
    Descriptor target(::open(QFile::encodeName(output.path()).constData(), O_WRONLY | O_CLOEXEC));
    if (target.get() < 0)
        return writeFailure(AVERROR(errno));

    if (ioctl(target.get(), FICLONE, source.get()) != 0) {
        if (!cloneRefused(errno))
            return writeFailure(AVERROR(errno));
        FileRangeCopier copier(source.get(), target.get(), FileRangeCopier::Method::Kernel);
        for (int64_t offset = 0; offset < size; offset += fileCopyChunk) {
            if (progress && !progress(offset, size))
                return errors::cancelled();
            int result = copier.copy(offset, offset, std::min(fileCopyChunk, size - offset));
            if (result == 0)
                result = copier.flush();
            if (result < 0)
                return errors::isDiskFull(result) ? writeFailure(result) : readFailure(result);
        }
    }
    // Nothing may follow the size the copy was made for.
    char next = 0;
    const ssize_t beyond = pread(source.get(), &next, 1, size);
    if (beyond < 0)
        return readFailure(AVERROR(errno));
    if (beyond > 0)
        return errors::failure(MediaError::CannotOpen, QStringLiteral("%1 changed while it was copied").arg(sourcePath));
    if (const int error = target.close())
        return writeFailure(AVERROR(error));
    if (progress && !progress(size, size))
        return errors::cancelled();
    return output.commit();
}

} // namespace media
