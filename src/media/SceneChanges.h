#pragma once

#include "media/MediaErrors.h"

#include <QString>

#include <atomic>
#include <vector>

namespace media {

// Where the picture of a file's video changes from one scene to the next, read by decoding its
// video track alone at a cheap setting (no loop filter) and comparing each frame's luma, shrunk to
// a thumbnail, with the frame before: a scene changes where the mean absolute difference jumps
// past a threshold. Only the keyframes are decoded throughout; a group of pictures is decoded whole
// only where its keyframe differs from the one before, so a scene that comes and goes between two
// like keyframes is not seen. Each change is given as the moment between the last frame of one scene and the
// first of the next (seconds from the start of the movie, ascending), so a cut there falls on the
// change whichever way it is rounded to a frame. `progress` goes from 0 to 1 through the file;
// `cancelled` stops it with MediaError::Cancelled. Blocking: run it on a worker.
Result<std::vector<double>> readSceneChanges(const QString &path, const std::atomic<bool> &cancelled,
                                             std::atomic<double> &progress);

} // namespace media
