#include "media/io/Mp4Muxer.h"

#include "media/io/Demuxer.h"

#include <QFile>

#include <cstring>

namespace media {

namespace {

// Keys the muxer writes itself, that describe the source's container rather than the video, or
// that belong to timecode tracks, which are not copied.
bool isContainerKey(const char *key)
{
    for (const char *own : {"major_brand", "minor_version", "compatible_brands", "encoder", "timecode"})
        if (std::strcmp(key, own) == 0)
            return true;
    return false;
}

// Keys the MP4 muxer writes in the standard places: the movie header's time, ©xyz in udta and the
// iTunes-style tags of ilst. Any other key (a phone's make and model, software, Apple's ISO 6709
// location) is kept only as a named key of the mdta form, the one Apple's own files use.
bool hasStandardTag(const char *key)
{
    for (const char *standard : {"creation_time", "location", "location-eng", "title", "artist", "album_artist",
                                 "composer", "album", "date", "comment", "genre", "copyright", "description",
                                 "synopsis", "show", "episode_id", "network", "lyrics", "grouping", "track", "disc"})
        if (std::strcmp(key, standard) == 0)
            return true;
    return false;
}

void copyDictionary(const AVDictionary *from, AVDictionary **to)
{
    const AVDictionaryEntry *entry = nullptr;
    while ((entry = av_dict_get(from, "", entry, AV_DICT_IGNORE_SUFFIX)))
        if (!isContainerKey(entry->key))
            av_dict_set(to, entry->key, entry->value, 0);
}

bool addSideData(AVStream *stream, AVPacketSideDataType type, const void *data, size_t size)
{
    uint8_t *copy = ffmpeg::addStreamSideData(stream, type, size);
    if (!copy)
        return false;
    std::memcpy(copy, data, size);
    return true;
}

void describeAs(AVStream *stream, const AVStream *source)
{
    stream->disposition = source->disposition;
    copyDictionary(source->metadata, &stream->metadata);
}

MediaError outOfMemory()
{
    return errors::fromWriteCode(AVERROR(ENOMEM), QStringLiteral("Adding a stream to the output"));
}

} // namespace

Mp4Muxer::~Mp4Muxer()
{
    m_context.reset();
    if (m_created && !m_kept)
        QFile::remove(m_path);
}

std::optional<MediaError> Mp4Muxer::open(const QString &path, const std::atomic<bool> &cancelled)
{
    m_path = path;
    m_cancelled = &cancelled;
    const QByteArray encodedPath = QFile::encodeName(path);
    AVFormatContext *context = nullptr;
    int result = avformat_alloc_output_context2(&context, nullptr, "mp4", encodedPath.constData());
    if (result < 0 || !context)
        return errors::fromWriteCode(result < 0 ? result : AVERROR(ENOMEM), QStringLiteral("Creating the MP4 muxer"));
    m_context.reset(context);
    m_context->interrupt_callback = interruptCallbackFor(&cancelled);
    result = avio_open2(&m_context->pb, encodedPath.constData(), AVIO_FLAG_WRITE, &m_context->interrupt_callback, nullptr);
    if (result < 0)
        return failure(result, QStringLiteral("Creating %1").arg(path));
    m_created = true;
    return std::nullopt;
}

Result<AVStream *> Mp4Muxer::addEncodedStream(const AVCodecContext *encoder, const AVStream *source)
{
    AVStream *stream = avformat_new_stream(m_context.get(), nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, encoder) < 0)
        return outOfMemory();
    stream->codecpar->codec_tag = 0;   // the MP4 muxer picks avc1 / mp4a
    stream->time_base = encoder->time_base;
    describeAs(stream, source);
    // The picture turns as the source's did; the source's other side data (HDR mastering...)
    // describes coding the encoder did not keep.
    if (const AVPacketSideData *matrix = ffmpeg::streamSideData(source, AV_PKT_DATA_DISPLAYMATRIX))
        if (!addSideData(stream, matrix->type, matrix->data, matrix->size))
            return outOfMemory();
    return stream;
}

Result<AVStream *> Mp4Muxer::addCopiedStream(const AVStream *source)
{
    AVStream *stream = avformat_new_stream(m_context.get(), nullptr);
    if (!stream)
        return outOfMemory();
    const int result = avcodec_parameters_copy(stream->codecpar, source->codecpar);
    if (result < 0)
        return errors::fromWriteCode(result, QStringLiteral("Copying a stream's parameters"));
    // The source container's tag means nothing to MP4, except HEVC's hvc1 that players ask for.
    const bool keepTag = source->codecpar->codec_id == AV_CODEC_ID_HEVC
                         && source->codecpar->codec_tag == MKTAG('h', 'v', 'c', '1');
    if (!keepTag)
        stream->codecpar->codec_tag = 0;
    stream->time_base = source->time_base;
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && stream->codecpar->frame_size <= 0 && source->nb_frames > 0
        && source->duration > 0) {
        // Compressed audio has fixed-size frames; the MP4 header does not carry the size.
        const int64_t samples = av_rescale_q(source->duration, source->time_base, AVRational{1, stream->codecpar->sample_rate});
        stream->codecpar->frame_size = int(samples / source->nb_frames);
    }
    describeAs(stream, source);
    // Rotation, HDR mastering data, Dolby Vision configuration... travel as stream side data.
    for (const AVPacketSideData &side : ffmpeg::streamSideData(source))
        if (!addSideData(stream, side.type, side.data, side.size))
            return outOfMemory();
    // The muxer writes a Dolby Vision configuration (dvcC, dvvC: Dolby's boxes, not the MP4
    // standard's) only at the "unofficial" strictness; without it the part plays as plain HDR10.
    if (ffmpeg::streamSideData(source, AV_PKT_DATA_DOVI_CONF))
        m_context->strict_std_compliance = std::min(m_context->strict_std_compliance, FF_COMPLIANCE_UNOFFICIAL);
    return stream;
}

void Mp4Muxer::copyMetadata(const AVFormatContext *source)
{
    copyDictionary(source->metadata, &m_context->metadata);
    const AVDictionaryEntry *entry = nullptr;
    while ((entry = av_dict_get(m_context->metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        m_namedKeys = m_namedKeys || !hasStandardTag(entry->key);
}

std::optional<MediaError> Mp4Muxer::setChapters(const std::vector<Chapter> &chapters, AVRational timeBase)
{
    AVFormatContext *context = m_context.get();
    for (const Chapter &chapter : chapters) {
        auto **grown = static_cast<AVChapter **>(
            av_realloc_array(context->chapters, context->nb_chapters + 1, sizeof(AVChapter *)));
        if (!grown)
            return outOfMemory();
        context->chapters = grown;
        auto *added = static_cast<AVChapter *>(av_mallocz(sizeof(AVChapter)));
        if (!added)
            return outOfMemory();
        // The context owns it from here and frees it with its title.
        context->chapters[context->nb_chapters++] = added;
        added->id = context->nb_chapters;
        added->time_base = timeBase;
        added->start = chapter.span.start;
        added->end = chapter.span.end;
        if (av_dict_set(&added->metadata, "title", chapter.title.toUtf8().constData(), 0) < 0)
            return outOfMemory();
    }
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::setChaptersOfPart(const Demuxer &source, const TimeRange &range)
{
    const auto microseconds = [](const MediaTime &time) {
        return av_rescale(time.value, AV_TIME_BASE, std::max(time.timescale, 1));
    };
    const TrackSpan part{microseconds(range.start), microseconds(range.end)};
    return setChapters(chaptersOfPart(source.chapters(), part), AV_TIME_BASE_Q);
}

std::optional<MediaError> Mp4Muxer::start(const Layout &layout)
{
    ffmpeg::Dictionary options;
    if (layout.timescale > 0) {
        options.set("video_track_timescale", int64_t(layout.timescale));
        options.set("movie_timescale", int64_t(layout.timescale));
    }
    options.set("write_tmcd", int64_t(0));
    options.set("movflags", m_namedKeys ? "+faststart+use_metadata_tags" : "+faststart");
    const int result = avformat_write_header(m_context.get(), options.address());
    if (result < 0)
        return failure(result, QStringLiteral("Writing the header of %1").arg(m_path));
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::write(AVPacket *packet, AVStream *stream, AVRational timeBase)
{
    av_packet_rescale_ts(packet, timeBase, stream->time_base);
    packet->stream_index = stream->index;
    const int result = av_interleaved_write_frame(m_context.get(), packet);
    if (result < 0)
        return failure(result, QStringLiteral("Writing %1").arg(m_path));
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::finish()
{
    if (auto error = writeTrailer())
        return error;
    if (auto error = close())
        return error;
    keep();
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::writeTrailer()
{
    const int result = av_write_trailer(m_context.get());
    if (result < 0)
        return failure(result, QStringLiteral("Finishing %1").arg(m_path));
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::close()
{
    if (!m_context)
        return std::nullopt;
    const int result = avio_closep(&m_context->pb);
    m_context.reset();
    if (result < 0)
        return failure(result, QStringLiteral("Closing %1").arg(m_path));
    return std::nullopt;
}

std::optional<MediaError> Mp4Muxer::failure(int result, const QString &what) const
{
    if (m_cancelled && m_cancelled->load())
        return errors::cancelled();
    return errors::fromWriteCode(result, what);
}

} // namespace media
