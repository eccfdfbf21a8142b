/*
 * Holds one of three error kinds in a variant and answers questions about it without converting
 * between them: an accessor for a kind that is not held returns nullopt.
 */
#include "processing/PartwiseError.h"

#include <QCoreApplication>

PartwiseError PartwiseError::cancelled()
{
    return media::MediaError{media::MediaError::Cancelled,
                             QCoreApplication::translate("PartwiseError", "The split was cancelled.")};
}

std::optional<ProcessingError> PartwiseError::processingError() const
{
    if (const auto *error = std::get_if<ProcessingError>(&m_error))
        return *error;
    return std::nullopt;
}

std::optional<media::MediaError> PartwiseError::mediaError() const
{
    if (const auto *error = std::get_if<media::MediaError>(&m_error))
        return *error;
    return std::nullopt;
}

// False for the other two kinds, so isCancelled() and isInterrupted() can be asked of any error.
bool PartwiseError::hasMediaCode(int code) const
{
    const auto *error = std::get_if<media::MediaError>(&m_error);
    return error && error->code == code;
}

QString PartwiseError::localizedDescription() const
{
    if (const auto *error = std::get_if<ProcessingError>(&m_error))
        return ::localizedDescription(*error);
    // The leading :: above picks the free function, which this method's name would hide.
    if (const auto *error = std::get_if<PhotoLibraryError>(&m_error))
        return error->description;
    // The other two kinds have returned by now, so this get finds its type.
    const auto &error = std::get<media::MediaError>(m_error);
    if (!error.description.isEmpty())
        return error.description;
    // A media error without text still gives the user a message, the one for a failed export.
    return ::localizedDescription(ProcessingError::exportFailed);
}
