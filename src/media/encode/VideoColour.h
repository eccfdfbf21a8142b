#pragma once

#include "media/FFmpeg.h"

namespace media {

// The colour a picture's samples are in: primaries, transfer, matrix and range. Every reader of
// pictures we own (scaled exports, the reversal, still images) takes it from here, so a source
// that does not say looks the same in each, and the same as in players: what a file leaves out
// is read as players read untagged video (GStreamer's default colorimetry, browsers):
// more than 576 lines is HD, BT.709; up to 576 lines is SD, BT.601 (SMPTE 170M); the range is
// limited unless the pixel format is a full-range (JPEG) one.
struct VideoColour
{
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;

    // The stream's own tags, completed by the rule above.
    static VideoColour of(const AVCodecParameters *parameters);
    // A decoded picture's own tags, completed by the rule above.
    static VideoColour of(const AVFrame *frame);
    // Tags left unspecified take the rule's value for a picture `height` lines tall.
    VideoColour completedFor(int height, AVPixelFormat format) const;
};

} // namespace media
