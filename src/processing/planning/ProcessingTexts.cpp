/*
 * Gives QML one object to call for display texts, forwarding each call to the free functions that
 * build them and holding no state of its own.
 */
#include "processing/planning/ProcessingTexts.h"

#include "processing/planning/PartPlanning.h"

QString ProcessingTexts::platformTitle(SplitPlatforms::SplitPlatform platform) const
{
    // Argument lookup picks title() from the enum's namespace, so the parameter type decides which
    // one runs.
    return title(platform);
}

QString ProcessingTexts::platformSymbol(SplitPlatforms::SplitPlatform platform) const
{
    return symbolName(platform);
}

QString ProcessingTexts::qualityTitle(ExportQualities::ExportQuality quality) const
{
    return title(quality);
}

QString ProcessingTexts::durationText(double seconds, bool full) const
{
    return PartPlanning::durationText(seconds, full ? PartPlanning::DurationStyle::full
                                                       : PartPlanning::DurationStyle::abbreviated);
}

QString ProcessingTexts::fileSizeText(qint64 bytes) const
{
    return PartPlanning::fileSizeText(bytes);
}

QString ProcessingTexts::percentText(double fraction) const
{
    // No locale is passed, so the default QLocale applies.
    return PartPlanning::percentText(fraction);
}
