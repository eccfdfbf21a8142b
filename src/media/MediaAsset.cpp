#include "media/MediaAsset.h"

#include "media/FFmpeg.h"
#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/FrameRecoder.h"
#include "media/copy/CopySourceKeeper.h"
#include "media/encode/SubtitleTracks.h"
#include "media/encode/VideoGeometry.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Support.h"

#include <QFileInfo>

#include <cstring>

namespace media {

namespace {

StreamInfo::Kind kindOf(AVMediaType type)
{
    switch (type) {
    case AVMEDIA_TYPE_VIDEO: return StreamInfo::Kind::Video;
    case AVMEDIA_TYPE_AUDIO: return StreamInfo::Kind::Audio;
    case AVMEDIA_TYPE_SUBTITLE: return StreamInfo::Kind::Subtitle;
    case AVMEDIA_TYPE_DATA: return StreamInfo::Kind::Data;
    default: return StreamInfo::Kind::Other;
    }
}

StreamInfo describe(const AVStream *stream)
{
    const AVCodecParameters *parameters = stream->codecpar;
    StreamInfo info;
    info.index = stream->index;
    info.kind = kindOf(parameters->codec_type);
    info.codecName = QString::fromUtf8(avcodec_get_name(parameters->codec_id));
    if (info.kind == StreamInfo::Kind::Video) {
        info.size = QSize(parameters->width, parameters->height);
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    } else if (info.kind == StreamInfo::Kind::Audio) {
        info.sampleRate = parameters->sample_rate;
        info.channels = parameters->ch_layout.nb_channels;
    }
    return info;
}

HdrTransfer transferOf(const AVCodecParameters *parameters)
{
    switch (parameters->color_trc) {
    case AVCOL_TRC_ARIB_STD_B67: return HdrTransfer::Hlg;
    case AVCOL_TRC_SMPTE2084: return HdrTransfer::Pq;
    default: return HdrTransfer::None;
    }
}

// The movie's duration in AV_TIME_BASE units; the longest stream when the container states none.
int64_t movieDuration(const AVFormatContext *context)
{
    if (context->duration > 0)
        return context->duration;
    int64_t longest = 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        if (stream->duration > 0)
            longest = std::max(longest, av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q));
    }
    return longest;
}

// Why a part leaves the stream out; nothing when every part keeps it.
std::optional<DroppedTrack::Reason> droppedBecause(const AVFormatContext *context, const AVStream *stream, int videoIndex)
{
    const AVCodecParameters *parameters = stream->codecpar;
    // An MP4's chapter titles, which FFmpeg lists as a data stream besides reading them as chapters.
    const bool chapterTitles = parameters->codec_type == AVMEDIA_TYPE_DATA && context->nb_chapters > 0
                               && (parameters->codec_tag == MKTAG('t', 'e', 'x', 't')
                                   || parameters->codec_tag == MKTAG('t', 'x', '3', 'g'));
    if (chapterTitles)
        return std::nullopt;
    switch (parameters->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
        return std::nullopt;
    case AVMEDIA_TYPE_VIDEO:
        if (stream->index == videoIndex)
            return std::nullopt;
        return stream->disposition & AV_DISPOSITION_ATTACHED_PIC ? DroppedTrack::Reason::Attachment
                                                                 : DroppedTrack::Reason::Video;
    case AVMEDIA_TYPE_SUBTITLE: {
        if (keepsSubtitles(parameters->codec_id))
            return std::nullopt;
        const AVCodecDescriptor *descriptor = avcodec_descriptor_get(parameters->codec_id);
        return descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB) ? DroppedTrack::Reason::BitmapSubtitles
                                                                            : DroppedTrack::Reason::Subtitles;
    }
    case AVMEDIA_TYPE_ATTACHMENT:
        return DroppedTrack::Reason::Attachment;
    default:
        return DroppedTrack::Reason::Data;
    }
}

QString codecNameOf(const AVCodecParameters *parameters)
{
    if (parameters->codec_id != AV_CODEC_ID_NONE || !parameters->codec_tag)
        return QString::fromUtf8(avcodec_get_name(parameters->codec_id));
    char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
    return QString::fromUtf8(av_fourcc_make_string(tag, parameters->codec_tag)).trimmed();
}

} // namespace

std::optional<QDateTime> parseCreationTime(const char *text)
{
    if (!text || !*text)
        return std::nullopt;
    QString value = QString::fromLatin1(text).trimmed();
    // Qt reads at most milliseconds: drop further fraction digits.
    const int dot = value.indexOf(u'.');
    if (dot > 0) {
        int digitsEnd = dot + 1;
        while (digitsEnd < value.size() && value.at(digitsEnd).isDigit())
            ++digitsEnd;
        value = value.left(std::min(digitsEnd, dot + 4)) + value.mid(digitsEnd);
    }
    QDateTime time = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(value, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

Result<MediaAsset> MediaAsset::open(const QString &path, const std::atomic<bool> *cancelled, CopySourceKeeper *keeper)
{
    // Opened as a copy source (an MP4's header describes every stream; other containers are
    // probed) and kept for a copy of the same file that follows: a split asks for the duration
    // and then copies its first part, and an MP4's index of every sample is built once for both.
    auto opened = CopySource::open(path, cancelled, keeper);
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    std::unique_ptr<CopySource> &source = std::get<std::unique_ptr<CopySource>>(opened);
    AVFormatContext *context = source->context();
    const int videoIndex = source->demuxer().videoIndex();

    MediaAsset asset;
    asset.m_path = path;
    asset.m_fileSize = QFileInfo(path).size();
    // An ISO source's parts are written from its sample tables, which keep 3GP's sound as well.
    const auto carried = source->demuxer().isMovFamily() ? &sampleTablesCarry : &mp4CanCarry;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        asset.m_streams.push_back(describe(context->streams[i]));
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && !carried(parameters->codec_id))
            asset.m_passthroughReencodesAudio = true;
        if (int(i) == videoIndex)
            asset.m_videoStream = asset.m_streams.size() - 1;
        if (const auto reason = droppedBecause(context, context->streams[i], videoIndex)) {
            const AVDictionaryEntry *language = av_dict_get(context->streams[i]->metadata, "language", nullptr, 0);
            const bool named = language && std::strcmp(language->value, "und") != 0;
            asset.m_droppedTracks.push_back({int(i), *reason, codecNameOf(parameters),
                                             named ? QString::fromUtf8(language->value) : QString()});
        }
    }

    const AVStream *video = context->streams[videoIndex];
    const qint32 timescale = timescaleOf(video->time_base);
    asset.m_duration = MediaTime{av_rescale_q(movieDuration(context), AV_TIME_BASE_Q, AVRational{1, timescale}),
                                 timescale};
    const VideoGeometry geometry = VideoGeometry::of(video);
    asset.m_rotationDegrees = geometry.rotation();
    asset.m_displaySize = QSize(geometry.displayed().width, geometry.displayed().height);
    asset.m_hdrTransfer = transferOf(video->codecpar);
    asset.m_hasDolbyVision = ffmpeg::streamSideData(video, AV_PKT_DATA_DOVI_CONF) != nullptr;

    if (source->demuxer().isMovFamily()) {
        const auto path = copyPathFor(*source);
        if (std::holds_alternative<CopyPath>(path) && std::get<CopyPath>(path) == CopyPath::SampleTables) {
            const MovieIndex *index = std::get<const MovieIndex *>(source->movieIndex());
            asset.m_originalKeepsPreRoll = !FrameRecoder::forStream(video, index->tracks.front());
        }
    }

    const AVDictionaryEntry *created = av_dict_get(context->metadata, "creation_time", nullptr, 0);
    asset.m_creationTime = parseCreationTime(created ? created->value : nullptr);
    // Only an MP4's index is worth keeping; other containers open quickly, and a probed one has
    // read ahead, so a copy would have to seek back to the start, which MPEG-TS does not do exactly.
    if (keeper && source->demuxer().isMovFamily())
        keeper->keep(std::move(source));
    return asset;
}

int MediaAsset::audioStreamCount() const
{
    return int(std::count_if(m_streams.begin(), m_streams.end(),
                             [](const StreamInfo &stream) { return stream.kind == StreamInfo::Kind::Audio; }));
}

} // namespace media
