#include "media/io/Demuxer.h"

#include "media/MediaLog.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace media {

namespace {

// The container formats of videos people have: phones and cameras (MP4, MOV, 3GP), browsers and
// screen recorders (WebM, Matroska, FLV), compact cameras (AVI), camcorders and TV recorders
// (MPEG-TS, M2TS, MPEG-PS, DV, Windows Media Center's WTV), older Windows software (ASF/WMV),
// free software (Ogg: Theora or VP8 with Vorbis or Opus), professional cameras (MXF) and old
// downloads (RealMedia). Each holds its streams in the one file. Playlists, file lists, image
// sequences and manifests are not among them: they would lead the demuxer to other files.
constexpr char allowedFormats[] = "mov,matroska,avi,mpegts,mpeg,flv,asf,ogg,mxf,dv,wtv,rm";

int interruptRequested(void *opaque)
{
    const auto *cancelled = static_cast<const std::atomic<bool> *>(opaque);
    return cancelled && cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

// The demuxer's callback reads the token through its slot, so watch() reaches the file's own
// I/O too, which keeps a copy of the callback it was opened with.
int watchedTokenInterrupts(void *opaque)
{
    const auto *slot = static_cast<const std::atomic<const std::atomic<bool> *> *>(opaque);
    return interruptRequested(const_cast<std::atomic<bool> *>(slot->load()));
}

// The demuxer reads the source through the I/O given to it; an allowed format never needs
// another file, so any further open is refused.
int refuseNestedOpen(AVFormatContext *, AVIOContext **, const char *url, int, AVDictionary **)
{
    qCWarning(lcMedia) << "Refused to open" << url << "from inside a source";
    return AVERROR(EPERM);
}

// ISO media files begin with a box whose type is one of these; such a file that FFmpeg
// cannot open lacks its index (moov), typically because the recording or copy was cut short.
bool looksLikeIsoMedia(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    if (head.size() < 8)
        return false;
    const QByteArray type = head.mid(4, 4);
    return type == "ftyp" || type == "mdat" || type == "moov" || type == "free" || type == "wide"
           || type == "skip";
}

// The last indexed sample of every stream must lie inside the file.
bool samplesInsideFile(const AVFormatContext *context, qint64 fileSize)
{
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        const int count = avformat_index_get_entries_count(stream);
        if (count <= 0)
            continue;
        const AVIndexEntry *last = avformat_index_get_entry(stream, count - 1);
        if (last && last->pos >= 0 && last->size > 0 && last->pos + last->size > fileSize)
            return false;
    }
    return true;
}

bool hasBasicParameters(const AVCodecParameters *parameters)
{
    if (parameters->codec_type == AVMEDIA_TYPE_VIDEO)
        return parameters->width > 0 && parameters->height > 0;
    if (parameters->codec_type == AVMEDIA_TYPE_AUDIO)
        return parameters->sample_rate > 0 && parameters->ch_layout.nb_channels > 0;
    return true;
}

int mainVideoStream(const AVFormatContext *context)
{
    int found = -1;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        const AVCodecParameters *parameters = stream->codecpar;
        if (parameters->codec_type != AVMEDIA_TYPE_VIDEO || parameters->codec_id == AV_CODEC_ID_NONE
            || parameters->width <= 0 || parameters->height <= 0 || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (found < 0 || (stream->disposition & AV_DISPOSITION_DEFAULT
                          && !(context->streams[found]->disposition & AV_DISPOSITION_DEFAULT)))
            found = int(i);
    }
    return found;
}

} // namespace

AVIOInterruptCB interruptCallbackFor(const std::atomic<bool> *cancelled)
{
    return AVIOInterruptCB{&interruptRequested, const_cast<std::atomic<bool> *>(cancelled)};
}

Result<Demuxer> Demuxer::open(const QString &path, const Options &options)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return errors::failure(MediaError::FileMissing, QStringLiteral("No file at %1").arg(path));
    if (info.size() == 0)
        return errors::failure(MediaError::FileEmpty, QStringLiteral("%1 is empty").arg(path));
    if (options.cancelled && options.cancelled->load())
        return errors::cancelled();

    Demuxer demuxer;
    demuxer.m_path = path;
    demuxer.m_watched = std::make_unique<std::atomic<const std::atomic<bool> *>>(options.cancelled);
    const QByteArray url = QFile::encodeName(info.absoluteFilePath());
    const AVIOInterruptCB interrupt{&watchedTokenInterrupts, demuxer.m_watched.get()};
    ffmpeg::Dictionary ioOptions;
    ioOptions.set("protocol_whitelist", "file");
    AVIOContext *io = nullptr;
    int result = avio_open2(&io, ("file:" + url).constData(), AVIO_FLAG_READ, &interrupt, ioOptions.address());
    if (result < 0)
        return errors::fromReadCode(result, QStringLiteral("Opening %1 failed").arg(path));
    demuxer.m_io.reset(io);

    const AVInputFormat *format = nullptr;
    result = av_probe_input_buffer2(io, &format, url.constData(), nullptr, 0, 0);
    if (result < 0 || !format) {
        if (result == AVERROR_EXIT)
            return errors::cancelled();
        if (result == AVERROR_INVALIDDATA || !format)
            return errors::failure(looksLikeIsoMedia(path) ? MediaError::Damaged : MediaError::NotAVideo,
                                   QStringLiteral("No container format recognises %1").arg(path));
        return errors::fromReadCode(result, QStringLiteral("Reading %1 failed").arg(path));
    }
    if (av_match_list(format->name, allowedFormats, ',') <= 0)
        return errors::failure(MediaError::Unsupported,
                               QStringLiteral("%1 is in the format %2, which is not opened").arg(path, format->name));

    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        return errors::fromReadCode(AVERROR(ENOMEM));
    raw->interrupt_callback = interrupt;
    raw->pb = io;
    raw->flags |= AVFMT_FLAG_CUSTOM_IO;
    raw->io_open = &refuseNestedOpen;
    raw->protocol_whitelist = av_strdup("file");
    raw->format_whitelist = av_strdup(allowedFormats);
    result = avformat_open_input(&raw, url.constData(), format, nullptr);
    if (result < 0) {   // avformat_open_input has freed the context
        if (result == AVERROR_EXIT)
            return errors::cancelled();
        if (result == AVERROR_INVALIDDATA)
            return errors::failure(looksLikeIsoMedia(path) ? MediaError::Damaged : MediaError::NotAVideo,
                                   QStringLiteral("%1 cannot be read as %2").arg(path, format->name), result);
        return errors::fromReadCode(result, QStringLiteral("Opening %1 failed").arg(path));
    }
    demuxer.m_context.reset(raw);
    if (!samplesInsideFile(raw, info.size()))
        return errors::failure(MediaError::Damaged, QStringLiteral("The index of %1 lists samples past its end").arg(path));
    if (auto error = demuxer.probe(options.probe))
        return *error;

    demuxer.m_videoIndex = mainVideoStream(raw);
    if (demuxer.m_videoIndex < 0)
        return errors::failure(MediaError::NoVideoTrack, QStringLiteral("%1 has no video stream").arg(path));
    if (!demuxer.isMovFamily() && raw->start_time != AV_NOPTS_VALUE)
        demuxer.m_origin = raw->start_time;
    return demuxer;
}

std::optional<MediaError> Demuxer::probe(Probe probe)
{
    AVFormatContext *context = m_context.get();
    if (probe == Probe::IfNeeded && isMovFamily()) {
        bool described = true;
        for (unsigned i = 0; i < context->nb_streams && described; ++i)
            described = hasBasicParameters(context->streams[i]->codecpar);
        if (described)
            return std::nullopt;
    }
    // One decoding thread: probing decodes a frame or two, and frame threads would each hold
    // full-size pictures (tens of MiB for 4K).
    ffmpeg::StreamDictionaries options(context->nb_streams);
    options.setEach("threads", "1");
    const int result = avformat_find_stream_info(context, options.data());
    if (result < 0)
        return errors::fromReadCode(result, QStringLiteral("Reading the streams of %1 failed").arg(m_path));
    return std::nullopt;
}

bool Demuxer::isMovFamily() const
{
    return m_context->iformat && std::strstr(m_context->iformat->name, "mp4") != nullptr;
}

int64_t Demuxer::streamTime(const MediaTime &time, const AVStream *stream) const
{
    const int64_t onMovie = av_rescale_q(time.value, AVRational{1, std::max(time.timescale, 1)}, stream->time_base);
    return onMovie + av_rescale_q(m_origin, AV_TIME_BASE_Q, stream->time_base);
}

std::vector<Chapter> Demuxer::chapters() const
{
    // A crafted chapter's time may lie near the ends of int64: such a chapter is left out.
    const auto onMovie = [this](int64_t time, AVRational timeBase, qint64 *result) {
        return !__builtin_sub_overflow(av_rescale_q(time, timeBase, AV_TIME_BASE_Q), m_origin, result);
    };
    std::vector<Chapter> chapters;
    for (unsigned i = 0; i < m_context->nb_chapters; ++i) {
        const AVChapter *chapter = m_context->chapters[i];
        TrackSpan span;
        if (chapter->time_base.num <= 0 || chapter->time_base.den <= 0 || !onMovie(chapter->start, chapter->time_base, &span.start)
            || !onMovie(chapter->end, chapter->time_base, &span.end))
            continue;
        const AVDictionaryEntry *title = av_dict_get(chapter->metadata, "title", nullptr, 0);
        chapters.push_back({span, title ? QString::fromUtf8(title->value) : QString()});
    }
    return chapters;
}

std::optional<MediaError> Demuxer::seekToKeyframe(int64_t target, std::deque<ffmpeg::PacketPtr> &readAhead,
                                                  int64_t keyframeDecodeTime)
{
    constexpr int attempts = 8;
    AVFormatContext *context = m_context.get();
    const AVStream *video = videoStream();
    const int64_t beginning = av_rescale_q(m_origin, AV_TIME_BASE_Q, video->time_base);
    const int64_t second = av_rescale_q(1, AVRational{1, 1}, video->time_base);
    int64_t seekTo = target;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        readAhead.clear();
        const bool fromBeginning = seekTo <= beginning || attempt == attempts - 1;
        const int result = fromBeginning
                               ? avformat_seek_file(context, m_videoIndex, INT64_MIN, beginning, beginning, 0)
                               : av_seek_frame(context, m_videoIndex, seekTo, AVSEEK_FLAG_BACKWARD);
        if (result == AVERROR_EXIT)
            return errors::cancelled();
        if (result < 0) {
            if (fromBeginning)
                return errors::fromReadCode(result, QStringLiteral("Seeking in %1 failed").arg(m_path));
            seekTo = beginning;
            continue;
        }
        for (;;) {
            ffmpeg::PacketPtr packet = ffmpeg::makePacket();
            const int read = av_read_frame(context, packet.get());
            if (read == AVERROR_EOF && fromBeginning)
                return std::nullopt;
            if (read == AVERROR_EOF)
                break;
            if (read < 0)
                return errors::fromReadCode(read, QStringLiteral("Reading %1 failed").arg(m_path));
            const bool isVideo = packet->stream_index == m_videoIndex;
            const int64_t shown = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            const bool keyframe = packet->flags & AV_PKT_FLAG_KEY;
            const bool beforeKnownKeyframe = keyframeDecodeTime != AV_NOPTS_VALUE && packet->dts != AV_NOPTS_VALUE
                                             && packet->dts <= keyframeDecodeTime;
            readAhead.push_back(std::move(packet));
            if (!isVideo)
                continue;
            if ((keyframe && shown != AV_NOPTS_VALUE && shown <= target) || beforeKnownKeyframe)
                return std::nullopt;
            if (!fromBeginning)
                break;
            // Nothing earlier to seek to: decoding starts here. A caller that knows it needs an
            // earlier frame learns that the seek fell short (a transport stream's start is not
            // where a seek to it lands) and can open the file again instead.
            if (keyframeDecodeTime == AV_NOPTS_VALUE)
                return std::nullopt;
            return errors::failure(MediaError::DecodeFailed,
                                   QStringLiteral("Seeking to the start of %1 lands past it").arg(m_path));
        }
        // Landed past the target, or on a frame that is no keyframe: look further back.
        const int64_t landed = readAhead.empty() || readAhead.back()->pts == AV_NOPTS_VALUE ? seekTo
                                                                                            : readAhead.back()->pts;
        // A crafted file's times may lie near the smallest int64: from there, the beginning.
        if (__builtin_sub_overflow(std::min(seekTo, landed), second << attempt, &seekTo))
            seekTo = beginning;
    }
    return std::nullopt;
}

std::optional<MediaError> Demuxer::forEachPacket(std::deque<ffmpeg::PacketPtr> &readAhead, const PacketTake &take,
                                                 const std::function<bool()> &wanted)
{
    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    while (!wanted || wanted()) {
        if (cancelRequested())
            return errors::cancelled();
        int result = 0;
        if (readAhead.empty()) {
            result = av_read_frame(m_context.get(), packet.get());
        } else {
            av_packet_move_ref(packet.get(), readAhead.front().get());
            readAhead.pop_front();
        }
        if (cancelRequested())
            return errors::cancelled();
        if (result == AVERROR_EOF)
            return take(nullptr);
        if (result < 0)
            return errors::fromReadCode(result, QStringLiteral("Reading %1 failed").arg(m_path));
        std::optional<MediaError> error = take(packet.get());
        av_packet_unref(packet.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> Demuxer::forEachPacket(const PacketTake &take, const std::function<bool()> &wanted)
{
    std::deque<ffmpeg::PacketPtr> none;
    return forEachPacket(none, take, wanted);
}

bool Demuxer::cancelRequested() const
{
    const std::atomic<bool> *cancelled = m_watched->load();
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

void Demuxer::watch(const std::atomic<bool> *cancelled)
{
    m_watched->store(cancelled);
}

void Demuxer::readFramesAsStored()
{
    if (isMovFamily())
        m_context->flags |= AVFMT_FLAG_NOPARSE;
}

void Demuxer::readOnly(int streamIndex)
{
    for (unsigned i = 0; i < m_context->nb_streams; ++i)
        m_context->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

qint32 timescaleOf(AVRational timeBase)
{
    if (timeBase.num == 1 && timeBase.den > 0)
        return timeBase.den;
    return 90000;   // containers with odd time bases: a timescale fine enough for any frame rate
}

} // namespace media
