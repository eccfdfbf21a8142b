// The part planner and the part's movie box on an index read from any bytes: every range of the
// movie gives a layout whose copies stay inside the source and the part, or an error; so does the
// cut of its video into re-encoded and copied frames, with stand-ins for the re-encoded ones; a
// part planned in one pass under a size limit fits it.
// fuzz-sources: media/io/Mp4Boxes.cpp media/copy/MovieIndex.cpp media/copy/PartLayout.cpp media/copy/PartMovieBox.cpp media/copy/VideoCut.cpp media/tracks/PartChapters.cpp media/tracks/SubtitleCues.cpp
// fuzz-seeds: iso
#include "FuzzInput.h"

#include "media/copy/MovieIndex.h"
#include "media/copy/PartLayout.h"
#include "media/copy/PartMovieBox.h"
#include "media/copy/VideoCut.h"

#include <algorithm>
#include <cstdlib>

namespace {

// As many stand-in frames of a byte each as `frames` has, the first a keyframe.
media::RecodedFrames standIns(const std::vector<std::size_t> &frames)
{
    media::RecodedFrames recoded;
    recoded.bytes = QByteArray(qsizetype(frames.size()), 'x');
    recoded.sizes.assign(frames.size(), 1);
    recoded.sync.assign(frames.size(), 0);
    if (!frames.empty())
        recoded.sync.front() = 1;
    return recoded;
}

void checkLayout(const media::PartLayout &layout, qint64 sourceSize)
{
    if (layout.size < layout.head.size())
        std::abort();
    for (const media::WrittenBlock &block : layout.written)
        if (block.to < layout.head.size() || block.to + block.bytes.size() > layout.size)
            std::abort();
    for (const media::CopyRange &range : layout.ranges)
        if (range.from < 0 || range.length < 0 || range.from + range.length > sourceSize
            || range.to < layout.head.size() || range.to + range.length > layout.size)
            std::abort();
    // Nothing written over anything else; a prefix ends where its range begins.
    std::vector<std::pair<int64_t, int64_t>> pieces;
    for (const media::WrittenBlock &block : layout.written) {
        pieces.emplace_back(block.to, block.to + block.bytes.size());
        if (block.precedes && (*block.precedes >= layout.ranges.size() || layout.ranges[*block.precedes].to != pieces.back().second))
            std::abort();
    }
    for (const media::CopyRange &range : layout.ranges)
        pieces.emplace_back(range.to, range.to + range.length);
    std::sort(pieces.begin(), pieces.end());
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (pieces[i].first < pieces[i - 1].second)
            std::abort();
}

// A part planned under a size limit: a valid layout no larger than the limit, over a range from
// the same start that ends no later.
void checkFitted(const media::FittedPart &part, const media::TimeRange &range, int64_t limit, qint64 sourceSize)
{
    checkLayout(part.layout, sourceSize);
    if (part.layout.size > limit || !(part.range.start == range.start) || part.range.end.seconds() > range.end.seconds())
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
            if (media::partFileType(**index).isEmpty())
                std::abort();
            // Under a limit of a little over half its size, the part planned in one pass fits.
            const int64_t limit = layout->size / 2 + 1;
            auto fitted = media::planWithinSize(**index, time, 4096, limit);
            if (auto *part = std::get_if<media::FittedPart>(&fitted))
                checkFitted(*part, time, limit, qint64(size));
        }
        const media::TrackIndex &video = (*index)->tracks.front();
        const auto cut = media::cutVideo(video, av_rescale(time.start.value, video.timescale, time.start.timescale),
                                         av_rescale(time.end.value, video.timescale, time.end.timescale));
        if (!cut)
            continue;
        std::vector<media::VideoCut> cuts{*cut};
        for (const media::CleanEnd &end : media::cleanEnds(video, *cut))
            if (cuts.size() < 4)
                cuts.push_back(media::endedAt(*cut, end));
        for (const media::VideoCut &each : cuts) {
            const bool reencodes = !each.copied.empty() && !(each.head.empty() && each.tail.empty());
            const media::RecodedCut recoded{each, standIns(each.head), standIns(each.tail),
                                            reencodes ? QByteArray("sets") : QByteArray()};
            auto layout = media::plan(**index, time, recoded, 4096);
            if (auto *fitted = std::get_if<media::PartLayout>(&layout))
                checkLayout(*fitted, qint64(size));
        }
        // The clean ends under a limit of a little over half the longest one's part, in one pass.
        const std::vector<media::CleanEnd> ends = media::cleanEnds(video, *cut);
        if (ends.empty())
            continue;
        const media::RecodedCut recoded{*cut, standIns(cut->head), {}, cut->head.empty() ? QByteArray() : QByteArray("sets")};
        const media::TimeRange longest{time.start, media::MediaTime{ends.back().end, qint32(video.timescale)}};
        auto longestPlan = media::plan(**index, longest, media::RecodedCut{media::endedAt(*cut, ends.back()), recoded.head, {}, recoded.parameterSets}, 4096);
        if (auto *layout = std::get_if<media::PartLayout>(&longestPlan)) {
            const int64_t limit = layout->size / 2 + 1;
            auto fitted = media::planWithinSize(**index, time, recoded, ends, 4096, limit);
            if (auto *part = std::get_if<media::FittedPart>(&fitted))
                checkFitted(*part, time, limit, qint64(size));
        }
    }
    return 0;
}
