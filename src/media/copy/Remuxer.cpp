#include "media/copy/Remuxer.h"

#include "media/MediaErrors.h"
#include "media/io/Mp4Support.h"
#include "media/MediaLog.h"
#include "media/io/Mp4Boxes.h"

#include <algorithm>
#include <cstring>


namespace media {

namespace {

int64_t presentationTime(const AVPacket *packet)
{
    return packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
}

int64_t decodingTime(const AVPacket *packet)
{
    return packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
}

// Timescale of the output's video track: the muxer's own rule (at least 10000 ticks a second).
qint32 videoTrackTimescale(AVRational timeBase)
{
    qint32 timescale = timescaleOf(timeBase);
    while (timescale < 10000)
        timescale *= 2;
    return timescale;
}

} // namespace

Remuxer::Remuxer(const ExportJob &job, ExportControl &control, CopySource &source)
    : m_job(job), m_control(control), m_source(source), m_input(source.context())
{
}

Remuxer::~Remuxer() = default;

std::optional<MediaError> Remuxer::run()
{
    std::optional<MediaError> error = planTracks();
    // The output first: the cues read while looking for the start are written as they come.
    if (!error)
        error = openOutput();
    if (!error)
        error = locateStartKeyframe();
    if (!error)
        error = copyRange();
    if (!error)
        error = finish();
    m_source.markUsed();
    if (error)
        m_muxer.reset();   // the muxer removes its file
    return error;
}

std::optional<MediaError> Remuxer::planTracks()
{
    const Demuxer &demuxer = m_source.demuxer();
    const int videoIndex = demuxer.videoIndex();
    AVStream *videoStream = m_input->streams[videoIndex];
    if (!mp4CanCarry(videoStream->codecpar->codec_id))
        return errors::failure(MediaError::UnsupportedCodec, QStringLiteral("MP4 cannot hold the video format %1").arg(QString::fromUtf8(avcodec_get_name(videoStream->codecpar->codec_id))));

    m_trackOfStream.assign(m_input->nb_streams, -1);
    m_tracks.push_back({videoStream, nullptr, true, 0, 0, false, nullptr});
    m_trackOfStream[videoIndex] = 0;
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        AVStream *stream = m_input->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        m_trackOfStream[i] = int(m_tracks.size());
        m_tracks.push_back({stream, nullptr, false, 0, 0, false, nullptr});
        if (!mp4CanCarry(stream->codecpar->codec_id)) {
            qCInfo(lcMedia) << "Encoding audio stream" << i << "of" << m_job.sourcePath << "from"
                            << avcodec_get_name(stream->codecpar->codec_id) << "to AAC: MP4 cannot hold it";
            m_tracks.back().reencoded = std::make_unique<AudioTranscode>();
        }
    }
    for (unsigned i = 0; i < m_input->nb_streams; ++i)
        m_input->streams[i]->discard = m_trackOfStream[i] < 0 ? AVDISCARD_ALL : AVDISCARD_DEFAULT;

    const TimeRange &range = m_job.range;
    if (range.start.timescale <= 0 || range.end.timescale <= 0 || range.start.value < 0
        || range.end.seconds() <= range.start.seconds())
        return errors::make(MediaError::InvalidRange);
    for (Track &track : m_tracks) {
        track.start = demuxer.streamTime(range.start, track.input);
        track.end = demuxer.streamTime(range.end, track.input);
        if (track.reencoded)
            if (auto error = track.reencoded->open(track.input, SampleSpan{track.start, track.end}))
                return error;
    }
    if (video().end <= video().start)
        return errors::make(MediaError::InvalidRange);
    if (m_input->duration > 0
        && av_rescale_q(video().start, video().input->time_base, AV_TIME_BASE_Q) - demuxer.origin() >= m_input->duration)
        return errors::make(MediaError::InvalidRange);
    m_videoRangeStart = video().start;
    m_frames = FrameOnScreen({video().start, video().end});
    m_videoTimescale = videoTrackTimescale(videoStream->time_base);
    return m_subtitles.open(demuxer, range);
}

std::optional<MediaError> Remuxer::locateStartKeyframe()
{
    Track &track = video();
    Demuxer &demuxer = m_source.demuxer();
    const int64_t beginning = av_rescale_q(demuxer.origin(), AV_TIME_BASE_Q, track.input->time_base);
    // A demuxer that has not read yet stands at the beginning, where a transport stream's seek
    // may not land; one a copy before has read stands wherever that copy stopped.
    if (track.start > beginning || m_source.wasUsed()) {
        if (auto error = m_subtitles.readCuesBefore(demuxer))
            return error;
        if (auto error = demuxer.seekToKeyframe(track.start, m_readAhead))
            return error;
    }

    const auto firstVideo = std::find_if(m_readAhead.begin(), m_readAhead.end(), [&](const ffmpeg::PacketPtr &packet) {
        return packet->stream_index == track.input->index && decodingTime(packet.get()) != AV_NOPTS_VALUE;
    });
    const int64_t progressFrom = firstVideo != m_readAhead.end() ? decodingTime(firstVideo->get()) : beginning;
    m_progressBegin = double(progressFrom) * av_q2d(track.input->time_base);
    m_progressEnd = double(track.end) * av_q2d(track.input->time_base);
    return std::nullopt;
}

std::optional<MediaError> Remuxer::openOutput()
{
    m_muxer = std::make_unique<Mp4Muxer>();
    if (auto error = m_muxer->open(m_job.outputPath, m_control.cancelled))
        return error;

    m_muxer->copyMetadata(m_input);
    for (Track &track : m_tracks) {
        auto added = track.reencoded ? m_muxer->addEncodedStream(track.reencoded->encoder(), track.input)
                                     : m_muxer->addCopiedStream(track.input);
        if (auto *error = std::get_if<MediaError>(&added))
            return *error;
        track.output = std::get<AVStream *>(added);
    }
    if (auto error = m_subtitles.addTo(*m_muxer))
        return error;
    if (auto error = m_muxer->setChaptersOfPart(m_source.demuxer(), m_job.range))
        return error;

    Mp4Muxer::Layout layout;
    layout.timescale = m_videoTimescale;
    return m_muxer->start(layout);
}

std::optional<MediaError> Remuxer::copyRange()
{
    auto allFinished = [this] {
        return std::all_of(m_tracks.begin(), m_tracks.end(), [](const Track &track) { return track.finished; });
    };
    const auto take = [this](AVPacket *read) -> std::optional<MediaError> {
        if (!read)
            return std::nullopt;
        ffmpeg::PacketPtr packet = ffmpeg::makePacket();
        av_packet_move_ref(packet.get(), read);
        return dateAndHandle(std::move(packet));
    };
    if (auto error = m_source.demuxer().forEachPacket(m_readAhead, take, [&] { return !allFinished(); }))
        return error;
    // The file ended before any decode time was known: the muxer guesses them.
    while (!m_undatedVideo.empty()) {
        ffmpeg::PacketPtr undated = std::move(m_undatedVideo.front());
        m_undatedVideo.pop_front();
        if (auto error = handle(std::move(undated)))
            return error;
    }
    return std::nullopt;
}

// Containers that store only presentation times (Matroska, WebM) leave libavformat to work the
// decode times out from the order of the frames, and after a seek it has none for the first frames
// (as many as the stream reorders). The muxer's own guess then repeats a decode time and the write
// fails, so the frames before the first known decode time are held and given theirs, one frame
// apart, counting back from it; a frame is never decoded after it is shown.
std::optional<MediaError> Remuxer::dateAndHandle(ffmpeg::PacketPtr packet)
{
    if (packet->stream_index != video().input->index)
        return handle(std::move(packet));
    // The muxer ends the track where the latest frame ends: a frame without a duration (a
    // fragmented MP4's) would end where it begins, and the edit list would leave it out.
    if (packet->duration <= 0)
        packet->duration = videoFrameTicks(packet.get());
    if (packet->dts == AV_NOPTS_VALUE) {
        if (m_lastVideoDecodeTime == AV_NOPTS_VALUE) {
            if (packet->pts != AV_NOPTS_VALUE) {
                m_undatedVideo.push_back(std::move(packet));
                return std::nullopt;
            }
        } else if (packet->pts != AV_NOPTS_VALUE) {
            packet->dts = std::min(packet->pts, m_lastVideoDecodeTime + videoFrameTicks(packet.get()));
        }
    }
    // MXF gives the first frame after a seek its presentation time as its decode time, which the
    // next frame's repeats: a decode time that does not advance moves on by a tick, where the
    // frame is still shown after it.
    if (packet->dts != AV_NOPTS_VALUE && m_lastVideoDecodeTime != AV_NOPTS_VALUE && packet->dts <= m_lastVideoDecodeTime
        && (packet->pts == AV_NOPTS_VALUE || packet->pts > m_lastVideoDecodeTime))
        packet->dts = m_lastVideoDecodeTime + 1;
    if (packet->dts != AV_NOPTS_VALUE) {
        int64_t next = packet->dts;
        for (auto held = m_undatedVideo.rbegin(); held != m_undatedVideo.rend(); ++held) {
            next = std::min((*held)->pts, next - videoFrameTicks(held->get()));
            (*held)->dts = next;
        }
        while (!m_undatedVideo.empty()) {
            ffmpeg::PacketPtr held = std::move(m_undatedVideo.front());
            m_undatedVideo.pop_front();
            if (auto error = handle(std::move(held)))
                return error;
        }
        m_lastVideoDecodeTime = packet->dts;
    }
    return handle(std::move(packet));
}

// One frame's time in the video's time base: the packet's own duration, else the frame rate's.
int64_t Remuxer::videoFrameTicks(const AVPacket *packet) const
{
    if (packet->duration > 0)
        return packet->duration;
    const AVStream *stream = video().input;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        return std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), stream->time_base));
    return 1;
}

std::optional<MediaError> Remuxer::handle(ffmpeg::PacketPtr packet)
{
    if (m_control.cancelled.load())
        return errors::cancelled();
    const int index = packet->stream_index;
    if (m_subtitles.handles(index))
        return m_subtitles.push(packet.get());
    if (index < 0 || index >= int(m_trackOfStream.size()) || m_trackOfStream[index] < 0)
        return std::nullopt;
    Track &track = m_tracks[m_trackOfStream[index]];
    if (track.finished)
        return std::nullopt;
    const int64_t decoded = decodingTime(packet.get());
    const int64_t presented = presentationTime(packet.get());
    if (decoded == AV_NOPTS_VALUE)
        return std::nullopt;

    if (track.isVideo) {
        // Decoding order has increasing dts and pts >= dts: from here on nothing is shown
        // before the end, and what was held back is needed by no frame of the range.
        if (decoded >= track.end) {
            track.finished = true;
            m_heldVideo.clear();
            return std::nullopt;
        }
        if (presented >= track.end) {
            m_heldVideo.push_back(std::move(packet));
            return std::nullopt;
        }
        m_frames.offer(presented);
        while (!m_heldVideo.empty()) {
            ffmpeg::PacketPtr held = std::move(m_heldVideo.front());
            m_heldVideo.pop_front();
            if (auto error = writeVideo(std::move(held)))
                return error;
        }
        reportProgress(track, decoded);
        return writeVideo(std::move(packet));
    }
    if (track.reencoded) {
        reportProgress(track, decoded);
        auto error = track.reencoded->push(packet.get(), encodedSink(track));
        track.finished = track.reencoded->finished();
        return error;
    }
    if (presented >= track.end) {
        track.finished = true;
        return std::nullopt;
    }
    // One frame of pre-roll before the start primes the audio decoder; older frames go.
    if (packet->duration > 0 && presented + 2 * packet->duration <= track.start)
        return std::nullopt;
    reportProgress(track, decoded);
    return write(track, packet.get());
}

PacketSink Remuxer::encodedSink(Track &track)
{
    return [this, &track](AVPacket *packet) { return writeEncoded(track, packet); };
}

// Encoded packets count from the range's start already.
std::optional<MediaError> Remuxer::writeEncoded(Track &track, AVPacket *packet)
{
    packet->pos = -1;
    return m_muxer->write(packet, track.output, track.reencoded->encoder()->time_base);
}

std::optional<MediaError> Remuxer::writeVideo(ffmpeg::PacketPtr packet)
{
    if (!m_frames.rangeShowsFrames()) {
        m_videoBeforeTheRange.push_back(std::move(packet));
        return std::nullopt;
    }
    if (auto error = writeVideoBeforeTheRange())
        return error;
    return write(video(), packet.get());
}

std::optional<MediaError> Remuxer::writeVideoBeforeTheRange()
{
    while (!m_videoBeforeTheRange.empty()) {
        ffmpeg::PacketPtr held = std::move(m_videoBeforeTheRange.front());
        m_videoBeforeTheRange.pop_front();
        if (auto error = write(video(), held.get()))
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> Remuxer::write(Track &track, AVPacket *packet)
{
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts -= track.start;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts -= track.start;
    packet->pos = -1;
    packet->flags &= ~AV_PKT_FLAG_DISCARD;   // the edit list hides what must not be shown
    return m_muxer->write(packet, track.output, track.input->time_base);
}

std::optional<MediaError> Remuxer::finish()
{
    if (!m_frames.rangeShowsFrames()) {
        const std::optional<int64_t> onScreen = m_frames.shownFromStart();
        if (!onScreen)
            return errors::make(MediaError::InvalidRange);
        // The video's edit list starts at that frame, which the part shows from its start.
        video().start = *onScreen;
        if (auto error = writeVideoBeforeTheRange())
            return error;
    }
    for (Track &track : m_tracks)
        if (track.reencoded)
            if (auto error = track.reencoded->finish(encodedSink(track)))
                return error;
    if (auto error = m_muxer->writeTrailer())
        return error;
    if (auto error = m_muxer->close())
        return error;

    const Track &track = video();
    const MediaTime length{av_rescale_q(track.end - m_videoRangeStart, track.input->time_base, AVRational{1, m_videoTimescale}),
                           m_videoTimescale};
    if (auto problem = limitPresentationDuration(m_job.outputPath, length))
        return errors::failure(MediaError::WriteFailed, *problem);
    m_muxer->keep();
    m_control.progress = 1.0;
    return std::nullopt;
}

void Remuxer::reportProgress(const Track &track, int64_t timestamp)
{
    const double span = m_progressEnd - m_progressBegin;
    if (span <= 0)
        return;
    const double seconds = double(timestamp) * av_q2d(track.input->time_base);
    const double fraction = std::clamp((seconds - m_progressBegin) / span, 0.0, 0.99);
    if (fraction > m_control.progress.load(std::memory_order_relaxed))
        m_control.progress.store(fraction, std::memory_order_relaxed);
}

} // namespace media
