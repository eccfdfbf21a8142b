/*
 * Turns the colour tags of a stream or a decoded frame into a description with no gaps. Both of()
 * overloads copy the tags as they are and let completedFor() fill what is unspecified from the
 * height and pixel format.
 */
#include "media/encode/VideoColour.h"

namespace media {

namespace {

// The tallest picture players still read as standard definition (576 lines: PAL).
constexpr int standardDefinitionLines = 576;

// The YUVJ formats carry full range in the format itself, so they settle the range when no tag
// does.
bool isFullRangeFormat(AVPixelFormat format)
{
    return format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P
        || format == AV_PIX_FMT_YUVJ440P || format == AV_PIX_FMT_YUVJ411P;
}

} // namespace

VideoColour VideoColour::of(const AVCodecParameters *parameters)
{
    return VideoColour{parameters->color_primaries, parameters->color_trc, parameters->color_space,
                       parameters->color_range}
        .completedFor(parameters->height, AVPixelFormat(parameters->format));
}

VideoColour VideoColour::of(const AVFrame *frame)
{
    return VideoColour{frame->color_primaries, frame->color_trc, frame->colorspace, frame->color_range}
        .completedFor(frame->height, AVPixelFormat(frame->format));
}

// Each tag is filled on its own and a stated one is kept: a 1080-line picture tagged only with
// BT.2020 primaries keeps them and gets BT.709 transfer and matrix.
VideoColour VideoColour::completedFor(int height, AVPixelFormat format) const
{
    const bool highDefinition = height > standardDefinitionLines;
    VideoColour completed = *this;
    if (completed.primaries == AVCOL_PRI_UNSPECIFIED)
        completed.primaries = highDefinition ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
    if (completed.transfer == AVCOL_TRC_UNSPECIFIED)
        completed.transfer = highDefinition ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
    if (completed.matrix == AVCOL_SPC_UNSPECIFIED)
        completed.matrix = highDefinition ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    if (completed.range == AVCOL_RANGE_UNSPECIFIED)
        completed.range = isFullRangeFormat(format) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    return completed;
}

} // namespace media
