/*
 * Builds an MP4 file in a fixed order of calls: open() creates the output, addStream() and the
 * setters describe it, start() writes the header, write() takes the packets and finish() completes
 * it. These steps share m_context, and the index returned by addStream() selects the stream in
 * later calls. m_finished is set as the last step of finish(), and the destructor goes by it when
 * it decides whether to discard the file.
 */
#include "media/io/Mp4Writer.h"

#include "media/MediaErrors.h"
#include "media/io/Demuxer.h"

#include <cstring>
#include <filesystem>

namespace media {

Mp4Writer::~Mp4Writer()
{
    if (!m_finished)
        discard();
}

void Mp4Writer::discard()
{
    // Without a context there is no file to remove, because open() failed or was not called. The
    // path must then be left alone.
    if (!m_context)
        return;
    m_context.reset();
    std::error_code ignored;
    std::filesystem::remove(m_path.toStdString(), ignored);
}

std::optional<MediaError> Mp4Writer::open(const QString &path, const std::atomic<bool> &cancelled)
{
    m_path = path;
    // Only the address is kept, so the flag must outlive the writer: the interrupt callback and
    // failure() read it later.
    m_cancelled = &cancelled;
    AVFormatContext *context = nullptr;
    int result = avformat_alloc_output_context2(&context, nullptr, "mp4", path.toUtf8().constData());
    if (result < 0 || !context)
        return errors::failure(MediaError::WriteFailed, QStringLiteral("The MP4 writer cannot be created"), result);
    m_context.reset(context);
    m_context->interrupt_callback = interruptCallbackFor(&cancelled);
    AVIOContext *io = nullptr;
    result = avio_open2(&io, path.toUtf8().constData(), AVIO_FLAG_WRITE, &m_context->interrupt_callback, nullptr);
    if (result < 0) {
        m_context.reset();   // nothing was created on disk
        return failure(QStringLiteral("The file %1 cannot be created").arg(path), result);
    }
    m_context->pb = io;
    return std::nullopt;
}

int Mp4Writer::addStream(const AVCodecContext *encoder)
{
    AVStream *stream = avformat_new_stream(m_context.get(), nullptr);
    if (!stream)
        return -1;
    if (avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
        return -1;
    stream->codecpar->codec_tag = 0;   // let the MP4 muxer choose avc1 / mp4a
    stream->time_base = encoder->time_base;
    return stream->index;
}

// Nine 32-bit values, 36 bytes, are copied into memory that the stream owns, so the caller's array
// may go afterwards.
void Mp4Writer::setDisplayMatrix(int stream, const std::array<int32_t, 9> &matrix)
{
    const size_t size = sizeof(int32_t) * matrix.size();
    if (uint8_t *data = av_stream_new_side_data(m_context->streams[stream], AV_PKT_DATA_DISPLAYMATRIX, size))
        std::memcpy(data, matrix.data(), size);
}

void Mp4Writer::setStreamLanguage(int stream, const AVStream *source)
{
    if (const AVDictionaryEntry *language = av_dict_get(source->metadata, "language", nullptr, 0))
        av_dict_set(&m_context->streams[stream]->metadata, "language", language->value, 0);
}

void Mp4Writer::copyCreationTime(const AVFormatContext *source)
{
    if (const AVDictionaryEntry *created = av_dict_get(source->metadata, "creation_time", nullptr, 0))
        av_dict_set(&m_context->metadata, "creation_time", created->value, 0);
}

std::optional<MediaError> Mp4Writer::start()
{
    AVDictionary *options = nullptr;
    // The index goes before the media data so players can start at once; the muxer moves it there
    // after the last packet, which costs one pass over the (small) file.
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int result = avformat_write_header(m_context.get(), &options);
    // The muxer takes the options it knows and leaves the others in the dictionary, so it has to
    // be freed on success and failure alike.
    av_dict_free(&options);
    if (result < 0)
        return failure(QStringLiteral("The MP4 header cannot be written"), result);
    return std::nullopt;
}

std::optional<MediaError> Mp4Writer::write(AVPacket *packet, int stream, AVRational encoderTimeBase)
{
    packet->stream_index = stream;
    // The stream's time base is read here, not remembered from addStream(), because writing the
    // header may change it. From 1/30 to 1/15360, for example, a timestamp of 3 becomes 1536.
    av_packet_rescale_ts(packet, encoderTimeBase, m_context->streams[stream]->time_base);
    const int result = av_interleaved_write_frame(m_context.get(), packet);
    if (result < 0)
        return failure(QStringLiteral("Writing %1 failed").arg(m_path), result);
    return std::nullopt;
}

std::optional<MediaError> Mp4Writer::finish()
{
    int result = av_write_trailer(m_context.get());
    // Closing can report a late write error, so its result counts as much as the trailer's. After
    // either failure m_finished stays false and the destructor discards the file.
    if (result >= 0)
        result = avio_closep(&m_context->pb);
    if (result < 0)
        return failure(QStringLiteral("Finishing %1 failed").arg(m_path), result);
    m_context.reset();
    m_finished = true;
    return std::nullopt;
}

std::optional<MediaError> Mp4Writer::failure(const QString &what, int result) const
{
    // An interrupted operation also comes back as an error code, so the flag is checked first and
    // a cancelled job is not reported as a write failure.
    if (m_cancelled && *m_cancelled)
        return errors::cancelled();
    return errors::fromWriteCode(result, what);
}

} // namespace media
