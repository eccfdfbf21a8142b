#pragma once

#include "media/MediaErrors.h"

#include <QString>

#include <atomic>
#include <vector>

namespace media {

// The loudness of a file's sound over time, read by decoding its first sound track alone (the
// pictures are not decoded): the mean square of the samples (all channels, -1...1) in each step of
// `step` seconds from the start of the movie. Empty when the file has no sound. `progress` goes
// from 0 to 1 through the file; `cancelled` stops it with MediaError::Cancelled. Blocking: run it
// on a worker.
Result<std::vector<float>> readSoundLevels(const QString &path, double step, const std::atomic<bool> &cancelled,
                                           std::atomic<double> &progress);

} // namespace media
