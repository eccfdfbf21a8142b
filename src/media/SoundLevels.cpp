/*
 * Turns a file's sound into a row of mean squares, one for each time step. readSoundLevels opens
 * the file, narrows the demuxer to one audio stream and passes its decoded frames through a
 * converter that yields interleaved floats. LevelSums files the samples under the steps their
 * times fall in and divides only at the end. Times count from the movie's origin, so index 0 is
 * the first step of the movie.
 */
#include "media/SoundLevels.h"

#include "media/MediaErrors.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"
#include "media/io/Demuxer.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Sums the squares of the samples falling into each step.
class LevelSums
{
public:
    explicit LevelSums(double step) : m_step(step) {}

    // Each sample is placed by its own time, so a frame that straddles a boundary is split between
    // steps. With a step of 0.5, a rate of 48000 and a start of 0.25, sample 12000 lies at 0.5 s
    // and is the first to land in step 1.
    void add(double startSeconds, const float *samples, int count, int rate, int channels)
    {
        for (int i = 0; i < count; ++i) {
            const double at = startSeconds + double(i) / rate;
            // Sound from before the movie's start has no index here and is dropped.
            if (at < 0)
                continue;
            const auto step = std::size_t(at / m_step);
            // Sums and counts grow together and keep one length; a gap in the sound leaves steps
            // with a count of 0.
            if (step >= m_sums.size()) {
                m_sums.resize(step + 1, 0.0);
                m_counts.resize(step + 1, 0);
            }
            double square = 0;
            for (int c = 0; c < channels; ++c)
                square += double(samples[i * channels + c]) * samples[i * channels + c];
            // Averaged over the channels, so a count stands for one moment: a stereo pair of 1.0
            // and 0.0 adds 0.5.
            m_sums[step] += square / channels;
            ++m_counts[step];
        }
    }

    std::vector<float> levels() const
    {
        std::vector<float> levels(m_sums.size(), 0.0f);
        // A step that no sample fell into reads as silence instead of dividing by zero.
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i] = m_counts[i] ? float(m_sums[i] / double(m_counts[i])) : 0.0f;
        return levels;
    }

private:
    double m_step;
    std::vector<double> m_sums;
    std::vector<qint64> m_counts;
};

} // namespace

Result<std::vector<float>> readSoundLevels(const QString &path, double step, const std::atomic<bool> &cancelled,
                                           std::atomic<double> &progress)
{
    progress = 0.0;
    auto opened = Demuxer::open(path, &cancelled);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    Demuxer &source = std::get<Demuxer>(opened);
    AVFormatContext *context = source.context();
    const int audio = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audio < 0)
        return std::vector<float>{};
    source.readOnly(audio);
    const AVStream *stream = context->streams[audio];

    StreamDecoder decoder;
    if (auto error = decoder.open(stream))
        return *error;
    const AVCodecContext *codec = decoder.context();
    const int channels = std::max(1, codec->ch_layout.nb_channels);
    const int rate = codec->sample_rate > 0 ? codec->sample_rate : 48000;

    // Every decoder's format as interleaved floats, channels and rate kept.
    SwrContext *made = nullptr;
    AVChannelLayout layout{};
    // A layout that names no channels is replaced by the default one for `channels`, so the
    // converter's output has the stride that LevelSums reads with.
    if (av_channel_layout_copy(&layout, &codec->ch_layout) < 0 || layout.nb_channels < 1)
        av_channel_layout_default(&layout, channels);
    const int allocated = swr_alloc_set_opts2(&made, &layout, AV_SAMPLE_FMT_FLT, rate, &layout, codec->sample_fmt,
                                              rate, 0, nullptr);
    av_channel_layout_uninit(&layout);
    if (allocated < 0
        || !made)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("No sound converter for %1").arg(path));
    ffmpeg::SwrContextPtr converter(made);
    if (const int result = swr_init(converter.get()); result < 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Sound converter for %1").arg(path), result);

    // Stream times need not begin at zero: an origin of 1400000 is 1.4 s, taken off each frame's
    // time below.
    const double origin = double(source.origin()) / AV_TIME_BASE;
    const double duration = context->duration > 0 ? double(context->duration) / AV_TIME_BASE : 0.0;
    LevelSums sums(step);
    std::vector<float> buffer;
    double next = 0.0;   // where the next frame begins when it has no time
    const auto take = [&](AVFrame *frame) -> std::optional<MediaError> {
        const int64_t pts = frame->best_effort_timestamp;
        const double start = pts == AV_NOPTS_VALUE ? next : pts * av_q2d(stream->time_base) - origin;
        // Sized in floats for all channels, while swr_convert takes and returns counts per
        // channel.
        buffer.resize(std::size_t(frame->nb_samples + 64) * channels);
        uint8_t *out = reinterpret_cast<uint8_t *>(buffer.data());
        const int converted = swr_convert(converter.get(), &out, frame->nb_samples + 64,
                                          const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        if (converted < 0)
            return std::nullopt;   // a frame the converter refuses costs only itself
        sums.add(start, buffer.data(), converted, rate, channels);
        next = start + double(converted) / rate;
        if (duration > 0)
            progress = std::clamp(next / duration, 0.0, 1.0);
        return std::nullopt;
    };

    ffmpeg::FramePtr frame = ffmpeg::makeFrame();
    const auto decode = [&](AVPacket *packet) -> std::optional<MediaError> {
        // A null packet has no stream to compare and goes on to decodeEach.
        if (packet && packet->stream_index != audio)
            return std::nullopt;
        return decodeEach(decoder, packet, frame.get(), take, [] { return true; }, "Decoding sound");
    };
    if (auto error = source.forEachPacket(decode))
        return *error;
    progress = 1.0;
    return sums.levels();
}

} // namespace media
