/*
 * Encodes sound to AAC: it chooses a format the encoder can take for what a decoder delivers,
 * opens the encoder in that format and passes frames to it. formatFor comes before open, which
 * copies the rate, sample format and layout into the codec context as they are. send, receive and
 * encode then work on the context that open created.
 */
#include "media/encode/AudioEncoder.h"

#include "media/MediaErrors.h"
#include "media/encode/EncodeTuning.h"

namespace media {

namespace {
const AVCodec *aacEncoder()
{
    return avcodec_find_encoder(AV_CODEC_ID_AAC);
}

// The layouts of AAC's channel configurations 1 to 7 that FFmpeg's encoder takes (FFmpeg 5.1's
// encoder takes them without listing them).
const AVChannelLayout aacChannelConfigurations[] = {
    AV_CHANNEL_LAYOUT_MONO,         AV_CHANNEL_LAYOUT_STEREO,       AV_CHANNEL_LAYOUT_SURROUND,
    AV_CHANNEL_LAYOUT_4POINT0,      AV_CHANNEL_LAYOUT_5POINT0_BACK, AV_CHANNEL_LAYOUT_5POINT1_BACK,
    AV_CHANNEL_LAYOUT_7POINT1,      {},
};

// 128 kbit/s for mono and stereo, 64 kbit/s per channel above: transparent for speech and music
// from phones with AAC-LC.
int64_t bitRateFor(int channels)
{
    // Six channels, for example, get 6 * 64000 = 384000 bit/s.
    return channels <= 2 ? 128000 : 64000 * int64_t(channels);
}
} // namespace

// The list must not be null and ends at an entry with zero channels. Against the table above, a
// 7-channel source matches no count and gets the 6-channel 5.1.
AVChannelLayout closestLayout(const AVChannelLayout &source, const AVChannelLayout *supported, AVChannelLayout fallback)
{
    // The same layout; else one with as many channels (AC-3's 5.1 has side speakers where AAC's
    // has back ones: the resampler moves them over); else the fullest that has fewer.
    const AVChannelLayout *sameCount = nullptr;
    const AVChannelLayout *fewer = nullptr;
    for (const AVChannelLayout *layout = supported; layout->nb_channels; ++layout) {
        if (av_channel_layout_compare(layout, &source) == 0)
            return *layout;
        if (layout->nb_channels == source.nb_channels && !sameCount)
            sameCount = layout;
        if (layout->nb_channels < source.nb_channels && (!fewer || layout->nb_channels > fewer->nb_channels))
            fewer = layout;
    }
    if (sameCount)
        return *sameCount;
    // A layout no fuller than the fallback loses to it, so the fallback can be returned without
    // being in the list.
    if (fewer && fewer->nb_channels > fallback.nb_channels)
        return *fewer;
    return fallback;
}

AudioFormat AudioEncoder::formatFor(const AVCodecContext *decoder)
{
    AudioFormat format;
    const AVCodec *codec = aacEncoder();
    // Stays when the source's rate is not among the encoder's, as with 192000 Hz, or when no list
    // is available; the list ends at a zero.
    format.sampleRate = 48000;
    if (const int *rates = codec ? ffmpeg::supportedSampleRates(codec) : nullptr) {
        for (const int *rate = rates; *rate; ++rate)
            if (*rate == decoder->sample_rate)
                format.sampleRate = *rate;
    }

    AVChannelLayout source{};
    // Other channel orders name no standard speaker set to compare, so the default layout for
    // their count stands in, with at least one channel.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_NATIVE)
        av_channel_layout_copy(&source, &decoder->ch_layout);
    else
        av_channel_layout_default(&source, std::max(decoder->ch_layout.nb_channels, 1));
    format.layout = AV_CHANNEL_LAYOUT_STEREO;
    if (source.nb_channels == 1)
        format.layout = AV_CHANNEL_LAYOUT_MONO;
    const AVChannelLayout *layouts = codec ? ffmpeg::supportedChannelLayouts(codec) : nullptr;
    format.layout = closestLayout(source, layouts ? layouts : aacChannelConfigurations, format.layout);
    av_channel_layout_uninit(&source);
    format.sampleFormat = AV_SAMPLE_FMT_FLTP;
    return format;
}

std::optional<MediaError> AudioEncoder::open(const AudioFormat &format)
{
    const AVCodec *codec = aacEncoder();
    if (!codec)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The AAC encoder is not available."));
    m_context.reset(avcodec_alloc_context3(codec));
    if (!m_context)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the audio encoder"));

    AVCodecContext *context = m_context.get();
    context->sample_rate = format.sampleRate;
    context->sample_fmt = format.sampleFormat;
    av_channel_layout_copy(&context->ch_layout, &format.layout);
    // One tick per sample: timestamps of frames and packets count samples.
    context->time_base = {1, format.sampleRate};
    context->bit_rate = bitRateFor(format.layout.nb_channels);
    // Puts the AAC configuration in the context's extradata, where MP4 expects it, and has to be
    // set before avcodec_open2.
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ffmpeg::Dictionary options;
    options.set("aac_coder", tuning::aacCoder);
    const int result = avcodec_open2(context, codec, options.address());
    if (result < 0)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The AAC encoder cannot be opened"), result);
    return std::nullopt;
}

// Returns FFmpeg's code unchanged: AVERROR(EAGAIN) means packets must be received first. A null
// frame starts the flush.
int AudioEncoder::send(const AVFrame *frame)
{
    return avcodec_send_frame(m_context.get(), frame);
}

// AVERROR(EAGAIN) asks for another frame; AVERROR_EOF follows the last packet of a flush.
int AudioEncoder::receive(AVPacket *packet)
{
    return avcodec_receive_packet(m_context.get(), packet);
}

std::optional<MediaError> AudioEncoder::encode(const AVFrame *frame, const PacketSink &sink)
{
    return encodeEach(*this, frame, m_packet.get(), sink, "Encoding the audio failed");
}

} // namespace media
