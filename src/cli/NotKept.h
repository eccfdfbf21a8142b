#pragma once

#include "media/MediaAsset.h"

#include <QJsonArray>
#include <QString>

#include <vector>

// What the parts of a video leave out, as `probe` and `split` tell it.
namespace cli {

// [{"index", "codec", "language", "reason"}]: reason is "bitmapSubtitles", "subtitles",
// "video", "data" or "attachment"; language is present when the source names one.
QJsonArray notKeptJson(const std::vector<media::DroppedTrack> &tracks);
// One line a track, "  #3 hdmv_pgs_subtitle (fre): bitmap subtitles", translated.
QString notKeptText(const std::vector<media::DroppedTrack> &tracks);

} // namespace cli
