#include "media/io/Mp4Support.h"

namespace media {

bool mp4CanCarry(AVCodecID codec)
{
    static const AVOutputFormat *const mp4 = av_guess_format("mp4", nullptr, nullptr);
    return mp4 && avformat_query_codec(mp4, codec, FF_COMPLIANCE_NORMAL) == 1;
}

bool sampleTablesCarry(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H263 || codec == AV_CODEC_ID_AMR_NB || codec == AV_CODEC_ID_AMR_WB || mp4CanCarry(codec);
}

} // namespace media
