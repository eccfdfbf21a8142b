// The MP4 box reader and the sample index read from a movie box: any bytes give an index whose
// tables agree with each other and with the file, or an error, and nothing is read out of bounds.
// fuzz-sources: media/io/Mp4Boxes.cpp media/copy/MovieIndex.cpp
// fuzz-seeds: iso
#include "FuzzInput.h"

#include "media/copy/MovieIndex.h"
#include "media/io/Mp4Boxes.h"

#include <QBuffer>

#include <cstdlib>

namespace {

// Walks every box nested in [begin, end) as the readers do, checking each lies inside its parent.
void walk(const QByteArray &data, qint64 begin, qint64 end, int depth)
{
    if (depth > 8)
        return;
    for (const media::BoxView &box : media::childBoxes(data, begin, end)) {
        if (box.start < begin || box.payload > box.end || box.end > end)
            std::abort();
        walk(data, box.payload, box.end, depth + 1);
    }
}

void checkTrack(const media::TrackIndex &track, qint64 fileSize)
{
    const std::size_t count = track.sampleCount();
    if (track.offsets.size() != count || track.decodeTimes.size() != count + 1 || track.descriptions.size() != count
        || (!track.compositionOffsets.empty() && track.compositionOffsets.size() != count)
        || (!track.sync.empty() && track.sync.size() != count) || track.timescale == 0)
        std::abort();
    for (std::size_t i = 0; i < count; ++i)
        if (track.offsets[i] < 0 || track.offsets[i] + qint64(track.sizes[i]) > fileSize)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    fuzz::InputFile *input = fuzz::sharedInput();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    for (const media::Mp4Box &box : media::readTopLevelBoxes(buffer)) {
        if (box.offset < 0 || box.size < 8 || box.offset + box.size > qint64(size))
            std::abort();
        if (box.type == "moov" || box.type == "moof")
            walk(bytes, box.offset + 8, box.offset + box.size, 0);
    }

    if (!input->write(data, size))
        return 0;
    auto read = media::readMovieIndex(input->descriptor(), input->path(), {});
    if (auto *index = std::get_if<std::optional<media::MovieIndex>>(&read); index && *index)
        for (const media::TrackIndex &track : (*index)->tracks)
            checkTrack(track, qint64(size));
    return 0;
}
