/*
 * Opens an FFmpeg decoder from a stream's parameters and passes packets in and frames out. open()
 * must succeed before the other calls that use the context; send() and receive() hand FFmpeg's
 * codes on unchanged, for decodeEach() to sort into waiting, end and failure.
 */
#include "media/encode/StreamDecoder.h"

#include "media/MediaErrors.h"
#include "media/encode/EncodeTuning.h"

namespace media {

std::optional<MediaError> StreamDecoder::open(const AVStream *stream)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return errors::failure(MediaError::DecodeFailed,
                          QStringLiteral("No decoder for the %1 stream").arg(avcodec_get_name(stream->codecpar->codec_id)));
    m_context.reset(avcodec_alloc_context3(codec));
    if (!m_context)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for the decoder"));
    int result = avcodec_parameters_to_context(m_context.get(), stream->codecpar);
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("The stream parameters are invalid"), result);
    m_timeBase = stream->time_base;
    // The decoder needs the packets' time base to interpret their timestamps. It and the thread
    // count have to be set before avcodec_open2().
    m_context->pkt_timebase = stream->time_base;
    m_context->thread_count = tuning::decoderThreads;
    result = avcodec_open2(m_context.get(), codec, nullptr);
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed,
                            QStringLiteral("The %1 decoder cannot be opened").arg(codec->name), result);
    return std::nullopt;
}

int StreamDecoder::send(const AVPacket *packet)
{
    return avcodec_send_packet(m_context.get(), packet);
}

int StreamDecoder::receive(AVFrame *frame)
{
    return avcodec_receive_frame(m_context.get(), frame);
}

void StreamDecoder::flush()
{
    // This also lets a decoder that was drained take packets again.
    avcodec_flush_buffers(m_context.get());
}

} // namespace media
