#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"

#include <QString>

#include <optional>

namespace media {

// An FFmpeg filter graph with one source and one sink: `chain` between a buffer source made with
// `sourceArguments` and a buffer sink. The audio and video filters are built on it.
class FilterGraph
{
public:
    enum class Kind { Audio, Video };

    std::optional<MediaError> open(Kind kind, const QString &sourceArguments, const QString &chain);

    // FFmpeg's codes. push(nullptr) ends the input; pull gives AVERROR(EAGAIN) until a frame is ready.
    int push(AVFrame *frame);
    int pull(AVFrame *frame);
    AVRational outputTimeBase() const;
    AVFilterContext *sink() const { return m_sink; }

private:
    ffmpeg::FilterGraphPtr m_graph;
    AVFilterContext *m_source = nullptr;   // owned by the graph
    AVFilterContext *m_sink = nullptr;     // owned by the graph
};

} // namespace media
