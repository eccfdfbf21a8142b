#include "processing/thumbnails/Thumbnails.h"

#include "base/MainThread.h"
#include "media/MediaTypes.h"

#include <cmath>

void Thumbnails::thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight, Handler handler,
                           QObject *receiver)
{
    if (!video.isLocalFile() || maxWidth < 1 || maxHeight < 1 || !std::isfinite(atSeconds)) {
        base::postToMainThread(base::guarded(receiver, [handler = std::move(handler)] { handler(std::nullopt); }));
        return;
    }
    // The time is taken at a timescale of 60, as the still-image requests of the parts screens are.
    const double seconds = media::MediaTime::fromSeconds(atSeconds, 60).seconds();
    m_images.imageAtAsynchronously(video.toLocalFile(), seconds, QSize(maxWidth, maxHeight), std::move(handler), receiver);
}
