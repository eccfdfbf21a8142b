/*
 * Re-encodes chosen frames of an H.264 or HEVC track into samples that can stand beside ones
 * copied from the same source. forStream() decides whether the stream qualifies and reads its
 * parameter sets, which later fix the length field size, profile and level. recode() then decodes
 * from a suitable keyframe, picks out the wanted pictures by presentation time and hands them to
 * an encoder opened on the first of them. The packets return as length-prefixed units in one
 * buffer, with a size and a sync flag for each frame. The stream is read again on later calls, so
 * it must stay open as long as the recoder is used.
 */
#include "media/copy/FrameRecoder.h"

#include "media/MediaLog.h"
#include "media/copy/MovieIndex.h"
#include "media/encode/Pump.h"
#include "media/encode/StreamDecoder.h"

#include <QString>

#include <algorithm>
#include <unordered_map>


namespace media {

namespace {

// Constant quality high enough that a re-encoded frame is not told from its neighbours copied
// from the source: SSIM 0.99 and above against the source's frame on the test sources (fresh noise
// in every frame, which no encoder keeps to the grain, 0.988 at x264's CRF 8, 0.969 at CRF 14),
// at presets that keep a group of pictures to a second or two of one core.
constexpr const char *x264Crf = "8";
constexpr const char *x264Preset = "faster";
// The two encoders' CRF scales are not interchangeable, so each has a value of its own.
constexpr const char *x265Crf = "16";
constexpr const char *x265Preset = "superfast";

// The result goes to x264's "profile" option. nullptr marks a profile that cannot be matched;
// forStream() refuses such a stream, so openEncoder() does not meet it.
const char *x264ProfileFor(int profile)
{
    switch (profile) {
    case FF_PROFILE_H264_BASELINE:
        return "baseline";
    case FF_PROFILE_H264_MAIN:
    // x264 has no Extended profile, so these streams get Main.
    case FF_PROFILE_H264_EXTENDED:
        return "main";
    case FF_PROFILE_H264_HIGH:
        return "high";
    case FF_PROFILE_H264_HIGH_10:
        return "high10";
    case FF_PROFILE_H264_HIGH_422:
        return "high422";
    case FF_PROFILE_H264_HIGH_444_PREDICTIVE:
        return "high444";
    default:
        return nullptr;
    }
}

// HEVC's mastering display and light level as x265 takes them (chromaticity in 0.00002 units,
// luminance in 0.0001 cd/m2), from the stream's side data.
std::string hdrParameters(const AVStream *stream)
{
    // Each entry begins with a colon because the result is appended to a colon-separated
    // x265-params list. Without side data it stays empty and the list is unchanged.
    std::string parameters;
    if (const AVPacketSideData *data = ffmpeg::streamSideData(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA)) {
        const auto *display = reinterpret_cast<const AVMasteringDisplayMetadata *>(data->data);
        // x265 takes primaries and luminance as one value, so half of the metadata is of no use.
        if (display->has_primaries && display->has_luminance) {
            // A white point x of 3127/10000 becomes 3127 * 50000 / 10000 = 15635; below, a
            // luminance of 1000/1 becomes 10000000.
            auto chroma = [](AVRational value) { return std::to_string(av_rescale(value.num, 50000, value.den)); };
            auto point = [&](const AVRational *xy) { return "(" + chroma(xy[0]) + "," + chroma(xy[1]) + ")"; };
            auto light = [](AVRational value) { return std::to_string(av_rescale(value.num, 10000, value.den)); };
            // The side data holds the primaries as red, green, blue, while x265 wants green, blue,
            // red: hence the indices 1, 2, 0.
            parameters += ":master-display=G" + point(display->display_primaries[1]) + "B"
                          + point(display->display_primaries[2]) + "R" + point(display->display_primaries[0]) + "WP"
                          + point(display->white_point) + "L(" + light(display->max_luminance) + ","
                          + light(display->min_luminance) + ")";
        }
    }
    if (const AVPacketSideData *data = ffmpeg::streamSideData(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL)) {
        const auto *level = reinterpret_cast<const AVContentLightMetadata *>(data->data);
        parameters += ":max-cll=" + std::to_string(level->MaxCLL) + "," + std::to_string(level->MaxFALL);
    }
    return parameters;
}

bool isHevc(const AVStream *stream)
{
    return stream->codecpar->codec_id == AV_CODEC_ID_HEVC;
}

} // namespace

std::optional<FrameRecoder> FrameRecoder::forStream(const AVStream *stream, const TrackIndex &track)
{
    auto refuse = [stream](const char *why) {
        qCDebug(lcMedia) << "Frames of" << avcodec_get_name(stream->codecpar->codec_id) << "video are not re-encoded:" << why;
        return std::nullopt;
    };
    const AVCodecParameters *parameters = stream->codecpar;
    const bool hevc = parameters->codec_id == AV_CODEC_ID_HEVC;
    if (!hevc && parameters->codec_id != AV_CODEC_ID_H264)
        return refuse("no encoder for the codec");
    if (!avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264"))
        return refuse("the encoder is missing");
    if (ffmpeg::streamSideData(stream, AV_PKT_DATA_DOVI_CONF))
        return refuse("Dolby Vision");   // the re-encoded frames would lose the enhancement layer's metadata
    // An unknown field order passes here; recode() still checks the interlaced flag of each
    // picture it is about to encode.
    if (parameters->field_order != AV_FIELD_UNKNOWN && parameters->field_order != AV_FIELD_PROGRESSIVE)
        return refuse("interlaced pictures");
    // One description for every sample: re-encoded frames follow its length field size.
    if (std::any_of(track.descriptions.begin(), track.descriptions.end(), [](uint32_t d) { return d != 1; }))
        return refuse("several sample descriptions");
    auto sets = readParameterSets(QByteArray(reinterpret_cast<const char *>(parameters->extradata), parameters->extradata_size),
                                  hevc);
    if (!sets)
        return refuse("a sample description without its parameter sets");
    // Only x264 is given a profile by name; for HEVC none is set, so x265 settles it from the
    // pixel format and settings.
    if (!hevc && !x264ProfileFor(sets->profile))
        return refuse("a profile the encoder does not write");
    return FrameRecoder(stream, track, std::move(*sets));
}

bool FrameRecoder::isInstantRefresh(const QByteArray &sample) const
{
    // The qualifier is needed: the member of the same name hides the namespace's function.
    return media::isInstantRefresh(sample, m_parameterSets.lengthSize, isHevc(m_stream));
}

QByteArray FrameRecoder::endOfSequence() const
{
    return media::endOfSequence(m_parameterSets.lengthSize, isHevc(m_stream));
}

Result<ffmpeg::CodecContextPtr> FrameRecoder::openEncoder(const AVFrame &picture, int frameCount) const
{
    const bool hevc = isHevc(m_stream);
    const AVCodec *codec = avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264");
    ffmpeg::CodecContextPtr context(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!context)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("No encoder to re-encode a part's first frames"));
    // The decoder read the size, pixel format and colour tags from the source's own parameter sets.
    context->width = picture.width;
    context->height = picture.height;
    context->pix_fmt = AVPixelFormat(picture.format);
    // A numerator of 0 means the aspect ratio is unknown; square pixels are assumed then.
    context->sample_aspect_ratio = picture.sample_aspect_ratio.num > 0 ? picture.sample_aspect_ratio : AVRational{1, 1};
    context->time_base = m_stream->time_base;
    context->color_primaries = picture.color_primaries;
    context->color_trc = picture.color_trc;
    context->colorspace = picture.colorspace;
    context->color_range = picture.color_range;
    context->chroma_sample_location = picture.chroma_location;
    // 30 frames give 250 and 400 give 401, so the keyframe interval never ends within the run.
    context->gop_size = std::max(frameCount + 1, 250);   // one keyframe, the first
    context->max_b_frames = 0;            // frames come out in the order shown
    context->thread_count = 0;

    ffmpeg::Dictionary options;
    std::string parameters;
    if (hevc) {
        options.set("preset", x265Preset);
        options.set("crf", x265Crf);
        // repeat-headers writes the parameter sets into the stream with the keyframe, info=0
        // leaves out the encoder's own information message, and scenecut=0 stops extra keyframes
        // at cuts.
        parameters = "log-level=error:info=0:repeat-headers=1:aud=0:scenecut=0:bframes=0:open-gop=0";
        // No level: x265 would enforce it with a rate cap that costs quality; it states the one it meets.
        parameters += hdrParameters(m_stream);
        options.set("x265-params", parameters.c_str());
    } else {
        options.set("preset", x264Preset);
        options.set("crf", x264Crf);
        options.set("profile", x264ProfileFor(m_parameterSets.profile));
        context->level = m_parameterSets.level;
        parameters = "scenecut=0:bframes=0:aud=0";
        options.set("x264-params", parameters.c_str());
    }
    const int result = avcodec_open2(context.get(), codec, options.address());
    if (result < 0)
        return errors::failure(MediaError::UnsupportedCodec,
                               QStringLiteral("The encoder cannot match a part's first frames"), result);
    return context;
}

// `frames` holds sample indices (decode order), listed in the order shown and with distinct
// presentation times. For frames shown at 200 and 100, in that order, the picture at 100 is
// decoded first, is not the next expected and is skipped; the call then fails with 1 of 2 frames.
// An empty list gives an empty result.
Result<RecodedFrames> FrameRecoder::recode(int descriptor, const std::vector<std::size_t> &frames,
                                           const std::atomic<bool> &cancelled) const
{
    const TrackIndex &track = *m_track;
    const bool hevc = isHevc(m_stream);
    RecodedFrames recoded;
    if (frames.empty())
        return recoded;

    // Decoding starts at the keyframe, shown no later than any of them, that the first decoded needs.
    const std::size_t firstDecoded = *std::min_element(frames.begin(), frames.end());
    // The list is in the order shown, so its ends need not be the extremes: samples 0, 1, 2, 3
    // shown as 0, 2, 3, 1 put the highest index third.
    const std::size_t lastDecoded = *std::max_element(frames.begin(), frames.end());
    int64_t firstShown = INT64_MAX;
    for (std::size_t frame : frames)
        firstShown = std::min(firstShown, track.presentationTime(frame));
    // A keyframe shown after a wanted frame does not do, since that frame may refer to pictures
    // before the keyframe. If sample 13 is wanted and shown at 12, a keyframe at sample 12 shown
    // at 14 is passed over for an earlier one. Sample 0 ends the search whatever it is.
    std::size_t from = firstDecoded;
    while (from > 0 && !(track.isSync(from) && track.presentationTime(from) <= firstShown))
        --from;

    // Frames are known by their presentation times, as the decoder hands them back.
    std::unordered_map<int64_t, std::size_t> position;   // presentation time -> place in `frames`
    for (std::size_t i = 0; i < frames.size(); ++i)
        position.emplace(track.presentationTime(frames[i]), i);

    StreamDecoder decoder;
    if (auto error = decoder.open(m_stream))
        return *error;
    ffmpeg::CodecContextPtr encoder;
    std::size_t next = 0;   // the place of the next frame to encode
    ffmpeg::PacketPtr encoded = ffmpeg::makePacket();
    // Adds one entry to sizes and sync per packet, so a frame's bytes start at the sum of the
    // sizes before it: after sizes 900 and 400, the third starts at 1300.
    auto take = [&](AVPacket *packet) -> std::optional<MediaError> {
        const auto units = lengthPrefixed(QByteArray::fromRawData(reinterpret_cast<const char *>(packet->data), packet->size),
                                          m_parameterSets.lengthSize, hevc);
        if (!units)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("A re-encoded frame does not fit the source's samples"));
        recoded.bytes += *units;
        recoded.sizes.push_back(uint32_t(units->size()));
        recoded.sync.push_back((packet->flags & AV_PKT_FLAG_KEY) ? 1 : 0);
        return std::nullopt;
    };
    auto encode = [&](AVFrame *picture) -> std::optional<MediaError> {
        const auto found = position.find(picture->best_effort_timestamp);
        if (found == position.end() || found->second != next)
            return std::nullopt;   // a frame decoded only because a wanted one depends on it
        if (picture->interlaced_frame)
            return errors::failure(MediaError::UnsupportedCodec, QStringLiteral("Interlaced pictures are not re-encoded"));
        if (!encoder) {
            // Opened only now because size, pixel format and colour come from a decoded picture;
            // later pictures reuse it.
            auto opened = openEncoder(*picture, int(frames.size()));
            if (auto *error = std::get_if<MediaError>(&opened))
                return *error;
            encoder = std::move(std::get<ffmpeg::CodecContextPtr>(opened));
        }
        // The encoder needs rising timestamps, and the place in the list serves; the result
        // carries no times.
        picture->pts = int64_t(next);
        // The decoder leaves the source's picture type in the frame, and the encoder would take it
        // as a request. NONE lets it choose.
        picture->pict_type = next == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        ++next;
        // The encoder may hold pictures back, so a call can yield no packet; the flush at the end
        // collects the rest.
        return pump(
            static_cast<const AVFrame *>(picture), encoded.get(),
            [&](const AVFrame *in) { return avcodec_send_frame(encoder.get(), in); },
            [&](AVPacket *out) { return avcodec_receive_packet(encoder.get(), out); }, take, MediaError::EncodeFailed,
            "Re-encoding a part's frames");
    };

    ffmpeg::PacketPtr packet = ffmpeg::makePacket();
    ffmpeg::FramePtr picture = ffmpeg::makeFrame();
    auto wanted = [&] { return next < frames.size(); };
    for (std::size_t sample = from; sample <= lastDecoded && wanted(); ++sample) {
        if (cancelled.load())
            return errors::cancelled();
        // av_new_packet() does not free an earlier buffer, so the last sample's must go first;
        // this also clears its key flag.
        av_packet_unref(packet.get());
        if (av_new_packet(packet.get(), int(track.sizes[sample])) < 0)
            return errors::failure(MediaError::DecodeFailed, QStringLiteral("Out of memory for a sample"));
        if (auto error = readSample(descriptor, track, sample, reinterpret_cast<char *>(packet->data)))
            return *error;
        // This must be the same value the position map is keyed by, or the decoded picture is not
        // recognised.
        packet->pts = track.presentationTime(sample);
        packet->dts = track.decodeTimes[sample] + track.presentationShift;
        packet->duration = track.duration(sample);
        if (track.isSync(sample))
            packet->flags |= AV_PKT_FLAG_KEY;
        if (auto error = decodeEach(decoder, packet.get(), picture.get(), encode, wanted, "Decoding a part's first frames"))
            return *error;
    }
    // The decoder may still hold pictures it delayed for reordering; a null packet makes it give
    // them up.
    if (wanted())
        if (auto error = decodeEach(decoder, nullptr, picture.get(), encode, wanted, "Decoding a part's first frames"))
            return *error;
    // Past this check at least one picture was encoded, so the encoder exists for the flush below.
    if (next < frames.size())
        return errors::failure(MediaError::DecodeFailed,
                               QStringLiteral("%1 of %2 frames to re-encode were decoded").arg(next).arg(frames.size()));
    if (auto error = pump(
            static_cast<const AVFrame *>(nullptr), encoded.get(),
            [&](const AVFrame *in) { return avcodec_send_frame(encoder.get(), in); },
            [&](AVPacket *out) { return avcodec_receive_packet(encoder.get(), out); }, take, MediaError::EncodeFailed,
            "Re-encoding a part's frames"))
        return *error;
    // The first frame must be a keyframe, as nothing before it in the new run could be referred
    // to.
    if (recoded.sizes.size() != frames.size() || recoded.sync.empty() || !recoded.sync.front())
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("The encoder gave %1 frames for %2")
                                                             .arg(recoded.sizes.size()).arg(frames.size()));
    return recoded;
}

} // namespace media
