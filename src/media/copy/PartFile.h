#pragma once

#include "media/MediaErrors.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace media {

struct ExportControl;
struct PartLayout;

// The file a part is written into: removed when it goes unless finish() was reached, so a
// failed or cancelled copy leaves nothing that looks like a good file.
class PartFile
{
public:
    PartFile() = default;
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // Creates the file at `path`, or empties the one there.
    std::optional<MediaError> create(const QString &path);
    // The file system's block size there: ranges placed at offsets congruent to their source's
    // modulo it can share whole blocks with it.
    int64_t blockSize() const;

    // The head (ftyp, moov, the mdat header) at the start, and the blocks written after it.
    std::optional<MediaError> writeMovie(const PartLayout &layout);
    // The payload, file to file from `source`: progress runs from 0 to just below 1, and a cancel
    // is seen between two copies of at most a few MB.
    std::optional<MediaError> copyRanges(int source, const PartLayout &layout, ExportControl &control);
    // Closes the file and keeps it.
    std::optional<MediaError> finish();

private:
    std::optional<MediaError> writeAt(const QByteArray &bytes, int64_t offset);

    QString m_path;
    int m_descriptor = -1;
    bool m_kept = false;
};

} // namespace media
