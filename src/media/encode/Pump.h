#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"

#include <functional>
#include <optional>

namespace media {

// Takes an encoded packet (its contents may be moved out): the muxer, or a test.
using PacketSink = std::function<std::optional<MediaError>(AVPacket *packet)>;

inline void unreference(AVFrame *frame) { av_frame_unref(frame); }
inline void unreference(AVPacket *packet) { av_packet_unref(packet); }

// One turn of a stage of the pipeline (filter graph or encoder): `send` feeds it `input` (nullptr
// ends its input), then every frame or packet `receive` has ready goes to `take`. FFmpeg's EAGAIN
// and EOF are no failures; any other code fails as `code`, with `what` in the log.
template<typename Input, typename Output, typename Send, typename Receive, typename Take>
std::optional<MediaError> pump(Input *input, Output *output, Send &&send, Receive &&receive, Take &&take,
                               MediaError::Code code, const char *what)
{
    const int sent = send(input);
    if (sent < 0 && sent != AVERROR_EOF)
        return errors::failure(code, QString::fromUtf8(what), sent);
    for (;;) {
        const int result = receive(output);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return errors::failure(code, QString::fromUtf8(what), result);
        std::optional<MediaError> error = take(output);
        unreference(output);
        if (error)
            return error;
    }
}

// pump() for a filter graph (VideoFilter, AudioFilter): pushes `frame` (nullptr ends its input)
// and gives each frame that comes out to `take`.
template<typename Filter, typename Take>
std::optional<MediaError> filterEach(Filter &filter, AVFrame *frame, AVFrame *output, Take &&take, const char *what)
{
    return pump(
        frame, output, [&filter](AVFrame *in) { return filter.push(in); },
        [&filter](AVFrame *out) { return filter.pull(out); }, std::forward<Take>(take), MediaError::DecodeFailed, what);
}

// pump() for an encoder (VideoEncoder, AudioEncoder): sends `frame` (nullptr drains it) and gives
// each packet that comes out to `sink`.
template<typename Encoder, typename Sink>
std::optional<MediaError> encodeEach(Encoder &encoder, const AVFrame *frame, AVPacket *packet, Sink &&sink,
                                     const char *what)
{
    return pump(
        frame, packet, [&encoder](const AVFrame *in) { return encoder.send(in); },
        [&encoder](AVPacket *out) { return encoder.receive(out); }, std::forward<Sink>(sink), MediaError::EncodeFailed,
        what);
}

// pump() for a decoder: sends `packet` (nullptr drains it) and gives each frame that comes out to
// `take` while `wanted()` holds. A damaged packet or frame costs only itself, not the job.
template<typename Decoder, typename Take, typename Wanted>
std::optional<MediaError> decodeEach(Decoder &decoder, const AVPacket *packet, AVFrame *frame, Take &&take,
                                     Wanted &&wanted, const char *what)
{
    int result = decoder.send(packet);
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR_EOF)
        return errors::failure(MediaError::DecodeFailed, QString::fromUtf8(what), result);
    while (wanted()) {
        result = decoder.receive(frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result == AVERROR_INVALIDDATA)
            continue;
        if (result < 0)
            return errors::failure(MediaError::DecodeFailed, QString::fromUtf8(what), result);
        std::optional<MediaError> error = take(frame);
        av_frame_unref(frame);
        if (error)
            return error;
    }
    return std::nullopt;
}

} // namespace media
