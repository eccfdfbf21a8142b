#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/MediaTypes.h"
#include "media/tracks/PartChapters.h"

#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace media {

// The one way the media layer opens a source: a local file only (no other protocol, and no
// file or address a playlist or list inside it names), in a container format a phone, a camera,
// a browser or a screen recorder writes; anything else is refused with a clear error. It owns the
// demuxer and the I/O it reads through, watches one cancel token, and picks the main video stream
// by one rule for every job.
class Demuxer
{
public:
    enum class Probe {
        Always,    // decode a little of every stream to learn what the header leaves out
        IfNeeded,  // only when the header does not describe every stream (an MP4's does)
    };

    struct Options
    {
        const std::atomic<bool> *cancelled = nullptr;   // stops a slow open and every read
        Probe probe = Probe::Always;
    };

    // A missing, empty, foreign, incomplete or audio-only file gives its error instead.
    static Result<Demuxer> open(const QString &path, const Options &options);
    static Result<Demuxer> open(const QString &path, const std::atomic<bool> *cancelled = nullptr)
    {
        return open(path, Options{cancelled, Probe::Always});
    }

    Demuxer(Demuxer &&) = default;
    Demuxer &operator=(Demuxer &&) = default;

    AVFormatContext *context() const { return m_context.get(); }
    const QString &path() const { return m_path; }
    // The main video stream: the default one among those carrying pictures (a cover is not video).
    int videoIndex() const { return m_videoIndex; }
    AVStream *videoStream() const { return m_context->streams[m_videoIndex]; }
    // Whether the file is ISO media (MP4, MOV, M4V, 3GP...), whose index lists every sample.
    bool isMovFamily() const;

    // Where the movie's time line starts, in AV_TIME_BASE units: time ranges count from here. A
    // transport stream's clock starts anywhere (1.4 s is common); an MP4's movie starts at 0.
    int64_t origin() const { return m_origin; }
    // A time on the movie's time line as a timestamp of `stream`.
    int64_t streamTime(const MediaTime &time, const AVStream *stream) const;
    // The file's chapters on the movie's time line, in AV_TIME_BASE units.
    std::vector<Chapter> chapters() const;

    // Seeks so that reading resumes at a keyframe of the main video stream shown at or before
    // `target` (a timestamp of that stream). Containers without a full index (transport streams,
    // Matroska without cues) may land past it: then it seeks further back, down to the beginning.
    // The packets read to check where it landed are handed back in `readAhead`, in order.
    // A caller that indexed the stream and knows the decode time of the keyframe it needs gives it
    // as `keyframeDecodeTime`: landing on any frame decoded no later also does, as decoding from
    // there reaches that keyframe (a transport stream seldom lands on a keyframe), and a search
    // that cannot land early enough fails instead of starting later.
    std::optional<MediaError> seekToKeyframe(int64_t target, std::deque<ffmpeg::PacketPtr> &readAhead,
                                             int64_t keyframeDecodeTime = AV_NOPTS_VALUE);
    // The one packet loop: gives `take` each packet in order (those a keyframe search handed back
    // in `readAhead` first, then the file's) while `wanted()` holds, and nullptr once when the file
    // ends, so a decoder can be drained. `take` may move the packet's contents out. Stops at the
    // first error `take` returns, at a cancel (checked before every read and after it, as a
    // cancel cuts a read short) and at a read error, mapped from FFmpeg's code once for every job.
    using PacketTake = std::function<std::optional<MediaError>(AVPacket *packet)>;
    std::optional<MediaError> forEachPacket(std::deque<ffmpeg::PacketPtr> &readAhead, const PacketTake &take,
                                            const std::function<bool()> &wanted = {});
    // The same from where the demuxer stands, with nothing handed back by a search.
    std::optional<MediaError> forEachPacket(const PacketTake &take, const std::function<bool()> &wanted = {});

    // Watches another cancel token from now on (a kept source serves one job after another).
    void watch(const std::atomic<bool> *cancelled);
    // An MP4's index already gives whole frames with their times and keyframe flags: turns off
    // FFmpeg's parsers (which scan, and for H.264 copy, every frame). Other containers keep them.
    void readFramesAsStored();
    // Reads the stream at `streamIndex` alone: the demuxer drops every other stream's packets.
    void readOnly(int streamIndex);

private:
    Demuxer() = default;
    std::optional<MediaError> probe(Probe probe);
    bool cancelRequested() const;

    QString m_path;
    // The cancel token watched; on the heap, as FFmpeg's callbacks hold its address.
    std::unique_ptr<std::atomic<const std::atomic<bool> *>> m_watched;
    ffmpeg::OpenedIoPtr m_io;           // the file
    ffmpeg::InputContextPtr m_context;  // after m_io: closed before it
    int m_videoIndex = -1;
    int64_t m_origin = 0;
};

// FFmpeg's interrupt callback over a cancel token: blocking I/O returns once it is set. A null
// token never interrupts.
AVIOInterruptCB interruptCallbackFor(const std::atomic<bool> *cancelled);

// Time base of a stream as a timescale (ticks per second).
qint32 timescaleOf(AVRational timeBase);

} // namespace media
