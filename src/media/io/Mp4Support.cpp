#include "media/io/Mp4Support.h"

namespace media {

namespace {

bool mp4HasTag(AVCodecID codec)
{
    static const AVOutputFormat *const mp4 = av_guess_format("mp4", nullptr, nullptr);
    return mp4 && avformat_query_codec(mp4, codec, FF_COMPLIANCE_NORMAL) == 1;
}

// FFmpeg 5.1's MP4 muxer has tags for these but refuses to write them unless told that
// experimental files are wanted ("flac in MP4 support is experimental").
bool writtenOnlyAsExperiment(AVCodecID codec)
{
    return codec == AV_CODEC_ID_FLAC || codec == AV_CODEC_ID_VORBIS || codec == AV_CODEC_ID_TRUEHD;
}

} // namespace

bool mp4CanCarry(AVCodecID codec)
{
    return mp4HasTag(codec) && !writtenOnlyAsExperiment(codec);
}

bool sampleTablesCarry(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H263 || codec == AV_CODEC_ID_AMR_NB || codec == AV_CODEC_ID_AMR_WB || mp4HasTag(codec);
}

} // namespace media
