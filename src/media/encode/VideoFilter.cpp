#include "media/encode/VideoFilter.h"

#include "media/MediaErrors.h"
#include "media/encode/EncodeTuning.h"

namespace media {

bool isHdrTransfer(AVColorTransferCharacteristic transfer)
{
    return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67;
}

namespace {

// Linearise with the source's own tags (BT.2020 assumed where the file leaves them out), map the
// highlights with Hable's curve into BT.709 primaries, then back to limited-range BT.709 8-bit.
// Scaling happens in the first step so the costly float stages run at the output size.
QString toneMappingChain(const AVCodecParameters *source, FrameSize output)
{
    const int primaries = source->color_primaries == AVCOL_PRI_UNSPECIFIED ? AVCOL_PRI_BT2020 : source->color_primaries;
    const int matrix = source->color_space == AVCOL_SPC_UNSPECIFIED ? AVCOL_SPC_BT2020_NCL : source->color_space;
    const int range = source->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    return QStringLiteral("zscale=w=%1:h=%2:filter=bicubic:tin=%3:pin=%4:min=%5:rin=%6:t=linear:npl=100,"
                          "format=gbrpf32le,zscale=p=bt709,tonemap=tonemap=hable:desat=0,"
                          "zscale=t=bt709:m=bt709:r=tv,format=yuv420p,setsar=1")
        .arg(output.width)
        .arg(output.height)
        .arg(int(source->color_trc))
        .arg(primaries)
        .arg(matrix)
        .arg(range);
}

// Full-range (JPEG) sources are converted to limited range; others keep their range, which lets the
// scaler pass frames through untouched when size and format already match.
QString scalingChain(FrameSize output, bool fullRange)
{
    return QStringLiteral("scale=w=%1:h=%2:flags=%3%4,format=yuv420p,setsar=1")
        .arg(output.width)
        .arg(output.height)
        .arg(QLatin1String(tuning::scalerFlags))
        .arg(fullRange ? QStringLiteral(":out_range=tv") : QString());
}

bool isFullRange(const AVCodecContext *decoder)
{
    return decoder->color_range == AVCOL_RANGE_JPEG || decoder->pix_fmt == AV_PIX_FMT_YUVJ420P
        || decoder->pix_fmt == AV_PIX_FMT_YUVJ422P || decoder->pix_fmt == AV_PIX_FMT_YUVJ444P;
}

} // namespace

std::optional<MediaError> VideoFilter::open(const AVStream *source, const AVCodecContext *decoder, FrameSize output)
{
    const AVCodecParameters *parameters = source->codecpar;
    m_toneMapping = isHdrTransfer(parameters->color_trc);
    if (m_toneMapping) {
        m_colour = {AVCOL_PRI_BT709, AVCOL_TRC_BT709, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG};
    } else {
        // The samples keep their matrix through the scaler; only full range becomes limited.
        m_colour = VideoColour::of(parameters);
        m_colour.range = AVCOL_RANGE_MPEG;
    }

    const AVRational aspect = decoder->sample_aspect_ratio.num > 0 ? decoder->sample_aspect_ratio : AVRational{1, 1};
    const QString sourceArguments = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                                        .arg(decoder->width)
                                        .arg(decoder->height)
                                        .arg(int(decoder->pix_fmt))
                                        .arg(source->time_base.num)
                                        .arg(source->time_base.den)
                                        .arg(aspect.num)
                                        .arg(aspect.den);
    const QString chain = m_toneMapping ? toneMappingChain(parameters, output)
                                       : scalingChain(output, isFullRange(decoder));
    return m_graph.open(FilterGraph::Kind::Video, sourceArguments, chain);
}

} // namespace media
