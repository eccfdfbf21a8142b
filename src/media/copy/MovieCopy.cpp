#include "media/copy/MovieCopy.h"

#include "media/MediaLog.h"
#include "media/copy/FrameRecoder.h"
#include "media/copy/MovieIndex.h"
#include "media/copy/PartFile.h"
#include "media/copy/PartLayout.h"
#include "media/copy/VideoCut.h"



namespace media {

namespace {

// Whether `cut`'s copied keyframes need the source's parameter sets in front of them: re-encoded
// frames with sets of their own come before or after them.
bool needsParameterSets(const VideoCut &cut)
{
    return !cut.copied.empty() && (!cut.head.empty() || !cut.tail.empty());
}

// Re-encodes what `cut` does not copy; with `head`, only its tail (the head as re-encoded for a
// shorter cut from the same start, complete).
Result<RecodedCut> recodeCut(const FrameRecoder &recoder, const MovieIndex &index, int descriptor, const VideoCut &cut,
                             const std::atomic<bool> &cancelled, const RecodedFrames *head = nullptr)
{
    RecodedCut recoded{cut, {}, {}, {}};
    if (head) {
        recoded.head = *head;
    } else {
        auto frames = recoder.recode(descriptor, cut.head, cancelled);
        if (auto *error = std::get_if<MediaError>(&frames))
            return *error;
        recoded.head = std::move(std::get<RecodedFrames>(frames));
    }
    auto tail = recoder.recode(descriptor, cut.tail, cancelled);
    if (auto *error = std::get_if<MediaError>(&tail))
        return *error;
    recoded.tail = std::move(std::get<RecodedFrames>(tail));
    if (needsParameterSets(cut))
        recoded.parameterSets = recoder.parameterSets().units;
    if (!head && !cut.head.empty() && !cut.copied.empty()) {
        const TrackIndex &video = index.tracks.front();
        QByteArray keyframe(qsizetype(video.sizes[cut.copied.front()]), Qt::Uninitialized);
        if (auto error = readSample(descriptor, video, cut.copied.front(), keyframe.data()))
            return *error;
        // After re-encoded frames a decoder takes up the copy only at a full refresh.
        if (!recoder.isInstantRefresh(keyframe))
            return errors::failure(MediaError::UnsupportedCodec, QStringLiteral("The copy would begin at an open GOP"));
        // The re-encoded frames end their sequence, so a keyframe that only starts a group of
        // pictures (HEVC's CRA) starts a new one and may bring back the source's parameter sets.
        const QByteArray end = recoder.endOfSequence();
        recoded.head.bytes += end;
        recoded.head.sizes.back() += uint32_t(end.size());
    }
    return recoded;
}

MediaTime timeOf(int64_t ticks, const TrackIndex &track)
{
    return MediaTime{ticks, qint32(track.timescale)};
}

bool isKeyframeAt(const TrackIndex &video, int64_t time)
{
    for (std::size_t i = 0; i < video.sampleCount(); ++i)
        if (video.isSync(i) && video.presentationTime(i) == time)
            return true;
    return false;
}

// Whether the frame `end` shows first is a keyframe: the next part can begin with it.
bool startsWithKeyframe(const TrackIndex &video, const VideoCut &cut, const CleanEnd &end)
{
    const std::size_t next = end.copied < cut.copied.size() ? cut.copied[end.copied] : video.sampleCount();
    return next < video.sampleCount() && video.isSync(next) && video.presentationTime(next) == end.end;
}

// The whole range (with job.endAtKeyframe, up to the last keyframe it reaches, when there is one)
// when its part fits the size limit, else the range up to the latest place the copy can stop
// cleanly whose part fits (the next part begins there). The head is re-encoded once.
Result<FittedPart> planRecoded(const FrameRecoder &recoder, const MovieIndex &index, int descriptor,
                               const ExportJob &job, ExportControl &control, int64_t blockSize,
                               const std::vector<Chapter> &chapters)
{
    const TrackIndex &video = index.tracks.front();
    auto cut = cutVideo(video, av_rescale(job.range.start.value, video.timescale, job.range.start.timescale),
                        av_rescale(job.range.end.value, video.timescale, job.range.end.timescale));
    if (!cut)
        return errors::make(MediaError::InvalidRange);
    TimeRange range = job.range;
    std::vector<CleanEnd> ends = cleanEnds(video, *cut);
    if (job.endAtKeyframe) {
        // Only a copy that stops before a keyframe leaves the next part nothing to re-encode.
        std::erase_if(ends, [&](const CleanEnd &end) { return !startsWithKeyframe(video, *cut, end); });
        const bool reachesTheEnd = index.durationSeconds > 0 && range.end.seconds() >= index.durationSeconds - 1e-6;
        const bool endsAtKeyframe = cut->tail.empty() && isKeyframeAt(video, cut->shownEnd);
        if (!reachesTheEnd && !endsAtKeyframe && !ends.empty()) {
            cut = endedAt(*cut, ends.back());
            range.end = timeOf(ends.back().end, video);
            ends.pop_back();
        }
    }
    qCDebug(lcMedia) << "Part from" << range.start.seconds() << "s:" << cut->head.size() << "frames re-encoded,"
                     << cut->copied.size() << "copied," << cut->tail.size() << "re-encoded at the end";
    // With a size limit, the part up to its last clean end is tried first: when even that passes
    // the limit, so does the whole, whose tail then is never re-encoded.
    const bool cleanFirst = job.sizeLimit > 0 && !cut->tail.empty() && !ends.empty() && ends.back().copied > 0;
    auto first = recodeCut(recoder, index, descriptor, cleanFirst ? endedAt(*cut, ends.back()) : *cut, control.cancelled);
    if (auto *error = std::get_if<MediaError>(&first))
        return *error;
    const RecodedCut &recoded = std::get<RecodedCut>(first);
    const TimeRange firstRange{range.start, cleanFirst ? timeOf(ends.back().end, video) : range.end};
    auto planned = plan(index, firstRange, recoded, blockSize, chapters);
    if (auto *error = std::get_if<MediaError>(&planned))
        return *error;
    const bool firstFits = job.sizeLimit <= 0 || std::get<PartLayout>(planned).size <= job.sizeLimit;
    if (firstFits && cleanFirst) {
        auto whole = recodeCut(recoder, index, descriptor, *cut, control.cancelled, &recoded.head);
        if (auto *error = std::get_if<MediaError>(&whole))
            return *error;
        auto wholePlan = plan(index, range, std::get<RecodedCut>(whole), blockSize, chapters);
        if (auto *error = std::get_if<MediaError>(&wholePlan))
            return *error;
        if (std::get<PartLayout>(wholePlan).size <= job.sizeLimit)
            return FittedPart{std::move(std::get<PartLayout>(wholePlan)), range};
    }
    if (firstFits)
        return FittedPart{std::move(std::get<PartLayout>(planned)), firstRange};
    if (cleanFirst)
        ends.pop_back();
    // A part ending at a clean end has no tail: only a head brings parameter sets of its own.
    RecodedCut shortened{*cut, recoded.head, {}, {}};
    if (!cut->head.empty())
        shortened.parameterSets = recoder.parameterSets().units;
    auto fitted = planWithinSize(index, range, shortened, ends, blockSize, job.sizeLimit, chapters);
    if (auto *error = std::get_if<MediaError>(&fitted); error && error->code == MediaError::SizeLimitTooSmall)
        // Not even the frames up to the first keyframe fit: the part ends inside them, before the
        // copy would begin, with nothing re-encoded and the edit list hiding the frames before it.
        return planWithinSize(index, job.range, blockSize, job.sizeLimit, chapters);
    return fitted;
}

// The whole range, or as much of it as the size limit holds, with nothing re-encoded.
Result<FittedPart> planCopied(const MovieIndex &index, const ExportJob &job, int64_t blockSize,
                              const std::vector<Chapter> &chapters)
{
    if (job.sizeLimit > 0)
        return planWithinSize(index, job.range, blockSize, job.sizeLimit, chapters);
    auto whole = plan(index, job.range, blockSize, chapters);
    if (auto *error = std::get_if<MediaError>(&whole))
        return *error;
    return FittedPart{std::move(std::get<PartLayout>(whole)), job.range};
}

} // namespace

std::optional<MediaError> copyMovie(const MovieIndex &index, int sourceDescriptor, const ExportJob &job,
                                    ExportControl &control, const AVStream *videoStream,
                                    const std::vector<Chapter> &chapters)
{
    PartFile part;
    if (auto error = part.create(job.outputPath))
        return error;
    const std::optional<FrameRecoder> recoder =
        videoStream ? FrameRecoder::forStream(videoStream, index.tracks.front()) : std::nullopt;
    if (videoStream && !recoder)
        qCDebug(lcMedia) << "The video of" << job.sourcePath << "cannot be re-encoded to match: its part keeps pre-roll";
    auto planned = recoder ? planRecoded(*recoder, index, sourceDescriptor, job, control, part.blockSize(), chapters)
                           : planCopied(index, job, part.blockSize(), chapters);
    // Frames the encoder cannot match (interlaced, a pixel format it does not take) keep the pre-roll.
    if (auto *error = std::get_if<MediaError>(&planned); error && error->code == MediaError::UnsupportedCodec)
        planned = planCopied(index, job, part.blockSize(), chapters);
    if (auto *error = std::get_if<MediaError>(&planned))
        return *error;
    const FittedPart &fitted = std::get<FittedPart>(planned);
    const PartLayout &layout = fitted.layout;
    if (!(fitted.range.end == job.range.end))
        control.endedAt = fitted.range.end;
    if (auto error = part.writeMovie(layout))
        return error;
    if (auto error = part.copyRanges(sourceDescriptor, layout, control))
        return error;
    if (auto error = part.finish())
        return error;
    control.progress = 1.0;
    return std::nullopt;
}

} // namespace media
