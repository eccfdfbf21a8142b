/*
 * Answers the selection screen's questions from the planning helpers and passes its requests on to
 * the service, translating types where the two sides differ.
 */
#include "screens/common/PartwiseSplitEngine.h"

#include "processing/planning/PartPlanning.h"
#include "processing/planning/SplitPlatform.h"

QString PartwiseSplitEngine::platformTitle(int platform) const
{
    // The screen passes a plain number, so one that names no platform gives an empty text instead
    // of being dereferenced.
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

PartForecast::Forecast PartwiseSplitEngine::forecast(const SplitOptions &options, double duration) const
{
    // The byte map matters here only with a size limit. Without a limit, or while the map is
    // missing or empty, the base class forecasts from the file size spread evenly, which it gets
    // through this class's sourceFileSize().
    if (options.sizeLimit > 0)
        if (const std::shared_ptr<const ByteRates> rates = m_service.sourceByteRates(); rates && !rates->isEmpty())
            return PartForecast::forecast(*rates, duration, options, m_service.encodedRate(options.quality));
    return SplitEngine::forecast(options, duration);
}

// Each of the three qualities gets its own copy of the callback, so the callback must cope with
// being called more than once.
void PartwiseSplitEngine::measureForecasts(std::function<void()> measured)
{
    // The quickest first: its figure arrives soonest.
    for (const ExportQuality quality : {ExportQuality::compact, ExportQuality::hd, ExportQuality::fullHD})
        m_service.measureEncodedRate(quality, measured);
}

void PartwiseSplitEngine::split(const SplitOptions &options, ProgressHandler progress, Completion completion)
{
    m_service.split(
        m_service.sourceFileURL(), options,
        [progress = std::move(progress)](const SplitProgress &value) {
            // The fields are matched by position, so this order must follow SplitEngine::Progress.
            progress({value.currentPart, value.totalParts, value.fractionCompleted, value.totalIsEstimate});
        },
        std::move(completion));
}
