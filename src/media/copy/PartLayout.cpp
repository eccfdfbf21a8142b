#include "media/copy/PartLayout.h"

#include "media/FFmpeg.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartMovieBox.h"
#include "media/copy/VideoCut.h"

#include <algorithm>
#include <optional>

namespace media {

namespace {

constexpr int64_t largest32 = 0xffffffffLL;
// Source bytes between two samples of a part (sound of the hidden pre-roll, a track left out) that
// are copied along rather than splitting the copy: each copy costs the kernel an inode update, and
// a range cut in two loses the block shared across the cut.
constexpr int64_t largestBridgedGap = 64 * 1024;

int64_t ticks(const MediaTime &time, quint32 timescale)
{
    return av_rescale(time.value, timescale, time.timescale);
}

PartSample copiedSample(const TrackIndex &track, std::size_t i)
{
    PartSample sample;
    sample.size = track.sizes[i];
    sample.duration = track.duration(i);
    sample.compositionOffset = track.compositionOffset(i);
    sample.sync = track.isSync(i);
    sample.dependency = track.dependencies.empty() ? 0 : track.dependencies[i];
    sample.description = track.descriptions[i];
    sample.location.offset = track.offsets[i];
    return sample;
}

// Samples [first, end) of `track` as they are, each at its place in the source until the copy
// ranges are known.
std::vector<PartSample> copiedSamples(const TrackIndex &track, std::size_t first, std::size_t end)
{
    std::vector<PartSample> samples;
    samples.reserve(end - first);
    for (std::size_t i = first; i < end; ++i)
        samples.push_back(copiedSample(track, i));
    return samples;
}

// The video with nothing re-encoded: every frame presented in [start, end) once, decoded from the
// sync sample before, whose frames before the start the edit hides.
std::optional<PartTrack> chooseVideoWithPreRoll(const TrackIndex &video, int64_t start, int64_t end)
{
    const std::size_t count = video.sampleCount();
    const int64_t shownEnd = std::min(end, video.presentationEnd);
    std::optional<std::size_t> shownFirst;
    std::optional<std::size_t> onScreen;   // the frame presented last before the start
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t presented = video.presentationTime(i);
        if (presented >= start && presented < shownEnd)
            shownFirst = shownFirst.value_or(i);
        else if (presented < start && (!onScreen || presented > video.presentationTime(*onScreen)))
            onScreen = i;
    }
    // A range past the last frame (the sound outlasts the picture) shows the frame on screen.
    if (!shownFirst && !onScreen)
        return std::nullopt;
    const int64_t from = shownFirst ? start : video.presentationTime(*onScreen);

    // Decoding times never pass presentation times: no sample decoded after `from` is shown by then.
    std::size_t first = 0;
    for (std::size_t i = 0; i < count && video.decodeTimes[i] + video.presentationShift <= from; ++i)
        if (video.isSync(i) && video.presentationTime(i) <= from)
            first = i;
    // Up to the last sample shown before the end: those decoded before it are needed by it.
    std::optional<std::size_t> last;
    for (std::size_t i = first; i < count && video.decodeTimes[i] + video.presentationShift < end; ++i)
        if (video.presentationTime(i) < shownEnd)
            last = i;
    if (!last)
        return std::nullopt;

    int64_t presentedEnd = INT64_MIN;
    int64_t presentedFirst = INT64_MAX;
    for (std::size_t i = first; i <= *last; ++i) {
        presentedEnd = std::max(presentedEnd, video.presentationTime(i) + video.duration(i));
        presentedFirst = std::min(presentedFirst, video.presentationTime(i));
    }
    PartTrack track;
    track.samples = copiedSamples(video, first, *last + 1);
    int64_t shownFrom = from;
    if (presentedFirst > from) {   // the picture begins later than the range (a delayed video track)
        track.emptyDuration = presentedFirst - from;
        shownFrom = presentedFirst;
    }
    track.mediaTime = shownFrom - video.presentationShift - video.decodeTimes[first];
    track.shownDuration = std::min({end - start - track.emptyDuration, presentedEnd - shownFrom, shownEnd - shownFrom});
    if (track.shownDuration <= 0 || track.mediaTime < 0)
        return std::nullopt;
    return track;
}

// A sound track: one frame before the start primes the decoder; up to the frame at the end.
std::optional<PartTrack> chooseSound(const TrackIndex &sound, int64_t start, int64_t end, quint32 movieTimescale,
                                     int64_t movieLength)
{
    const std::size_t count = sound.sampleCount();
    const int64_t shownEnd = std::min(end, sound.presentationEnd);
    std::size_t first = 0;
    while (first < count && sound.duration(first) > 0
           && sound.presentationTime(first) + 2 * sound.duration(first) <= start)
        ++first;
    std::size_t last = first;
    while (last < count && sound.presentationTime(last) < shownEnd)
        ++last;
    if (last == first)
        return std::nullopt;

    PartTrack track;
    track.samples = copiedSamples(sound, first, last);
    const int64_t firstShown = sound.presentationTime(first);
    int64_t from = start;
    if (firstShown > start) {   // the sound begins later than the range
        track.emptyDuration = av_rescale(firstShown - start, movieTimescale, sound.timescale);
        from = firstShown;
    }
    track.mediaTime = from - sound.presentationShift - sound.decodeTimes[first];
    int64_t presentedEnd = 0;
    for (std::size_t i = first; i < last; ++i)
        presentedEnd = std::max(presentedEnd, sound.presentationTime(i) + sound.duration(i));
    const int64_t shown = std::min(presentedEnd, shownEnd) - from;
    track.shownDuration = std::min(av_rescale(shown, movieTimescale, sound.timescale), movieLength - track.emptyDuration);
    if (track.shownDuration <= 0 || track.mediaTime < 0)
        return std::nullopt;
    return track;
}

// The blocks a part writes itself, first in PartLayout::written (the keyframes' prefixes follow).
enum WrittenBlockIndex : uint32_t { headBlock, tailBlock };

// The video as `recoded` cuts it: re-encoded frames written, the rest copied. Decoding times
// follow each other in the order the samples come; presentation times are the frames' own, from
// the first shown, all delayed alike by what the reordering of the copied samples needs (the edit
// starts there).
PartTrack cutVideoTrack(const TrackIndex &video, const RecodedCut &recoded)
{
    const VideoCut &cut = recoded.cut;
    // Each frame is shown until the next one in presentation order, the last until the end.
    std::vector<std::size_t> shown = cut.head;
    shown.insert(shown.end(), cut.copied.begin(), cut.copied.end());
    shown.insert(shown.end(), cut.tail.begin(), cut.tail.end());
    auto relative = [&](std::size_t sample) { return std::max(video.presentationTime(sample), cut.firstShown) - cut.firstShown; };
    std::sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) { return relative(a) < relative(b); });
    auto shownFor = [&](std::size_t sample) {
        const auto at = std::lower_bound(shown.begin(), shown.end(), sample,
                                         [&](std::size_t a, std::size_t b) { return relative(a) < relative(b); });
        const int64_t until = at + 1 == shown.end() ? cut.shownEnd - cut.firstShown : relative(*(at + 1));
        return until - relative(sample);
    };

    PartTrack track;
    std::vector<int64_t> presented;
    auto addRecoded = [&](const std::vector<std::size_t> &frames, const RecodedFrames &run, uint32_t block) {
        int64_t offset = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            PartSample sample;
            sample.size = run.sizes[i];
            sample.duration = shownFor(frames[i]);
            sample.sync = run.sync[i];
            sample.location = {true, block, offset};
            offset += run.sizes[i];
            track.samples.push_back(sample);
            presented.push_back(relative(frames[i]));
        }
    };
    addRecoded(cut.head, recoded.head, headBlock);
    for (std::size_t i = 0; i < cut.copied.size(); ++i) {
        PartSample sample = copiedSample(video, cut.copied[i]);
        if (sample.sync && !recoded.parameterSets.isEmpty()) {
            sample.prefix = uint32_t(recoded.parameterSets.size());
            sample.size += sample.prefix;
        }
        track.samples.push_back(sample);
        presented.push_back(relative(cut.copied[i]));
    }
    if (!cut.copied.empty() && !cut.tail.empty())   // the last copied sample is decoded a frame before the tail
        track.samples.back().duration = shownFor(cut.copied.back());
    addRecoded(cut.tail, recoded.tail, tailBlock);

    int64_t decoded = 0;
    int64_t delay = 0;
    std::vector<int64_t> decodeTimes;
    for (const PartSample &sample : track.samples) {
        decodeTimes.push_back(decoded);
        decoded += sample.duration;
    }
    for (std::size_t i = 0; i < track.samples.size(); ++i)
        delay = std::max(delay, decodeTimes[i] - presented[i]);
    for (std::size_t i = 0; i < track.samples.size(); ++i)
        track.samples[i].compositionOffset = int32_t(presented[i] + delay - decodeTimes[i]);
    track.emptyDuration = cut.emptyDuration;
    track.mediaTime = delay;
    track.shownDuration = cut.shownEnd - cut.firstShown;
    return track;
}

// Groups the copied samples of the part into copy ranges: samples stored back to back, or close
// enough that copying the bytes between them costs less than another copy, travel together. A
// sample with a prefix begins a range of its own, with the prefix written right before it. Each
// sample's location becomes its range and its place in it, or its prefix's block. (Every prefix
// is `prefix`: the source's parameter sets.)
std::vector<CopyRange> groupIntoRanges(std::vector<PartTrack> &tracks, std::vector<WrittenBlock> &written,
                                       const QByteArray &prefix)
{
    std::vector<PartSample *> samples;
    for (PartTrack &track : tracks)
        for (PartSample &sample : track.samples)
            if (!sample.location.written)
                samples.push_back(&sample);
    std::sort(samples.begin(), samples.end(),
              [](const PartSample *a, const PartSample *b) { return a->location.offset < b->location.offset; });

    std::vector<CopyRange> ranges;
    for (PartSample *sample : samples) {
        const int64_t offset = sample->location.offset;
        const int64_t copied = sample->size - sample->prefix;
        if (ranges.empty() || sample->prefix > 0 || offset > ranges.back().from + ranges.back().length + largestBridgedGap) {
            ranges.push_back({offset, 0, copied});
        } else {
            CopyRange &range = ranges.back();
            range.length = std::max(range.length, offset + copied - range.from);
        }
        const uint32_t range = uint32_t(ranges.size() - 1);
        if (sample->prefix > 0) {
            written.push_back({prefix, 0, range});
            sample->location = {true, uint32_t(written.size() - 1), 0};
        } else {
            sample->location = {false, range, offset - ranges.back().from};
        }
    }
    return ranges;
}

// Puts the written blocks that precede no range right after `start`, then the ranges, each at the
// first offset congruent to its source offset modulo the block size that leaves room for its
// prefix, and each prefix right before its range; returns where the last range ends.
int64_t place(PartLayout &layout, int64_t start, int64_t blockSize)
{
    int64_t cursor = start;
    std::vector<int64_t> prefixes(layout.ranges.size(), 0);
    for (WrittenBlock &block : layout.written) {
        if (block.precedes) {
            prefixes[*block.precedes] = block.bytes.size();
            continue;
        }
        block.to = cursor;
        cursor += block.bytes.size();
    }
    for (std::size_t r = 0; r < layout.ranges.size(); ++r) {
        CopyRange &range = layout.ranges[r];
        cursor += prefixes[r];
        range.to = cursor + ((range.from - cursor) % blockSize + blockSize) % blockSize;
        cursor = range.to + range.length;
    }
    for (WrittenBlock &block : layout.written)
        if (block.precedes)
            block.to = layout.ranges[*block.precedes].to - block.bytes.size();
    return cursor;
}

QByteArray mediaDataHeader(int64_t size, bool wide)
{
    QByteArray header;
    auto append32 = [&header](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((value >> shift) & 0xff));
    };
    if (wide) {
        append32(1);
        header.append("mdat", 4);
        append32(quint32(quint64(size) >> 32));
        append32(quint32(quint64(size) & 0xffffffffu));
    } else {
        append32(quint32(size));
        header.append("mdat", 4);
    }
    return header;
}

bool isValidRange(const MovieIndex &index, const TimeRange &range)
{
    return range.start.timescale > 0 && range.end.timescale > 0 && range.start.value >= 0
           && range.end.seconds() > range.start.seconds() && !index.tracks.empty()
           && (index.durationSeconds <= 0 || range.start.seconds() < index.durationSeconds);
}

// Adds the sound tracks and the chapters of the range to a layout holding its video, then places
// everything (the video's keyframes with `prefix` before them where they have one) and writes the head.
Result<PartLayout> completed(const MovieIndex &index, const TimeRange &range, PartLayout layout, int64_t blockSize,
                             const std::vector<Chapter> &chapters, const QByteArray &prefix = {})
{
    blockSize = std::max<int64_t>(blockSize, 1);
    const auto microseconds = [](const MediaTime &time) { return av_rescale(time.value, AV_TIME_BASE, std::max(time.timescale, 1)); };
    layout.chapters = chaptersOfPart(chapters, {microseconds(range.start), microseconds(range.end)});
    const TrackIndex &video = index.tracks.front();
    const int64_t length = ticks(range.end, video.timescale) - ticks(range.start, video.timescale);
    for (std::size_t t = 1; t < index.tracks.size(); ++t) {
        const TrackIndex &sound = index.tracks[t];
        auto chosen = chooseSound(sound, ticks(range.start, sound.timescale), ticks(range.end, sound.timescale),
                                  layout.movieTimescale, length);
        if (chosen) {
            chosen->source = t;
            layout.tracks.push_back(std::move(*chosen));
        }
    }
    layout.ranges = groupIntoRanges(layout.tracks, layout.written, prefix);

    const QByteArray fileType = partFileType(index);
    // The movie box grows with 64-bit offsets, which moves the payload: decided until settled.
    // (Each flag only turns on, so this settles within three rounds.)
    for (;;) {
        PartMovieBox movie = partMovieBox(index, layout);
        const int64_t headerSize = layout.wideMediaData ? 16 : 8;
        const int64_t payloadStart = fileType.size() + movie.bytes.size() + headerSize;
        layout.size = place(layout, payloadStart, blockSize);
        const bool wideOffsets = layout.wideOffsets || layout.size > largest32;
        const bool wideMediaData = layout.wideMediaData || layout.size - payloadStart + headerSize > largest32;
        if (wideOffsets == layout.wideOffsets && wideMediaData == layout.wideMediaData) {
            movie.placeChunks(layout);
            layout.head = fileType + movie.bytes + mediaDataHeader(layout.size - payloadStart + headerSize, layout.wideMediaData);
            return layout;
        }
        layout.wideOffsets = wideOffsets;
        layout.wideMediaData = wideMediaData;
    }
}

} // namespace

Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, const RecodedCut &video, int64_t blockSize,
                        const std::vector<Chapter> &chapters)
{
    if (!isValidRange(index, range))
        return errors::make(MediaError::InvalidRange);
    PartLayout layout;
    layout.movieTimescale = index.tracks.front().timescale;   // the video's edit ends on its exact tick
    for (const QByteArray *bytes : {&video.head.bytes, &video.tail.bytes})   // in WrittenBlockIndex order
        layout.written.push_back({*bytes, 0, std::nullopt});
    layout.tracks.push_back(cutVideoTrack(index.tracks.front(), video));
    return completed(index, range, std::move(layout), blockSize, chapters, video.parameterSets);
}

Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                        const std::vector<Chapter> &chapters)
{
    if (!isValidRange(index, range))
        return errors::make(MediaError::InvalidRange);
    const TrackIndex &video = index.tracks.front();
    PartLayout layout;
    layout.movieTimescale = video.timescale;
    std::optional<PartTrack> shown =
        chooseVideoWithPreRoll(video, ticks(range.start, video.timescale), ticks(range.end, video.timescale));
    if (!shown)
        return errors::make(MediaError::InvalidRange);
    layout.tracks.push_back(std::move(*shown));
    return completed(index, range, std::move(layout), blockSize, chapters);
}

Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                                  int64_t sizeLimit, const std::vector<Chapter> &chapters)
{
    auto whole = plan(index, range, blockSize, chapters);
    if (auto *error = std::get_if<MediaError>(&whole))
        return *error;
    if (std::get<PartLayout>(whole).size <= sizeLimit)
        return FittedPart{std::move(std::get<PartLayout>(whole)), range};

    // Where a part may end: at a frame presented after the start and before the range's end.
    // A part grows with its end, so the longest that fits is found by halving.
    const TrackIndex &video = index.tracks.front();
    const int64_t start = ticks(range.start, video.timescale);
    const int64_t end = std::min(ticks(range.end, video.timescale), video.presentationEnd);
    std::vector<int64_t> ends;
    for (std::size_t i = 0; i < video.sampleCount(); ++i) {
        const int64_t presented = video.presentationTime(i);
        if (presented > start && presented < end)
            ends.push_back(presented);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    std::optional<FittedPart> best;
    std::size_t low = 0;             // ends below `low` fit
    std::size_t high = ends.size();  // ends from `high` on do not
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const TimeRange shorter{range.start, MediaTime{ends[middle], qint32(video.timescale)}};
        auto planned = plan(index, shorter, blockSize, chapters);
        if (auto *layout = std::get_if<PartLayout>(&planned); layout && layout->size <= sizeLimit) {
            best = FittedPart{std::move(*layout), shorter};
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (!best)
        return errors::make(MediaError::SizeLimitTooSmall);
    return std::move(*best);
}

} // namespace media
