#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace media {

// Writes encoded streams into an MP4 file with the moov atom first. A writer that is destroyed
// before finish() succeeded deletes its file, so a failed or cancelled job leaves nothing behind.
class Mp4Writer
{
public:
    Mp4Writer() = default;
    Mp4Writer(const Mp4Writer &) = delete;
    Mp4Writer &operator=(const Mp4Writer &) = delete;
    ~Mp4Writer();

    std::optional<MediaError> open(const QString &path, const std::atomic<bool> &cancelled);

    // Adds a stream described by an opened encoder; returns its index.
    int addStream(const AVCodecContext *encoder);
    void setDisplayMatrix(int stream, const std::array<int32_t, 9> &matrix);
    void setStreamLanguage(int stream, const AVStream *source);
    // Keeps the source's creation time (the container's "creation_time").
    void copyCreationTime(const AVFormatContext *source);

    std::optional<MediaError> start();
    // Rescales from the encoder's time base and interleaves; takes the packet's contents.
    std::optional<MediaError> write(AVPacket *packet, int stream, AVRational encoderTimeBase);
    std::optional<MediaError> finish();

private:
    std::optional<MediaError> failure(const QString &what, int result) const;
    void discard();

    ffmpeg::OutputContextPtr m_context;
    QString m_path;
    const std::atomic<bool> *m_cancelled = nullptr;
    bool m_finished = false;
};

} // namespace media
