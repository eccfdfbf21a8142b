#pragma once

#include "media/MediaErrors.h"
#include "media/MediaTypes.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace media {

struct MovieIndex;

// One track of a part: a run of the source track's samples and how the part presents them.
struct PartTrack
{
    std::size_t source = 0;   // in MovieIndex::tracks
    std::size_t first = 0;    // samples [first, end) of the source track, in decoding order
    std::size_t end = 0;
    int64_t emptyDuration = 0;   // movie timescale: nothing of the track is shown before this
    int64_t mediaTime = 0;       // the part's media time shown first (the edit's start)
    int64_t shownDuration = 0;   // movie timescale
    // The copy range each sample's bytes travel in (a chunk never spans two).
    std::vector<uint32_t> rangeOf;
};

// Source bytes [from, from + length) go to [to, to + length) of the part.
struct CopyRange
{
    int64_t from = 0;
    int64_t to = 0;
    int64_t length = 0;
};

// Everything about a part but its payload's bytes: the head (ftyp, moov, the mdat header) written
// at its start, and the source ranges copied in after it, in order, each at an offset congruent
// to its source offset modulo the block size so that whole blocks can be shared or copied.
struct PartLayout
{
    QByteArray head;
    std::vector<CopyRange> ranges;
    int64_t size = 0;            // of the whole part
    bool wideOffsets = false;    // co64: the part passes 4 GB
    bool wideMediaData = false;  // a 64-bit mdat size
    quint32 movieTimescale = 0;
    std::vector<PartTrack> tracks;
};

// The part of `index`'s movie that shows `range`, frame exact: the video from the sync sample
// presented at or before the start (its edit hides what comes before the start) to the last
// sample a frame before the end needs (nothing from the end on is shown); each sound track from
// one frame before the start to its frame at the end, trimmed to the range by its edit. A range
// that holds no frame (only sound past the last one) shows the frame on screen at its start.
// Pure: reads nothing, writes nothing. InvalidRange when the range shows nothing of the movie.
Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, int64_t blockSize);

// A part planned to fit a size limit: its layout and the range it shows.
struct FittedPart
{
    PartLayout layout;
    TimeRange range;
};

// The longest part from the range's start that plan() makes at most `sizeLimit` bytes, head
// included: the whole range when it fits, else the range up to the first frame that would pass
// the limit (that frame begins the next part, so parts placed end to end still show every frame
// once). SizeLimitTooSmall when not even the first frame fits. Pure, like plan().
Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                                  int64_t sizeLimit);

} // namespace media
