#pragma once

#include "media/MediaErrors.h"

namespace media {

class CopySource;

// How a stream copy of a source is made.
enum class CopyPath {
    SampleTables,   // MP4, MOV, 3GP, M4V with their tables in the movie box: written from them (MovieCopy)
    Libraries,      // every other container, and sound MP4 cannot carry: libavformat's remux (Remuxer)
};

// The path remux() takes for `source`; reading its sample index where it has one (Damaged when
// that index is inconsistent): for the SampleTables path, source.movieIndex() then holds it.
Result<CopyPath> copyPathFor(CopySource &source);

} // namespace media
