#pragma once

#include "media/MediaTypes.h"

#include <QString>

#include <optional>

namespace media {

// A hidden file next to the final output that an export writes into. Only commit() puts it
// in place (an atomic rename over the final path); otherwise it is removed on destruction,
// so a failed or cancelled export leaves neither a partial file nor a damaged old one.
class TemporaryOutput
{
public:
    explicit TemporaryOutput(QString finalPath);
    ~TemporaryOutput();
    TemporaryOutput(const TemporaryOutput &) = delete;
    TemporaryOutput &operator=(const TemporaryOutput &) = delete;

    // Creates the file in the final path's folder; fails when the folder cannot be written.
    std::optional<MediaError> create();
    const QString &path() const { return m_path; }
    std::optional<MediaError> commit();

private:
    QString m_finalPath;
    QString m_path;
    bool m_committed = false;
};

} // namespace media
