#pragma once

#include "processing/SourceNotes.h"

#include <QtGlobal>

#include <optional>

// What an import found out about the working copy it made, read off the main thread.
struct ImportedVideo
{
    double duration = 0.0;           // seconds
    std::optional<qint64> fileSize;  // bytes; empty when the size cannot be read
    SourceNotes notes;
};
