#pragma once

#include "media/AudioEncoder.h"
#include "media/AudioFilter.h"
#include "media/ExportJob.h"
#include "media/Mp4Writer.h"
#include "media/StreamDecoder.h"
#include "media/VideoEncoder.h"
#include "media/VideoFilter.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace media {

// One scaled export: the frames of the job's range, decoded from the keyframe before it, scaled into
// the preset's box (HDR tone-mapped), encoded to H.264 + AAC and written to the output path.
// Frame timestamps pass through shifted by the range start, so variable frame rates stay variable.
// Every audio track is kept and cut to the same range sample-accurately; other streams are dropped.
class Transcoder
{
public:
    Transcoder(const ExportJob &job, ExportControl &control);
    std::optional<MediaError> run();

private:
    struct VideoTrack
    {
        int input = -1;
        int output = -1;
        StreamDecoder decoder;
        VideoFilter filter;
        VideoEncoder encoder;
        int64_t start = 0;   // range in the input stream's time base
        int64_t end = 0;
        bool finished = false;   // a frame at or past the end came out of the decoder
        std::map<int64_t, int64_t> durations;   // output pts -> frame duration, for the packets
        int64_t framesKept = 0;
    };
    struct AudioTrack
    {
        int input = -1;
        int output = -1;
        StreamDecoder decoder;
        AudioFilter filter;
        AudioEncoder encoder;
        int64_t end = 0;           // range end in the input stream's time base
        int64_t outputShift = 0;   // range start in the filter's output time base
        bool finished = false;
    };

    std::optional<MediaError> openTracks();
    std::optional<MediaError> openVideo(int input);
    std::optional<MediaError> openAudio(int input);
    std::optional<MediaError> openOutput();
    std::optional<MediaError> seekToStart();
    std::optional<MediaError> processPackets();
    std::optional<MediaError> finishTracks();

    std::optional<MediaError> decodeVideo(const AVPacket *packet);
    std::optional<MediaError> keepVideoFrame(AVFrame *frame);
    std::optional<MediaError> filterVideo(AVFrame *frame);
    std::optional<MediaError> encodeVideo(const AVFrame *frame);
    std::optional<MediaError> decodeAudio(AudioTrack &track, const AVPacket *packet);
    std::optional<MediaError> filterAudio(AudioTrack &track, AVFrame *frame);
    std::optional<MediaError> encodeAudio(AudioTrack &track, const AVFrame *frame);

    bool allFinished() const;
    int64_t toStreamTime(const MediaTime &time, int stream) const;

    const ExportJob &m_job;
    ExportControl &m_control;
    ffmpeg::InputContextPtr m_input;
    std::unique_ptr<VideoTrack> m_video;
    std::vector<std::unique_ptr<AudioTrack>> m_audio;
    Mp4Writer m_writer;
    ffmpeg::FramePtr m_decoded = ffmpeg::makeFrame();
    ffmpeg::FramePtr m_filtered = ffmpeg::makeFrame();
    ffmpeg::PacketPtr m_packet = ffmpeg::makePacket();
    ffmpeg::PacketPtr m_encoded = ffmpeg::makePacket();
};

} // namespace media
