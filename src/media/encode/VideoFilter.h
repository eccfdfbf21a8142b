#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"
#include "media/encode/FilterGraph.h"
#include "media/encode/VideoColour.h"
#include "media/encode/VideoGeometry.h"

#include <optional>

namespace media {

// True for the HDR transfers (PQ and HLG) that an 8-bit SDR output must tone-map.
bool isHdrTransfer(AVColorTransferCharacteristic transfer);

// Turns decoded pictures into what the H.264 encoder takes: scaled to the output size, 8-bit yuv420p,
// limited range, square pixels; HDR pictures tone-mapped to SDR BT.709 on the way. Per-frame only,
// so frames may be pushed in any order and timestamps pass through unchanged.
class VideoFilter
{
public:
    std::optional<MediaError> open(const AVStream *source, const AVCodecContext *decoder, FrameSize output);

    // FFmpeg's codes. push(nullptr) ends the input; pull gives AVERROR(EAGAIN) until a frame is ready.
    int push(AVFrame *frame) { return m_graph.push(frame); }
    int pull(AVFrame *frame) { return m_graph.pull(frame); }

    AVRational outputTimeBase() const { return m_graph.outputTimeBase(); }
    // The colour written on the encoded stream: always stated, untagged sources by VideoColour's rule.
    VideoColour outputColour() const { return m_colour; }
    bool isToneMapping() const { return m_toneMapping; }

private:
    FilterGraph m_graph;
    VideoColour m_colour;
    bool m_toneMapping = false;
};

} // namespace media
