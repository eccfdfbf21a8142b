#include "media/copy/CopySource.h"

#include "media/copy/CopySourceKeeper.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace media {

std::optional<CopySource::Identity> CopySource::identityOf(const QString &path, int descriptor)
{
    struct stat status = {};
    if (fstat(descriptor, &status) != 0)
        return std::nullopt;
    return Identity{QFileInfo(path).absoluteFilePath(), quint64(status.st_dev), quint64(status.st_ino),
                    qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

Result<std::unique_ptr<CopySource>> CopySource::open(const QString &path, const std::atomic<bool> *cancelled,
                                                     CopySourceKeeper *keeper)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    std::unique_ptr<CopySource> source(new CopySource);
    source->m_descriptor = descriptor;
    const std::optional<Identity> identity = descriptor >= 0 ? identityOf(path, descriptor) : std::nullopt;
    if (!identity) {   // no such file, or no access to it: the demuxer words the error
        auto opened = Demuxer::open(path, cancelled);
        if (auto *error = std::get_if<MediaError>(&opened))
            return *error;
        return errors::make(MediaError::FileMissing);
    }
    if (keeper) {
        std::unique_ptr<CopySource> reusable = keeper->take();
        if (reusable && reusable->m_identity == *identity) {
            reusable->m_demuxer->watch(cancelled);
            return reusable;
        }
    }

    source->m_identity = *identity;
    // Probed once here: a kept source serves later parts as it is.
    auto opened = Demuxer::open(path, {cancelled, Demuxer::Probe::IfNeeded});
    if (auto *error = std::get_if<MediaError>(&opened)) {
        // libavformat gives up on some crafted movie boxes with other errors (a table of a
        // billion entries is out of memory): the box reader tells whether the index is damaged.
        if (error->code == MediaError::CannotOpen) {
            auto index = readMovieIndex(descriptor, path, {});
            if (auto *damaged = std::get_if<MediaError>(&index); damaged && damaged->code == MediaError::Damaged)
                return *damaged;
        }
        return *error;
    }
    source->m_demuxer.emplace(std::move(std::get<Demuxer>(opened)));
    source->m_demuxer->readFramesAsStored();
    return source;
}

Result<const MovieIndex *> CopySource::movieIndex()
{
    if (!m_movieIndex) {
        if (m_demuxer->isMovFamily())
            m_movieIndex = readMovieIndex(m_descriptor, m_demuxer->path());
        else
            m_movieIndex = std::optional<MovieIndex>();
    }
    if (const auto *error = std::get_if<MediaError>(&*m_movieIndex))
        return *error;
    const auto &index = std::get<std::optional<MovieIndex>>(*m_movieIndex);
    return index ? &*index : nullptr;
}

void CopySource::setAside()
{
    m_used = true;
    m_demuxer->watch(nullptr);
}

CopySource::~CopySource()
{
    m_demuxer.reset();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace media
