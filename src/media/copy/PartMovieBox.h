#pragma once

#include "media/copy/PartLayout.h"

#include <QByteArray>

#include <vector>

namespace media {

struct MovieIndex;

// The movie box (moov) of a part, its chunk offsets still to be filled in: the source's movie and
// track headers with the part's times, an edit list per track, the sample descriptions and track
// metadata as they are, and sample tables (stts, ctts, stss, sdtp, stsz, stsc, stco or co64).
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

// The ftyp of a part: the source's, which its sample descriptions follow; QuickTime's for a
// QuickTime movie that has none.
QByteArray partFileType(const MovieIndex &index);

} // namespace media
