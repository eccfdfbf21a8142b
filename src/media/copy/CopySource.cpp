#include "media/copy/CopySource.h"

#include "media/copy/CopySourceKeeper.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace media {

std::optional<CopySource::Identity> CopySource::identityOf(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat status = {};
    if (stat(QFile::encodeName(absolute).constData(), &status) != 0)
        return std::nullopt;
    return Identity{absolute, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                    qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

Result<std::unique_ptr<CopySource>> CopySource::open(const QString &path, const std::atomic<bool> *cancelled,
                                                     CopySourceKeeper *keeper)
{
    const std::optional<Identity> identity = identityOf(path);
    if (identity && keeper) {
        std::unique_ptr<CopySource> reusable = keeper->take();
        if (reusable && reusable->m_identity == *identity) {
            reusable->m_demuxer->watch(cancelled);
            return reusable;
        }
    }

    if (!identity) {   // no such file, or no access to it: the demuxer words the error
        auto opened = Demuxer::open(path, cancelled);
        if (auto *error = std::get_if<MediaError>(&opened))
            return *error;
        return errors::make(MediaError::FileMissing);
    }

    std::unique_ptr<CopySource> source(new CopySource);
    source->m_identity = *identity;
    if (const int result = SourceReader::open(path, source->m_reader); result < 0)
        return errors::fromReadCode(result);
    // Probed once here: a kept source serves later parts as it is.
    auto opened = Demuxer::open(path, {cancelled, Demuxer::Probe::IfNeeded, source->m_reader->io()});
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    source->m_demuxer.emplace(std::move(std::get<Demuxer>(opened)));
    source->m_demuxer->readFramesAsStored();
    return source;
}

void CopySource::setAside()
{
    m_used = true;
    m_demuxer->watch(nullptr);
}

CopySource::~CopySource() = default;

} // namespace media
