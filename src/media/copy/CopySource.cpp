#include "media/copy/CopySource.h"

#include "media/MainThread.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <mutex>

#include <sys/stat.h>

namespace media {

namespace {

// The parts of a split follow each other within milliseconds. A source kept longer than this
// holds its file open for nothing, and a file deleted meanwhile keeps its disk space.
constexpr std::chrono::seconds keptSourceLifetime{10};

// The one source kept between two copies.
struct KeptSource
{
    std::mutex mutex;
    std::unique_ptr<CopySource> source;
    quint64 generation = 0;   // counts the sources kept, so a late release spares a newer one
};

KeptSource &kept()
{
    static KeptSource instance;
    return instance;
}

} // namespace

std::optional<CopySource::Identity> CopySource::identityOf(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    struct stat status = {};
    if (stat(QFile::encodeName(absolute).constData(), &status) != 0)
        return std::nullopt;
    return Identity{absolute, quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                    qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

Result<std::unique_ptr<CopySource>> CopySource::open(const QString &path, const std::atomic<bool> *cancelled)
{
    const std::optional<Identity> identity = identityOf(path);
    if (identity) {
        std::unique_ptr<CopySource> reusable;
        {
            std::lock_guard lock(kept().mutex);
            reusable = std::move(kept().source);
        }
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

void CopySource::keepForReuse(std::unique_ptr<CopySource> source)
{
    if (!source)
        return;
    source->m_used = true;
    // The cancel flag it watched belongs to the copy that is over.
    source->m_demuxer->watch(nullptr);
    std::unique_ptr<CopySource> previous;
    quint64 generation = 0;
    {
        std::lock_guard lock(kept().mutex);
        previous = std::move(kept().source);
        kept().source = std::move(source);
        generation = ++kept().generation;
    }
    if (QCoreApplication::instance()) {
        postToMainThread([generation] {
            QTimer::singleShot(keptSourceLifetime, QCoreApplication::instance(), [generation] {
                std::unique_ptr<CopySource> expired;
                std::lock_guard lock(kept().mutex);
                if (kept().generation == generation)
                    expired = std::move(kept().source);
            });
        });
    }
}

void CopySource::releaseKept()
{
    std::unique_ptr<CopySource> previous;
    std::lock_guard lock(kept().mutex);
    previous = std::move(kept().source);
}

CopySource::~CopySource() = default;

} // namespace media
