#pragma once

#include "media/copy/PartLayout.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace media {

struct MovieIndex;

// The movie box (moov) of a part, its chunk offsets still to be filled in: the source's movie and
// track headers with the part's times, an edit list per track, the track references, sample
// descriptions and track metadata as they are, and sample tables (stts, ctts, stss, sdtp, stsz, stsc, stco or co64).
// Its size depends on the samples and layout.wideOffsets only, not on where the pieces go.
struct PartMovieBox
{
    QByteArray bytes;
    // Each chunk's offset field: where it is in `bytes`, and where its first sample lies.
    std::vector<std::pair<qsizetype, SampleLocation>> chunkOffsets;

    // Writes the offsets once the pieces are placed.
    void placeChunks(const PartLayout &layout);
};

PartMovieBox partMovieBox(const MovieIndex &index, const PartLayout &layout);

// A track's sample tables (stts, ctts, stss, sdtp, stsz, stsc and stco or co64) as its samples are
// appended in decoding order: what the movie box holds for them, its size known at every step.
class SampleTables
{
public:
    explicit SampleTables(const TrackIndex &source);

    void append(const PartSample &sample);
    std::size_t sampleCount() const { return m_sizes.size(); }
    quint64 mediaDuration() const { return m_mediaDuration; }
    // The composition offsets appended so far: all equal, and the smallest of them.
    bool offsetsVary() const { return m_offsetsVary; }
    int32_t smallestOffset() const { return m_smallestOffset; }
    qsizetype size(bool wideOffsets) const;
    // Writes the boxes to `out`, noting where each chunk's offset goes in `movie`.
    void write(QByteArray &out, PartMovieBox &movie, bool wideOffsets) const;

private:
    struct Chunk
    {
        SampleLocation location;
        quint32 samples = 0;
        quint32 description = 0;
    };
    bool writesCompositionOffsets() const;
    bool writesSyncSamples() const { return m_syncNumbers.size() != m_sizes.size(); }
    bool sameSize() const { return m_sizeRuns <= 1; }
    std::size_t chunkChanges() const;

    bool m_sourceHasOffsets = false;
    bool m_sourceHasDependencies = false;
    std::vector<std::pair<quint32, int64_t>> m_durations;   // runs of equal neighbours
    std::vector<std::pair<quint32, int32_t>> m_offsets;
    bool m_anyOffset = false;
    bool m_offsetsVary = false;
    int32_t m_smallestOffset = 0;
    std::vector<quint32> m_syncNumbers;
    std::vector<uint8_t> m_dependencies;
    std::vector<uint32_t> m_sizes;
    std::size_t m_sizeRuns = 0;
    std::vector<Chunk> m_chunks;
    std::size_t m_changesBeforeLastChunk = 0;   // chunks, all but the last, that begin a stsc entry
    std::optional<PartSample> m_last;
    quint64 m_mediaDuration = 0;
};

// The size partMovieBox() gives a part of `index` with these tracks, worked out without writing it.
class MovieBoxSize
{
public:
    explicit MovieBoxSize(const MovieIndex &index);

    // One track: its edit (PartTrack's own samples are not read) and its tables.
    struct Track
    {
        const PartTrack *edit = nullptr;
        const SampleTables *tables = nullptr;
    };
    qsizetype of(const std::vector<Track> &tracks, const std::vector<Chapter> &chapters, bool wideOffsets) const;

private:
    // A movie, track or media header's size: 12 bytes more where its times need 64 bits.
    struct HeaderSize
    {
        qsizetype narrow = 0;
        bool wide = false;   // whatever the duration
        qsizetype with(quint64 duration) const { return narrow + (wide || duration > 0xffffffffu ? 12 : 0); }
    };
    struct TrackSizes
    {
        HeaderSize track;
        HeaderSize media;
        qsizetype boxes = 0;   // what does not change with the part: the copied boxes and the headers of the others
    };

    std::vector<TrackSizes> m_tracks;   // as MovieIndex::tracks
    HeaderSize m_movieHeader;
    qsizetype m_metadataWithoutChapters = 0;
    bool m_metadataHasUserData = false;
};

// The ftyp of a part: the source's, which its sample descriptions follow; QuickTime's for a
// QuickTime movie that has none.
QByteArray partFileType(const MovieIndex &index);

} // namespace media
