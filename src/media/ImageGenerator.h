#pragma once

#include "media/Worker.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace media {

// Still images of a video: the frame shown at a time, turned as the display matrix says and
// scaled down to fit a box. Asynchronous requests run one after another on the generator's own
// worker, so they never wait behind an export or a reversal.
class ImageGenerator
{
public:
    ImageGenerator() = default;
    // Drops the requests not started; the running one stops early. No completion runs after it.
    ~ImageGenerator() = default;
    ImageGenerator(const ImageGenerator &) = delete;
    ImageGenerator &operator=(const ImageGenerator &) = delete;

    using Completion = std::function<void(std::optional<QImage>)>;

    // The frame presented at `seconds` (the nearest at or before it; the first frame when the
    // time lies before it), no larger than `maximumSize` and never larger than the video.
    // Empty on any failure.
    static std::optional<QImage> imageAt(const QString &path, double seconds, QSize maximumSize,
                                         const std::atomic<bool> *cancelled = nullptr);

    // imageAt() on the generator's worker; `done` runs on the main thread, unless `context` is
    // gone by then.
    void imageAtAsynchronously(const QString &path, double seconds, QSize maximumSize, Completion done,
                               QObject *context = nullptr);

    // `size` scaled to fit inside `bounds`, aspect kept, never enlarged, at least 1 x 1.
    static QSize fittedSize(QSize size, QSize bounds);

private:
    Worker m_worker{"partwise-images"};
};

} // namespace media
