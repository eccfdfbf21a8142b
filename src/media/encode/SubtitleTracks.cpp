/*
 * Re-encodes the text subtitle streams of a source as mov_text for one part of its timeline.
 * open() sets up a decoder and encoder for each stream, addTo() gives each an output stream, and
 * push() turns one packet into at most one cue in the muxer. readCuesBefore() sends cues that
 * begin before the part through the same push(), so it has to follow addTo(), and come before the
 * part's own packets because cues are written in order of start.
 */
#include "media/encode/SubtitleTracks.h"

#include "media/MediaLog.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Muxer.h"
#include "media/tracks/SubtitleCues.h"

#include <cstring>

namespace media {

namespace {

// How far before a part its earlier cues are looked for: longer than a cue stays on screen.
constexpr int lookBackSeconds = 20;
// Cues are stored among the pictures of about their time; a little past the part's start every
// cue that begins before it has been read.
constexpr double readPastStartSeconds = 1.0;
constexpr AVRational milliseconds{1, 1000};

// Frees what the decoder allocated for a cue on every way out of push(), including its many early
// returns.
struct DecodedCue
{
    AVSubtitle subtitle{};
    ~DecodedCue() { avsubtitle_free(&subtitle); }
};

} // namespace

// One subtitle stream on its way from input to output. The output stays null until addTo(), and
// belongs to the muxer's side, not to the track.
struct SubtitleTracks::Track
{
    const AVStream *input = nullptr;
    AVStream *output = nullptr;
    ffmpeg::CodecContextPtr decoder;
    ffmpeg::CodecContextPtr encoder;
    TrackSpan part;                 // in the input stream's time base
    int64_t lastStart = INT64_MIN;  // milliseconds on the part's clock of the last cue written
};

// Only text codecs with a decoder qualify; bitmap subtitles have no text to put into mov_text.
bool keepsSubtitles(AVCodecID codec)
{
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get(codec);
    return descriptor && descriptor->type == AVMEDIA_TYPE_SUBTITLE && (descriptor->props & AV_CODEC_PROP_TEXT_SUB)
           && avcodec_find_decoder(codec);
}

// These are defined here because destroying or moving the list of tracks needs the complete Track
// type.
SubtitleTracks::SubtitleTracks() = default;
SubtitleTracks::~SubtitleTracks() = default;
SubtitleTracks::SubtitleTracks(SubtitleTracks &&) noexcept = default;
SubtitleTracks &SubtitleTracks::operator=(SubtitleTracks &&) noexcept = default;

std::optional<MediaError> SubtitleTracks::open(const Demuxer &source, const TimeRange &range)
{
    AVFormatContext *context = source.context();
    m_videoStart = source.streamTime(range.start, source.videoStream());
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream *stream = context->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE || !keepsSubtitles(stream->codecpar->codec_id))
            continue;
        auto track = std::make_unique<Track>();
        track->input = stream;
        // Each stream may tick differently, so the part's bounds are converted for each track and
        // can be compared with its packets directly.
        track->part = {source.streamTime(range.start, stream), source.streamTime(range.end, stream)};

        const AVCodec *decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        track->decoder.reset(avcodec_alloc_context3(decoder));
        if (!track->decoder || avcodec_parameters_to_context(track->decoder.get(), stream->codecpar) < 0)
            return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for a subtitle decoder"));
        track->decoder->pkt_timebase = stream->time_base;
        int result = avcodec_open2(track->decoder.get(), decoder, nullptr);
        if (result < 0)
            return errors::failure(MediaError::DecodeFailed, QStringLiteral("The subtitle decoder cannot be opened"), result);

        const AVCodec *encoder = avcodec_find_encoder(AV_CODEC_ID_MOV_TEXT);
        track->encoder.reset(encoder ? avcodec_alloc_context3(encoder) : nullptr);
        if (!track->encoder)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("The mov_text encoder is not available"));
        // Cues are timed in milliseconds from the encoder through to the muxer, whatever the input
        // stream's time base.
        track->encoder->time_base = milliseconds;
        // The encoder reads the styles the decoder's header declares (every text decoder gives one).
        if (const int size = track->decoder->subtitle_header_size; size > 0) {
            // The encoder's context frees this header with itself, so it needs its own copy from
            // FFmpeg's allocator. The extra zeroed byte ends the text, which the size leaves out.
            track->encoder->subtitle_header = static_cast<uint8_t *>(av_mallocz(size_t(size) + 1));
            if (!track->encoder->subtitle_header)
                return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for a subtitle header"));
            std::memcpy(track->encoder->subtitle_header, track->decoder->subtitle_header, size_t(size));
            track->encoder->subtitle_header_size = size;
        }
        result = avcodec_open2(track->encoder.get(), encoder, nullptr);
        if (result < 0)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("The mov_text encoder cannot be opened"), result);
        // Asks the demuxer for this stream's packets, in case it was set to be skipped.
        stream->discard = AVDISCARD_DEFAULT;
        m_tracks.push_back(std::move(track));
    }
    return std::nullopt;
}

std::optional<MediaError> SubtitleTracks::addTo(Mp4Muxer &muxer)
{
    m_muxer = &muxer;
    for (auto &track : m_tracks) {
        auto added = muxer.addEncodedStream(track->encoder.get(), track->input);
        if (auto *error = std::get_if<MediaError>(&added))
            return *error;
        track->output = std::get<AVStream *>(added);
    }
    return std::nullopt;
}

// Finds cues that begin before the part but may still be on screen when it starts. It moves the
// source's reading position, which can end up past the part's start, so the caller has to seek
// before reading the part itself.
std::optional<MediaError> SubtitleTracks::readCuesBefore(Demuxer &source)
{
    const AVStream *video = source.videoStream();
    const int64_t beginning = av_rescale_q(source.origin(), AV_TIME_BASE_Q, video->time_base);
    // Nothing can begin before a part that starts at the source's own beginning.
    if (m_tracks.empty() || m_videoStart <= beginning)
        return std::nullopt;
    AVFormatContext *context = source.context();
    // A crafted file's times may lie near the ends of int64: from there, the beginning.
    int64_t from = beginning;
    if (!__builtin_sub_overflow(m_videoStart, av_rescale_q(lookBackSeconds, AVRational{1, 1}, video->time_base), &from))
        from = std::max(beginning, from);
    int result = av_seek_frame(context, video->index, from, AVSEEK_FLAG_BACKWARD);
    // If the first seek fails, a second one asks for a position no later than the beginning of the
    // video.
    if (result < 0)
        result = avformat_seek_file(context, video->index, INT64_MIN, beginning, beginning, 0);
    if (result == AVERROR_EXIT)
        return errors::cancelled();
    // A source that cannot seek loses only its earlier cues, not the export. m_earlierCuesRead
    // stays false, so push() still takes such cues if the main reading meets them.
    if (result < 0) {
        qCInfo(lcMedia) << "No seek before the part in" << source.path() << "- cues begun before it are left out";
        return std::nullopt;
    }
    int64_t stopAt = INT64_MAX;
    // In a 1/90000 time base, a part starting at 5400000 (60 s) is read up to 5490000 (61 s). A
    // sum past int64 means no limit.
    if (__builtin_add_overflow(m_videoStart, av_rescale_q(1, av_d2q(readPastStartSeconds, 1000), video->time_base), &stopAt))
        stopAt = INT64_MAX;
    bool pastStart = false;
    const auto take = [&](AVPacket *packet) -> std::optional<MediaError> {
        if (!packet)
            return std::nullopt;
        // Decoding times rise in the order packets are stored, while presentation times jump about
        // with B-frames, so the former decide when to stop.
        const int64_t decoded = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        if (packet->stream_index == video->index && decoded != AV_NOPTS_VALUE && decoded >= stopAt) {
            pastStart = true;
            return std::nullopt;
        }
        // Cues from the part's start on are left to the main reading, which would otherwise write
        // them twice.
        if (const Track *track = trackOf(packet->stream_index);
            track && packet->pts != AV_NOPTS_VALUE && packet->pts < track->part.start)
            return push(packet);
        return std::nullopt;
    };
    if (auto error = source.forEachPacket(take, [&] { return !pastStart; }))
        return error;
    // Set only now: push() drops cues before the part once this is true, and the calls above
    // needed them taken.
    m_earlierCuesRead = true;
    return std::nullopt;
}

bool SubtitleTracks::handles(int streamIndex) const
{
    return trackOf(streamIndex) != nullptr;
}

SubtitleTracks::Track *SubtitleTracks::trackOf(int streamIndex) const
{
    for (const auto &track : m_tracks)
        if (track->input->index == streamIndex)
            return track.get();
    return nullptr;
}

std::optional<MediaError> SubtitleTracks::push(const AVPacket *packet)
{
    Track *track = trackOf(packet->stream_index);
    if (!track || !m_muxer || packet->pts == AV_NOPTS_VALUE)
        return std::nullopt;
    // The main reading may begin at a keyframe before the part and meet these cues again.
    if (m_earlierCuesRead && packet->pts < track->part.start)
        return std::nullopt;   // readCuesBefore() took it
    DecodedCue cue;
    int decoded = 0;
    const int result = avcodec_decode_subtitle2(track->decoder.get(), &cue.subtitle, &decoded, const_cast<AVPacket *>(packet));
    if (result < 0) {
        qCWarning(lcMedia) << "A subtitle cue of stream" << packet->stream_index << "cannot be decoded:" << ffmpeg::errorText(result);
        return std::nullopt;
    }
    if (!decoded || cue.subtitle.num_rects == 0)
        return std::nullopt;   // an empty sample: the gap between two cues
    int64_t shownFor = packet->duration;
    // The packet's duration comes first; the decoder's display time, in milliseconds, stands in
    // when there is none. 2500 becomes 225000 in a 1/90000 time base. UINT32_MAX marks an unknown
    // end.
    if (shownFor <= 0 && cue.subtitle.end_display_time > 0 && cue.subtitle.end_display_time != UINT32_MAX)
        shownFor = av_rescale_q(cue.subtitle.end_display_time, milliseconds, track->input->time_base);
    int64_t end = 0;
    if (shownFor <= 0 || __builtin_add_overflow(packet->pts, shownFor, &end))
        return std::nullopt;   // no end known, or one past any time
    // From here on the cue is limited to the part; one that gives nothing within it is skipped.
    const auto shown = cueInPart({packet->pts, end}, track->part);
    if (!shown)
        return std::nullopt;

    // mov_text samples follow one another: a cue beginning with the one before starts a tick later.
    const int64_t start = std::max(av_rescale_q(shown->start, track->input->time_base, milliseconds), track->lastStart + 1);
    const int64_t stop = av_rescale_q(shown->end, track->input->time_base, milliseconds);
    // Moving the start can use up a short cue: after one at 1000 ms, a cue from 1000 to 1001 would
    // start at 1001 and last no time, so it is dropped.
    if (stop <= start)
        return std::nullopt;
    // The decoder's timing is replaced by the cue's place in the part: the start goes into pts, in
    // microseconds, and the display times count from there.
    cue.subtitle.pts = av_rescale_q(start, milliseconds, AV_TIME_BASE_Q);
    cue.subtitle.start_display_time = 0;
    cue.subtitle.end_display_time = uint32_t(stop - start);
    // The 64 KiB buffer is allocated for the first cue and reused by all tracks.
    if (m_buffer.empty())
        m_buffer.resize(1 << 16);
    const int size = avcodec_encode_subtitle(track->encoder.get(), m_buffer.data(), int(m_buffer.size()), &cue.subtitle);
    // A cue that cannot be encoded is logged and skipped; running out of memory or a failed write
    // ends the job.
    if (size <= 0) {
        qCWarning(lcMedia) << "A subtitle cue of stream" << packet->stream_index << "cannot be encoded";
        return std::nullopt;
    }
    ffmpeg::PacketPtr out = ffmpeg::makePacket();
    if (av_new_packet(out.get(), size) < 0)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for a subtitle cue"));
    std::memcpy(out->data, m_buffer.data(), size_t(size));
    out->pts = out->dts = start;
    out->duration = stop - start;
    // Remembered only for cues that reach the muxer, so skipped ones do not push later starts
    // back.
    track->lastStart = start;
    return m_muxer->write(out.get(), track->output, milliseconds);
}

} // namespace media
