#pragma once

#include "media/FFmpeg.h"

namespace media {

// Whether libavformat's MP4 muxer writes a stream of this codec as it is (else it must be
// re-encoded): not FLAC, Vorbis or TrueHD, which it writes only as an experiment.
bool mp4CanCarry(AVCodecID codec);
// Whether a part written from an ISO source's own sample tables keeps a stream of this codec as
// it is: every codec MP4 has a sample entry for, and what old phones' 3GP files hold, H.263 pictures and AMR sound,
// whose sample entries ('s263', 'samr', 'sawb', 3GPP's) ISO files carry as well. libavformat's MP4
// muxer has no tag for them, so other containers still re-encode them.
bool sampleTablesCarry(AVCodecID codec);

} // namespace media
