/*
 * Opens a file for demuxing under a cancel flag and picks its picture stream. openInput installs
 * the flag as FFmpeg's interrupt callback, so the flag must outlive the context handed back.
 */
#include "media/MediaInput.h"

#include "media/MediaFailure.h"

#include <QFileInfo>

namespace media {

namespace {
int isCancelled(void *flag)
{
    return static_cast<const std::atomic<bool> *>(flag)->load() ? 1 : 0;
}
} // namespace

AVIOInterruptCB interruptOn(const std::atomic<bool> &cancelled)
{
    // The cast fits FFmpeg's void pointer; isCancelled only reads the flag.
    return {&isCancelled, const_cast<std::atomic<bool> *>(&cancelled)};
}

std::optional<MediaError> openInput(const QString &path, const std::atomic<bool> &cancelled,
                                    ffmpeg::InputContextPtr &input)
{
    input.reset();
    if (!QFileInfo(path).isFile())
        return MediaError{MediaError::CannotOpen, QStringLiteral("The file %1 does not exist.").arg(path)};

    AVFormatContext *context = avformat_alloc_context();
    if (!context)
        return mediaFailure(MediaError::CannotOpen, QStringLiteral("Out of memory opening %1").arg(path));
    // Set before opening, so the open itself can be interrupted too.
    context->interrupt_callback = interruptOn(cancelled);
    // avformat_open_input frees the context itself when it fails.
    int result = avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr);
    if (result < 0) {
        // The flag decides, not the code: a failure of any kind after a cancel is reported as
        // cancelled.
        if (cancelled)
            return cancelledError();
        return mediaFailure(MediaError::CannotOpen, QStringLiteral("The file %1 cannot be opened as a video").arg(path),
                            result);
    }
    // From here the context has an owner that releases it on an early return; `input` is filled
    // only once the streams are read.
    ffmpeg::InputContextPtr opened(context);
    result = avformat_find_stream_info(opened.get(), nullptr);
    if (result < 0) {
        if (cancelled)
            return cancelledError();
        return mediaFailure(MediaError::CannotOpen, QStringLiteral("The streams of %1 cannot be read").arg(path), result);
    }
    input = std::move(opened);
    return std::nullopt;
}

int findVideoStream(AVFormatContext *input)
{
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVStream *stream = input->streams[i];
        // The first match wins; a stream without a known size is passed over.
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)
            && stream->codecpar->width > 0 && stream->codecpar->height > 0)
            return int(i);
    }
    return -1;
}

} // namespace media
