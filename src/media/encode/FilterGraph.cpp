/*
 * Builds an FFmpeg graph from a textual chain and passes frames through it. open() creates the two
 * end filters, parses the chain between them and configures the whole; push(), pull() and
 * outputTimeBase() need it to have succeeded.
 */
#include "media/encode/FilterGraph.h"

#include "media/MediaErrors.h"

namespace media {

std::optional<MediaError> FilterGraph::open(Kind kind, const QString &sourceArguments, const QString &chain)
{
    const bool audio = kind == Kind::Audio;
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for the filters"));
    int result = avfilter_graph_create_filter(&m_source, avfilter_get_by_name(audio ? "abuffer" : "buffer"), "in",
                                              sourceArguments.toUtf8().constData(), nullptr, m_graph.get());
    if (result >= 0)
        result = avfilter_graph_create_filter(&m_sink, avfilter_get_by_name(audio ? "abuffersink" : "buffersink"),
                                              "out", nullptr, nullptr, m_graph.get());
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("The filters cannot be created"), result);

    ffmpeg::FilterInOutPtr outputs(avfilter_inout_alloc());
    ffmpeg::FilterInOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for the filters"));
    // The names are seen from outside the chain: the source's output feeds the chain's open input
    // "in", and the chain's open output "out" feeds the sink. They are duplicated because freeing
    // the lists frees the names too.
    outputs->name = av_strdup("in");
    outputs->filter_ctx = m_source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = m_sink;
    // The parser takes both lists and gives back what it left unconnected.
    AVFilterInOut *rawInputs = inputs.release();
    // Ownership is released before the call because the parser frees or replaces the entries;
    // keeping it would free them twice.
    AVFilterInOut *rawOutputs = outputs.release();
    result = avfilter_graph_parse_ptr(m_graph.get(), chain.toUtf8().constData(), &rawInputs, &rawOutputs, nullptr);
    inputs.reset(rawInputs);
    outputs.reset(rawOutputs);
    // Configuring negotiates formats and sets up the links, which gives the sink its time base.
    if (result >= 0)
        result = avfilter_graph_config(m_graph.get(), nullptr);
    if (result < 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("The filters cannot be set up (%1)").arg(chain),
                               result);
    return std::nullopt;
}

int FilterGraph::push(AVFrame *frame)
{
    // The graph takes its own reference, so the frame stays the caller's to unreference.
    return av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int FilterGraph::pull(AVFrame *frame)
{
    return av_buffersink_get_frame(m_sink, frame);
}

AVRational FilterGraph::outputTimeBase() const
{
    return av_buffersink_get_time_base(m_sink);
}

} // namespace media
