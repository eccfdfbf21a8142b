/*
 * Runs one export from opened input to finished output file. Data moves by nested calls: a packet
 * goes to the decoder, each frame that comes out goes to the filter, each filtered frame to the
 * encoder, and each encoded packet to the writer, before the next packet is read. Every stage is
 * emptied until it asks for more input, and a null packet or frame tells it that the stream has
 * ended. Video and audio share the same scratch frames and packets, so each is released after use.
 * An error at any stage travels back up and ends the run.
 */
#include "media/Transcoder.h"

#include "media/MediaFailure.h"
#include "media/MediaInput.h"
#include "media/VideoGeometry.h"

#include <algorithm>

namespace media {

std::optional<MediaError> transcode(const ExportJob &job, ExportControl &control)
{
    return Transcoder(job, control).run();
}

// Job and control are held by reference and must outlive the run.
Transcoder::Transcoder(const ExportJob &job, ExportControl &control)
    : m_job(job)
    , m_control(control)
{
}

// The order of the steps matters: the output's streams are described by the encoders that
// openTracks sets up, and seeking needs the range start that openVideo converts. Reading may stop
// with frames still held in the codecs, so finishTracks must come before the writer is finished.
std::optional<MediaError> Transcoder::run()
{
    if (!presetBox(m_job.preset))
        return MediaError{MediaError::Unknown, QStringLiteral("The pass-through preset is not transcoded.")};
    // An empty or reversed range is refused here, before anything is opened.
    if (m_job.range.end.seconds() <= m_job.range.start.seconds())
        return MediaError{MediaError::Unknown, QStringLiteral("The export range is empty.")};
    m_control.progress = 0.0;

    if (auto error = openInput(m_job.sourcePath, m_control.cancelled, m_input))
        return error;
    if (auto error = openTracks())
        return error;
    if (auto error = openOutput())
        return error;
    if (auto error = seekToStart())
        return error;
    if (auto error = processPackets())
        return error;
    if (auto error = finishTracks())
        return error;
    // Checked after draining, since a short range may yield its first frame only then. Zero means
    // that no decoded frame fell within the range, which is reported as a failure rather than
    // finished as a movie without pictures.
    if (m_video->framesKept == 0)
        return MediaError{MediaError::DecodeFailed,
                          QStringLiteral("No video frame of %1 could be decoded in the range.").arg(m_job.sourcePath)};
    if (auto error = m_writer.finish())
        return error;
    m_control.progress = 1.0;
    return std::nullopt;
}

// Rounds to the nearest tick of the stream: 3 at timescale 2 is 1.5 s, or 135000 in a time base of
// 1/90000. A timescale below 1 is taken as 1, so the fraction never has a zero denominator.
int64_t Transcoder::toStreamTime(const MediaTime &time, int stream) const
{
    return av_rescale_q(time.value, {1, std::max(time.timescale, 1)}, m_input->streams[stream]->time_base);
}

std::optional<MediaError> Transcoder::openTracks()
{
    const int video = findVideoStream(m_input.get());
    if (video < 0)
        return MediaError{MediaError::NoVideoTrack, QStringLiteral("%1 has no video track.").arg(m_job.sourcePath)};
    // All streams are switched off first; openVideo and openAudio switch theirs back on, so the
    // demuxer can skip packets of the rest.
    for (unsigned i = 0; i < m_input->nb_streams; ++i)
        m_input->streams[i]->discard = AVDISCARD_ALL;
    if (auto error = openVideo(video))
        return error;
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        if (m_input->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (auto error = openAudio(int(i)))
            return error;
    }
    return std::nullopt;
}

// Decoder, filter and encoder are opened in this order because each is set up from the one before:
// the filter reads the decoder's context, and the encoder takes its time base and colour from the
// filter's output.
std::optional<MediaError> Transcoder::openVideo(int input)
{
    m_video = std::make_unique<VideoTrack>();
    VideoTrack &track = *m_video;
    AVStream *stream = m_input->streams[input];
    stream->discard = AVDISCARD_DEFAULT;
    track.input = input;
    track.start = toStreamTime(m_job.range.start, input);
    track.end = toStreamTime(m_job.range.end, input);

    if (auto error = track.decoder.open(stream))
        return error;
    const FrameSize size = VideoGeometry::of(stream).scaledCodedSize(presetBox(m_job.preset));
    if (auto error = track.filter.open(stream, track.decoder.context(), size))
        return error;
    VideoEncoderSettings settings;
    settings.size = size;
    settings.timeBase = track.filter.outputTimeBase();
    settings.frameRate = av_guess_frame_rate(m_input.get(), stream, nullptr);
    settings.colour = track.filter.outputColour();
    return track.encoder.open(settings);
}

// Unlike the video, the encoder is opened before the filter, which needs the encoder's frame size
// to hand over frames of that length. The track joins m_audio only once all three are open.
std::optional<MediaError> Transcoder::openAudio(int input)
{
    auto track = std::make_unique<AudioTrack>();
    AVStream *stream = m_input->streams[input];
    stream->discard = AVDISCARD_DEFAULT;
    track->input = input;
    track->end = toStreamTime(m_job.range.end, input);

    if (auto error = track->decoder.open(stream))
        return error;
    const AudioFormat format = AudioEncoder::formatFor(track->decoder.context());
    if (auto error = track->encoder.open(format))
        return error;
    // The span to keep is given in the input stream's ticks, so the filter can cut inside a frame;
    // decodeAudio itself drops no samples.
    const SampleSpan keep{toStreamTime(m_job.range.start, input), track->end};
    if (auto error = track->filter.open(stream, track->decoder.context(), format, keep, track->encoder.frameSize()))
        return error;
    // The same range start again, now in the filter's output ticks: 2 s at 1/48000 is 96000.
    // filterAudio subtracts it so that the part begins at 0.
    track->outputShift = av_rescale_q(m_job.range.start.value, {1, std::max(m_job.range.start.timescale, 1)},
                                      track->filter.outputTimeBase());
    m_audio.push_back(std::move(track));
    return std::nullopt;
}

// Streams, display matrix, languages and creation time are all set before start(). The index
// addStream returns is kept in each track, as encoded packets are written under it.
std::optional<MediaError> Transcoder::openOutput()
{
    if (auto error = m_writer.open(m_job.outputPath, m_control.cancelled))
        return error;
    const AVStream *videoSource = m_input->streams[m_video->input];
    m_video->output = m_writer.addStream(m_video->encoder.context());
    if (m_video->output < 0)
        return MediaError{MediaError::WriteFailed, QStringLiteral("The video stream cannot be added to the output.")};
    // The matrix tells players how to turn the picture, so it has to travel with the video for the
    // part to be shown like its source.
    if (const auto matrix = displayMatrixOf(videoSource))
        m_writer.setDisplayMatrix(m_video->output, *matrix);
    m_writer.setStreamLanguage(m_video->output, videoSource);
    for (auto &track : m_audio) {
        track->output = m_writer.addStream(track->encoder.context());
        if (track->output < 0)
            return MediaError{MediaError::WriteFailed, QStringLiteral("An audio stream cannot be added to the output.")};
        m_writer.setStreamLanguage(track->output, m_input->streams[track->input]);
    }
    m_writer.copyCreationTime(m_input.get());
    return m_writer.start();
}

// A start at or before tick 0 needs no seek, as reading already begins there. The target is in the
// video stream's time base because that stream's index is passed along.
std::optional<MediaError> Transcoder::seekToStart()
{
    if (m_video->start <= 0)
        return std::nullopt;
    // Backwards from the start: the keyframe at or before it, from which the first kept frame decodes.
    const int result = av_seek_frame(m_input.get(), m_video->input, m_video->start, AVSEEK_FLAG_BACKWARD);
    // A cancelled seek also reports failure; it must not be taken for a file that cannot seek.
    if (result < 0 && m_control.cancelled)
        return cancelledError();
    if (result < 0) {
        // Some files cannot seek; decoding from the beginning gives the same frames, only later.
        avformat_seek_file(m_input.get(), -1, INT64_MIN, 0, 0, 0);
    }
    return std::nullopt;
}

// One track still short of the range end keeps the reading going, since video and audio packets
// for the same moment may lie apart in the file.
bool Transcoder::allFinished() const
{
    return m_video->finished
        && std::all_of(m_audio.begin(), m_audio.end(), [](const auto &track) { return track->finished; });
}

// Reads until every track has passed the range end or the file runs out. Both count as success
// here; whatever the codecs still hold is left to finishTracks.
std::optional<MediaError> Transcoder::processPackets()
{
    while (!allFinished()) {
        if (m_control.cancelled)
            return cancelledError();
        const int result = av_read_frame(m_input.get(), m_packet.get());
        if (result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0) {
            // Cancelling can make the read itself fail, so the flag is looked at before a read
            // error is reported.
            if (m_control.cancelled)
                return cancelledError();
            return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Reading %1 failed").arg(m_job.sourcePath),
                                result);
        }
        // Only a file cut short gives partial packets here; a part made from it would silently end early.
        if (m_packet->flags & AV_PKT_FLAG_CORRUPT) {
            av_packet_unref(m_packet.get());
            return MediaError{MediaError::DecodeFailed,
                              QStringLiteral("%1 is damaged or incomplete.").arg(m_job.sourcePath)};
        }
        std::optional<MediaError> error;
        if (m_packet->stream_index == m_video->input) {
            // Packets of a finished track are read but not decoded while the others catch up.
            if (!m_video->finished)
                error = decodeVideo(m_packet.get());
        } else {
            for (auto &track : m_audio)
                if (m_packet->stream_index == track->input && !track->finished)
                    error = decodeAudio(*track, m_packet.get());
        }
        // Released before the error is looked at, so both paths leave the packet empty for the
        // next read.
        av_packet_unref(m_packet.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

// Drains each track from front to back: the decoder's last frames must pass the filter before the
// filter is told of the end, and the filter's last frames must reach the encoder before it is
// closed in turn. A finished track skips its decoder, whose remaining frames lie past the range,
// but its filter and encoder may still hold frames that belong to it.
std::optional<MediaError> Transcoder::finishTracks()
{
    if (!m_video->finished)
        if (auto error = decodeVideo(nullptr))
            return error;
    if (auto error = filterVideo(nullptr))
        return error;
    if (auto error = encodeVideo(nullptr))
        return error;
    for (auto &track : m_audio) {
        if (!track->finished)
            if (auto error = decodeAudio(*track, nullptr))
                return error;
        if (auto error = filterAudio(*track, nullptr))
            return error;
        if (auto error = encodeAudio(*track, nullptr))
            return error;
    }
    return std::nullopt;
}

// Sends one packet, or null to drain, then takes every frame that is ready. Emptying the decoder
// until it reports EAGAIN leaves it able to accept the next packet.
std::optional<MediaError> Transcoder::decodeVideo(const AVPacket *packet)
{
    int result = m_video->decoder.send(packet);
    // A damaged packet costs its frame, not the export.
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR_EOF)
        return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Decoding the video failed"), result);
    while (!m_video->finished) {
        result = m_video->decoder.receive(m_decoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result == AVERROR_INVALIDDATA)
            continue;
        if (result < 0)
            return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Decoding the video failed"), result);
        auto error = keepVideoFrame(m_decoded.get());
        av_frame_unref(m_decoded.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

// Keeps frames with start <= pts < end and moves them to begin at 0. Frames between the keyframe
// and the start are decoded only because later ones refer to them, and are dropped here, as are
// frames without a time.
std::optional<MediaError> Transcoder::keepVideoFrame(AVFrame *frame)
{
    VideoTrack &track = *m_video;
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE || pts < track.start)
        return std::nullopt;
    if (pts >= track.end) {
        // Frames come out in presentation order: nothing later belongs to the range.
        track.finished = true;
        return std::nullopt;
    }
    int64_t duration = frame->pkt_duration > 0 ? frame->pkt_duration : 0;
    // The last frame must not reach past the range: with an end of 1000, a frame at 990 lasting 40
    // is cut to 10.
    if (duration == 0 || pts + duration > track.end)
        duration = std::max<int64_t>(1, std::min<int64_t>(duration ? duration : track.end - pts, track.end - pts));
    frame->pts = pts - track.start;
    // The source's picture type is cleared so that the encoder chooses its own instead of
    // following the old one.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    // Stored under the shifted pts, which encodeVideo looks up again; the filter and encoder must
    // pass that number through unchanged for the entry to be found.
    track.durations[frame->pts] = duration;
    ++track.framesKept;
    // With a range of 1000 to 2000, a frame at 1500 lasting 40 gives 540 / 1000 = 0.54. The cap of
    // 0.999 leaves 1.0 to run(), set once the file is finished.
    m_control.progress = std::clamp(double(frame->pts + duration) / double(track.end - track.start), 0.0, 0.999);
    return filterVideo(frame);
}

// One push may give no frame or several, so the filter is pulled until it has nothing ready. Null
// marks the end of the frames.
std::optional<MediaError> Transcoder::filterVideo(AVFrame *frame)
{
    int result = m_video->filter.push(frame);
    if (result < 0 && result != AVERROR_EOF)
        return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Scaling the video failed"), result);
    while (true) {
        result = m_video->filter.pull(m_filtered.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Scaling the video failed"), result);
        auto error = encodeVideo(m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (error)
            return error;
    }
}

// Packets can come out well after their frames and in another order, so their durations are
// matched by pts and not by turn.
std::optional<MediaError> Transcoder::encodeVideo(const AVFrame *frame)
{
    VideoTrack &track = *m_video;
    int result = track.encoder.send(frame);
    if (result < 0 && result != AVERROR_EOF)
        return mediaFailure(MediaError::EncodeFailed, QStringLiteral("Encoding the video failed"), result);
    while (true) {
        result = track.encoder.receive(m_encoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return mediaFailure(MediaError::EncodeFailed, QStringLiteral("Encoding the video failed"), result);
        // x264 does not carry frame durations; the muxer needs the last one for the track's length.
        if (auto found = track.durations.find(m_encoded->pts); found != track.durations.end()) {
            m_encoded->duration = found->second;
            // Erased once used, so the map holds only frames whose packets are still to come.
            track.durations.erase(found);
        }
        if (auto error = m_writer.write(m_encoded.get(), track.output, track.encoder.context()->time_base))
            return error;
    }
}

// Works like decodeVideo, but sends frames on without testing them against the range start, as the
// filter does the cutting.
std::optional<MediaError> Transcoder::decodeAudio(AudioTrack &track, const AVPacket *packet)
{
    int result = track.decoder.send(packet);
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR_EOF)
        return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Decoding the audio failed"), result);
    while (!track.finished) {
        result = track.decoder.receive(m_decoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result == AVERROR_INVALIDDATA)
            continue;
        if (result < 0)
            return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Decoding the audio failed"), result);
        const int64_t pts = m_decoded->best_effort_timestamp;
        m_decoded->pts = pts;
        // The frame that reaches the end still goes to the filter below; it only stops the loop
        // from taking another. A frame without a time cannot end the track.
        if (pts != AV_NOPTS_VALUE && pts >= track.end)
            track.finished = true;
        auto error = filterAudio(track, m_decoded.get());
        av_frame_unref(m_decoded.get());
        if (error)
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> Transcoder::filterAudio(AudioTrack &track, AVFrame *frame)
{
    int result = track.filter.push(frame);
    if (result < 0 && result != AVERROR_EOF)
        return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Converting the audio failed"), result);
    while (true) {
        result = track.filter.pull(m_filtered.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return mediaFailure(MediaError::DecodeFailed, QStringLiteral("Converting the audio failed"), result);
        // Shifted first, in the filter's ticks, then converted to the encoder's: with a shift of
        // 96000, a frame at 97024 becomes 1024.
        m_filtered->pts = av_rescale_q(m_filtered->pts - track.outputShift, track.filter.outputTimeBase(),
                                       track.encoder.context()->time_base);
        auto error = encodeAudio(track, m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (error)
            return error;
    }
}

// Packets go out with the time base their times are in, the encoder's, so that the writer can
// convert them. No durations are looked up here, unlike for video.
std::optional<MediaError> Transcoder::encodeAudio(AudioTrack &track, const AVFrame *frame)
{
    int result = track.encoder.send(frame);
    if (result < 0 && result != AVERROR_EOF)
        return mediaFailure(MediaError::EncodeFailed, QStringLiteral("Encoding the audio failed"), result);
    while (true) {
        result = track.encoder.receive(m_encoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return std::nullopt;
        if (result < 0)
            return mediaFailure(MediaError::EncodeFailed, QStringLiteral("Encoding the audio failed"), result);
        if (auto error = m_writer.write(m_encoded.get(), track.output, track.encoder.context()->time_base))
            return error;
    }
}

} // namespace media
