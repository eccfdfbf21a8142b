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
    const QString sourceArguments = QStringLiteral("time_base=%1/%2:sample_rate=%3:sample_fmt=%4:channel_layout=%5")
                                        .arg(source->time_base.num)
                                        .arg(source->time_base.den)
                                        .arg(decoder->sample_rate)
                                        .arg(QString::fromUtf8(av_get_sample_fmt_name(decoder->sample_fmt)))
                                        .arg(layoutName(decoder->ch_layout));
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

    if (auto error = m_graph.open(FilterGraph::Kind::Audio, sourceArguments, chain))
        return error;
    if (frameSize > 0)
        av_buffersink_set_frame_size(m_graph.sink(), unsigned(frameSize));
    return std::nullopt;
}

} // namespace media
