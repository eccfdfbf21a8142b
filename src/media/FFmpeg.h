#pragma once

// The one place that includes FFmpeg. Every FFmpeg object is owned by a unique_ptr
// with the matching free function; no raw owning pointers elsewhere.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <memory>

namespace media::ffmpeg {

template<typename T, void (*Free)(T **)>
struct PointerToPointerDeleter
{
    void operator()(T *object) const { Free(&object); }
};

template<typename T, void (*Free)(T *)>
struct PointerDeleter
{
    void operator()(T *object) const { Free(object); }
};

inline void closeInput(AVFormatContext **context) { avformat_close_input(context); }

// An output context owns its AVIOContext only once avio_open has run; close it first.
inline void freeOutput(AVFormatContext *context)
{
    if (!context)
        return;
    if (context->oformat && !(context->oformat->flags & AVFMT_NOFILE) && context->pb)
        avio_closep(&context->pb);
    avformat_free_context(context);
}

inline void closeIo(AVIOContext **io) { avio_closep(io); }
inline void freeIo(AVIOContext **io)
{
    if (*io)
        av_freep(&(*io)->buffer);
    avio_context_free(io);
}

using InputContextPtr = std::unique_ptr<AVFormatContext, PointerToPointerDeleter<AVFormatContext, closeInput>>;
using OutputContextPtr = std::unique_ptr<AVFormatContext, PointerDeleter<AVFormatContext, freeOutput>>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, PointerToPointerDeleter<AVCodecContext, avcodec_free_context>>;
// An AVIOContext opened with avio_open2 (closes the file) or made with avio_alloc_context (frees the buffer).
using OpenedIoPtr = std::unique_ptr<AVIOContext, PointerToPointerDeleter<AVIOContext, closeIo>>;
using CustomIoPtr = std::unique_ptr<AVIOContext, PointerToPointerDeleter<AVIOContext, freeIo>>;
using PacketPtr = std::unique_ptr<AVPacket, PointerToPointerDeleter<AVPacket, av_packet_free>>;
using FramePtr = std::unique_ptr<AVFrame, PointerToPointerDeleter<AVFrame, av_frame_free>>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, PointerToPointerDeleter<AVFilterGraph, avfilter_graph_free>>;
using FilterInOutPtr = std::unique_ptr<AVFilterInOut, PointerToPointerDeleter<AVFilterInOut, avfilter_inout_free>>;
using SwsContextPtr = std::unique_ptr<SwsContext, PointerDeleter<SwsContext, sws_freeContext>>;
using SwrContextPtr = std::unique_ptr<SwrContext, PointerToPointerDeleter<SwrContext, swr_free>>;

// Owns an AVDictionary of options; FFmpeg's calls take its address and may replace or free it.
class Dictionary
{
public:
    Dictionary() = default;
    ~Dictionary() { av_dict_free(&m_dictionary); }
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    void set(const char *key, const char *value) { av_dict_set(&m_dictionary, key, value, 0); }
    void set(const char *key, int64_t value) { av_dict_set_int(&m_dictionary, key, value, 0); }
    AVDictionary **address() { return &m_dictionary; }

private:
    AVDictionary *m_dictionary = nullptr;
};

inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }
inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }

// FFmpeg's text for an error code.
inline QString errorText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

} // namespace media::ffmpeg
