#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"

#include <optional>

namespace media {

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

} // namespace media
