#pragma once

#include <cstdint>
#include <memory>

namespace media {

// Copies byte ranges of one open file into another. Ranges that continue the one queued before
// (in both files) join it, so a run of packets stored back to back costs one copy. The kernel
// copies between the page caches (copy_file_range) without the bytes passing through this
// process; where it refuses (other file systems, old kernels) the copy goes through a small
// buffer instead, and stays that way.
class FileRangeCopier
{
public:
    enum class Method {
        Kernel,     // copy_file_range, through a buffer where the kernel refuses
        UserSpace,  // pread and pwrite through a buffer
    };

    FileRangeCopier(int sourceDescriptor, int targetDescriptor, Method method);
    ~FileRangeCopier();
    FileRangeCopier(const FileRangeCopier &) = delete;
    FileRangeCopier &operator=(const FileRangeCopier &) = delete;

    // Queues [from, from + length) of the source for `to` in the target. Returns 0, or a negative
    // AVERROR code of the copy that queuing forced.
    int copy(int64_t from, int64_t to, int64_t length);
    // Copies what is queued; 0 or a negative AVERROR code (AVERROR_EOF: the source ended first).
    int flush();
    // The method in use: Kernel turns into UserSpace when the kernel refuses a copy.
    Method method() const { return m_method; }

private:
    int copyInKernel(int64_t &from, int64_t &to, int64_t &length);
    int copyThroughBuffer(int64_t from, int64_t to, int64_t length);

    int m_source;
    int m_target;
    Method m_method;
    int64_t m_from = 0;     // the queued range
    int64_t m_to = 0;
    int64_t m_length = 0;
    std::unique_ptr<char[]> m_buffer;
};

} // namespace media
