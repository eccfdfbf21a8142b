/*
 * Opens a decoder, a filter and an encoder in that order, each set up from the one before, then
 * runs filtering and encoding as tasks on the encoder thread. filterAndEncode() and encode()
 * differ only in the step they hand to submit() and in the wait that encode() adds when draining.
 */
#include "media/encode/VideoPipeline.h"

#include "media/MediaErrors.h"

#include <memory>

namespace media {

std::optional<MediaError> VideoPipeline::open(AVFormatContext *input, const AVStream *stream, std::optional<FrameSize> box)
{
    if (auto error = m_decoder.open(stream))
        return error;
    // No picture is decoded yet, so the size comes from the stream's parameters alone.
    m_size = VideoGeometry::of(stream).scaledCodedSize(box);
    if (auto error = m_filter.open(stream, m_decoder.context(), m_size))
        return error;
    VideoEncoderSettings settings;
    settings.size = m_size;
    settings.timeBase = m_filter.outputTimeBase();
    settings.frameRate = av_guess_frame_rate(input, const_cast<AVStream *>(stream), nullptr);
    settings.colour = m_filter.outputColour();
    return m_encoder.open(settings);
}

std::optional<MediaError> VideoPipeline::filterAndEncode(const AVFrame *frame, const PacketSink &sink)
{
    return submit(frame, &VideoPipeline::filterAndEncodeHere, sink);
}

std::optional<MediaError> VideoPipeline::encode(const AVFrame *frame, const PacketSink &sink)
{
    if (auto error = submit(frame, &VideoPipeline::encodeHere, sink))
        return error;
    // The null frame is queued first, so the encoder is drained before finish() waits for the
    // remaining packets. filterAndEncode() has no such wait.
    return frame ? std::nullopt : m_encoderThread.finish(sink);
}

std::optional<MediaError> VideoPipeline::submit(const AVFrame *frame, Step step, const PacketSink &sink)
{
    // The task owns a reference of its own: the caller reuses its frame at once.
    std::shared_ptr<AVFrame> queued;
    if (frame) {
        queued.reset(av_frame_clone(frame), [](AVFrame *clone) { av_frame_free(&clone); });
        // A failed clone must stop here: queued as null, it would be taken for the request to
        // drain.
        if (!queued)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the video encoder"));
    }
    // The step writes to the thread's own `collect`, not to the caller's `sink`, which is passed
    // separately.
    return m_encoderThread.submit([this, step, queued](const PacketSink &collect) { return (this->*step)(queued.get(), collect); },
                                  sink);
}

std::optional<MediaError> VideoPipeline::filterAndEncodeHere(AVFrame *frame, const PacketSink &sink)
{
    return scale(frame, [this, &sink](AVFrame *out) { return encodeHere(out, sink); });
}

std::optional<MediaError> VideoPipeline::encodeHere(AVFrame *frame, const PacketSink &sink)
{
    return encodeEach(m_encoder, frame, m_encoded.get(), sink, "Encoding the video failed");
}

} // namespace media
