#include "media/copy/PartLayout.h"

#include "media/FFmpeg.h"
#include "media/MediaLog.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartMovieBox.h"
#include "media/copy/VideoCut.h"
#include "media/tracks/FrameOnScreen.h"
#include "media/tracks/SubtitleCues.h"

#include <algorithm>
#include <optional>
#include <set>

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

int64_t microseconds(const MediaTime &time)
{
    return av_rescale(time.value, AV_TIME_BASE, std::max(time.timescale, 1));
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

// When the samples of a track a part copies are presented: from the earliest to the latest one's end.
struct PresentedSpan
{
    int64_t first = INT64_MAX;
    int64_t end = INT64_MIN;

    void add(const TrackIndex &track, std::size_t sample)
    {
        first = std::min(first, track.presentationTime(sample));
        end = std::max(end, track.presentationTime(sample) + track.duration(sample));
    }
};

// The first sample of a video copied with its pre-roll: the sync sample presented last at or before
// `from`; decoding times never pass presentation times, so no sample decoded after `from` is shown by then.
std::size_t preRollStart(const TrackIndex &video, int64_t from)
{
    std::size_t first = 0;
    for (std::size_t i = 0; i < video.sampleCount() && video.decodeTimes[i] + video.presentationShift <= from; ++i)
        if (video.isSync(i) && video.presentationTime(i) <= from)
            first = i;
    return first;
}

// The edit of a video copied with its pre-roll from sample `first`, its samples presented across
// `presented`, showing [start, end) from `from` (the start, or the frame on screen there).
std::optional<PartTrack> preRollEdit(const TrackIndex &video, std::size_t first, const PresentedSpan &presented,
                                     int64_t from, int64_t start, int64_t end)
{
    const int64_t shownEnd = std::min(end, video.presentationEnd);
    PartTrack track;
    int64_t shownFrom = from;
    if (presented.first > from) {   // the picture begins later than the range (a delayed video track)
        track.emptyDuration = presented.first - from;
        shownFrom = presented.first;
    }
    track.mediaTime = shownFrom - video.presentationShift - video.decodeTimes[first];
    track.shownDuration = std::min({end - start - track.emptyDuration, presented.end - shownFrom, shownEnd - shownFrom});
    if (track.shownDuration <= 0 || track.mediaTime < 0)
        return std::nullopt;
    return track;
}

// The video with nothing re-encoded: every frame presented in [start, end) once, decoded from the
// sync sample before, whose frames before the start the edit hides.
std::optional<PartTrack> chooseVideoWithPreRoll(const TrackIndex &video, int64_t start, int64_t end)
{
    const std::size_t count = video.sampleCount();
    const int64_t shownEnd = std::min(end, video.presentationEnd);
    FrameOnScreen frames({start, shownEnd});
    std::optional<std::size_t> shownFirst;
    for (std::size_t i = 0; i < count; ++i)
        if (frames.offer(video.presentationTime(i)) == FrameOnScreen::Offered::Shown)
            shownFirst = shownFirst.value_or(i);
    if (!shownFirst && !frames.shownFromStart())
        return std::nullopt;
    const int64_t from = shownFirst ? start : *frames.shownFromStart();

    const std::size_t first = preRollStart(video, from);
    // Up to the last sample shown before the end: those decoded before it are needed by it.
    std::optional<std::size_t> last;
    for (std::size_t i = first; i < count && video.decodeTimes[i] + video.presentationShift < end; ++i)
        if (video.presentationTime(i) < shownEnd)
            last = i;
    if (!last)
        return std::nullopt;

    PresentedSpan presented;
    for (std::size_t i = first; i <= *last; ++i)
        presented.add(video, i);
    std::optional<PartTrack> track = preRollEdit(video, first, presented, from, start, end);
    if (track)
        track->samples = copiedSamples(video, first, *last + 1);
    return track;
}

// A sound track's first sample in a part: one frame before the start primes the decoder.
std::size_t soundStart(const TrackIndex &sound, int64_t start)
{
    std::size_t first = 0;
    while (first < sound.sampleCount() && sound.duration(first) > 0
           && sound.presentationTime(first) + 2 * sound.duration(first) <= start)
        ++first;
    return first;
}

// The edit of a sound track copied from sample `first`, its samples presented until `presentedEnd`,
// in a part showing [start, end) (the track's ticks) that lasts `movieLength` (the movie's).
std::optional<PartTrack> soundEdit(const TrackIndex &sound, std::size_t first, int64_t presentedEnd, int64_t start,
                                   int64_t end, quint32 movieTimescale, int64_t movieLength)
{
    PartTrack track;
    const int64_t firstShown = sound.presentationTime(first);
    int64_t from = start;
    if (firstShown > start) {   // the sound begins later than the range
        track.emptyDuration = av_rescale(firstShown - start, movieTimescale, sound.timescale);
        from = firstShown;
    }
    track.mediaTime = from - sound.presentationShift - sound.decodeTimes[first];
    const int64_t shown = std::min(presentedEnd, std::min(end, sound.presentationEnd)) - from;
    track.shownDuration = std::min(av_rescale(shown, movieTimescale, sound.timescale), movieLength - track.emptyDuration);
    if (track.shownDuration <= 0 || track.mediaTime < 0)
        return std::nullopt;
    return track;
}

// A sound track: one frame before the start primes the decoder; up to the frame at the end.
std::optional<PartTrack> chooseSound(const TrackIndex &sound, int64_t start, int64_t end, quint32 movieTimescale,
                                     int64_t movieLength)
{
    const std::size_t first = soundStart(sound, start);
    const int64_t shownEnd = std::min(end, sound.presentationEnd);
    std::size_t last = first;
    int64_t presentedEnd = 0;
    for (; last < sound.sampleCount() && sound.presentationTime(last) < shownEnd; ++last)
        presentedEnd = std::max(presentedEnd, sound.presentationTime(last) + sound.duration(last));
    if (last == first)
        return std::nullopt;
    std::optional<PartTrack> track = soundEdit(sound, first, presentedEnd, start, end, movieTimescale, movieLength);
    if (track)
        track->samples = copiedSamples(sound, first, last);
    return track;
}

// A timed text sample showing nothing: a text of length 0. Where a part's text track has no cue to
// show (before its first cue, or none in the range), it shows one, as timed text tracks fill gaps.
const QByteArray emptyTextSample(2, '\0');

// A text track's first sample in a part: the first shown after the start.
std::size_t textStart(const TrackIndex &text, int64_t start)
{
    std::size_t first = 0;
    while (first < text.sampleCount() && text.presentationTime(first) + text.duration(first) <= start)
        ++first;
    return first;
}

// A text track's samples in a part showing [start, end) (the track's ticks) from sample `first` on:
// each cue shown there clipped to the part (cueInPart()), the sample copied with only its duration
// changed, one after another from the part's start; a gap before a cue (the track begins late, or
// has nothing in the range) filled with the empty sample written in block `emptyBlock`.
std::vector<PartSample> textSamples(const TrackIndex &text, std::size_t first, int64_t start, int64_t end,
                                    uint32_t emptyBlock)
{
    const TrackSpan part{start, std::min(end, text.presentationEnd)};
    std::vector<PartSample> samples;
    int64_t shownUntil = 0;   // on the part's clock
    auto fillTo = [&](int64_t until, uint32_t description) {
        if (until <= shownUntil)
            return;
        PartSample empty;
        empty.size = uint32_t(emptyTextSample.size());
        empty.duration = until - shownUntil;
        empty.sync = true;
        empty.description = description;
        empty.location = {true, emptyBlock, 0};
        samples.push_back(empty);
        shownUntil = until;
    };
    for (std::size_t i = first; i < text.sampleCount() && text.presentationTime(i) < part.end; ++i) {
        const int64_t presented = text.presentationTime(i);
        const std::optional<TrackSpan> shown = cueInPart({presented, presented + text.duration(i)}, part);
        if (!shown || shown->end <= shownUntil)   // nothing inside, or only what a sample before showed
            continue;
        fillTo(shown->start, text.descriptions[i]);
        PartSample sample = copiedSample(text, i);
        sample.duration = shown->end - shownUntil;
        sample.compositionOffset = 0;
        samples.push_back(sample);
        shownUntil = shown->end;
    }
    if (samples.empty())
        fillTo(part.end - part.start, 1);
    return samples;
}

// A text track of a part that lasts `movieLength` (the movie's ticks) from `start` (the track's):
// its samples from the part's start, so its edit shows the media from 0 (players that ignore edit
// lists show the cues at their times too). None when the part shows no time.
std::optional<PartTrack> chooseText(const TrackIndex &text, std::size_t first, int64_t start, quint32 movieTimescale,
                                    int64_t movieLength, uint32_t emptyBlock)
{
    const int64_t end = start + av_rescale(movieLength, text.timescale, movieTimescale);
    PartTrack track;
    track.samples = textSamples(text, first, start, end, emptyBlock);
    int64_t length = 0;
    for (const PartSample &sample : track.samples)
        length += sample.duration;
    track.shownDuration = std::min(av_rescale(length, movieTimescale, text.timescale), movieLength);
    if (track.shownDuration <= 0)
        return std::nullopt;
    return track;
}

// The longest of a part's tracks (the movie's ticks): what its text tracks may last.
int64_t longestTrack(const std::vector<PartTrack> &tracks)
{
    int64_t longest = 0;
    for (const PartTrack &track : tracks)
        longest = std::max(longest, track.emptyDuration + track.shownDuration);
    return longest;
}

bool showsEmptyText(const PartTrack &track, uint32_t emptyBlock)
{
    return std::any_of(track.samples.begin(), track.samples.end(), [&](const PartSample &sample) {
        return sample.location.written && sample.location.piece == emptyBlock;
    });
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

// A part's size once settled: the movie box grows with 64-bit chunk offsets, which moves the
// payload, and the media data needs a 64-bit size past 4 GB. `movieSize(wideOffsets)` gives the
// movie box's size, `placeFrom(payloadStart)` where the payload ends. Each flag only turns on, so
// this settles within three rounds.
struct SettledSize
{
    int64_t size = 0;
    int64_t payloadStart = 0;
    bool wideOffsets = false;
    bool wideMediaData = false;

    int64_t mediaDataHeaderSize() const { return wideMediaData ? 16 : 8; }
};

template<typename MovieSize, typename PlaceFrom>
SettledSize settleSize(int64_t fileTypeSize, MovieSize &&movieSize, PlaceFrom &&placeFrom)
{
    SettledSize settled;
    for (;;) {
        settled.payloadStart = fileTypeSize + movieSize(settled.wideOffsets) + settled.mediaDataHeaderSize();
        settled.size = placeFrom(settled.payloadStart);
        const bool wideOffsets = settled.wideOffsets || settled.size > largest32;
        const bool wideMediaData = settled.wideMediaData
                                   || settled.size - settled.payloadStart + settled.mediaDataHeaderSize() > largest32;
        if (wideOffsets == settled.wideOffsets && wideMediaData == settled.wideMediaData)
            return settled;
        settled.wideOffsets = wideOffsets;
        settled.wideMediaData = wideMediaData;
    }
}

// Adds the sound and text tracks and the chapters of the range to a layout holding its video, then places
// everything (the video's keyframes with `prefix` before them where they have one) and writes the head.
Result<PartLayout> completed(const MovieIndex &index, const TimeRange &range, PartLayout layout, int64_t blockSize,
                             const std::vector<Chapter> &chapters, const QByteArray &prefix = {})
{
    blockSize = std::max<int64_t>(blockSize, 1);
    layout.chapters = chaptersOfPart(chapters, {microseconds(range.start), microseconds(range.end)});
    const TrackIndex &video = index.tracks.front();
    const int64_t length = ticks(range.end, video.timescale) - ticks(range.start, video.timescale);
    for (std::size_t t = 1; t < index.tracks.size(); ++t) {
        const TrackIndex &sound = index.tracks[t];
        if (sound.isText)
            continue;
        auto chosen = chooseSound(sound, ticks(range.start, sound.timescale), ticks(range.end, sound.timescale),
                                  layout.movieTimescale, length);
        if (chosen) {
            chosen->source = t;
            layout.tracks.push_back(std::move(*chosen));
        }
    }
    const int64_t longest = longestTrack(layout.tracks);
    const auto emptyBlock = uint32_t(layout.written.size());
    bool writesEmptyText = false;
    for (std::size_t t = 1; t < index.tracks.size(); ++t) {
        const TrackIndex &text = index.tracks[t];
        if (!text.isText)
            continue;
        const int64_t start = ticks(range.start, text.timescale);
        auto chosen = chooseText(text, textStart(text, start), start, layout.movieTimescale, longest, emptyBlock);
        if (chosen) {
            chosen->source = t;
            writesEmptyText = writesEmptyText || showsEmptyText(*chosen, emptyBlock);
            layout.tracks.push_back(std::move(*chosen));
        }
    }
    if (writesEmptyText)
        layout.written.push_back({emptyTextSample, 0, std::nullopt});
    layout.ranges = groupIntoRanges(layout.tracks, layout.written, prefix);

    const QByteArray fileType = partFileType(index);
    PartMovieBox movie;
    const SettledSize settled = settleSize(
        fileType.size(),
        [&](bool wideOffsets) {
            layout.wideOffsets = wideOffsets;
            movie = partMovieBox(index, layout);
            return int64_t(movie.bytes.size());
        },
        [&](int64_t payloadStart) { return place(layout, payloadStart, blockSize); });
    layout.size = settled.size;
    layout.wideMediaData = settled.wideMediaData;
    movie.placeChunks(layout);
    layout.head = fileType + movie.bytes
                  + mediaDataHeader(layout.size - settled.payloadStart + settled.mediaDataHeaderSize(), layout.wideMediaData);
    return layout;
}

// The copy ranges of a part whose copied samples join it one by one, in any order, and the bytes
// they take once placed: samples close together in the source travel in one range and each range
// lies at an offset congruent to its source offset modulo the block size (groupIntoRanges(),
// place()), so what a sample adds depends only on its neighbours in the source.
class GrowingPayload
{
public:
    explicit GrowingPayload(int64_t blockSize) : m_blockSize(blockSize) {}

    // A copied sample, its location still its place in the source.
    void add(const PartSample &sample)
    {
        const Piece piece{sample.location.offset, int64_t(sample.size - sample.prefix), sample.prefix, m_pieces.size()};
        const auto at = m_pieces.insert(piece).first;
        const auto next = std::next(at);
        if (at != m_pieces.begin()) {
            const auto before = std::prev(at);
            if (next != m_pieces.end())
                m_afterFirst -= added(*before, *next);
            m_afterFirst += added(*before, *at);
        }
        if (next != m_pieces.end())
            m_afterFirst += added(*at, *next);
    }

    // Where the payload ends when the ranges are placed from `cursor` on.
    int64_t placedFrom(int64_t cursor) const
    {
        if (m_pieces.empty())
            return cursor;
        const Piece &first = *m_pieces.begin();
        return cursor + first.prefix + padding(first.offset - cursor - first.prefix) + first.length + m_afterFirst;
    }

private:
    struct Piece
    {
        int64_t offset = 0;
        int64_t length = 0;
        int64_t prefix = 0;
        std::size_t order = 0;   // equal offsets in the order they came
        bool operator<(const Piece &other) const
        {
            return offset != other.offset ? offset < other.offset : order < other.order;
        }
    };

    int64_t padding(int64_t distance) const { return (distance % m_blockSize + m_blockSize) % m_blockSize; }

    // What `piece` adds after `before`, its neighbour in the source: the bytes up to its end in the
    // same range, or a range of its own with its prefix, placed at its congruent offset.
    int64_t added(const Piece &before, const Piece &piece) const
    {
        const int64_t end = before.offset + before.length;
        if (piece.prefix == 0 && piece.offset <= end + largestBridgedGap)
            return std::max<int64_t>(piece.offset + piece.length - end, 0);
        return piece.prefix + padding(piece.offset - end - piece.prefix) + piece.length;
    }

    int64_t m_blockSize;
    std::set<Piece> m_pieces;
    int64_t m_afterFirst = 0;   // what every piece but the first adds
};

// A part from a fixed start whose end moves on: its sample tables, movie box and copy ranges grow
// with each sample that joins it, so one pass over the samples gives its file's size at every end,
// the size plan() gives the same part. (Samples that share bytes, which only a crafted file has,
// and a first end before which the range shows only the frame on screen at its start may come out
// otherwise: the end chosen is planned and checked, see latestThatFits().)
class GrowingPart
{
public:
    GrowingPart(const MovieIndex &index, const TimeRange &range, int64_t blockSize, const std::vector<Chapter> &chapters,
                int64_t writtenBytes)
        : m_index(index), m_start(range.start), m_chapters(chapters), m_writtenBytes(writtenBytes)
        , m_fileTypeSize(partFileType(index).size()), m_movieSize(index), m_video(index.tracks.front())
        , m_payload(std::max<int64_t>(blockSize, 1))
    {
        for (std::size_t t = 1; t < index.tracks.size(); ++t) {
            const TrackIndex &track = index.tracks[t];
            if (track.isText) {
                const std::size_t first = textStart(track, ticks(range.start, track.timescale));
                m_text.push_back({t, first, 0});
                continue;
            }
            const std::size_t first = soundStart(track, ticks(range.start, track.timescale));
            m_sound.push_back({t, first, first, 0, SampleTables(track)});
        }
    }

    // The video's next sample in decoding order.
    void addVideo(const PartSample &sample)
    {
        m_video.append(sample);
        if (!sample.location.written)
            m_payload.add(sample);
    }
    const SampleTables &video() const { return m_video; }

    // The size of the part ending at `end` (the video's ticks) with the video's edit `videoEdit`:
    // the sound presented before the end joins it first.
    int64_t sizeEndingAt(int64_t end, PartTrack videoEdit)
    {
        const quint32 timescale = m_index.tracks.front().timescale;
        const MediaTime endTime{end, qint32(timescale)};
        const int64_t length = end - ticks(m_start, timescale);
        std::vector<PartTrack> edits{std::move(videoEdit)};
        edits.reserve(1 + m_sound.size() + m_text.size());   // `tracks` points into it
        std::vector<MovieBoxSize::Track> tracks{{&edits.front(), &m_video}};
        for (Sound &sound : m_sound) {
            const TrackIndex &source = m_index.tracks[sound.source];
            const int64_t soundEnd = ticks(endTime, source.timescale);
            for (; sound.next < source.sampleCount() && source.presentationTime(sound.next) < std::min(soundEnd, source.presentationEnd); ++sound.next) {
                const PartSample sample = copiedSample(source, sound.next);
                sound.tables.append(sample);
                m_payload.add(sample);
                sound.presentedEnd = std::max(sound.presentedEnd, source.presentationTime(sound.next) + source.duration(sound.next));
            }
            if (sound.next == sound.first)
                continue;
            auto edit = soundEdit(source, sound.first, sound.presentedEnd, ticks(m_start, source.timescale), soundEnd,
                                  timescale, length);
            if (!edit)
                continue;
            edit->source = sound.source;
            edits.push_back(std::move(*edit));
            tracks.push_back({&edits.back(), &sound.tables});
        }
        // A text track's last cue is clipped to the end, so its tables are made anew at each end
        // (a part holds few cues); its copied samples join the payload as they come in.
        const int64_t longest = longestTrack(edits);
        constexpr uint32_t emptyBlock = 0;   // where the empty sample lies does not change the tables' size
        std::vector<SampleTables> textTables;
        textTables.reserve(m_text.size());
        bool writesEmptyText = false;
        for (Text &text : m_text) {
            const TrackIndex &source = m_index.tracks[text.source];
            const int64_t start = ticks(m_start, source.timescale);
            auto chosen = chooseText(source, text.first, start, timescale, longest, emptyBlock);
            if (!chosen)
                continue;
            std::size_t copied = 0;
            for (const PartSample &sample : chosen->samples)
                if (!sample.location.written && copied++ >= text.copied)
                    m_payload.add(sample);
            text.copied = std::max(text.copied, copied);
            chosen->source = text.source;
            writesEmptyText = writesEmptyText || showsEmptyText(*chosen, emptyBlock);
            textTables.emplace_back(source);
            for (const PartSample &sample : chosen->samples)
                textTables.back().append(sample);
            edits.push_back(std::move(*chosen));
            tracks.push_back({&edits.back(), &textTables.back()});
        }
        const int64_t writtenBytes = m_writtenBytes + (writesEmptyText ? emptyTextSample.size() : 0);
        const std::vector<Chapter> chapters = chaptersOfPart(m_chapters, {microseconds(m_start), microseconds(endTime)});
        return settleSize(
                   m_fileTypeSize, [&](bool wideOffsets) { return int64_t(m_movieSize.of(tracks, chapters, wideOffsets)); },
                   [&](int64_t payloadStart) { return m_payload.placedFrom(payloadStart + writtenBytes); })
            .size;
    }

private:
    struct Sound
    {
        std::size_t source = 0;   // in MovieIndex::tracks
        std::size_t first = 0;
        std::size_t next = 0;     // the first sample not yet in the part
        int64_t presentedEnd = 0;
        SampleTables tables;
    };
    struct Text
    {
        std::size_t source = 0;   // in MovieIndex::tracks
        std::size_t first = 0;
        std::size_t copied = 0;   // the samples whose bytes are in the part
    };

    const MovieIndex &m_index;
    MediaTime m_start;
    const std::vector<Chapter> &m_chapters;
    int64_t m_writtenBytes;   // the blocks written before the copy ranges
    int64_t m_fileTypeSize;
    MovieBoxSize m_movieSize;
    SampleTables m_video;
    std::vector<Sound> m_sound;
    std::vector<Text> m_text;
    GrowingPayload m_payload;
};

// The latest of `count` ends whose part fits `sizeLimit`, found by `sizeAt(i)` in one pass over them
// in increasing order (a part grows with its end), then planned with `planAt(i)`: from the one found
// back, in case a part of crafted samples came out larger than its size said. SizeLimitTooSmall
// when not even the first fits.
template<typename SizeAt, typename PlanAt>
Result<FittedPart> latestThatFits(std::size_t count, int64_t sizeLimit, SizeAt &&sizeAt, PlanAt &&planAt)
{
    std::size_t fitting = 0;   // ends below it fit
    while (fitting < count) {
        const std::optional<int64_t> size = sizeAt(fitting);
        if (size && *size > sizeLimit)
            break;
        ++fitting;
    }
    for (std::size_t i = std::min(std::max<std::size_t>(fitting, 1), count); i-- > 0;) {
        Result<FittedPart> planned = planAt(i);
        auto *part = std::get_if<FittedPart>(&planned);
        if (part && part->layout.size <= sizeLimit)
            return planned;
        if (part && i + 1 == fitting)
            qCWarning(lcMedia) << "A part planned under a size limit came out at" << part->layout.size
                               << "bytes, larger than its size worked out sample by sample";
    }
    return errors::make(MediaError::SizeLimitTooSmall);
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
    auto rangeTo = [&](std::size_t i) { return TimeRange{range.start, MediaTime{ends[i], qint32(video.timescale)}}; };

    // The video grows in decoding order up to the last sample presented before each end.
    GrowingPart part(index, range, blockSize, chapters, 0);
    const std::size_t first = preRollStart(video, start);
    std::size_t next = first;      // the first sample not in the part
    std::size_t decoded = first;   // the first sample decoded from the end on
    PresentedSpan presented;
    auto sizeAt = [&](std::size_t i) -> std::optional<int64_t> {
        while (decoded < video.sampleCount() && video.decodeTimes[decoded] + video.presentationShift < ends[i])
            ++decoded;
        for (std::size_t last = decoded; last-- > next;) {
            if (video.presentationTime(last) >= ends[i])
                continue;
            for (; next <= last; ++next) {
                part.addVideo(copiedSample(video, next));
                presented.add(video, next);
            }
            break;
        }
        std::optional<PartTrack> edit = next > first ? preRollEdit(video, first, presented, start, start, ends[i]) : std::nullopt;
        if (!edit)
            return std::nullopt;
        return part.sizeEndingAt(ends[i], std::move(*edit));
    };
    return latestThatFits(ends.size(), sizeLimit, sizeAt, [&](std::size_t i) -> Result<FittedPart> {
        auto planned = plan(index, rangeTo(i), blockSize, chapters);
        if (auto *error = std::get_if<MediaError>(&planned))
            return *error;
        return FittedPart{std::move(std::get<PartLayout>(planned)), rangeTo(i)};
    });
}

Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, const RecodedCut &video,
                                  const std::vector<CleanEnd> &ends, int64_t blockSize, int64_t sizeLimit,
                                  const std::vector<Chapter> &chapters)
{
    if (ends.empty())
        return errors::make(MediaError::SizeLimitTooSmall);
    const TrackIndex &source = index.tracks.front();
    auto recodedTo = [&](std::size_t i) { return RecodedCut{endedAt(video.cut, ends[i]), video.head, {}, video.parameterSets}; };
    auto rangeTo = [&](std::size_t i) { return TimeRange{range.start, MediaTime{ends[i].end, qint32(source.timescale)}}; };

    // Every shorter part's video is the longest one's up to its end, its presentation delayed only
    // as much as its own samples need.
    const PartTrack longest = cutVideoTrack(source, recodedTo(ends.size() - 1));
    GrowingPart part(index, range, blockSize, chapters, video.head.bytes.size());
    std::size_t next = 0;
    auto sizeAt = [&](std::size_t i) -> std::optional<int64_t> {
        for (; next < video.cut.head.size() + ends[i].copied; ++next)
            part.addVideo(longest.samples[next]);
        PartTrack edit;
        edit.emptyDuration = longest.emptyDuration;
        edit.mediaTime = longest.mediaTime - part.video().smallestOffset();
        edit.shownDuration = ends[i].end - video.cut.firstShown;
        return part.sizeEndingAt(ends[i].end, std::move(edit));
    };
    return latestThatFits(ends.size(), sizeLimit, sizeAt, [&](std::size_t i) -> Result<FittedPart> {
        auto planned = plan(index, rangeTo(i), recodedTo(i), blockSize, chapters);
        if (auto *error = std::get_if<MediaError>(&planned))
            return *error;
        return FittedPart{std::move(std::get<PartLayout>(planned)), rangeTo(i)};
    });
}

} // namespace media
