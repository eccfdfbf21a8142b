#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/MediaTypes.h"
#include "media/tracks/PartChapters.h"

#include <QString>

#include <atomic>
#include <optional>

namespace media {

class Demuxer;

// Writes streams into an MP4 file, moving the index (moov) before the media data after the last
// packet (faststart: one more pass over the file, so players start without reading to its end).
// The muxer owns its output: unless finish() (or keep()) is reached, its file is removed when it
// is destroyed, so a failed or cancelled job leaves nothing that looks like a good file.
class Mp4Muxer
{
public:
    struct Layout
    {
        // Timescale of the movie and of the video track (0: the muxer's choice). A stream copy
        // sets the source's, so the edit list can end on the exact tick.
        qint32 timescale = 0;
    };

    Mp4Muxer() = default;
    ~Mp4Muxer();
    Mp4Muxer(const Mp4Muxer &) = delete;
    Mp4Muxer &operator=(const Mp4Muxer &) = delete;

    // Creates the file at `path`.
    std::optional<MediaError> open(const QString &path, const std::atomic<bool> &cancelled);

    // A stream of an encoder's packets, described as the source stream it is made from
    // (language, disposition, rotation; nothing of the source's coding).
    Result<AVStream *> addEncodedStream(const AVCodecContext *encoder, const AVStream *source);
    // A stream that copies the source stream's packets as they are.
    Result<AVStream *> addCopiedStream(const AVStream *source);
    // The source's movie metadata (creation time, location, title, make, model, software...),
    // without what describes the source's container. Keys beyond the standard tags are written
    // as named keys (mdta), as phones write them.
    void copyMetadata(const AVFormatContext *source);

    // The movie's chapters (ticks of `timeBase`), written both as a chapter text track that the
    // video refers to (tref/chap, QuickTime's form) and as a chapter list in udta (chpl).
    std::optional<MediaError> setChapters(const std::vector<Chapter> &chapters, AVRational timeBase);
    // The chapters of a part cut from `range` of `source` (chaptersOfPart()).
    std::optional<MediaError> setChaptersOfPart(const Demuxer &source, const TimeRange &range);

    std::optional<MediaError> start(const Layout &layout);
    // Rescales the packet from `timeBase` into the stream's and writes it; takes its contents.
    std::optional<MediaError> write(AVPacket *packet, AVStream *stream, AVRational timeBase);

    // writeTrailer(), close() and keep(): the file is complete.
    std::optional<MediaError> finish();
    // Writes the moov.
    std::optional<MediaError> writeTrailer();
    std::optional<MediaError> close();
    // The closed file stays when the muxer goes.
    void keep() { m_kept = true; }

private:
    std::optional<MediaError> failure(int result, const QString &what) const;

    ffmpeg::OutputContextPtr m_context;
    QString m_path;
    const std::atomic<bool> *m_cancelled = nullptr;
    bool m_created = false;   // a file exists at m_path that this muxer is answerable for
    bool m_kept = false;
    bool m_namedKeys = false;   // the metadata has keys only the mdta form carries
};

} // namespace media
