/*
 * Turns a processing failure into the sentence shown to the user, looked up under the
 * "ProcessingError" translation context.
 */
#include "processing/ProcessingError.h"

#include <QCoreApplication>

QString localizedDescription(ProcessingError error)
{
    switch (error) {
    case ProcessingError::invalidDuration:
        return QCoreApplication::translate("ProcessingError", "The video duration could not be read.");
    case ProcessingError::missingVideoPart:
        return QCoreApplication::translate("ProcessingError", "One or more video parts could not be found.");
    case ProcessingError::photoLibraryAccessDenied:
        return QCoreApplication::translate("ProcessingError", "Photos access is required to save videos.");
    case ProcessingError::exportFailed:
        return QCoreApplication::translate("ProcessingError", "The video could not be converted.");
    }
    // The switch has no default label, so a compiler can warn about an enumerator without a text;
    // a value outside the enumeration ends here with a null string.
    return {};
}
