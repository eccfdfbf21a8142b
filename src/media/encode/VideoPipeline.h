#pragma once

#include "media/FFmpeg.h"
#include "media/encode/EncoderThread.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"
#include "media/encode/VideoEncoder.h"
#include "media/encode/VideoFilter.h"
#include "media/encode/VideoGeometry.h"

#include <optional>

namespace media {

// The video side of every encode (scaled export, reversed copy): the source stream's decoder,
// the filter that scales (and tone-maps) into the output size, and the H.264 encoder.
class VideoPipeline
{
public:
    // Opens the three stages for `stream` of `input`, scaled to fit `box` (the source's size
    // when there is none).
    std::optional<MediaError> open(AVFormatContext *input, const AVStream *stream, std::optional<FrameSize> box);

    // Sends `packet` (nullptr drains) to the decoder and gives each frame to `take` while
    // `wanted()` holds.
    template<typename Take, typename Wanted>
    std::optional<MediaError> decode(const AVPacket *packet, Take &&take, Wanted &&wanted)
    {
        return decodeEach(m_decoder, packet, m_decoded.get(), std::forward<Take>(take), std::forward<Wanted>(wanted),
                          "Decoding the video failed");
    }
    // Scales `frame` (nullptr drains the filter) on the caller's thread and gives each picture
    // that comes out to `take`: for a job that orders the pictures itself before encoding them.
    template<typename Take>
    std::optional<MediaError> scale(AVFrame *frame, Take &&take)
    {
        return filterEach(m_filter, frame, m_filtered.get(), std::forward<Take>(take), "Scaling the video failed");
    }
    // Scales `frame` (nullptr drains the filter) and encodes what comes out. Both run on the
    // pipeline's encoder thread: `sink` gets the packets ready so far, on the caller's thread.
    std::optional<MediaError> filterAndEncode(const AVFrame *frame, const PacketSink &sink);
    // Encodes a scaled frame the same way; nullptr drains the encoder and returns once every
    // packet reached `sink`.
    std::optional<MediaError> encode(const AVFrame *frame, const PacketSink &sink);

    StreamDecoder &decoder() { return m_decoder; }
    VideoFilter &filter() { return m_filter; }
    VideoEncoder &encoder() { return m_encoder; }
    FrameSize size() const { return m_size; }

private:
    using Step = std::optional<MediaError> (VideoPipeline::*)(AVFrame *frame, const PacketSink &sink);
    std::optional<MediaError> submit(const AVFrame *frame, Step step, const PacketSink &sink);
    std::optional<MediaError> filterAndEncodeHere(AVFrame *frame, const PacketSink &sink);
    std::optional<MediaError> encodeHere(AVFrame *frame, const PacketSink &sink);

    StreamDecoder m_decoder;
    VideoFilter m_filter;
    VideoEncoder m_encoder;
    FrameSize m_size;
    ffmpeg::FramePtr m_decoded = ffmpeg::makeFrame();
    // On the thread that scales: the encoder thread for filterAndEncode(), the caller's for scale()
    // (a job uses one of the two).
    ffmpeg::FramePtr m_filtered = ffmpeg::makeFrame();
    ffmpeg::PacketPtr m_encoded = ffmpeg::makePacket();   // on the encoder thread only
    EncoderThread m_encoderThread;   // last: stopped before the stages it runs go
};

} // namespace media
