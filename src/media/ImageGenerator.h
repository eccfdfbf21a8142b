#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <optional>

namespace media {

// Still images of a video: the frame shown at a time, turned as the display matrix says and
// scaled down to fit a box. Blocking: the caller runs it on a worker of its own (the app's
// thumbnails), so it never waits behind an export or a reversal.
class ImageGenerator
{
public:
    ImageGenerator() = delete;

    // The frame presented at `seconds` (the nearest at or before it; the first frame when the
    // time lies before it), no larger than `maximumSize` and never larger than the video.
    // Empty on any failure.
    static std::optional<QImage> imageAt(const QString &path, double seconds, QSize maximumSize,
                                         const std::atomic<bool> *cancelled = nullptr);

    // `size` scaled to fit inside `bounds`, aspect kept, never enlarged, at least 1 x 1.
    static QSize fittedSize(QSize size, QSize bounds);
};

} // namespace media
