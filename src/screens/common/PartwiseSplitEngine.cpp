#include "screens/common/PartwiseSplitEngine.h"

#include "processing/planning/PartPlanning.h"
#include "processing/planning/SplitPlatform.h"

std::optional<double> PartwiseSplitEngine::sourceDuration() const
{
    const std::optional<media::MediaTime> duration = m_service.sourceDuration();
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
    return PartPlanning::partCount(duration, partLength);
}

QString PartwiseSplitEngine::abbreviatedDurationText(double seconds) const
{
    return PartPlanning::durationText(seconds, PartPlanning::DurationStyle::abbreviated);
}

void PartwiseSplitEngine::split(int quality, double partLength, ProgressHandler progress, Completion completion)
{
    const auto exportQuality = ExportQualities::fromRawValue(quality);
    if (!exportQuality) {
        completion({std::nullopt, base::errors::userText(base::Error::EncodeFailed), false});
        return;
    }
    m_service.split(
        *exportQuality, partLength,
        [progress = std::move(progress)](const SplitProgress &value) {
            progress({value.currentPart, value.totalParts, value.fractionCompleted});
        },
        [completion = std::move(completion)](const base::Result<qint64> &result) {
            if (result.ok())
                completion({result.value(), {}, false});
            else
                completion({std::nullopt, result.error().description, result.error().is(base::Error::Cancelled)});
        });
}
