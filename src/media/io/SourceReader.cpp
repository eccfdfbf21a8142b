/*
 * Feeds a demuxer from a file descriptor through a custom AVIOContext, and can pretend to read
 * sample data without fetching it. Once the demuxer has its index, skipSampleReads() collects the
 * samples' positions and sizes, and read() then answers a request that matches one of them without
 * touching the file. skippedExactly() tells the caller whether the skipped reads since the last
 * question covered one given range, so that it knows where the missing bytes lie. readEverything()
 * returns to real, buffered reading. The callbacks share m_position, which stands in for the
 * descriptor's own offset.
 */
#include "media/io/SourceReader.h"
#include "media/io/AvioSeek.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

namespace {

constexpr int ioBufferSize = 64 * 1024;
// Zeroed at the start of every skipped read: muxers peek at a packet's first bytes (an AAC
// packet that starts like an ADTS header is refused).
constexpr int zeroedHead = 16;

} // namespace

int SourceReader::open(const QString &path, std::unique_ptr<SourceReader> &reader)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return AVERROR(errno);
    struct stat status = {};
    if (fstat(descriptor, &status) != 0) {
        // Saved before close(), which may overwrite errno.
        const int error = AVERROR(errno);
        ::close(descriptor);
        return error;
    }
    // From here on the destructor closes the descriptor, so the later returns need no cleanup for
    // it. The caller's pointer is set only on success.
    std::unique_ptr<SourceReader> opened(new SourceReader(descriptor, status.st_size));
    auto *buffer = static_cast<unsigned char *>(av_malloc(ioBufferSize));
    if (!buffer)
        return AVERROR(ENOMEM);
    opened->m_io = avio_alloc_context(buffer, ioBufferSize, 0, opened.get(), &SourceReader::read, nullptr,
                                      &SourceReader::seek);
    if (!opened->m_io) {
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    reader = std::move(opened);
    return 0;
}

SourceReader::SourceReader(int descriptor, int64_t size) : m_descriptor(descriptor), m_size(size) {}

SourceReader::~SourceReader()
{
    if (m_io) {
        av_freep(&m_io->buffer);   // the demuxer may have replaced the one given to it
        avio_context_free(&m_io);
    }
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void SourceReader::skipSampleReads(const AVFormatContext *context)
{
    // The table is built on the first call that finds samples and reused afterwards, so the index
    // must be complete by then. Entries without a valid position or size are left out.
    if (m_samples.empty()) {
        for (unsigned i = 0; i < context->nb_streams; ++i) {
            const AVStream *stream = context->streams[i];
            const int count = avformat_index_get_entries_count(stream);
            for (int entry = 0; entry < count; ++entry) {
                const AVIndexEntry *sample = avformat_index_get_entry(const_cast<AVStream *>(stream), entry);
                if (sample && sample->pos >= 0 && sample->size > 0)
                    m_samples.push_back({sample->pos, sample->size});
            }
        }
        std::sort(m_samples.begin(), m_samples.end());
    }
    m_skipping = true;
    // Unbuffered: every sample read then reaches read() whole, at the sample's own position.
    m_io->direct = 1;
    m_skippedLength = 0;
    m_skippedScattered = false;
}

void SourceReader::readEverything()
{
    m_skipping = false;
    m_io->direct = 0;
}

bool SourceReader::isSample(int64_t position, int64_t size) const
{
    // Collected sizes are all above 0, so a key of size 0 lands on the first sample at this
    // position.
    auto found = std::lower_bound(m_samples.begin(), m_samples.end(), Sample{position, 0});
    // Samples of different tracks can share a position only in broken files: any of them will do.
    for (; found != m_samples.end() && found->position == position; ++found)
        if (found->size == size)
            return true;
    return false;
}

// Answers for the reads since the last call and clears the record, so it is asked once per range.
// Skipped reads of 300 bytes at 1000 and 200 at 1300 match position 1000, size 500; a gap or a
// real read between them gives false.
bool SourceReader::skippedExactly(int64_t position, int64_t size)
{
    const bool exact = !m_skippedScattered && m_skippedFrom == position && m_skippedLength == size;
    m_skippedLength = 0;
    m_skippedScattered = false;
    return exact;
}

int SourceReader::read(void *opaque, uint8_t *buffer, int size)
{
    auto *self = static_cast<SourceReader *>(opaque);
    if (size <= 0)
        return 0;
    // A sample that runs past the size found at opening is read for real, so a short file shows up
    // as a short read or end of file. With 5000 bytes, a 300-byte sample at 4800 would end at 5100
    // and is not skipped.
    if (self->m_skipping && self->isSample(self->m_position, size) && self->m_position + size <= self->m_size) {
        const int64_t length = size;
        std::memset(buffer, 0, size_t(std::min<int64_t>(length, zeroedHead)));
        if (self->m_skippedLength == 0)
            self->m_skippedFrom = self->m_position;
        else if (self->m_skippedFrom + self->m_skippedLength != self->m_position)
            self->m_skippedScattered = true;
        self->m_skippedLength += length;
        self->m_position += length;
        return int(length);
    }
    // A real read while skipping spoils the current record, since the range was then not passed
    // over as a whole.
    self->m_skippedScattered = self->m_skippedScattered || self->m_skipping;
    for (;;) {
        const ssize_t read = pread(self->m_descriptor, buffer, size_t(size), self->m_position);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return AVERROR(errno);
        // The callback must report the end as AVERROR_EOF, as libavformat does not accept 0 for
        // it.
        if (read == 0)
            return AVERROR_EOF;
        self->m_position += read;
        return int(read);
    }
}

int64_t SourceReader::seek(void *opaque, int64_t offset, int whence)
{
    auto *self = static_cast<SourceReader *>(opaque);
    return avioSeek(self->m_position, self->m_size, offset, whence);
}

} // namespace media
