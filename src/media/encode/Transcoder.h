#pragma once

#include "media/ExportJob.h"
#include "media/encode/AudioTranscode.h"
#include "media/encode/SubtitleTracks.h"
#include "media/encode/VideoPipeline.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Muxer.h"
#include "media/tracks/FrameOnScreen.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace media {

// One scaled export: the frames of the job's range, decoded from the keyframe before it, scaled into
// the preset's box (HDR tone-mapped), encoded to H.264 + AAC and written to the output path.
// Frame timestamps pass through shifted by the range start, so variable frame rates stay variable.
// Every audio track is kept and cut to the same range sample-accurately, every text subtitle track
// as mov_text with its cues clipped to the range, and the chapters of the range; other streams
// (bitmap subtitles, data) are dropped.
class Transcoder
{
public:
    Transcoder(const ExportJob &job, ExportControl &control);
    std::optional<MediaError> run();

private:
    struct VideoTrack
    {
        int input = -1;
        AVStream *output = nullptr;
        VideoPipeline pipeline;
        int64_t start = 0;   // range in the input stream's time base
        int64_t end = 0;
        bool finished = false;   // a frame at or past the end came out of the decoder
        int64_t framesKept = 0;
        FrameOnScreen frames;   // of the range, in the input stream's time base
        // The frame FrameOnScreen keeps: the range's picture when no frame starts in it (a last
        // part of only the sound past the last frame).
        ffmpeg::FramePtr beforeStart = ffmpeg::makeFrame();
    };
    struct AudioTrack
    {
        int input = -1;
        AVStream *output = nullptr;
        AudioTranscode transcode;
    };

    std::optional<MediaError> openTracks();
    std::optional<MediaError> openVideo(int index);
    std::optional<MediaError> openAudio(int index);
    std::optional<MediaError> openOutput();
    std::optional<MediaError> seekToStart();
    std::optional<MediaError> processPackets();
    std::optional<MediaError> process(AVPacket *packet);
    std::optional<MediaError> finishTracks();

    std::optional<MediaError> decodeVideo(const AVPacket *packet);
    std::optional<MediaError> keepVideoFrame(AVFrame *frame);
    std::optional<MediaError> showFrameOnScreenAtStart();
    PacketSink videoSink();
    PacketSink audioSink(const AudioTrack &track);

    bool allFinished() const;
    int64_t toStreamTime(const MediaTime &time, int stream) const;
    AVFormatContext *input() const { return m_source->context(); }

    const ExportJob &m_job;
    ExportControl &m_control;
    std::optional<Demuxer> m_source;
    std::unique_ptr<VideoTrack> m_video;
    std::vector<std::unique_ptr<AudioTrack>> m_audio;
    SubtitleTracks m_subtitles;
    Mp4Muxer m_muxer;
    std::deque<ffmpeg::PacketPtr> m_readAhead;   // read while seeking to the start
};

} // namespace media
