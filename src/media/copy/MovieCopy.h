#pragma once

#include "media/ExportJob.h"

namespace media {

struct MovieIndex;

// A part of an ISO media source written straight from its sample index, without libavformat:
// plan() the part, write its movie box, copy its samples' byte ranges from the source file
// (`sourceDescriptor`) into it. Writes job.outputPath; on failure or cancel nothing is left there.
std::optional<MediaError> copyMovie(const MovieIndex &index, int sourceDescriptor, const ExportJob &job,
                                    ExportControl &control);

} // namespace media
