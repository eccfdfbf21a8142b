/*
 * Plays an audio track backwards by way of a file of raw samples. In the first pass packets go
 * through the decoder and the filter to appendFiltered(), which lines them up by timestamp and
 * appends them to m_store. setMirrorSpan() then fixes the source span, and encodeUntil() reads
 * blocks from the end of that span, reverses them and encodes them. Positions are absolute sample
 * numbers at the output rate; m_storeStart links them to offsets in the store. The calls must come
 * in this order: open, store, finishStoring, setMirrorSpan, then encoding.
 */
#include "media/reverse/ReversedAudioTrack.h"

#include "media/MediaErrors.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace media {

namespace {
constexpr qint64 bytesPerSample = qint64(sizeof(float));

// Qt reports a full disk as a resource error.
MediaError storeFailure(const QFileDevice &file)
{
    if (file.error() == QFileDevice::ResourceError)
        return errors::fromWriteCode(AVERROR(ENOSPC));
    return errors::failure(MediaError::WriteFailed, QStringLiteral("Writing the audio store failed: %1").arg(file.errorString()));
}
} // namespace

std::optional<MediaError> ReversedAudioTrack::open(const AVStream *source)
{
    if (auto error = m_decoder.open(source))
        return error;
    m_format = AudioEncoder::formatFor(m_decoder.context());
    if (auto error = m_encoder.open(m_format))
        return error;
    AudioFormat stored = m_format;
    // The store is interleaved, so all channels of one sample lie together and a sample number
    // turns into a byte offset by multiplication. m_format itself stays as the encoder wants it.
    stored.sampleFormat = AV_SAMPLE_FMT_FLT;
    if (auto error = m_filter.open(source, m_decoder.context(), stored, std::nullopt, 0))
        return error;
    m_channels = m_format.layout.nb_channels;
    m_store.setFileTemplate(QDir::temp().filePath(QStringLiteral("partwise-audio-XXXXXX.pcm")));
    if (!m_store.open())
        return errors::failure(MediaError::WriteFailed,
                          QStringLiteral("No temporary file for the audio: %1").arg(m_store.errorString()));
    return std::nullopt;
}

std::optional<MediaError> ReversedAudioTrack::store(const AVPacket *packet)
{
    return decodeEach(
        m_decoder, packet, m_decoded.get(),
        [this](AVFrame *frame) {
            // The filter works from pts, and the best-effort value can supply a time where the
            // frame's own is missing.
            frame->pts = frame->best_effort_timestamp;
            return filter(frame);
        },
        [] { return true; }, "Decoding the audio failed");
}

// The decoder is drained before the filter, because its last frames still have to pass through it.
// The flush brings out delayed write errors before the store is read back.
std::optional<MediaError> ReversedAudioTrack::finishStoring()
{
    if (auto error = store(nullptr))
        return error;
    if (auto error = filter(nullptr))
        return error;
    if (!m_store.flush())
        return storeFailure(m_store);
    return std::nullopt;
}

std::optional<MediaError> ReversedAudioTrack::filter(AVFrame *frame)
{
    return filterEach(m_filter, frame, m_filtered.get(), [this](AVFrame *out) { return appendFiltered(out); },
                      "Converting the audio failed");
}

std::optional<MediaError> ReversedAudioTrack::appendFiltered(AVFrame *frame)
{
    const auto *samples = reinterpret_cast<const float *>(frame->data[0]);
    int64_t count = frame->nb_samples;
    if (frame->pts != AV_NOPTS_VALUE) {
        const int64_t position = av_rescale_q(frame->pts, m_filter.outputTimeBase(), {1, m_format.sampleRate});
        if (!m_hasStart) {
            m_storeStart = position;
            m_hasStart = true;
        }
        // Timestamps decide where audio belongs; jitter of up to 10 ms is taken as contiguous.
        const int64_t expected = m_storeStart + m_storedSamples;
        // At 48 kHz this is 480 samples. If 48000 is expected, a frame at 48300 is appended as it
        // is, one at 50000 gets 2000 samples of silence before it, and one of 1024 samples at
        // 47000 loses its first 1000.
        const int64_t tolerance = m_format.sampleRate / 100;
        if (position > expected + tolerance) {
            // The block of silence is limited to 1,048,576 samples per channel and written
            // repeatedly, so a long gap does not need a buffer of its own length.
            const std::vector<float> silence(size_t(std::min<int64_t>(position - expected, 1 << 20)) * m_channels, 0.0f);
            for (int64_t missing = position - expected; missing > 0;) {
                const int64_t part = std::min<int64_t>(missing, int64_t(silence.size()) / m_channels);
                if (auto error = appendSamples(silence.data(), part))
                    return error;
                missing -= part;
            }
        } else if (position < expected - tolerance) {
            const int64_t overlap = std::min<int64_t>(expected - position, count);
            samples += overlap * m_channels;
            count -= overlap;
        }
    } else if (!m_hasStart) {
        // Without a timestamp the store starts at sample 0. Marking the start as known keeps a
        // later timestamp from moving it once samples are stored.
        m_hasStart = true;
    }
    return appendSamples(samples, count);
}

std::optional<MediaError> ReversedAudioTrack::appendSamples(const float *samples, int64_t count)
{
    // Nothing is left to write when the overlap covered the whole frame.
    if (count <= 0)
        return std::nullopt;
    const qint64 bytes = count * m_channels * bytesPerSample;
    if (m_store.write(reinterpret_cast<const char *>(samples), bytes) != bytes)
        return storeFailure(m_store);
    m_storedSamples += count;
    return std::nullopt;
}

void ReversedAudioTrack::setMirrorSpan(double startSeconds, double endSeconds)
{
    m_mirrorStart = std::llround(startSeconds * m_format.sampleRate);
    m_mirrorEnd = std::max(m_mirrorStart, int64_t(std::llround(endSeconds * m_format.sampleRate)));
}

void ReversedAudioTrack::readBackwards(int64_t outputSample, int count, AVFrame *frame)
{
    // Output sample k plays absolute source sample mirrorEnd - 1 - k; the block read here is the
    // source run [mirrorEnd - outputSample - count, mirrorEnd - outputSample), taken back to front.
    const int64_t sourceFirst = m_mirrorEnd - outputSample - count - m_storeStart;
    // Zeroed first, so any part of the block outside the stored samples plays as silence. If
    // sourceFirst is -100, reading starts at stored sample 0 and lands 100 samples into the
    // buffer.
    m_buffer.assign(size_t(count) * m_channels, 0.0f);
    const int64_t from = std::max<int64_t>(sourceFirst, 0);
    const int64_t to = std::min<int64_t>(sourceFirst + count, m_storedSamples);
    if (to > from) {
        m_store.seek(from * m_channels * bytesPerSample);
        m_store.read(reinterpret_cast<char *>(m_buffer.data() + (from - sourceFirst) * m_channels),
                     (to - from) * m_channels * bytesPerSample);
    }
    for (int c = 0; c < m_channels; ++c) {
        auto *plane = reinterpret_cast<float *>(frame->extended_data[c]);
        // Reverses the samples while splitting the channels into planes. With the mirror end at
        // 48000, the store starting at 0 and a first block of 1024, the block is source 46976 to
        // 47999 and plane[0] gets 47999.
        for (int i = 0; i < count; ++i)
            plane[i] = m_buffer[size_t(count - 1 - i) * m_channels + c];
    }
}

std::optional<MediaError> ReversedAudioTrack::encodeUntil(double seconds, const PacketSink &sink)
{
    const int64_t total = m_mirrorEnd - m_mirrorStart;
    // Blocks are encoded whole, so a call can run past its target and the next one continues from
    // m_encodedSamples. At 48 kHz with 1024-sample frames, 0.5 s means 24000 samples and 24
    // blocks, or 24576 samples. Only the block at the end of the span may be shorter.
    const int64_t target = std::min<int64_t>(total, int64_t(std::ceil(seconds * m_format.sampleRate)));
    const int frameSize = m_encoder.frameSize() > 0 ? m_encoder.frameSize() : 1024;
    while (m_encodedSamples < target) {
        const int count = int(std::min<int64_t>(frameSize, total - m_encodedSamples));
        m_reversed->format = m_format.sampleFormat;
        m_reversed->sample_rate = m_format.sampleRate;
        m_reversed->nb_samples = count;
        av_channel_layout_copy(&m_reversed->ch_layout, &m_format.layout);
        int result = av_frame_get_buffer(m_reversed.get(), 0);
        if (result < 0)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the audio"), result);
        readBackwards(m_encodedSamples, count, m_reversed.get());
        m_reversed->pts = m_encodedSamples;
        m_encodedSamples += count;
        auto error = m_encoder.encode(m_reversed.get(), sink);
        // Released before the error check, so the frame is blank on both paths and ready for new
        // buffers in the next round.
        av_frame_unref(m_reversed.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> ReversedAudioTrack::finishEncoding(const PacketSink &sink)
{
    // The extra second puts the target safely beyond the span, where encodeUntil() clamps it, so
    // rounding cannot leave samples behind.
    if (auto error = encodeUntil(double(m_mirrorEnd - m_mirrorStart) / m_format.sampleRate + 1.0, sink))
        return error;
    return m_encoder.encode(nullptr, sink);
}

} // namespace media
