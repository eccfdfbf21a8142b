#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace media {

// Writes `time` as the creation and modification time of an MP4's movie header and of every
// track and media header, in place: no byte outside those fields changes, so every sample stays
// as it was. The headers count whole seconds since 1904 (UTC); the fraction is dropped.
// An error text when the file is no MP4 or the time does not fit its headers.
std::optional<QString> writeCreationTime(const QString &path, const QDateTime &time);

} // namespace media
