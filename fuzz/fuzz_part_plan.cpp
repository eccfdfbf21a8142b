// The part planner and the part's movie box on an index read from any bytes: every range of the
// movie gives a layout whose copies stay inside the source and the part, or an error.
// fuzz-sources: media/io/Mp4Boxes.cpp media/copy/MovieIndex.cpp media/copy/PartLayout.cpp media/copy/PartMovieBox.cpp
// fuzz-seeds: iso
#include "FuzzInput.h"

#include "media/copy/MovieIndex.h"
#include "media/copy/PartLayout.h"
#include "media/copy/PartMovieBox.h"

#include <cstdlib>

namespace {

void checkLayout(const media::PartLayout &layout, qint64 sourceSize)
{
    if (layout.size < layout.head.size())
        std::abort();
    for (const media::CopyRange &range : layout.ranges)
        if (range.from < 0 || range.length < 0 || range.from + range.length > sourceSize
            || range.to < layout.head.size() || range.to + range.length > layout.size)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    fuzz::InputFile *input = fuzz::sharedInput();
    if (!input->write(data, size))
        return 0;
    auto read = media::readMovieIndex(input->descriptor(), input->path(), {});
    auto *index = std::get_if<std::optional<media::MovieIndex>>(&read);
    if (!index || !*index || (*index)->tracks.empty())
        return 0;

    // The ranges a split asks for: the whole movie, its halves, a middle, one past the end, and a
    // range of a few milliseconds at the very end.
    const double duration = (*index)->durationSeconds;
    const double ranges[][2] = {{0, duration},       {0, duration / 2},           {duration / 2, duration},
                                {duration / 3, duration * 2 / 3}, {duration, duration + 1}, {duration - 0.003, duration}};
    for (const auto &range : ranges) {
        if (!(range[0] >= 0) || !(range[1] > range[0]) || range[1] > 1e7)
            continue;
        const media::TimeRange time{media::MediaTime::fromSeconds(range[0], 90000), media::MediaTime::fromSeconds(range[1], 90000)};
        auto planned = media::plan(**index, time, 4096);
        if (auto *layout = std::get_if<media::PartLayout>(&planned)) {
            checkLayout(*layout, qint64(size));
            const QByteArray moov = media::partMovieBox(**index, *layout);
            const QByteArray fileType = media::partFileType(**index);
            if (moov.isEmpty() || fileType.isEmpty())
                std::abort();
        }
    }
    return 0;
}
