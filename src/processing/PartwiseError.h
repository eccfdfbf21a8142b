#pragma once

#include "media/MediaTypes.h"
#include "platform/PhotoLibrary.h"
#include "processing/ProcessingError.h"

#include <QString>

#include <optional>
#include <variant>

// The error an operation of the processing subsystem reports: one of its own ProcessingError
// values, or the media layer's or the video library's error passed through unchanged. Screens show localizedDescription().
class PartwiseError
{
public:
    PartwiseError(ProcessingError error) : m_error(error) {}
    PartwiseError(media::MediaError error) : m_error(std::move(error)) {}
    PartwiseError(PhotoLibraryError error) : m_error(std::move(error)) {}

    // The error of a run stopped by the caller (PartwiseService::cancel).
    static PartwiseError cancelled();

    std::optional<ProcessingError> processingError() const;
    std::optional<media::MediaError> mediaError() const;

    bool isCancelled() const { return hasMediaCode(media::MediaError::Cancelled); }
    bool isInterrupted() const { return hasMediaCode(media::MediaError::Interrupted); }

    QString localizedDescription() const;

    bool operator==(ProcessingError error) const { return processingError() == error; }

private:
    bool hasMediaCode(int code) const;

    std::variant<ProcessingError, media::MediaError, PhotoLibraryError> m_error;
};
