#pragma once

#include "base/Result.h"
#include "processing/planning/ByteRates.h"

#include <QString>

#include <atomic>

// Reads where a video file's bytes lie along its time line (see ByteRates): from the sample
// tables of an MP4 (nothing but the index is read), from its packets otherwise. The tracks counted
// are those a part keeps: the main video, the sound and the subtitles. Blocking: run it off the
// main thread for a large file that is no MP4.
base::Result<ByteRates> readByteRates(const QString &path, const std::atomic<bool> *cancelled = nullptr);
