#pragma once

#include "media/ExportJob.h"
#include "media/encode/VideoPipeline.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Muxer.h"
#include "media/reverse/ReversedAudioTrack.h"
#include "media/reverse/VideoFrameIndex.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace media {

struct ReverseJob
{
    QString sourcePath;
    QString outputPath;
    // Decoded pictures held at once are bounded by this many bytes and by this many frames. The
    // frame bound keeps the share of the chunk in step with the encoder's own memory, which grows
    // with the picture size too: 40 frames add about 55 MiB at 720p and 125 MiB at 1080p. Tests
    // lower it to force many chunk seams.
    qint64 chunkMemoryBytes = qint64(128) << 20;
    int maxChunkFrames = 40;
};

// Writes the source's frames in reverse order, each shown as long as it was in the source, with every
// audio track played backwards in sync; H.264 + AAC in a moov-first MP4, rotation kept, HDR
// tone-mapped. Memory stays bounded whatever the length: the timeline is indexed from packets, then
// decoded backwards a chunk at a time (keyframe to keyframe, split further when a keyframe interval
// would not fit the budget), and audio goes through a temporary file.
class ReverseEncoder
{
public:
    ReverseEncoder(const ReverseJob &job, ExportControl &control);
    std::optional<MediaError> run();

private:
    using Chunk = VideoFrameIndex::Chunk;

    std::optional<MediaError> openTracks();
    std::optional<MediaError> readTimeline();
    std::optional<MediaError> openOutput();
    std::optional<MediaError> writeChunk(const Chunk &chunk);
    std::optional<MediaError> decodeChunk(const Chunk &chunk, std::vector<ffmpeg::FramePtr> &frames);
    std::optional<MediaError> seekTo(const Chunk &chunk);
    std::optional<MediaError> openSource();
    std::optional<MediaError> reopenAtStart();
    std::optional<MediaError> keepDecoded(AVFrame *frame, const Chunk &chunk, std::vector<ffmpeg::FramePtr> &frames,
                                          size_t &kept, size_t &pastChunk);
    PacketSink videoSink();
    PacketSink audioSink(AVStream *output, const ReversedAudioTrack &track);
    std::optional<MediaError> finish();
    size_t framesPerChunk() const;

    const ReverseJob &m_job;
    ExportControl &m_control;
    std::optional<Demuxer> m_source;
    AVFormatContext *input() const { return m_source->context(); }
    int m_videoInput = -1;
    VideoFrameIndex m_index;
    VideoPipeline m_video;
    struct AudioTrack
    {
        int input = -1;
        AVStream *output = nullptr;
        std::unique_ptr<ReversedAudioTrack> track;
    };
    std::vector<AudioTrack> m_audio;
    Mp4Muxer m_muxer;
    AVStream *m_videoOutput = nullptr;
    size_t m_framesWritten = 0;
    std::deque<ffmpeg::PacketPtr> m_readAhead;   // read by the last keyframe search, not yet decoded
};

} // namespace media
