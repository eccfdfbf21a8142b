#pragma once

#include "media/encode/AudioFilter.h"
#include "media/FFmpeg.h"
#include "media/MediaTypes.h"
#include "media/encode/Pump.h"

#include <optional>

namespace media {

// The layout among `supported` (ended by one without channels) that keeps `source` best: the same
// layout, else one with as many channels, else the fullest with fewer (if fuller than
// `fallback`), else `fallback`.
AVChannelLayout closestLayout(const AVChannelLayout &source, const AVChannelLayout *supported, AVChannelLayout fallback);

// AAC-LC through FFmpeg's own encoder.
class AudioEncoder
{
public:
    // The AAC format closest to a decoded stream: its rate when AAC supports it (else 48 kHz), its
    // layout as closestLayout() finds it among AAC's, planar float. Never fewer channels than
    // the source where AAC has a layout with as many.
    static AudioFormat formatFor(const AVCodecContext *decoder);

    std::optional<MediaError> open(const AudioFormat &format);

    int send(const AVFrame *frame);   // nullptr drains the encoder
    int receive(AVPacket *packet);
    // Sends `frame` (nullptr drains) and gives every packet ready to `sink`.
    std::optional<MediaError> encode(const AVFrame *frame, const PacketSink &sink);
    // Samples per frame the encoder expects.
    int frameSize() const { return m_context->frame_size; }
    AVCodecContext *context() const { return m_context.get(); }

private:
    ffmpeg::CodecContextPtr m_context;
    ffmpeg::PacketPtr m_packet = ffmpeg::makePacket();
};

} // namespace media
