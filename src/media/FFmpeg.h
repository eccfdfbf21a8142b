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
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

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

using InputContextPtr = std::unique_ptr<AVFormatContext, PointerToPointerDeleter<AVFormatContext, closeInput>>;
using OutputContextPtr = std::unique_ptr<AVFormatContext, PointerDeleter<AVFormatContext, freeOutput>>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, PointerToPointerDeleter<AVCodecContext, avcodec_free_context>>;
// An AVIOContext opened with avio_open2 (closes the file).
using OpenedIoPtr = std::unique_ptr<AVIOContext, PointerToPointerDeleter<AVIOContext, closeIo>>;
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

// Owns one options dictionary per stream, the array avformat_find_stream_info takes (and fills
// with the options it did not use).
class StreamDictionaries
{
public:
    explicit StreamDictionaries(std::size_t streams)
        : m_dictionaries(streams, nullptr)
    {
    }
    ~StreamDictionaries()
    {
        for (AVDictionary *&dictionary : m_dictionaries)
            av_dict_free(&dictionary);
    }
    StreamDictionaries(const StreamDictionaries &) = delete;
    StreamDictionaries &operator=(const StreamDictionaries &) = delete;

    void setEach(const char *key, const char *value)
    {
        for (AVDictionary *&dictionary : m_dictionaries)
            av_dict_set(&dictionary, key, value, 0);
    }
    AVDictionary **data() { return m_dictionaries.data(); }

private:
    std::vector<AVDictionary *> m_dictionaries;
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

// What FFmpeg moved between versions, each behind one function; nothing else names these fields.

// How long a decoded frame is shown, in its stream's time base; 0 when unknown.
inline int64_t frameDuration(const AVFrame *frame)
{
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
    return frame->duration;
#else
    return frame->pkt_duration;
#endif
}

// The side data of a stream (display matrix, HDR mastering, Dolby Vision configuration...): on the
// stream up to FFmpeg 6.0, in its codec parameters from 6.1.
inline std::span<const AVPacketSideData> streamSideData(const AVStream *stream)
{
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100)
    const AVCodecParameters *parameters = stream->codecpar;
    return {parameters->coded_side_data, std::size_t(std::max(parameters->nb_coded_side_data, 0))};
#else
    return {stream->side_data, std::size_t(std::max(stream->nb_side_data, 0))};
#endif
}

// The stream's side data of one type, or nullptr.
inline const AVPacketSideData *streamSideData(const AVStream *stream, AVPacketSideDataType type)
{
    for (const AVPacketSideData &side : streamSideData(stream))
        if (side.type == type)
            return &side;
    return nullptr;
}

// Adds `size` bytes of side data of `type` to a stream being written; nullptr when out of memory.
inline uint8_t *addStreamSideData(AVStream *stream, AVPacketSideDataType type, std::size_t size)
{
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100)
    AVCodecParameters *parameters = stream->codecpar;
    AVPacketSideData *added = av_packet_side_data_new(&parameters->coded_side_data, &parameters->nb_coded_side_data,
                                                      type, size, 0);
    return added ? added->data : nullptr;
#else
    return av_stream_new_side_data(stream, type, size);
#endif
}

// The stream's display matrix (nine 16.16 and 2.30 fixed-point numbers), or nullptr.
inline const int32_t *displayMatrix(const AVStream *stream)
{
    const AVPacketSideData *side = streamSideData(stream, AV_PKT_DATA_DISPLAYMATRIX);
    if (!side || side->size < 9 * sizeof(int32_t))
        return nullptr;
    return reinterpret_cast<const int32_t *>(side->data);
}

// What an encoder takes, each list ended by a zero entry; nullptr when it takes anything. Fields of
// the codec up to FFmpeg 7.0, asked for from 7.1.
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(61, 13, 100)
template<typename T>
const T *supportedConfigs(const AVCodec *codec, AVCodecConfig config)
{
    const void *configs = nullptr;
    if (avcodec_get_supported_config(nullptr, codec, config, 0, &configs, nullptr) < 0)
        return nullptr;
    return static_cast<const T *>(configs);
}
inline const int *supportedSampleRates(const AVCodec *codec)
{
    return supportedConfigs<int>(codec, AV_CODEC_CONFIG_SAMPLE_RATE);
}
inline const AVChannelLayout *supportedChannelLayouts(const AVCodec *codec)
{
    return supportedConfigs<AVChannelLayout>(codec, AV_CODEC_CONFIG_CHANNEL_LAYOUT);
}
#else
inline const int *supportedSampleRates(const AVCodec *codec) { return codec->supported_samplerates; }
inline const AVChannelLayout *supportedChannelLayouts(const AVCodec *codec) { return codec->ch_layouts; }
#endif

} // namespace media::ffmpeg
