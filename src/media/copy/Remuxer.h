#pragma once

#include "media/copy/CopySource.h"
#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/io/Mp4Muxer.h"
#include "media/io/PayloadSplicer.h"
#include "media/encode/AudioTranscode.h"

#include <deque>
#include <optional>
#include <vector>

namespace media {

// One stream copy of a time range of the source into an MP4 file (see remux()).
//
// The copy starts at the keyframe presented at or before the range's start and carries the
// frames before the start as pre-roll with negative timestamps: the muxer's edit list hides
// them. It ends with the last packet in decoding order that a frame before the end needs; the
// edit list is then cut to the exact range, because the muxer would otherwise also present
// the frames carried past the end. The moov goes into space reserved before the media data,
// sized from the source's sample index, so the file is written once, moov first.
//
// The sample bytes of an MP4 source need not pass through memory at all: the demuxer gives each
// packet's position and size from its index without reading it (SourceReader), the muxer writes
// the container, and the payloads are copied file to file where the muxer would write them
// (PayloadSplicer). Sources and codecs that need the bytes themselves are copied the ordinary way.
class Remuxer
{
public:
    enum class MovieBoxPlacement {
        Reserved,    // in space reserved at the start, when the source's index allows a bound
        SecondPass,  // the muxer moves it to the front after writing (faststart)
    };

    enum class PayloadCopy {
        Kernel,     // file to file by the kernel (copy_file_range), through a buffer where it refuses
        UserSpace,  // file to file through a buffer (pread/pwrite)
        Demuxed,    // read into packets and written by the muxer
    };

    Remuxer(const ExportJob &job, ExportControl &control);
    ~Remuxer();
    Remuxer(const Remuxer &) = delete;
    Remuxer &operator=(const Remuxer &) = delete;

    // Writes job.outputPath; on failure nothing is left there.
    std::optional<MediaError> run(MovieBoxPlacement placement);
    // The reserved space turned out too small: run again with SecondPass.
    bool movieBoxDidNotFit() const { return m_movieBoxDidNotFit; }
    // No frame starts inside the range (it covers only the audio past the last frame): the
    // presentation time of the frame on screen at the range's start, to run again with
    // showFromFrame(), so the part shows that frame rather than nothing.
    std::optional<int64_t> frameOnScreenAtStart() const { return m_frameOnScreenAtStart; }
    // Lets the video begin with the frame presented at `presentationTime` (input time base).
    void showFromFrame(int64_t presentationTime) { m_videoFrom = presentationTime; }
    // How payloads get into the output where the source allows copying them file to file.
    void setPayloadCopy(PayloadCopy copy) { m_payloadCopy = copy; }
    // The muxer did not take the payloads as they were given: run again with PayloadCopy::Demuxed.
    bool fileToFileCopyFailed() const { return m_splicingFailed; }
    // How the payloads of the last run got into the output.
    PayloadCopy payloadCopyUsed() const { return m_payloadCopyUsed; }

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

    std::optional<MediaError> openInput();
    std::optional<MediaError> planTracks();
    bool canSplicePayloads(MovieBoxPlacement placement) const;
    int readPacket(AVPacket *packet);
    std::optional<MediaError> locateStartKeyframe();
    std::optional<qint64> movieBoxSizeBound() const;
    std::optional<MediaError> openOutput(MovieBoxPlacement placement);
    std::optional<MediaError> copyRange();
    std::optional<MediaError> handle(ffmpeg::PacketPtr packet);
    std::optional<MediaError> write(Track &track, AVPacket *packet);
    std::optional<MediaError> writeEncoded(Track &track, AVPacket *packet);
    PacketSink encodedSink(Track &track);
    std::optional<MediaError> finish();
    // What a write error means when payloads are spliced: the muxer changed one, or the source ended.
    MediaError spliceAware(MediaError error);
    std::optional<MediaError> placePayload(const AVPacket &packet);
    void closeOutput();
    void reportProgress(const Track &track, int64_t timestamp);
    Track &video() { return m_tracks.front(); }
    const Track &video() const { return m_tracks.front(); }

    const ExportJob &m_job;
    ExportControl &m_control;
    std::unique_ptr<CopySource> m_source;
    AVFormatContext *m_input = nullptr;     // the source's demuxer
    std::unique_ptr<PayloadSplicer> m_splicer;   // the output's file when payloads are spliced
    std::unique_ptr<Mp4Muxer> m_muxer;      // writes through m_splicer: closed before it
    std::vector<Track> m_tracks;            // the video first, then every audio track kept
    std::vector<int> m_trackOfStream;       // input stream index -> index in m_tracks, or -1
    std::deque<ffmpeg::PacketPtr> m_readAhead;   // read while locating the start keyframe
    std::deque<ffmpeg::PacketPtr> m_heldVideo;   // presented past the end; written only if needed
    int64_t m_firstVideoDts = 0;
    qint32 m_videoTimescale = 0;            // of the output's video track and of its movie
    double m_progressBegin = 0.0;           // seconds of the source the progress runs across
    double m_progressEnd = 0.0;
    bool m_shownVideo = false;             // a frame of the range was written
    bool m_reservedMovieBox = false;
    bool m_movieBoxDidNotFit = false;
    PayloadCopy m_payloadCopy = PayloadCopy::Kernel;
    bool m_splicingFailed = false;
    bool m_writeInReadOrder = false;        // else through the muxer's interleaving by time
    bool m_alignPayloads = false;
    int64_t m_payloadStart = 0;             // where the media data box's payload starts
    int64_t m_payloadGaps = 0;              // bytes put between payloads by placePayload()
    int64_t m_sourcePayloadEnd = -1;        // where the last payload written ends in the source
    std::vector<uint8_t> m_bridge;          // source bytes copied along between two payloads
    PayloadCopy m_payloadCopyUsed = PayloadCopy::Demuxed;
    int64_t m_videoRangeStart = 0;                  // the range's start in the video time base
    std::optional<int64_t> m_videoFrom;             // an earlier start for the video (see showFromFrame)
    std::optional<int64_t> m_lastFrameBeforeStart;  // pts of the last frame presented before the start
    std::optional<int64_t> m_frameOnScreenAtStart;
};

} // namespace media
