#pragma once

#include "media/copy/PartLayout.h"

#include <QByteArray>

namespace media {

struct MovieIndex;

// The movie box (moov) of a part: the source's movie and track headers with the part's times,
// an edit list per track, the sample descriptions and track metadata as they are, and sample
// tables (stts, ctts, stss, sdtp, stsz, stsc, stco or co64) listing where `layout`'s copy ranges
// put each sample. Its size depends on the samples and layout.wideOffsets only, not on where
// the ranges go.
QByteArray partMovieBox(const MovieIndex &index, const PartLayout &layout);

// The ftyp of a part: the source's, which its sample descriptions follow; QuickTime's for a
// QuickTime movie that has none.
QByteArray partFileType(const MovieIndex &index);

} // namespace media
