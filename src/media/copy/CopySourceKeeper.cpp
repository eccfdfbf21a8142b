#include "media/copy/CopySourceKeeper.h"

#include "media/MainThread.h"
#include "media/copy/CopySource.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

namespace media {

namespace {
// The parts of a split follow each other within milliseconds. A source kept longer than this
// holds its file open for nothing, and a file deleted meanwhile keeps its disk space.
constexpr std::chrono::seconds keptSourceLifetime{10};
} // namespace

CopySourceKeeper::CopySourceKeeper() = default;
CopySourceKeeper::~CopySourceKeeper() = default;

void CopySourceKeeper::keep(std::unique_ptr<CopySource> source)
{
    if (!source)
        return;
    source->setAside();
    std::unique_ptr<CopySource> previous;   // closed outside the lock
    quint64 generation = 0;
    {
        std::lock_guard lock(m_mutex);
        previous = std::move(m_source);
        m_source = std::move(source);
        generation = ++m_generation;
    }
    if (!QCoreApplication::instance())
        return;
    postToMainThread([keeper = weak_from_this(), generation] {
        QTimer::singleShot(keptSourceLifetime, QCoreApplication::instance(), [keeper, generation] {
            const std::shared_ptr<CopySourceKeeper> alive = keeper.lock();
            if (!alive)
                return;
            std::unique_ptr<CopySource> expired;
            std::lock_guard lock(alive->m_mutex);
            if (alive->m_generation == generation)
                expired = std::move(alive->m_source);
        });
    });
}

std::unique_ptr<CopySource> CopySourceKeeper::take()
{
    std::lock_guard lock(m_mutex);
    return std::move(m_source);
}

void CopySourceKeeper::release()
{
    std::unique_ptr<CopySource> kept = take();
}

} // namespace media
