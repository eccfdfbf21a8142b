/*
 * Forwards each request for a display text to a shared function and keeps no state, so wording and
 * number formats are decided in one place.
 */
#include "processing/ProcessingTexts.h"

#include "processing/PartwiseService.h"

QString ProcessingTexts::platformTitle(SplitPlatforms::SplitPlatform platform) const
{
    return title(platform);
}

QString ProcessingTexts::platformSymbol(SplitPlatforms::SplitPlatform platform) const
{
    return symbolName(platform);
}

QString ProcessingTexts::qualityTitle(ExportQualities::ExportQuality quality) const
{
    // The same unqualified name serves platforms above; the argument's type picks the overload.
    return title(quality);
}

QString ProcessingTexts::durationText(double seconds, bool full) const
{
    // True selects the full style, false the abbreviated one.
    return PartwiseService::durationText(seconds, full ? PartwiseService::DurationStyle::full
                                                       : PartwiseService::DurationStyle::abbreviated);
}

QString ProcessingTexts::fileSizeText(qint64 bytes) const
{
    return PartwiseService::fileSizeText(bytes);
}

QString ProcessingTexts::percentText(double fraction) const
{
    return PartwiseService::percentText(fraction);
}
