#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

class QObject;

namespace media {

// Still images of a video: the frame shown at a time, turned as the display matrix says and
// scaled down to fit a box.
class ImageGenerator
{
public:
    using Completion = std::function<void(std::optional<QImage>)>;

    // The frame presented at `seconds` (the nearest at or before it; the first frame when the
    // time lies before it), no larger than `maximumSize` and never larger than the video.
    // Empty on any failure.
    static std::optional<QImage> imageAt(const QString &path, double seconds, QSize maximumSize,
                                         const std::atomic<bool> *cancelled = nullptr);

    // imageAt() on a pool thread; `done` runs on the main thread, unless `context` is gone by then.
    static void imageAtAsynchronously(const QString &path, double seconds, QSize maximumSize, Completion done,
                                      QObject *context = nullptr);

    // `size` scaled to fit inside `bounds`, aspect kept, never enlarged, at least 1 x 1.
    static QSize fittedSize(QSize size, QSize bounds);
};

} // namespace media
