#include "media/copy/Remuxer.h"

#include "media/copy/CopySourceKeeper.h"
#include "media/MediaErrors.h"
#include "media/io/Mp4Support.h"
#include "media/MediaLog.h"
#include "media/io/Mp4Boxes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace media {

namespace {

// Worst case of the moov's sample tables per sample: stsz 4, stco/co64 8, stts 8, ctts 8,
// stss 4, stsc 12 and sdtp 1 bytes; real files need a third of it.
constexpr qint64 movieBoxBytesPerSample = 48;
constexpr qint64 movieBoxFixedBytes = 16 * 1024;   // mvhd, udta, iods...
constexpr qint64 movieBoxBytesPerTrack = 4 * 1024; // tkhd, edts, mdia headers, stsd

// Attempts at finding a keyframe presented at or before the start, each seeking further back.
constexpr int keyframeSearchAttempts = 8;

qint64 metadataBytes(const AVDictionary *dictionary)
{
    qint64 bytes = 0;
    const AVDictionaryEntry *entry = nullptr;
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
        bytes += 64 + qint64(std::strlen(entry->key)) + qint64(std::strlen(entry->value));
    return bytes;
}

qint64 sideDataBytes(const AVStream *stream)
{
    qint64 bytes = 0;
    for (int i = 0; i < stream->nb_side_data; ++i)
        bytes += qint64(stream->side_data[i].size) + 64;
    return bytes;
}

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

Remuxer::Remuxer(const ExportJob &job, ExportControl &control) : m_job(job), m_control(control) {}

Remuxer::~Remuxer()
{
    closeOutput();
}

std::optional<MediaError> Remuxer::run(MovieBoxPlacement placement)
{
    std::optional<MediaError> error = openInput();
    if (!error)
        error = planTracks();
    if (!error) {
        if (canSplicePayloads(placement))
            m_source->reader().skipSampleReads(m_input);
        else
            m_source->reader().readEverything();
        error = locateStartKeyframe();
    }
    if (!error)
        error = openOutput(placement);
    if (!error)
        error = copyRange();
    if (!error)
        error = finish();
    if (error && m_control.cancelled.load())
        error = errors::cancelled();
    if (error)
        closeOutput();   // the muxer removes its file
    // The next part of a split, or another try at this one, reads the same file: its index is
    // already built. After a read error the source is dropped: its reader's error would stick.
    if (m_job.sourceKeeper && (!error || fileToFileCopyFailed() || movieBoxDidNotFit() || frameOnScreenAtStart()))
        m_job.sourceKeeper->keep(std::move(m_source));
    return error;
}

void Remuxer::closeOutput()
{
    m_muxer.reset();
    m_splicer.reset();
}

std::optional<MediaError> Remuxer::openInput()
{
    auto opened = CopySource::open(m_job.sourcePath, &m_control.cancelled, m_job.sourceKeeper.get());
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    m_source = std::move(std::get<std::unique_ptr<CopySource>>(opened));
    m_input = m_source->context();
    return std::nullopt;
}

// Whether the muxer writes every packet of the source as it is: then the payloads can be copied
// file to file. H.264 and HEVC from MP4 carry length-prefixed NAL units (avcC/hvcC extradata);
// Annex B ones the muxer rewrites, and others (AC-3, VP9...) it reads to build its headers.
bool Remuxer::canSplicePayloads(MovieBoxPlacement placement) const
{
    if (m_payloadCopy == PayloadCopy::Demuxed || placement != MovieBoxPlacement::Reserved || !m_source->demuxer().isMovFamily())
        return false;
    return std::all_of(m_tracks.begin(), m_tracks.end(), [](const Track &track) {
        const AVCodecParameters *parameters = track.input->codecpar;
        switch (parameters->codec_id) {
        case AV_CODEC_ID_H264:
        case AV_CODEC_ID_HEVC:
            return parameters->extradata_size > 0 && parameters->extradata[0] == 1;
        case AV_CODEC_ID_AAC:
            return true;
        default:
            return false;
        }
    });
}

// av_read_frame(), checking while payloads are spliced that the packet is the file's bytes at
// its position (and so can be copied from there).
int Remuxer::readPacket(AVPacket *packet)
{
    const int result = av_read_frame(m_input, packet);
    SourceReader &reader = m_source->reader();
    if (result < 0 || !reader.skipsSampleReads())
        return result;
    if (!reader.skippedExactly(packet->pos, packet->size)) {
        m_splicingFailed = true;
        return AVERROR_PATCHWELCOME;
    }
    return result;
}

std::optional<MediaError> Remuxer::planTracks()
{
    const Demuxer &demuxer = m_source->demuxer();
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
    if (m_videoFrom)
        video().start = std::min(video().start, *m_videoFrom);
    m_videoTimescale = videoTrackTimescale(videoStream->time_base);
    // The MP4 demuxer reads samples in stored order where tracks are interleaved, and in time
    // order where they are not: written as read, the output keeps an interleaving as good as the
    // source's, and payloads stored back to back stay so, to be copied in one go.
    m_writeInReadOrder = m_source->demuxer().isMovFamily();
    return std::nullopt;
}

std::optional<MediaError> Remuxer::locateStartKeyframe()
{
    Track &track = video();
    const int videoIndex = track.input->index;
    const int64_t second = av_rescale_q(1, AVRational{1, 1}, track.input->time_base);
    int64_t target = track.start;
    const int64_t beginning = av_rescale_q(m_source->demuxer().origin(), AV_TIME_BASE_Q, track.input->time_base);

    for (int attempt = 0; attempt < keyframeSearchAttempts; ++attempt) {
        m_readAhead.clear();
        const bool fromBeginning = target <= beginning;
        if (!fromBeginning || attempt > 0 || m_source->wasUsed()) {
            const int result = fromBeginning
                ? avformat_seek_file(m_input, videoIndex, INT64_MIN, beginning, beginning, 0)
                : av_seek_frame(m_input, videoIndex, target, AVSEEK_FLAG_BACKWARD);
            if (result < 0)
                return errors::fromReadCode(result);
        }

        // Read up to the first video packet; the others wait in m_readAhead.
        for (;;) {
            if (m_control.cancelled.load())
                return errors::cancelled();
            ffmpeg::PacketPtr packet = ffmpeg::makePacket();
            const int result = readPacket(packet.get());
            if (result == AVERROR_EOF)
                return errors::make(MediaError::InvalidRange);
            if (result < 0)
                return errors::fromReadCode(result);
            const bool isVideo = packet->stream_index == videoIndex;
            const int64_t presented = presentationTime(packet.get());
            const bool keyframe = packet->flags & AV_PKT_FLAG_KEY;
            m_readAhead.push_back(std::move(packet));
            if (!isVideo)
                continue;
            if (fromBeginning || (keyframe && presented != AV_NOPTS_VALUE && presented <= track.start)) {
                m_firstVideoDts = decodingTime(m_readAhead.back().get());
                m_progressBegin = double(m_firstVideoDts) * av_q2d(track.input->time_base);
                m_progressEnd = double(track.end) * av_q2d(track.input->time_base);
                return std::nullopt;
            }
            // The keyframe found is shown after the start (or is no keyframe): look further back.
            const int64_t found = presented != AV_NOPTS_VALUE ? presented : target;
            target = std::min(target, found) - (second << attempt);
            break;
        }
    }
    return errors::fromReadCode(AVERROR_INVALIDDATA);
}

std::optional<qint64> Remuxer::movieBoxSizeBound() const
{
    qint64 bytes = movieBoxFixedBytes + metadataBytes(m_input->metadata);
    qint64 samples = 0;
    for (const Track &track : m_tracks) {
        AVStream *stream = track.input;
        if (track.reencoded) {
            const AVCodecContext *encoder = track.reencoded->encoder();
            const double seconds = double(track.end - track.start) * av_q2d(stream->time_base) + 2.0;
            samples += int64_t(seconds * encoder->sample_rate / std::max(encoder->frame_size, 1)) + 1;
            bytes += movieBoxBytesPerTrack + encoder->extradata_size;
            continue;
        }
        const int entries = avformat_index_get_entries_count(stream);
        // Only an index of every sample gives a bound (MP4 has one; other containers index keyframes).
        if (stream->nb_frames <= 0 || entries < stream->nb_frames)
            return std::nullopt;
        const int64_t margin = av_rescale_q(1, AVRational{1, 1}, stream->time_base);
        const int64_t from = av_rescale_q(m_firstVideoDts, video().input->time_base, stream->time_base) - margin;
        const int64_t to = track.end + margin;
        const int first = std::max(0, av_index_search_timestamp(stream, from, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY));
        int last = av_index_search_timestamp(stream, to, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
        if (last < 0)
            last = entries - 1;
        samples += std::max(0, last - first + 1);
        bytes += movieBoxBytesPerTrack + stream->codecpar->extradata_size + sideDataBytes(stream)
                 + metadataBytes(stream->metadata);
    }
    return bytes + samples * movieBoxBytesPerSample;
}

std::optional<MediaError> Remuxer::openOutput(MovieBoxPlacement placement)
{
    AVIOContext *io = nullptr;
    if (m_source->reader().skipsSampleReads()) {
        const auto method = m_payloadCopy == PayloadCopy::UserSpace ? FileRangeCopier::Method::UserSpace
                                                                    : FileRangeCopier::Method::Kernel;
        const int result = PayloadSplicer::create(m_job.outputPath, m_source->reader().descriptor(), method, m_splicer);
        if (result < 0)
            return errors::fromWriteCode(result);
        io = m_splicer->io();
    }
    m_muxer = std::make_unique<Mp4Muxer>();
    if (auto error = m_muxer->open(m_job.outputPath, m_control.cancelled, io))
        return error;

    m_muxer->copyMetadata(m_input);
    for (Track &track : m_tracks) {
        auto added = track.reencoded ? m_muxer->addEncodedStream(track.reencoded->encoder(), track.input)
                                     : m_muxer->addCopiedStream(track.input);
        if (auto *error = std::get_if<MediaError>(&added))
            return *error;
        track.output = std::get<AVStream *>(added);
    }

    Mp4Muxer::Layout layout;
    if (placement == MovieBoxPlacement::Reserved)
        layout.reservedMovieBox = movieBoxSizeBound();
    m_reservedMovieBox = layout.reservedMovieBox && *layout.reservedMovieBox < INT_MAX;
    layout.timescale = m_videoTimescale;
    layout.writeInGivenOrder = m_writeInReadOrder;
    if (auto error = m_muxer->start(layout))
        return spliceAware(*error);
    m_payloadStart = avio_tell(m_muxer->io());
    // Payloads are placed for long, aligned copies (see placePayload()); a moov moved by a
    // second pass would move them again.
    m_alignPayloads = m_writeInReadOrder && m_reservedMovieBox;
    if (m_alignPayloads)
        m_bridge.resize(64 * 1024);
    return std::nullopt;
}

std::optional<MediaError> Remuxer::copyRange()
{
    while (!m_readAhead.empty()) {
        ffmpeg::PacketPtr packet = std::move(m_readAhead.front());
        m_readAhead.pop_front();
        if (auto error = handle(std::move(packet)))
            return error;
    }
    auto allFinished = [this] {
        return std::all_of(m_tracks.begin(), m_tracks.end(), [](const Track &track) { return track.finished; });
    };
    while (!allFinished()) {
        if (m_control.cancelled.load())
            return errors::cancelled();
        ffmpeg::PacketPtr packet = ffmpeg::makePacket();
        const int result = readPacket(packet.get());
        if (result == AVERROR_EOF)
            break;
        if (result < 0)
            return errors::fromReadCode(result);
        if (auto error = handle(std::move(packet)))
            return error;
    }
    return std::nullopt;
}

std::optional<MediaError> Remuxer::handle(ffmpeg::PacketPtr packet)
{
    if (m_control.cancelled.load())
        return errors::cancelled();
    const int index = packet->stream_index;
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
        if (presented >= track.start)
            m_shownVideo = true;
        else if (!m_lastFrameBeforeStart || presented > *m_lastFrameBeforeStart)
            m_lastFrameBeforeStart = presented;
        while (!m_heldVideo.empty()) {
            ffmpeg::PacketPtr held = std::move(m_heldVideo.front());
            m_heldVideo.pop_front();
            if (auto error = write(track, held.get()))
                return error;
        }
    } else if (track.reencoded) {
        reportProgress(track, decoded);
        auto error = track.reencoded->push(packet.get(), encodedSink(track));
        track.finished = track.reencoded->finished();
        return error;
    } else {
        if (presented >= track.end) {
            track.finished = true;
            return std::nullopt;
        }
        // One frame of pre-roll before the start primes the audio decoder; older frames go.
        if (packet->duration > 0 && presented + 2 * packet->duration <= track.start)
            return std::nullopt;
    }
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
    if (auto error = m_muxer->write(packet, track.output, track.reencoded->encoder()->time_base))
        return spliceAware(*error);
    return std::nullopt;
}

std::optional<MediaError> Remuxer::write(Track &track, AVPacket *packet)
{
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts -= track.start;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts -= track.start;
    if (m_alignPayloads) {
        if (auto error = placePayload(*packet))
            return error;
    }
    if (m_splicer)
        m_splicer->expectPayload(packet->data, packet->size, packet->pos);
    packet->pos = -1;
    packet->flags &= ~AV_PKT_FLAG_DISCARD;   // the edit list hides what must not be shown
    if (auto error = m_muxer->write(packet, track.output, track.input->time_base))
        return spliceAware(*error);
    return std::nullopt;
}

// Places a payload in the output so that file-to-file copies stay long and page-aligned.
//
// Packets come in stored order, so consecutive payloads are usually stored back to back in the
// source too; where the source holds something between them that the part leaves out (audio of
// the hidden pre-roll, a track not copied), those few bytes are copied along instead of breaking
// the copy in two: every copy costs the kernel a journaled inode update, and 60 kB copies take a
// third more time than 16 MB ones. Where the source jumps further, a gap before the payload puts
// it at the same offset within a file system block as in the source: a copy between such ranges
// moves whole pages (a tenth less work than one that straddles them), and file systems that
// share blocks between files (XFS, Btrfs) can share them instead of copying. The media data box
// holds both, unreferenced; they stop at a small share of the payload.
std::optional<MediaError> Remuxer::placePayload(const AVPacket &packet)
{
    constexpr int64_t blockSize = 4096;
    if (packet.pos < 0)
        return std::nullopt;
    AVIOContext *io = m_muxer->io();
    const int64_t at = avio_tell(io);
    const int64_t allowance = 16 * blockSize + (at - m_payloadStart) / 256;
    const int64_t between = m_sourcePayloadEnd >= 0 ? packet.pos - m_sourcePayloadEnd : -1;
    m_sourcePayloadEnd = packet.pos + packet.size;

    if (between > 0 && between <= int64_t(m_bridge.size()) && m_payloadGaps + between <= allowance) {
        const int size = int(between);
        const int64_t from = packet.pos - between;
        if (m_splicer) {
            m_splicer->expectPayload(m_bridge.data(), size, from);
        } else {
            for (int done = 0; done < size;) {
                const ssize_t read = pread(m_source->reader().descriptor(), m_bridge.data() + done, size_t(size - done),
                                           from + done);
                if (read < 0 && errno == EINTR)
                    continue;
                if (read <= 0)
                    return read == 0 ? errors::make(MediaError::Damaged) : errors::fromReadCode(AVERROR(errno));
                done += int(read);
            }
        }
        avio_write(io, m_bridge.data(), size);
        m_payloadGaps += between;
        return std::nullopt;
    }
    if (packet.size < blockSize)
        return std::nullopt;
    const int64_t gap = ((packet.pos - at) % blockSize + blockSize) % blockSize;
    if (gap > 0 && m_payloadGaps + gap <= allowance && avio_skip(io, gap) == at + gap)
        m_payloadGaps += gap;
    return std::nullopt;
}

MediaError Remuxer::spliceAware(MediaError error)
{
    if (m_splicer && m_splicer->misused()) {
        m_splicingFailed = true;
        return errors::failure(MediaError::WriteFailed, QStringLiteral("the muxer changed a packet copied file to file"));
    }
    if (m_splicer && m_splicer->sourceEnded())
        return errors::make(MediaError::Damaged);
    return error;
}

std::optional<MediaError> Remuxer::finish()
{
    if (!m_shownVideo) {
        m_frameOnScreenAtStart = m_lastFrameBeforeStart;
        return errors::make(MediaError::InvalidRange);
    }
    for (Track &track : m_tracks)
        if (track.reencoded)
            if (auto error = track.reencoded->finish(encodedSink(track)))
                return error;
    if (auto error = m_muxer->writeTrailer()) {
        m_movieBoxDidNotFit = m_muxer->movieBoxDidNotFit();
        return spliceAware(*error);
    }
    if (m_splicer) {
        if (const int result = m_splicer->finish(); result < 0)
            return spliceAware(errors::fromWriteCode(result));
        if (m_splicer->misused() || !m_splicer->allPayloadsCopied()) {
            m_splicingFailed = true;
            return errors::failure(MediaError::WriteFailed, QStringLiteral("the muxer did not write every packet as it was given"));
        }
        m_payloadCopyUsed = m_splicer->copyMethod() == FileRangeCopier::Method::Kernel ? PayloadCopy::Kernel
                                                                                        : PayloadCopy::UserSpace;
    }
    if (auto error = m_muxer->close())
        return error;
    m_splicer.reset();

    const Track &track = video();
    const MediaTime length{av_rescale_q(track.end - m_videoRangeStart, track.input->time_base, AVRational{1, m_videoTimescale}),
                           m_videoTimescale};
    if (auto problem = growMediaDataBox(m_job.outputPath, m_payloadStart, m_payloadGaps))
        return errors::failure(MediaError::WriteFailed, *problem);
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

std::optional<MediaError> remux(const ExportJob &job, ExportControl &control)
{
    auto placement = Remuxer::MovieBoxPlacement::Reserved;
    auto payloadCopy = Remuxer::PayloadCopy::Kernel;
    std::optional<int64_t> videoFrom;
    for (;;) {
        control.progress = 0.0;
        Remuxer remuxer(job, control);
        remuxer.setPayloadCopy(payloadCopy);
        if (videoFrom)
            remuxer.showFromFrame(*videoFrom);
        auto error = remuxer.run(placement);
        if (error && remuxer.fileToFileCopyFailed() && payloadCopy != Remuxer::PayloadCopy::Demuxed) {
            qCWarning(lcMedia) << "Copying the packets of" << job.sourcePath << "file to file failed (" << error->description
                               << "); copying them through memory";
            payloadCopy = Remuxer::PayloadCopy::Demuxed;
            continue;
        }
        if (error && remuxer.movieBoxDidNotFit() && placement == Remuxer::MovieBoxPlacement::Reserved) {
            qCWarning(lcMedia) << "The moov of" << job.outputPath << "did not fit its reserved space; writing it again";
            placement = Remuxer::MovieBoxPlacement::SecondPass;
            continue;
        }
        if (error && remuxer.frameOnScreenAtStart() && !videoFrom) {
            videoFrom = remuxer.frameOnScreenAtStart();
            continue;
        }
        return error;
    }
}

} // namespace media
