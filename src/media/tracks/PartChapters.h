#pragma once

#include "media/tracks/TrackSpan.h"

#include <QString>

#include <vector>

namespace media {

// A chapter of a movie: where it begins and ends on the movie's clock, and its title. A source's
// chapter whose end is not after its start (some files store 0) ends where the next one begins,
// the last one never.
struct Chapter
{
    TrackSpan span;
    QString title;

    bool operator==(const Chapter &) const = default;
};

// The chapter list of a part cut from `part` of a movie with the chapters `source` (in any order,
// same clock as `part`), on the part's clock: the chapter in effect at the part's start begins the
// list at 0 under its own title, then every chapter that begins inside the part, each ending where
// it ends in the source or where the part ends. Nothing begins at or past the part's end.
std::vector<Chapter> chaptersOfPart(std::vector<Chapter> source, const TrackSpan &part);

} // namespace media
