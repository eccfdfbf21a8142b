#pragma once

#include <QString>

// The processing subsystem's own failures; each has a user-facing text.
enum class ProcessingError {
    invalidDuration,
    missingVideoPart,
    photoLibraryAccessDenied,
    exportFailed,
};

// The error description shown to the user, translated with the English text as the key.
QString localizedDescription(ProcessingError error);
