/*
 * Reverses a video in two passes. The first reads the source forwards, indexing the video's
 * timestamps and storing the decoded audio. The second takes the index's chunks from last to
 * first, decodes each one forwards into slots, and encodes the slots back to front with mirrored
 * timestamps. After each chunk the audio is encoded up to the same output time, so both advance
 * together in the output. run() fixes the order of the steps, because each relies on members that
 * earlier ones filled, above all m_source and m_index.
 */
#include "media/reverse/ReverseEncoder.h"

#include "media/MediaErrors.h"

#include <algorithm>

namespace media {

namespace {
// Share of the progress taken by the first pass (indexing the picture, storing the audio).
constexpr double indexingShare = 0.1;
// Frames that may still come out of the decoder, in presentation order, after the last frame a
// chunk needs before it is given up as undecodable.
constexpr size_t framesPastChunk = 8;
} // namespace

// Both arguments are kept as references, so they must outlive the encoder.
ReverseEncoder::ReverseEncoder(const ReverseJob &job, ExportControl &control)
    : m_job(job)
    , m_control(control)
{
}

// The first error ends the run. The output is opened only after the whole source has been read, so
// damaged input is rejected before the muxer is opened.
std::optional<MediaError> ReverseEncoder::run()
{
    m_control.progress = 0.0;
    if (auto error = openSource())
        return error;
    if (auto error = openTracks())
        return error;
    if (auto error = readTimeline())
        return error;
    if (auto error = m_video.open(input(), input()->streams[m_videoInput], std::nullopt))
        return error;
    if (auto error = openOutput())
        return error;
    for (const Chunk &chunk : m_index.chunksBackwards(framesPerChunk()))
        if (auto error = writeChunk(chunk))
            return error;
    if (auto error = finish())
        return error;
    m_control.progress = 1.0;
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::openTracks()
{
    m_videoInput = m_source->videoIndex();
    for (unsigned i = 0; i < input()->nb_streams; ++i) {
        AVStream *stream = input()->streams[i];
        // Each stream starts out discarded, and only the audio streams and the chosen video stream
        // are switched back on, so the demuxer drops packets of other kinds.
        stream->discard = AVDISCARD_ALL;
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        auto track = std::make_unique<ReversedAudioTrack>();
        if (auto error = track->open(stream))
            return error;
        stream->discard = AVDISCARD_DEFAULT;
        m_audio.push_back({int(i), nullptr, std::move(track)});
    }
    input()->streams[m_videoInput]->discard = AVDISCARD_DEFAULT;
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::readTimeline()
{
    const AVStream *video = input()->streams[m_videoInput];
    const int64_t streamStart = video->start_time != AV_NOPTS_VALUE ? video->start_time : 0;
    const int64_t streamLength = video->duration > 0 ? video->duration : 0;
    int videoPackets = 0;
    bool damaged = false;
    const auto take = [&](AVPacket *packet) -> std::optional<MediaError> {
        // The end of the file needs no action here, because finishStoring() drains the audio
        // decoders below.
        if (!packet)
            return std::nullopt;
        damaged = damaged || (packet->flags & AV_PKT_FLAG_CORRUPT);
        if (packet->stream_index == m_videoInput) {
            ++videoPackets;
            m_index.add(*packet);
            // Half way through the stream this gives 0.1 * 0.5 = 0.05. Packets arrive in decode
            // order, so with reordered frames the value can step back slightly.
            if (streamLength > 0 && packet->pts != AV_NOPTS_VALUE)
                m_control.progress = indexingShare
                    * std::clamp(double(packet->pts - streamStart) / double(streamLength), 0.0, 1.0);
            return std::nullopt;
        }
        for (AudioTrack &audio : m_audio)
            if (audio.input == packet->stream_index)
                return audio.track->store(packet);
        return std::nullopt;
    };
    if (auto error = m_source->forEachPacket(take))
        return error;
    // A file cut short still opens when its index comes first, but frames the index promises are
    // missing; a reversed copy of what is left would pass for a good one.
    const int promised = avformat_index_get_entries_count(input()->streams[m_videoInput]);
    // If the index lists 300 entries and 250 packets arrive, the file is refused. With no index
    // entries promised is 0, so only the corrupt flag can refuse it; the std::max below then keeps
    // the message from saying "250 of its 0".
    if (damaged || videoPackets < promised)
        return errors::failure(MediaError::DecodeFailed,
                          QStringLiteral("%1 is damaged or incomplete: %2 of its %3 video frames could be read.")
                              .arg(m_job.sourcePath)
                              .arg(videoPackets)
                              .arg(std::max(promised, videoPackets)));
    for (AudioTrack &audio : m_audio)
        if (auto error = audio.track->finishStoring())
            return error;

    // Zero stands for an unknown stream end and makes the index work out the last frame's duration
    // from the packets.
    m_index.finish(streamLength > 0 ? streamStart + streamLength : 0);
    if (m_index.frameCount() == 0)
        return errors::failure(MediaError::DecodeFailed, QStringLiteral("%1 holds no video frames.").arg(m_job.sourcePath));
    // The index counts in ticks of the video stream, while the audio tracks take seconds. Giving
    // them the picture's own span keeps both mirrored around the same point.
    const double timeBase = av_q2d(video->time_base);
    for (AudioTrack &audio : m_audio)
        audio.track->setMirrorSpan(m_index.start() * timeBase, m_index.end() * timeBase);

    // From here on only the picture is read, backwards.
    m_source->readOnly(m_videoInput);
    m_control.progress = indexingShare;
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::openOutput()
{
    if (auto error = m_muxer.open(m_job.outputPath, m_control.cancelled))
        return error;
    auto video = m_muxer.addEncodedStream(m_video.encoder().context(), input()->streams[m_videoInput]);
    if (auto *error = std::get_if<MediaError>(&video))
        return *error;
    m_videoOutput = std::get<AVStream *>(video);
    for (AudioTrack &audio : m_audio) {
        auto added = m_muxer.addEncodedStream(audio.track->encoder(), input()->streams[audio.input]);
        if (auto *error = std::get_if<MediaError>(&added))
            return *error;
        audio.output = std::get<AVStream *>(added);
    }
    return m_muxer.start({});
}

// Needs m_video to be open, for the picture size. With the default budget of 128 MiB, a 1920x1080
// frame counts as 3,175,936 bytes, so 42 would fit and the frame limit cuts that to 40; at
// 3840x2160 only 10 fit. The result is at least 1, so even a tiny budget makes progress.
size_t ReverseEncoder::framesPerChunk() const
{
    const FrameSize size = m_video.size();
    const qint64 frameBytes = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, size.width, size.height, 64) + (64 << 10);
    const qint64 fitting = m_job.chunkMemoryBytes / std::max<qint64>(frameBytes, 1);
    return size_t(std::max<qint64>(std::min<qint64>(fitting, std::max(m_job.maxChunkFrames, 1)), 1));
}

// Slot i of `frames` holds source frame chunk.firstFrame + i, in presentation order.
std::optional<MediaError> ReverseEncoder::writeChunk(const Chunk &chunk)
{
    std::vector<ffmpeg::FramePtr> frames(chunk.endFrame - chunk.firstFrame);
    if (auto error = decodeChunk(chunk, frames))
        return error;

    // A frame the decoder could not give back is replaced by its nearest neighbour, so the timeline
    // keeps every slot.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i])
            continue;
        // decodeChunk() fails unless it filled at least one slot, so this search always has a
        // picture to find. At equal distance the earlier neighbour wins. A clone shares the pixel
        // data but has its own timestamp, which the loop below sets separately for each slot.
        for (size_t distance = 1; distance < frames.size() && !frames[i]; ++distance) {
            if (i >= distance && frames[i - distance])
                frames[i].reset(av_frame_clone(frames[i - distance].get()));
            else if (i + distance < frames.size() && frames[i + distance])
                frames[i].reset(av_frame_clone(frames[i + distance].get()));
        }
    }

    const int64_t end = m_index.end();
    // Going down through the slots makes the output timestamps rise. With end at 1000, a last
    // frame at 960 lasting 40 gets 0, and a first frame at 0 lasting 40 gets 960.
    for (size_t slot = frames.size(); slot-- > 0;) {
        if (m_control.cancelled)
            return errors::cancelled();
        const size_t frame = chunk.firstFrame + slot;
        AVFrame *picture = frames[slot].get();
        // Mirrored timing: the frame shown over [t, t + d) in the source is shown over
        // [end - t - d, end - t) in the copy.
        picture->pts = end - m_index.time(frame) - m_index.duration(frame);
        // The type left by the decoder would be taken by the encoder as a request; clearing it
        // leaves the choice of frame types to the encoder.
        picture->pict_type = AV_PICTURE_TYPE_NONE;
        m_video.encoder().setFrameDuration(picture->pts, m_index.duration(frame));
        if (auto error = m_video.encode(picture, videoSink()))
            return error;
        // Dropping each picture as soon as it is encoded lets the chunk's memory shrink while the
        // encoder's own queue fills.
        frames[slot].reset();
        ++m_framesWritten;
        // Capped below 1.0, because the encoders still have to be drained and the file finished;
        // run() reports 1.0 after that.
        m_control.progress = indexingShare
            + (1.0 - indexingShare) * std::min(0.999, double(m_framesWritten) / double(m_index.frameCount()));
    }

    // Audio follows the picture up to where this chunk ends in the copy.
    const double written = double(end - m_index.time(chunk.firstFrame)) * av_q2d(m_video.filter().outputTimeBase());
    // The chunk's first frame is the last one written from it. With a time base of 1/1000, end at
    // 10000 and that frame at 8000, the audio is encoded up to 2 s.
    for (AudioTrack &audio : m_audio)
        if (auto error = audio.track->encodeUntil(written, audioSink(audio.output, *audio.track)))
            return error;
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::decodeChunk(const Chunk &chunk, std::vector<ffmpeg::FramePtr> &frames)
{
    if (auto error = seekTo(chunk))
        return error;
    size_t kept = 0;
    size_t pastChunk = 0;
    const auto take = [&](AVPacket *packet) -> std::optional<MediaError> {
        if (packet && packet->stream_index != m_videoInput)
            return std::nullopt;
        // A null packet at the end of the file is passed on too, so that the decoder hands out the
        // frames it still holds.
        return m_video.decode(
            packet, [&](AVFrame *frame) { return keepDecoded(frame, chunk, frames, kept, pastChunk); },
            [] { return true; });
    };
    // Reading goes on until each slot is filled or too many later frames have appeared. Without
    // the second condition, one undecodable frame would make every such chunk read on to the end
    // of the file.
    if (auto error = m_source->forEachPacket(m_readAhead, take,
                                             [&] { return kept < frames.size() && pastChunk <= framesPastChunk; }))
        return error;
    // Single missing frames are tolerated and filled in by writeChunk(), but an empty chunk leaves
    // it nothing to copy from.
    if (kept == 0)
        return errors::failure(MediaError::DecodeFailed,
                          QStringLiteral("The frames at %1 s of %2 cannot be decoded.")
                              .arg(m_index.time(chunk.firstFrame) * av_q2d(input()->streams[m_videoInput]->time_base))
                              .arg(m_job.sourcePath));
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::keepDecoded(AVFrame *frame, const Chunk &chunk,
                                                      std::vector<ffmpeg::FramePtr> &frames, size_t &kept,
                                                      size_t &pastChunk)
{
    const int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return std::nullopt;
    // Counted before the lookup, since these frames tell decodeChunk() that the decoder has moved
    // beyond the chunk.
    if (pts > m_index.time(chunk.endFrame - 1)) {
        ++pastChunk;
        return std::nullopt;
    }
    const long index = m_index.frameAt(pts);
    // When a keyframe interval is split, its later chunks still decode from the keyframe, and the
    // frames before the chunk are dropped here, before the cost of scaling. An unknown time gives
    // -1, which also fails the first test; the last test drops repeats.
    if (index < long(chunk.firstFrame) || index >= long(chunk.endFrame) || frames[size_t(index) - chunk.firstFrame])
        return std::nullopt;

    frame->pts = pts;
    // The slot is looked up again from the scaled picture's own timestamp, so the right one is
    // filled even if the pipeline returns a picture later than it was put in.
    return m_video.scale(frame, [&](AVFrame *scaled) -> std::optional<MediaError> {
        const long slot = m_index.frameAt(scaled->pts) - long(chunk.firstFrame);
        if (slot >= 0 && slot < long(frames.size()) && !frames[size_t(slot)]) {
            frames[size_t(slot)] = ffmpeg::makeFrame();
            // Moves the picture's reference into the slot without copying pixels and leaves
            // `scaled` blank.
            av_frame_move_ref(frames[size_t(slot)].get(), scaled);
            ++kept;
        }
        return std::nullopt;
    });
}

std::optional<MediaError> ReverseEncoder::seekTo(const Chunk &chunk)
{
    // Without keyframes the index still makes chunks, with keyframe number 0, but there is no
    // entry to look up for them.
    if (m_index.keyframeCount() == 0)
        return reopenAtStart();
    // The chunk decodes from its keyframe; the index knows when that is decoded, so landing on any
    // packet decoded no later will do (earlier is correct, only slower).
    auto error = m_source->seekToKeyframe(m_index.keyframePts(chunk.keyframe), m_readAhead,
                                          m_index.keyframeDts(chunk.keyframe));
    // Clears the frames and any end-of-stream state left from the previous chunk; a drained
    // decoder accepts no packets until it is flushed.
    m_video.decoder().flush();
    if (!error)
        return std::nullopt;
    // Checked first, so that a cancelled seek is not taken for a source that cannot seek.
    if (m_control.cancelled)
        return errors::cancelled();
    // A source that does not seek is read again from its start.
    return reopenAtStart();
}

// The old demuxer is closed before the new one opens. AVStream pointers taken from it are then
// invalid and must be fetched again through input().
std::optional<MediaError> ReverseEncoder::openSource()
{
    m_source.reset();
    auto opened = Demuxer::open(m_job.sourcePath, &m_control.cancelled);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    m_source.emplace(std::move(std::get<Demuxer>(opened)));
    return std::nullopt;
}

std::optional<MediaError> ReverseEncoder::reopenAtStart()
{
    if (auto error = openSource())
        return error;
    // The new demuxer knows nothing of the earlier stream selection. The decoder state and the
    // queued packets belong to the old reading position, so both are dropped as well.
    m_source->readOnly(m_videoInput);
    m_video.decoder().flush();
    m_readAhead.clear();
    return std::nullopt;
}

PacketSink ReverseEncoder::videoSink()
{
    return [this](AVPacket *packet) { return m_muxer.write(packet, m_videoOutput, m_video.encoder().context()->time_base); };
}

PacketSink ReverseEncoder::audioSink(AVStream *output, const ReversedAudioTrack &track)
{
    // The track is captured by reference, which holds because m_audio owns it through a pointer
    // and its address does not change.
    return [this, output, &track](AVPacket *packet) { return m_muxer.write(packet, output, track.encoder()->time_base); };
}

// A null frame makes the video encoder release the packets it still holds. The muxer is finished
// last, once the audio tracks have delivered theirs too.
std::optional<MediaError> ReverseEncoder::finish()
{
    if (auto error = m_video.encode(nullptr, videoSink()))
        return error;
    for (AudioTrack &audio : m_audio)
        if (auto error = audio.track->finishEncoding(audioSink(audio.output, *audio.track)))
            return error;
    return m_muxer.finish();
}

} // namespace media
