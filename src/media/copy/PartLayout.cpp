#include "media/copy/PartLayout.h"

#include "media/FFmpeg.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartMovieBox.h"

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

// The video: every frame presented in [start, end) once, decoded from the sync sample before.
std::optional<PartTrack> chooseVideo(const TrackIndex &video, int64_t start, int64_t end)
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
    track.first = first;
    track.end = *last + 1;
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
    track.first = first;
    track.end = last;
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

// Groups the samples of the part into copy ranges: samples stored back to back, or close enough
// that copying the bytes between them costs less than another copy, travel together.
std::vector<CopyRange> groupIntoRanges(const MovieIndex &index, std::vector<PartTrack> &tracks)
{
    struct Placed
    {
        int64_t offset;
        int64_t size;
        uint32_t track;
        uint32_t sample;   // from the track's first
    };
    std::vector<Placed> samples;
    for (uint32_t t = 0; t < tracks.size(); ++t) {
        const TrackIndex &source = index.tracks[tracks[t].source];
        tracks[t].rangeOf.assign(tracks[t].end - tracks[t].first, 0);
        for (std::size_t i = tracks[t].first; i < tracks[t].end; ++i)
            samples.push_back({source.offsets[i], int64_t(source.sizes[i]), t, uint32_t(i - tracks[t].first)});
    }
    std::sort(samples.begin(), samples.end(), [](const Placed &a, const Placed &b) { return a.offset < b.offset; });

    std::vector<CopyRange> ranges;
    for (const Placed &sample : samples) {
        if (ranges.empty() || sample.offset > ranges.back().from + ranges.back().length + largestBridgedGap) {
            ranges.push_back({sample.offset, 0, sample.size});
        } else {
            CopyRange &range = ranges.back();
            range.length = std::max(range.length, sample.offset + sample.size - range.from);
        }
        tracks[sample.track].rangeOf[sample.sample] = uint32_t(ranges.size() - 1);
    }
    return ranges;
}

// Puts the ranges after `start`, each at the first offset congruent to its source offset
// modulo the block size; returns where the last ends.
int64_t place(std::vector<CopyRange> &ranges, int64_t start, int64_t blockSize)
{
    int64_t cursor = start;
    for (CopyRange &range : ranges) {
        range.to = cursor + ((range.from - cursor) % blockSize + blockSize) % blockSize;
        cursor = range.to + range.length;
    }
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

} // namespace

Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, int64_t blockSize)
{
    if (range.start.timescale <= 0 || range.end.timescale <= 0 || range.start.value < 0
        || range.end.seconds() <= range.start.seconds() || index.tracks.empty()
        || (index.durationSeconds > 0 && range.start.seconds() >= index.durationSeconds))
        return errors::make(MediaError::InvalidRange);
    blockSize = std::max<int64_t>(blockSize, 1);

    const TrackIndex &video = index.tracks.front();
    PartLayout layout;
    layout.movieTimescale = video.timescale;   // the video's edit ends on its exact tick
    const int64_t start = ticks(range.start, video.timescale);
    const int64_t end = ticks(range.end, video.timescale);
    if (end <= start)
        return errors::make(MediaError::InvalidRange);
    std::optional<PartTrack> shown = chooseVideo(video, start, end);
    if (!shown)
        return errors::make(MediaError::InvalidRange);
    layout.tracks.push_back(std::move(*shown));
    for (std::size_t t = 1; t < index.tracks.size(); ++t) {
        const TrackIndex &sound = index.tracks[t];
        auto chosen = chooseSound(sound, ticks(range.start, sound.timescale), ticks(range.end, sound.timescale),
                                  layout.movieTimescale, end - start);
        if (chosen) {
            chosen->source = t;
            layout.tracks.push_back(std::move(*chosen));
        }
    }

    layout.ranges = groupIntoRanges(index, layout.tracks);
    const QByteArray fileType = partFileType(index);
    // The movie box grows with 64-bit offsets, which moves the payload: decided until settled.
    // (Each flag only turns on, so this settles within three rounds.)
    int64_t headerSize = 8;
    int64_t payloadStart = 0;
    for (;;) {
        headerSize = layout.wideMediaData ? 16 : 8;
        payloadStart = fileType.size() + partMovieBox(index, layout).size() + headerSize;
        layout.size = place(layout.ranges, payloadStart, blockSize);
        const bool wideOffsets = layout.wideOffsets || layout.size > largest32;
        const bool wideMediaData = layout.wideMediaData || layout.size - payloadStart + headerSize > largest32;
        if (wideOffsets == layout.wideOffsets && wideMediaData == layout.wideMediaData)
            break;
        layout.wideOffsets = wideOffsets;
        layout.wideMediaData = wideMediaData;
    }
    layout.head = fileType + partMovieBox(index, layout)
                  + mediaDataHeader(layout.size - payloadStart + headerSize, layout.wideMediaData);
    return layout;
}

Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                                  int64_t sizeLimit)
{
    auto whole = plan(index, range, blockSize);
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
        auto planned = plan(index, shorter, blockSize);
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
