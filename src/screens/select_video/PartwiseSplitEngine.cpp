/*
 * Translates between the screen's plain values (integers for platform and quality, seconds as
 * doubles) and the typed calls of PartwiseService, which does the splitting. Integers with no
 * matching enumerator are stopped here: the lookups answer with an empty string, and a split fails
 * through its completion. Durations are read by opening the file as a media asset, and a file that
 * can't be opened counts as having no duration.
 */
#include "screens/select_video/PartwiseSplitEngine.h"

#include "media/MediaAsset.h"
#include "processing/SplitPlatform.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSplitEngine, "partwise.selectvideo.engine")

PartwiseService::DurationReader PartwiseSplitEngine::durationReader()
{
    return [](const QString &path) -> std::optional<media::MediaTime> {
        const media::Result<media::MediaAsset> asset = media::MediaAsset::open(path);
        if (const auto *error = std::get_if<media::MediaError>(&asset)) {
            qCInfo(lcSplitEngine).noquote() << "no duration for" << path << ":" << error->description;
            return std::nullopt;
        }
        return std::get<media::MediaAsset>(asset).duration();
    };
}

std::optional<double> PartwiseSplitEngine::sourceDuration() const
{
    // Opens the file anew at each call. toLocalFile() gives an empty path for a URL that is not a
    // local file.
    const std::optional<media::MediaTime> duration = durationReader()(m_service.sourceFileURL().toLocalFile());
    if (!duration)
        return std::nullopt;
    return duration->seconds();
}

QString PartwiseSplitEngine::platformTitle(int platform) const
{
    const auto known = SplitPlatforms::fromRawValue(platform);
    return known ? title(*known) : QString();
}

QString PartwiseSplitEngine::platformSymbolName(int platform) const
{
    const auto known = SplitPlatforms::fromRawValue(platform);
    return known ? symbolName(*known) : QString();
}

qint64 PartwiseSplitEngine::partCount(double duration, double partLength) const
{
    return PartwiseService::partCount(duration, partLength);
}

QString PartwiseSplitEngine::abbreviatedDurationText(double seconds) const
{
    return PartwiseService::durationText(seconds, PartwiseService::DurationStyle::abbreviated);
}

void PartwiseSplitEngine::split(int quality, double partLength, ProgressHandler progress, Completion completion)
{
    const auto exportQuality = ExportQualities::fromRawValue(quality);
    if (!exportQuality) {
        // The completion runs before split() returns in this case, and no progress comes before
        // it.
        completion({std::nullopt, PartwiseError(ProcessingError::exportFailed).localizedDescription(), false});
        return;
    }
    m_service.split(
        *exportQuality, partLength,
        [progress = std::move(progress)](const SplitProgress &value) {
            progress({value.currentPart, value.totalParts, value.fractionCompleted});
        },
        [completion = std::move(completion)](const Result<qint64> &result) {
            // Success carries a count and no message, failure a message and no count; the last
            // flag lets the caller tell a cancelled split from a failed one.
            if (result.ok())
                completion({result.value(), {}, false});
            else
                completion({std::nullopt, result.error().localizedDescription(), result.error().isCancelled()});
        });
}
