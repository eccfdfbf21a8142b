#pragma once

#include "media/MediaErrors.h"
#include "media/MediaTypes.h"
#include "media/copy/FrameRecoder.h"
#include "media/copy/VideoCut.h"
#include "media/tracks/PartChapters.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

struct MovieIndex;

// Where a sample's bytes lie in a part: inside one of its copy ranges or one of its written blocks.
struct SampleLocation
{
    bool written = false;
    uint32_t piece = 0;   // in PartLayout::ranges or PartLayout::written
    int64_t offset = 0;   // from the piece's start
};

// One sample of a part's track, in decoding order.
struct PartSample
{
    uint32_t size = 0;
    int64_t duration = 0;            // to the next sample's decoding time (media timescale)
    int32_t compositionOffset = 0;   // presentation time less decoding time
    bool sync = false;
    uint8_t dependency = 0;          // the sdtp byte
    uint32_t description = 1;
    uint32_t prefix = 0;             // written bytes that come before the copied ones (of `size` in all)
    SampleLocation location;
};

// One track of a part: its samples and how the part presents them.
struct PartTrack
{
    std::size_t source = 0;   // in MovieIndex::tracks
    std::vector<PartSample> samples;
    int64_t emptyDuration = 0;   // movie timescale: nothing of the track is shown before this
    int64_t mediaTime = 0;       // the part's media time shown first (the edit's start)
    int64_t shownDuration = 0;   // movie timescale
};

// Source bytes [from, from + length) go to [to, to + length) of the part.
struct CopyRange
{
    int64_t from = 0;
    int64_t to = 0;
    int64_t length = 0;
};

// Bytes the part holds that the source does not (re-encoded frames, parameter sets), written at
// `to`: right before the copy range `precedes` when it is one's prefix.
struct WrittenBlock
{
    QByteArray bytes;
    int64_t to = 0;
    std::optional<uint32_t> precedes;
};

// Everything about a part but its payload's copied bytes: the head (ftyp, moov, the mdat header)
// written at its start, the blocks written after it, and the source ranges copied in after those,
// in order, each at an offset congruent to its source offset modulo the block size so that whole
// blocks can be shared or copied.
struct PartLayout
{
    QByteArray head;
    std::vector<WrittenBlock> written;
    std::vector<CopyRange> ranges;
    int64_t size = 0;            // of the whole part
    bool wideOffsets = false;    // co64: the part passes 4 GB
    bool wideMediaData = false;  // a 64-bit mdat size
    quint32 movieTimescale = 0;
    std::vector<PartTrack> tracks;
    // The part's chapters on its own clock (microseconds), written as the movie's chapter list
    // (chpl) in place of the source's.
    std::vector<Chapter> chapters;
};

// A part's video as a cut (see VideoCut) with its re-encoded frames. Where those carry parameter
// sets of their own, every copied keyframe is written with the source's, `parameterSets`, before
// it: a player that seeks to it (or takes up the copy after the head) decodes it with the source's
// whatever it met last.
struct RecodedCut
{
    VideoCut cut;
    RecodedFrames head;
    RecodedFrames tail;
    QByteArray parameterSets;   // empty: keyframes are copied as they are
};

// The part of `index`'s movie that shows `range` with `video`'s frames: the head and tail frames
// as re-encoded, the rest copied; each sound track from one frame before the start (its decoder's
// priming) to its frame at the end, trimmed to the range by its edit; each text track's cues
// clipped to the range, from the part's start. Pure: reads nothing, writes nothing. InvalidRange when the range shows nothing of the movie.
// `chapters` are the source's (microseconds on its time line): the part gets those of its range.
Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, const RecodedCut &video, int64_t blockSize,
                        const std::vector<Chapter> &chapters = {});

// The same part with nothing re-encoded, for sources whose frames cannot be: the video from the
// keyframe presented at or before the start, the frames before the start hidden by its edit, up to
// the last sample a frame before the end needs (nothing from the end on is shown).
Result<PartLayout> plan(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                        const std::vector<Chapter> &chapters = {});

// A part planned to fit a size limit: its layout and the range it shows.
struct FittedPart
{
    PartLayout layout;
    TimeRange range;
};

// The longest part from the range's start that plan() without re-encoding makes at most
// `sizeLimit` bytes, head included: the whole range when it fits, else the range up to the first
// frame that would pass the limit (that frame begins the next part, so parts placed end to end
// still show every frame once), found in one pass as above. SizeLimitTooSmall when not even the
// first frame fits. Pure.
Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, int64_t blockSize,
                                  int64_t sizeLimit, const std::vector<Chapter> &chapters = {});

// The longest part of `video`'s cut ending at one of `ends` (clean ends of the cut, in increasing
// order) whose whole file is at most `sizeLimit` bytes: `video` holds the head as re-encoded and the
// parameter sets its copied keyframes need. Found in one pass over the samples, the part's size
// worked out as each joins it; the part found is planned once. SizeLimitTooSmall when not even the
// first end fits. Pure.
Result<FittedPart> planWithinSize(const MovieIndex &index, const TimeRange &range, const RecodedCut &video,
                                  const std::vector<CleanEnd> &ends, int64_t blockSize, int64_t sizeLimit,
                                  const std::vector<Chapter> &chapters = {});

} // namespace media
