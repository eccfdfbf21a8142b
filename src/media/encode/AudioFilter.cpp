#include "media/encode/AudioFilter.h"

#include "media/MediaErrors.h"

namespace media {

QString layoutName(const AVChannelLayout &layout)
{
    AVChannelLayout described{};
    if (layout.order == AV_CHANNEL_ORDER_NATIVE || layout.order == AV_CHANNEL_ORDER_CUSTOM)
        av_channel_layout_copy(&described, &layout);
    else
        av_channel_layout_default(&described, std::max(layout.nb_channels, 1));
    char name[128] = {};
    av_channel_layout_describe(&described, name, sizeof name);
    av_channel_layout_uninit(&described);
    return QString::fromUtf8(name);
}

std::optional<MediaError> AudioFilter::open(const AVStream *source, const AVCodecContext *decoder,
                                            const AudioFormat &target, std::optional<SampleSpan> keep, int frameSize)
{
    // The graph counts in samples: a container's coarse clock (ASF and Matroska tick in
    // milliseconds) rounds a frame of 2048 samples at 48 kHz to 42 or 43 ms, and that jitter would
    // reach the encoder as frames overlapping or apart.
    m_sourceTimeBase = source->time_base;
    m_sampleTimeBase = AVRational{1, decoder->sample_rate};
    m_lastSampleTime = AV_NOPTS_VALUE;
    const QString sourceArguments = QStringLiteral("time_base=%1/%2:sample_rate=%3:sample_fmt=%4:channel_layout=%5")
                                        .arg(m_sampleTimeBase.num)
                                        .arg(m_sampleTimeBase.den)
                                        .arg(decoder->sample_rate)
                                        .arg(QString::fromUtf8(av_get_sample_fmt_name(decoder->sample_fmt)))
                                        .arg(layoutName(decoder->ch_layout));
    QString chain;
    if (keep) {
        chain = QStringLiteral("atrim=start_pts=%1:end_pts=%2,")
                    .arg(av_rescale_q(keep->start, source->time_base, m_sampleTimeBase))
                    .arg(av_rescale_q(keep->end, source->time_base, m_sampleTimeBase));
    }
    chain += QStringLiteral("aresample=%1,aformat=sample_fmts=%2:sample_rates=%1:channel_layouts=%3")
                 .arg(target.sampleRate)
                 .arg(QString::fromUtf8(av_get_sample_fmt_name(target.sampleFormat)))
                 .arg(layoutName(target.layout));

    if (auto error = m_graph.open(FilterGraph::Kind::Audio, sourceArguments, chain))
        return error;
    if (frameSize > 0)
        av_buffersink_set_frame_size(m_graph.sink(), unsigned(frameSize));
    return std::nullopt;
}

int AudioFilter::push(AVFrame *frame)
{
    // Timestamps within a tick of the source's clock from where the previous frame ended are
    // taken to follow it exactly; a real gap or overlap keeps its own time. A frame without one
    // (the decoder's last, drained at the end of an ASF file) follows the previous frame.
    if (frame && frame->pts != AV_NOPTS_VALUE) {
        frame->pts = av_rescale_delta(m_sourceTimeBase, frame->pts, m_sampleTimeBase, frame->nb_samples,
                                      &m_lastSampleTime, m_sampleTimeBase);
    } else if (frame && m_lastSampleTime != AV_NOPTS_VALUE) {
        frame->pts = m_lastSampleTime;
        m_lastSampleTime += frame->nb_samples;
    }
    return m_graph.push(frame);
}

} // namespace media
