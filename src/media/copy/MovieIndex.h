#pragma once

#include "media/MediaErrors.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace media {

// One track of an ISO media file (MP4, MOV, 3GP, M4V) as its sample tables describe it: every
// sample in decoding order with its place in the file, its times and flags, and the boxes a copy
// of the track takes over as they are.
struct TrackIndex
{
    quint32 trackId = 0;
    bool isVideo = false;
    bool isText = false;     // timed text (tx3g or QuickTime text): its samples are cues, re-timed to a part
    quint32 timescale = 0;   // of the media (mdhd)

    // The source's edit list as a shift and an end: a sample is presented on the movie's time
    // line (in this track's timescale) at decodeTimes[i] + compositionOffset(i) + presentationShift,
    // and nothing from presentationEnd on is presented.
    int64_t presentationShift = 0;
    int64_t presentationEnd = INT64_MAX;

    std::vector<int64_t> offsets;            // in the file
    std::vector<uint32_t> sizes;
    std::vector<int64_t> decodeTimes;        // one more than samples: the last one's end
    std::vector<int32_t> compositionOffsets; // empty: none (presented when decoded)
    std::vector<uint8_t> sync;               // empty: every sample is a sync sample
    std::vector<uint8_t> dependencies;       // sdtp bytes; empty: the source has none
    std::vector<uint32_t> descriptions;      // which sample description (1-based)

    // Whole boxes copied into a part as they are (tkhd, mdhd and the minf ones are patched).
    QByteArray trackHeader;          // tkhd
    QByteArray mediaHeader;          // mdhd
    QByteArray handler;              // hdlr of the media
    QByteArray mediaInformation;     // the children of minf but the sample table (vmhd, smhd, dinf...)
    QByteArray sampleDescriptions;   // stsd
    QByteArray trackExtras;          // the children of trak nobody rewrites (udta, tapt...)
    QByteArray references;           // tref with only the references to tracks of the index; empty: none

    std::size_t sampleCount() const { return sizes.size(); }
    int32_t compositionOffset(std::size_t sample) const
    {
        return compositionOffsets.empty() ? 0 : compositionOffsets[sample];
    }
    int64_t presentationTime(std::size_t sample) const
    {
        return decodeTimes[sample] + compositionOffset(sample) + presentationShift;
    }
    int64_t duration(std::size_t sample) const { return decodeTimes[sample + 1] - decodeTimes[sample]; }
    bool isSync(std::size_t sample) const { return sync.empty() || sync[sample]; }
};

// The movie box of an ISO media file, read for stream copies of some of its tracks.
struct MovieIndex
{
    qint64 fileSize = 0;
    QByteArray fileType;       // the ftyp box; empty when the file has none (old QuickTime)
    QByteArray movieHeader;    // mvhd
    QByteArray movieMetadata;  // udta and meta of the movie, whole boxes
    double durationSeconds = 0.0;
    std::vector<TrackIndex> tracks;   // in the order asked for
};

// Reads the bytes of sample `sample` of `track` from the file open at `descriptor` into `into`
// (sizes[sample] bytes); Damaged when the file ends before them.
std::optional<MediaError> readSample(int descriptor, const TrackIndex &track, std::size_t sample, char *into);

// Reads the movie box of the file open at `descriptor` (named `path` in the log) for the tracks
// `trackIds` (the first is the video), or when none are named for the tracks a part keeps: the main
// video track (the first one enabled, else the first), every sound track, then every timed text
// track but the chapter track (the subtitles). A named track is timed text when its sample entry is.
// Sizes and counts are checked against the bytes that hold them before anything is allocated,
// and every sample must lie inside the file: anything inconsistent is MediaError::Damaged.
// No index (nullopt) where the file is ISO media that this reader leaves to libavformat:
// fragmented, without a movie box, edits other than one shift, tables it does not read.
Result<std::optional<MovieIndex>> readMovieIndex(int descriptor, const QString &path,
                                                 const std::vector<quint32> &trackIds = {});

} // namespace media
