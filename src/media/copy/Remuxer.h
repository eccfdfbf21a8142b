#pragma once

#include "media/copy/CopySource.h"
#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/io/Mp4Muxer.h"
#include "media/encode/AudioTranscode.h"
#include "media/encode/SubtitleTracks.h"
#include "media/tracks/FrameOnScreen.h"

#include <deque>
#include <optional>
#include <vector>

namespace media {

// One stream copy of a time range of the source into an MP4 file through libavformat's demuxer
// and muxer: the way for every container but ISO media whose sample tables a part can be
// written from directly (see MovieCopy), and for sound MP4 cannot carry.
//
// The copy starts at the keyframe presented at or before the range's start and carries the
// frames before the start as pre-roll with negative timestamps: the muxer's edit list hides
// them (a range that holds no frame shows the one on screen at its start). It ends with the last packet in decoding order that a frame before the end needs; the
// edit list is then cut to the exact range, because the muxer would otherwise also present
// the frames carried past the end. The muxer puts the moov first after the last packet.
// Text subtitles are converted to mov_text with their cues clipped to the range, and the chapters
// of the range are kept; bitmap subtitles and data streams are dropped.
class Remuxer
{
public:
    Remuxer(const ExportJob &job, ExportControl &control, CopySource &source);
    ~Remuxer();
    Remuxer(const Remuxer &) = delete;
    Remuxer &operator=(const Remuxer &) = delete;

    // Writes job.outputPath; on failure nothing is left there.
    std::optional<MediaError> run();

private:
    struct Track
    {
        AVStream *input = nullptr;
        AVStream *output = nullptr;
        bool isVideo = false;
        int64_t start = 0;   // range in the input stream's time base
        int64_t end = 0;
        bool finished = false;
        // Sound MP4 cannot carry as it is (linear PCM...) is encoded to AAC; the rest is copied.
        std::unique_ptr<AudioTranscode> reencoded;
    };

    std::optional<MediaError> planTracks();
    std::optional<MediaError> locateStartKeyframe();
    std::optional<MediaError> openOutput();
    std::optional<MediaError> copyRange();
    std::optional<MediaError> dateAndHandle(ffmpeg::PacketPtr packet);
    int64_t videoFrameTicks(const AVPacket *packet) const;
    std::optional<MediaError> handle(ffmpeg::PacketPtr packet);
    std::optional<MediaError> writeVideo(ffmpeg::PacketPtr packet);
    std::optional<MediaError> writeVideoBeforeTheRange();
    std::optional<MediaError> write(Track &track, AVPacket *packet);
    std::optional<MediaError> writeEncoded(Track &track, AVPacket *packet);
    PacketSink encodedSink(Track &track);
    std::optional<MediaError> finish();
    void reportProgress(const Track &track, int64_t timestamp);
    Track &video() { return m_tracks.front(); }
    const Track &video() const { return m_tracks.front(); }

    const ExportJob &m_job;
    ExportControl &m_control;
    CopySource &m_source;
    AVFormatContext *m_input = nullptr;     // the source's demuxer
    std::unique_ptr<Mp4Muxer> m_muxer;
    std::vector<Track> m_tracks;            // the video first, then every audio track kept
    SubtitleTracks m_subtitles;
    std::vector<int> m_trackOfStream;       // input stream index -> index in m_tracks, or -1
    std::deque<ffmpeg::PacketPtr> m_readAhead;   // read by the keyframe search, handed out first
    std::deque<ffmpeg::PacketPtr> m_heldVideo;   // presented past the end; written only if needed
    std::deque<ffmpeg::PacketPtr> m_undatedVideo;   // read before any decode time was known (see dateAndHandle)
    int64_t m_lastVideoDecodeTime = AV_NOPTS_VALUE;
    qint32 m_videoTimescale = 0;            // of the output's video track and of its movie
    double m_progressBegin = 0.0;           // seconds of the source the progress runs across
    double m_progressEnd = 0.0;
    FrameOnScreen m_frames;                 // of the range, in the video time base
    int64_t m_videoRangeStart = 0;          // the range's start in the video time base
    // The video up to the first frame of the range, held until one comes; where none does, it is
    // written shifted to show the frame on screen at the start (see FrameOnScreen).
    std::deque<ffmpeg::PacketPtr> m_videoBeforeTheRange;
};

} // namespace media
