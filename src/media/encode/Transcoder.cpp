/*
 * Re-encodes one time range of a source file into an MP4, pulling packets from the demuxer and
 * pushing each through the track its stream index belongs to. run() sets the order: the tracks
 * open first because the output streams are made from their encoders, then the output starts, the
 * source is positioned, packets flow, and what the codecs still hold is drained before the
 * trailer. Video frames are sorted by FrameOnScreen into shown, held or past the end, and the
 * video and audio sinks carry encoded packets to the one shared muxer. The first error ends the
 * run before the output is marked to be kept.
 */
#include "media/encode/Transcoder.h"

#include "media/MediaErrors.h"
#include "media/io/Mp4Boxes.h"

#include <algorithm>

namespace media {

namespace {

// Below this a part's length is trimmed to its range after writing.
constexpr double shortPartSeconds = 1.0;

// The result is in the end's timescale, with the start converted to it first. A start of
// 90000/90000 and an end of 1500/1000 give 1500 - 1000 = 500/1000, half a second. A timescale of
// zero counts as 1, so nothing divides by zero.
MediaTime lengthOf(const TimeRange &range)
{
    const qint32 timescale = std::max(range.end.timescale, 1);
    return {range.end.value - av_rescale(range.start.value, timescale, std::max(range.start.timescale, 1)), timescale};
}

} // namespace

std::optional<MediaError> transcode(const ExportJob &job, ExportControl &control)
{
    return Transcoder(job, control).run();
}

Transcoder::Transcoder(const ExportJob &job, ExportControl &control)
    : m_job(job)
    , m_control(control)
{
}

std::optional<MediaError> Transcoder::run()
{
    if (!presetBox(m_job.preset))
        return errors::failure(MediaError::Unknown, QStringLiteral("The pass-through preset is not transcoded."));
    // An empty or reversed range stops here, before the source is opened or the output created.
    if (m_job.range.end.seconds() <= m_job.range.start.seconds())
        return errors::make(MediaError::InvalidRange);
    m_control.progress = 0.0;

    auto opened = Demuxer::open(m_job.sourcePath, &m_control.cancelled);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    // input() reads through m_source, so the demuxer has to be in place before any track opens.
    m_source.emplace(std::move(std::get<Demuxer>(opened)));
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
    // Counted only after finishTracks(), because the drained decoder or the frame held from before
    // the range may supply the only picture.
    if (m_video->framesKept == 0)
        return errors::failure(MediaError::DecodeFailed,
                          QStringLiteral("No video frame of %1 could be decoded in the range.").arg(m_job.sourcePath));
    if (auto error = m_muxer.writeTrailer())
        return error;
    if (auto error = m_muxer.close())
        return error;
    // The muxer rounds the movie's length up to its timescale and the last frame's to the
    // encoder's ticks: a part of a few milliseconds would outlast its range. A longer part is left
    // as written: there the rounding is a millisecond at most, and a part that starts between two
    // frames shows its last one past a limit counted from the range's start.
    if (const MediaTime length = lengthOf(m_job.range); length.seconds() < shortPartSeconds)
        if (auto problem = limitPresentationDuration(m_job.outputPath, length))
            return errors::failure(MediaError::WriteFailed, *problem);
    // Reached only when every step above succeeded, the trimming of a short part included.
    m_muxer.keep();
    m_control.progress = 1.0;
    return std::nullopt;
}

int64_t Transcoder::toStreamTime(const MediaTime &time, int stream) const
{
    return m_source->streamTime(time, input()->streams[stream]);
}

std::optional<MediaError> Transcoder::openTracks()
{
    const int video = m_source->videoIndex();
    // Everything is discarded first and each opener turns its own stream back on, so streams
    // nobody claims cost no reading. Run after the openers, this loop would silence their tracks.
    for (unsigned i = 0; i < input()->nb_streams; ++i)
        input()->streams[i]->discard = AVDISCARD_ALL;
    if (auto error = openVideo(video))
        return error;
    for (unsigned i = 0; i < input()->nb_streams; ++i) {
        if (input()->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (auto error = openAudio(int(i)))
            return error;
    }
    return m_subtitles.open(*m_source, m_job.range);
}

std::optional<MediaError> Transcoder::openVideo(int index)
{
    m_video = std::make_unique<VideoTrack>();
    VideoTrack &track = *m_video;
    AVStream *stream = input()->streams[index];
    stream->discard = AVDISCARD_DEFAULT;
    track.input = index;
    track.start = toStreamTime(m_job.range.start, index);
    track.end = toStreamTime(m_job.range.end, index);
    // The span is in the stream's own ticks, the unit in which keepVideoFrame() offers timestamps.
    track.frames = FrameOnScreen({track.start, track.end});
    return track.pipeline.open(input(), stream, presetBox(m_job.preset));
}

std::optional<MediaError> Transcoder::openAudio(int index)
{
    auto track = std::make_unique<AudioTrack>();
    AVStream *stream = input()->streams[index];
    stream->discard = AVDISCARD_DEFAULT;
    track->input = index;
    const SampleSpan keep{toStreamTime(m_job.range.start, index), toStreamTime(m_job.range.end, index)};
    if (auto error = track->transcode.open(stream, keep))
        return error;
    // Tracks are held by pointer, so their addresses stay put as the vector grows; audioSink()
    // keeps a reference to one.
    m_audio.push_back(std::move(track));
    return std::nullopt;
}

std::optional<MediaError> Transcoder::openOutput()
{
    if (auto error = m_muxer.open(m_job.outputPath, m_control.cancelled))
        return error;
    auto video = m_muxer.addEncodedStream(m_video->pipeline.encoder().context(), input()->streams[m_video->input]);
    if (auto *error = std::get_if<MediaError>(&video))
        return *error;
    m_video->output = std::get<AVStream *>(video);
    for (auto &track : m_audio) {
        auto audio = m_muxer.addEncodedStream(track->transcode.encoder(), input()->streams[track->input]);
        if (auto *error = std::get_if<MediaError>(&audio))
            return *error;
        track->output = std::get<AVStream *>(audio);
    }
    if (auto error = m_subtitles.addTo(m_muxer))
        return error;
    m_muxer.copyMetadata(input());
    if (auto error = m_muxer.setChaptersOfPart(*m_source, m_job.range))
        return error;
    // Starting comes last, once all streams, the metadata and the chapters are known to the muxer.
    return m_muxer.start({});
}

std::optional<MediaError> Transcoder::seekToStart()
{
    const AVStream *video = input()->streams[m_video->input];
    // A range starting at or before the file's first timestamp needs no seek: the demuxer is still
    // at the beginning and no earlier cue can exist. With an origin of 1400000 microseconds and a
    // 1/90000 time base, the limit is 126000 ticks.
    if (m_video->start <= av_rescale_q(m_source->origin(), AV_TIME_BASE_Q, video->time_base))
        return std::nullopt;
    if (auto error = m_subtitles.readCuesBefore(*m_source))
        return error;
    // The keyframe at or before the start, from which the first kept frame decodes.
    return m_source->seekToKeyframe(m_video->start, m_readAhead);
}

// Subtitles have no say here, so reading stops once video and audio are complete. Without audio
// tracks all_of() is true and the video alone decides.
bool Transcoder::allFinished() const
{
    return m_video->finished
        && std::all_of(m_audio.begin(), m_audio.end(), [](const auto &track) { return track->transcode.finished(); });
}

std::optional<MediaError> Transcoder::processPackets()
{
    // The end of the file leaves the tracks to finishTracks().
    return m_source->forEachPacket(
        m_readAhead, [this](AVPacket *packet) { return packet ? process(packet) : std::nullopt; },
        [this] { return !allFinished(); });
}

std::optional<MediaError> Transcoder::process(AVPacket *packet)
{
    // Only a file cut short gives partial packets here; a part made from it would silently end early.
    if (packet->flags & AV_PKT_FLAG_CORRUPT)
        return errors::failure(MediaError::Damaged, QStringLiteral("%1 has a partial packet").arg(m_job.sourcePath));
    // Packets of a finished video track are dropped undecoded while the audio catches up.
    if (packet->stream_index == m_video->input)
        return m_video->finished ? std::nullopt : decodeVideo(packet);
    for (auto &track : m_audio)
        if (packet->stream_index == track->input)
            return track->transcode.push(packet, audioSink(*track));
    return m_subtitles.push(packet);
}

std::optional<MediaError> Transcoder::finishTracks()
{
    // A finished track skips this drain, since the frames left in the decoder lie past the end.
    if (!m_video->finished)
        if (auto error = decodeVideo(nullptr))
            return error;
    // Only a drained decoder can tell that no frame starts in the range, and the held frame must
    // enter the filter before the flush below closes it.
    if (auto error = showFrameOnScreenAtStart())
        return error;
    // The filter is flushed before the encoder, because its last frames still have to be encoded.
    if (auto error = m_video->pipeline.filterAndEncode(nullptr, videoSink()))
        return error;
    if (auto error = m_video->pipeline.encode(nullptr, videoSink()))
        return error;
    for (auto &track : m_audio)
        if (auto error = track->transcode.finish(audioSink(*track)))
            return error;
    return std::nullopt;
}

// A null packet drains the decoder. The second callback stops the loop as soon as a frame past the
// end has set `finished`.
std::optional<MediaError> Transcoder::decodeVideo(const AVPacket *packet)
{
    return m_video->pipeline.decode(
        packet, [this](AVFrame *frame) { return keepVideoFrame(frame); }, [this] { return !m_video->finished; });
}

std::optional<MediaError> Transcoder::keepVideoFrame(AVFrame *frame)
{
    VideoTrack &track = *m_video;
    const int64_t pts = frame->best_effort_timestamp;
    // Without a timestamp the frame cannot be placed in the range, so it is skipped and the export
    // goes on.
    if (pts == AV_NOPTS_VALUE)
        return std::nullopt;
    switch (track.frames.offer(pts)) {
    case FrameOnScreen::Offered::OnScreen:
        // av_frame_ref() needs an empty destination, so the previously held picture is released
        // first.
        av_frame_unref(track.beforeStart.get());
        if (av_frame_ref(track.beforeStart.get(), frame) < 0)
            return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for a decoded frame"));
        return std::nullopt;
    case FrameOnScreen::Offered::Earlier:
        return std::nullopt;
    case FrameOnScreen::Offered::AfterEnd:
        // Frames come out in presentation order: nothing later belongs to the range.
        track.finished = true;
        return std::nullopt;
    case FrameOnScreen::Offered::Shown:
        break;
    }
    int64_t duration = std::max<int64_t>(ffmpeg::frameDuration(frame), 0);
    // The duration is cut at the range's end and is at least one tick. With an end of 9000, a
    // frame at 8000 lasting 3000 gets 1000; one with no known duration lasts until the end, here
    // also 1000.
    if (duration == 0 || pts + duration > track.end)
        duration = std::max<int64_t>(1, std::min<int64_t>(duration ? duration : track.end - pts, track.end - pts));
    frame->pts = pts - track.start;
    // libx264 takes the picture type as a request, so the source's I, P and B choices would
    // otherwise be forced on the new encode.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    // Stored under the shifted pts and before the frame is sent, so the entry exists when its
    // packet comes out.
    track.pipeline.encoder().setFrameDuration(frame->pts, duration);
    ++track.framesKept;
    // Progress follows the video: a frame ending at tick 45000 of a 90000 tick range gives 0.5.
    // The cap leaves 1.0 to run(), after the file is complete.
    m_control.progress = std::clamp(double(frame->pts + duration) / double(track.end - track.start), 0.0, 0.999);
    return track.pipeline.filterAndEncode(frame, videoSink());
}

std::optional<MediaError> Transcoder::showFrameOnScreenAtStart()
{
    VideoTrack &track = *m_video;
    AVFrame *frame = track.beforeStart.get();
    // An empty buf[0] means no frame was ever held.
    if (!track.frames.shownFromStart() || !frame->buf[0])
        return std::nullopt;
    // Restamped to the range's start, the held frame takes the usual path and gets pts 0. The
    // direct call works even when `finished` is already set.
    frame->best_effort_timestamp = track.start;
    auto error = keepVideoFrame(frame);
    av_frame_unref(frame);
    return error;
}

PacketSink Transcoder::videoSink()
{
    return [this](AVPacket *packet) {
        return m_muxer.write(packet, m_video->output, m_video->pipeline.encoder().context()->time_base);
    };
}

// The sink refers to the track rather than copying it, so it must not outlive the track.
PacketSink Transcoder::audioSink(const AudioTrack &track)
{
    return [this, &track](AVPacket *packet) {
        return m_muxer.write(packet, track.output, track.transcode.encoder()->time_base);
    };
}

} // namespace media
