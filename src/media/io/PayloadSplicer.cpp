#include "media/io/PayloadSplicer.h"
#include "media/io/AvioSeek.h"

#include <QFile>

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

namespace {

constexpr int ioBufferSize = 64 * 1024;

uintptr_t addressOf(const uint8_t *data)
{
    return reinterpret_cast<uintptr_t>(data);
}

} // namespace

int PayloadSplicer::create(const QString &path, int sourceDescriptor, FileRangeCopier::Method method,
                           std::unique_ptr<PayloadSplicer> &splicer)
{
    // Not O_TRUNC: ext4 writes a file that was truncated to nothing back to disk the moment it is
    // closed (its guard for programs that rewrite files in place), which costs this thread a
    // tenth of the copy. The file is normally the empty one made for the export; only a file
    // with something in it is emptied.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return AVERROR(errno);
    std::unique_ptr<PayloadSplicer> created(new PayloadSplicer(descriptor, sourceDescriptor, method));
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || (status.st_size > 0 && ftruncate(descriptor, 0) != 0))
        return AVERROR(errno);
    auto *buffer = static_cast<unsigned char *>(av_malloc(ioBufferSize));
    if (!buffer)
        return AVERROR(ENOMEM);
    created->m_io = avio_alloc_context(buffer, ioBufferSize, 1, created.get(), nullptr, &PayloadSplicer::write,
                                       &PayloadSplicer::seek);
    if (!created->m_io) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    // Unbuffered: a packet's payload arrives as one write of the packet's own buffer.
    created->m_io->direct = 1;
    splicer = std::move(created);
    return 0;
}

PayloadSplicer::PayloadSplicer(int descriptor, int sourceDescriptor, FileRangeCopier::Method method)
    : m_descriptor(descriptor), m_copier(sourceDescriptor, descriptor, method)
{
}

PayloadSplicer::~PayloadSplicer()
{
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    ::close(m_descriptor);
}

void PayloadSplicer::expectPayload(const uint8_t *data, int size, int64_t sourcePosition)
{
    if (!data || size <= 0)
        return;
    ++m_announced;
    // An address still announced belongs to a packet the muxer never wrote as it was given.
    if (!m_expected.emplace(data, Payload{size, sourcePosition}).second)
        m_misused = true;
}

int PayloadSplicer::finish()
{
    avio_flush(m_io);
    if (m_error)
        return m_error;
    if (const int result = m_copier.flush(); result < 0)
        return fail(result);
    return 0;
}

#if LIBAVFORMAT_VERSION_MAJOR >= 61
int PayloadSplicer::write(void *opaque, const uint8_t *data, int size)
#else
int PayloadSplicer::write(void *opaque, uint8_t *data, int size)
#endif
{
    auto *self = static_cast<PayloadSplicer *>(opaque);
    if (self->m_error)
        return self->m_error;
    if (size <= 0)
        return 0;

    // The announced buffer that starts at or before `data`, and the one after it.
    auto after = self->m_expected.upper_bound(data);
    if (after != self->m_expected.begin()) {
        auto payload = std::prev(after);
        if (addressOf(data) < addressOf(payload->first) + uintptr_t(payload->second.size)) {
            if (payload->first != data || payload->second.size != size) {
                self->m_misused = true;
                return self->fail(AVERROR(EINVAL));
            }
            if (const int result = self->m_copier.copy(payload->second.sourcePosition, self->m_position, size); result < 0)
                return self->fail(result);
            self->m_expected.erase(payload);
            ++self->m_copied;
            self->m_position += size;
            self->m_size = std::max(self->m_size, self->m_position);
            return size;
        }
    }
    if (after != self->m_expected.end() && addressOf(data) + uintptr_t(size) > addressOf(after->first)) {
        self->m_misused = true;
        return self->fail(AVERROR(EINVAL));
    }
    return self->writeBytes(data, size);
}

int PayloadSplicer::writeBytes(const uint8_t *data, int size)
{
    // Queued copies go first, so bytes land in the order the muxer produced them.
    if (const int result = m_copier.flush(); result < 0)
        return fail(result);
    for (int written = 0; written < size;) {
        const ssize_t result = pwrite(m_descriptor, data + written, size_t(size - written), m_position + written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return fail(AVERROR(errno));
        if (result == 0)
            return fail(AVERROR(EIO));
        written += int(result);
    }
    m_position += size;
    m_size = std::max(m_size, m_position);
    return size;
}

int64_t PayloadSplicer::seek(void *opaque, int64_t offset, int whence)
{
    auto *self = static_cast<PayloadSplicer *>(opaque);
    return avioSeek(self->m_position, self->m_size, offset, whence);
}

int PayloadSplicer::fail(int error)
{
    if (error == AVERROR_EOF)
        m_sourceEnded = true;
    if (!m_error)
        m_error = error;
    return error;
}

} // namespace media
