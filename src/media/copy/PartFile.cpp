#include "media/copy/PartFile.h"

#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/copy/PartLayout.h"
#include "media/io/FileRangeCopier.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

namespace {

// A cancel or a full disk is noticed after at most this much copying (a multiple of every block size).
constexpr int64_t largestSingleCopy = int64_t(16) << 20;

MediaError writeError(int averror, const QString &path)
{
    return errors::fromWriteCode(averror, QStringLiteral("Writing %1").arg(path));
}

} // namespace

PartFile::~PartFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    if (!m_path.isEmpty() && !m_kept)
        QFile::remove(m_path);
}

std::optional<MediaError> PartFile::create(const QString &path)
{
    // Not O_TRUNC: ext4 writes a file truncated to nothing back to disk the moment it is closed
    // (its guard for programs that rewrite files in place), which costs a tenth of the copy. The
    // file is normally the empty one made for the export; only one with something in it is emptied.
    m_descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_descriptor < 0)
        return writeError(AVERROR(errno), path);
    m_path = path;
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0 || (status.st_size > 0 && ftruncate(m_descriptor, 0) != 0))
        return writeError(AVERROR(errno), path);
    return std::nullopt;
}

int64_t PartFile::blockSize() const
{
    return FileRangeCopier::blockSize(m_descriptor);
}

std::optional<MediaError> PartFile::writeAt(const QByteArray &bytes, int64_t offset)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t result = pwrite(m_descriptor, bytes.constData() + written, size_t(bytes.size() - written), offset + written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return writeError(result < 0 ? AVERROR(errno) : AVERROR(EIO), m_path);
        written += result;
    }
    return std::nullopt;
}

std::optional<MediaError> PartFile::writeMovie(const PartLayout &layout)
{
    if (auto error = writeAt(layout.head, 0))
        return error;
    for (const WrittenBlock &block : layout.written)
        if (auto error = writeAt(block.bytes, block.to))
            return error;
    return std::nullopt;
}

std::optional<MediaError> PartFile::copyRanges(int source, const PartLayout &layout, ExportControl &control)
{
    FileRangeCopier copier(source, m_descriptor, FileRangeCopier::Method::Kernel);
    int64_t total = 0;
    for (const CopyRange &range : layout.ranges)
        total += range.length;
    int64_t done = 0;
    for (const CopyRange &range : layout.ranges) {
        for (int64_t offset = 0; offset < range.length;) {
            if (control.cancelled.load())
                return errors::cancelled();
            // Pieces end on multiples of their size in the source, so that between two of them
            // both files stand on a block boundary and no block is copied instead of shared.
            const int64_t from = range.from + offset;
            const int64_t length = std::min(largestSingleCopy - from % largestSingleCopy, range.length - offset);
            int result = copier.copy(range.from + offset, range.to + offset, length);
            if (result == 0)
                result = copier.flush();
            if (result == AVERROR_EOF)
                return errors::failure(MediaError::Damaged, QStringLiteral("The source ended before its samples did"));
            if (result < 0)
                return writeError(result, m_path);
            offset += length;
            done += length;
            control.progress.store(std::min(0.99, double(done) / double(std::max<int64_t>(total, 1))),
                                   std::memory_order_relaxed);
        }
    }
    // The last range ends the file; a part whose payload is empty still holds its whole head.
    if (layout.ranges.empty() && ftruncate(m_descriptor, layout.size) != 0)
        return writeError(AVERROR(errno), m_path);
    return std::nullopt;
}

std::optional<MediaError> PartFile::finish()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        return writeError(AVERROR(errno), m_path);
    m_kept = true;
    return std::nullopt;
}

} // namespace media
