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
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for the audio filters"));

    const QString sourceArguments = QStringLiteral("time_base=%1/%2:sample_rate=%3:sample_fmt=%4:channel_layout=%5")
                                        .arg(source->time_base.num)
                                        .arg(source->time_base.den)
                                        .arg(decoder->sample_rate)
                                        .arg(QString::fromUtf8(av_get_sample_fmt_name(decoder->sample_fmt)))
                                        .arg(layoutName(decoder->ch_layout));
    int result = avfilter_graph_create_filter(&m_source, avfilter_get_by_name("abuffer"), "in",
                                              sourceArguments.toUtf8().constData(), nullptr, m_graph.get());
    if (result >= 0)
        result = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                              m_graph.get());
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("The audio filters cannot be created"), result);

    QString chain;
    if (keep) {
        // atrim counts in samples of the input rate, whatever the stream's time base (Matroska's is 1/1000).
        const AVRational samples{1, decoder->sample_rate};
        chain = QStringLiteral("atrim=start_pts=%1:end_pts=%2,")
                    .arg(av_rescale_q(keep->start, source->time_base, samples))
                    .arg(av_rescale_q(keep->end, source->time_base, samples));
    }
    chain += QStringLiteral("aresample=%1,aformat=sample_fmts=%2:sample_rates=%1:channel_layouts=%3")
                 .arg(target.sampleRate)
                 .arg(QString::fromUtf8(av_get_sample_fmt_name(target.sampleFormat)))
                 .arg(layoutName(target.layout));

    ffmpeg::FilterInOutPtr outputs(avfilter_inout_alloc());
    ffmpeg::FilterInOutPtr inputs(avfilter_inout_alloc());
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    AVFilterInOut *rawInputs = inputs.release();
    AVFilterInOut *rawOutputs = outputs.release();
    result = avfilter_graph_parse_ptr(m_graph.get(), chain.toUtf8().constData(), &rawInputs, &rawOutputs, nullptr);
    inputs.reset(rawInputs);
    outputs.reset(rawOutputs);
    if (result >= 0)
        result = avfilter_graph_config(m_graph.get(), nullptr);
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed,
                            QStringLiteral("The audio filters cannot be set up (%1)").arg(chain), result);
    if (frameSize > 0)
        av_buffersink_set_frame_size(m_sink, unsigned(frameSize));
    return std::nullopt;
}

int AudioFilter::push(AVFrame *frame)
{
    return av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int AudioFilter::pull(AVFrame *frame)
{
    return av_buffersink_get_frame(m_sink, frame);
}

AVRational AudioFilter::outputTimeBase() const
{
    return av_buffersink_get_time_base(m_sink);
}

} // namespace media
