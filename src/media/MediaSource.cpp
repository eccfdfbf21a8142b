#include "media/MediaSource.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace media {

namespace {

int interruptRequested(void *opaque)
{
    const auto *cancelled = static_cast<const std::atomic<bool> *>(opaque);
    return cancelled && cancelled->load(std::memory_order_relaxed) ? 1 : 0;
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

} // namespace

AVIOInterruptCB interruptCallbackFor(const std::atomic<bool> *cancelled)
{
    return AVIOInterruptCB{&interruptRequested, const_cast<std::atomic<bool> *>(cancelled)};
}

Result<ffmpeg::InputContextPtr> openSource(const QString &path, const std::atomic<bool> *cancelled, AVIOContext *io)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return errors::fileMissing();
    if (info.size() == 0)
        return errors::fileEmpty();
    if (cancelled && cancelled->load())
        return errors::cancelled();

    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        return errors::fromReadCode(AVERROR(ENOMEM));
    raw->interrupt_callback = interruptCallbackFor(cancelled);
    // Local files only: a playlist or reference file must not make us open anything else.
    raw->protocol_whitelist = av_strdup("file");
    raw->pb = io;

    const QByteArray encodedPath = QFile::encodeName(info.absoluteFilePath());
    const int result = avformat_open_input(&raw, encodedPath.constData(), nullptr, nullptr);
    if (result < 0) {   // avformat_open_input has freed the context
        if (result == AVERROR_EXIT)
            return errors::cancelled();
        if (result == AVERROR_INVALIDDATA)
            return looksLikeIsoMedia(path) ? errors::incompleteFile() : errors::notAVideo();
        return errors::fromReadCode(result);
    }
    ffmpeg::InputContextPtr context(raw);
    if (!samplesInsideFile(context.get(), info.size()))
        return errors::incompleteFile();
    return context;
}

std::optional<MediaError> probeStreams(AVFormatContext *context)
{
    // One decoding thread: probing decodes a frame or two, and frame threads would each hold
    // full-size pictures (tens of MiB for 4K).
    std::vector<AVDictionary *> options(context->nb_streams, nullptr);
    for (AVDictionary *&streamOptions : options)
        av_dict_set(&streamOptions, "threads", "1", 0);
    const int result = avformat_find_stream_info(context, options.data());
    for (AVDictionary *&streamOptions : options)
        av_dict_free(&streamOptions);
    if (result < 0)
        return errors::fromReadCode(result);
    return std::nullopt;
}

std::optional<MediaError> probeStreamsIfNeeded(AVFormatContext *context)
{
    bool described = isMovFamily(context);
    for (unsigned i = 0; i < context->nb_streams && described; ++i)
        described = hasBasicParameters(context->streams[i]->codecpar);
    return described ? std::nullopt : probeStreams(context);
}

void readFramesAsStored(AVFormatContext *context)
{
    if (isMovFamily(context))
        context->flags |= AVFMT_FLAG_NOPARSE;
}

bool isMovFamily(const AVFormatContext *context)
{
    return context->iformat && std::strstr(context->iformat->name, "mp4") != nullptr;
}

int mainVideoStream(const AVFormatContext *context)
{
    int found = -1;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || stream->codecpar->codec_id == AV_CODEC_ID_NONE
            || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (found < 0 || (stream->disposition & AV_DISPOSITION_DEFAULT
                          && !(context->streams[found]->disposition & AV_DISPOSITION_DEFAULT)))
            found = int(i);
    }
    return found;
}

qint32 timescaleOf(AVRational timeBase)
{
    if (timeBase.num == 1 && timeBase.den > 0)
        return timeBase.den;
    return 90000;   // containers with odd time bases: a timescale fine enough for any frame rate
}

} // namespace media
