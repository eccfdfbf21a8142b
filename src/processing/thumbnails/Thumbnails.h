#pragma once

#include "media/ImageGenerator.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

// Still images of the parts and of the reversed copy, made on the generator's own worker.
class Thumbnails
{
public:
    using Handler = std::function<void(std::optional<QImage>)>;

    // A still of the video at the second, fitted inside maxWidth × maxHeight; nothing on failure.
    // The handler runs later on the main thread, unless `receiver` is gone by then.
    void thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight, Handler handler, QObject *receiver);

private:
    media::ImageGenerator m_images;
};
