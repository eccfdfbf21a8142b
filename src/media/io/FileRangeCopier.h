#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace media {

// Copies byte ranges of one open file into another. Ranges that continue the one queued before
// (in both files) join it, so a run of packets stored back to back costs one copy.
//
// Where the file system shares blocks between files (XFS, btrfs, bcachefs), a range whose source
// and target offsets are congruent modulo blockSize() has its block-aligned middle cloned
// (FICLONERANGE): the target then refers to the source's blocks, nothing is read or written and
// no space is taken; only the unaligned head and tail are copied. Otherwise the kernel copies
// between the page caches (copy_file_range) without the bytes passing through this process; where
// it refuses too (other file systems, old kernels) the copy goes through a small buffer. What was
// refused once is not asked again.
class FileRangeCopier
{
public:
    enum class Method {
        Kernel,     // cloned where the file system shares blocks, else copy_file_range, else a buffer
        UserSpace,  // pread and pwrite through a buffer
    };

    FileRangeCopier(int sourceDescriptor, int targetDescriptor, Method method);
    ~FileRangeCopier();
    FileRangeCopier(const FileRangeCopier &) = delete;
    FileRangeCopier &operator=(const FileRangeCopier &) = delete;

    // The block size of the file system holding the open file: ranges can only share blocks when
    // their offsets in both files have the same remainder modulo it. 4096 when it cannot be read.
    static int64_t blockSize(int descriptor);

    // Queues [from, from + length) of the source for `to` in the target. Returns 0, or a negative
    // AVERROR code of the copy that queuing forced.
    int copy(int64_t from, int64_t to, int64_t length);
    // Copies what is queued; 0 or a negative AVERROR code (AVERROR_EOF: the source ended first).
    int flush();
    // The method in use: Kernel turns into UserSpace when the kernel refuses a copy.
    Method method() const { return m_method; }
    // Bytes that so far went into the target as shared blocks rather than copies.
    int64_t clonedBytes() const { return m_clonedBytes; }

private:
    int copyRange(int64_t from, int64_t to, int64_t length);
    int clone(int64_t from, int64_t to, int64_t length);
    int copyBytes(int64_t from, int64_t to, int64_t length);
    int copyInKernel(int64_t &from, int64_t &to, int64_t &length);
    int copyThroughBuffer(int64_t from, int64_t to, int64_t length);

    int m_source;
    int m_target;
    Method m_method;
    int64_t m_blockSize;
    bool m_cloneRefused = false;
    int64_t m_clonedBytes = 0;
    int64_t m_from = 0;     // the queued range
    int64_t m_to = 0;
    int64_t m_length = 0;
    std::unique_ptr<char[]> m_buffer;
};

// How far a whole-file copy has come; returning false cancels it.
using FileCopyProgress = std::function<bool(int64_t copied, int64_t total)>;

// Copies the file at `source` to `target`, replacing it: one clone of all its blocks where the
// file system shares them (FICLONE), else a FileRangeCopier in chunks, with `progress` asked
// between them. Written under a hidden temporary name beside the target and renamed into place
// only when complete, so a failure or a cancel (MediaError::Cancelled) leaves nothing behind.
// Only a regular file is copied, and only the size it had when opened: a file that grows
// meanwhile, or whose size the file system does not tell (kernel files), is refused.
std::optional<MediaError> copyFile(const QString &source, const QString &target, const FileCopyProgress &progress = {});
// copyFile() without progress, where a plain copier function is wanted (the video library).
inline std::optional<MediaError> copyWholeFile(const QString &source, const QString &target)
{
    return copyFile(source, target);
}

} // namespace media
