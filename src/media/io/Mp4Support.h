#pragma once

#include "media/FFmpeg.h"

namespace media {

// Whether an MP4 file can carry a stream of this codec as it is (else it must be re-encoded).
bool mp4CanCarry(AVCodecID codec);
// Whether a part written from an ISO source's own sample tables keeps pictures of this codec as
// they are: what MP4 carries, and H.263, whose sample entry ('s263', 3GPP's) ISO files carry as
// well; libavformat's MP4 muxer has no tag for it, so other containers still re-encode it.
bool sampleTablesCarryVideo(AVCodecID codec);

} // namespace media
