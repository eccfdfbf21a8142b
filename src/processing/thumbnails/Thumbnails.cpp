/*
 * Hands each image request to the worker and keeps a shared cancel flag for it in m_pending until
 * it is answered or cancelled. The worker's job, its answer and the map hold the same flag, so
 * cancel() and the destructor can reach a request at any stage by setting it.
 */
#include "processing/thumbnails/Thumbnails.h"

#include "base/MainThread.h"
#include "media/ImageGenerator.h"
#include "media/MediaTypes.h"

#include <cmath>

Thumbnails::~Thumbnails()
{
    // The running request stops decoding; the worker then drops the rest.
    for (const auto &[id, cancelled] : m_pending)
        *cancelled = true;
}

Thumbnails::RequestId Thumbnails::thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight,
                                            Handler handler, QObject *receiver)
{
    if (!video.isLocalFile() || maxWidth < 1 || maxHeight < 1 || !std::isfinite(atSeconds)) {
        // A request that cannot be met is still answered later rather than from inside this call,
        // and its id 0 matches nothing in cancel().
        base::postToMainThread(base::guarded(receiver, [handler = std::move(handler)] { handler(std::nullopt); }));
        return 0;
    }
    const RequestId id = m_nextId++;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_pending.emplace(id, cancelled);
    // The time is taken at a timescale of 60, as the still-image requests of the parts screens are.
    const double seconds = media::MediaTime::fromSeconds(atSeconds, 60).seconds();
    const QString path = video.toLocalFile();
    const QSize bounds(maxWidth, maxHeight);
    m_worker.run(
        [path, seconds, bounds, cancelled]() -> std::optional<QImage> {
            // Catches a request cancelled while it was still queued, before any decoding; the raw
            // pointer below lets the generator watch the same flag while it works.
            if (*cancelled)
                return std::nullopt;
            return media::ImageGenerator::imageAt(path, seconds, bounds, cancelled.get());
        },
        [this, id, cancelled, handler = std::move(handler)](std::optional<QImage> image) {
            // Forgotten before the handler runs, so a handler that cancels its own id changes
            // nothing. After cancel() the entry is already gone and the erase does nothing.
            m_pending.erase(id);
            if (!*cancelled)
                handler(std::move(image));
        },
        receiver);
    return id;
}

void Thumbnails::cancel(RequestId request)
{
    const auto pending = m_pending.find(request);
    if (pending == m_pending.end())
        return;
    *pending->second = true;
    m_pending.erase(pending);
}
