#pragma once

#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/tracks/PartChapters.h"

namespace media {

struct MovieIndex;

// A part of an ISO media source written straight from its sample index, without libavformat's
// muxer: the frames from the start to the first keyframe (and those the end cuts off from what
// they need) re-encoded to match the source, the rest copied as they are; then the movie box
// written and the samples' byte ranges copied from the source file (`sourceDescriptor`). Where
// the video (`videoStream`, nullptr when unknown) cannot be re-encoded to match, the part starts
// at the keyframe before the range and its edit list hides what comes before.
// Writes job.outputPath; on failure or cancel nothing is left there.
// `chapters`: the source's (microseconds on its time line); the part gets those of its range.
std::optional<MediaError> copyMovie(const MovieIndex &index, int sourceDescriptor, const ExportJob &job,
                                    ExportControl &control, const AVStream *videoStream = nullptr,
                                    const std::vector<Chapter> &chapters = {});

} // namespace media
