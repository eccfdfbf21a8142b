#pragma once

#include "TestEnvironment.h"

#include "media/FfmpegExportSession.h"
#include "processing/PartwiseService.h"

#include <QColor>
#include <QTemporaryDir>

#include <memory>

// A documents folder with the engine over it, and reversed copies made there by the real
// reverser from short clips of two solid colours (so the reversed copy opens on the second one).
struct ReversedFixture
{
    QTemporaryDir documents;
    QTemporaryDir sources;
    TestEnvironment env;
    media::FfmpegExportSessionFactory factory;
    std::unique_ptr<PartwiseService> service;

    ReversedFixture();

    // Writes "reversedMovie.m4v" from a clip showing `first` then `last`; false (with the reason
    // logged) when the clip or the reversal failed.
    bool makeReversedCopy(const QString &first, const QString &last);
    QString reversedPath() const { return service->reversedFileURL().toLocalFile(); }

    // The colour in the middle of an image.
    static QColor centreColour(const QImage &image) { return image.pixelColor(image.width() / 2, image.height() / 2); }
    // Near enough to a pure colour for a frame that went through lossy coding.
    static bool isNear(const QColor &colour, const QColor &expected);
};
