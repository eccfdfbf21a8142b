/*
 * Maps each export quality to its display text and its media preset, lists them all, and turns a
 * plain number back into a quality.
 */
#include "processing/planning/ExportQuality.h"

#include "media/MediaTypes.h"

#include <QCoreApplication>

namespace ExportQualities {

QString title(ExportQuality quality)
{
    switch (quality) {
    case ExportQuality::original: return QCoreApplication::translate("ExportQuality", "Original");
    case ExportQuality::fullHD: return QCoreApplication::translate("ExportQuality", "1080p");
    case ExportQuality::hd: return QCoreApplication::translate("ExportQuality", "720p");
    case ExportQuality::compact: return QCoreApplication::translate("ExportQuality", "540p");
    }
    return {};
}

media::ExportPreset exportPreset(ExportQuality quality)
{
    switch (quality) {
    case ExportQuality::original: return media::ExportPreset::Passthrough;
    case ExportQuality::fullHD: return media::ExportPreset::Preset1920x1080;
    case ExportQuality::hd: return media::ExportPreset::Preset1280x720;
    case ExportQuality::compact: return media::ExportPreset::Preset960x540;
    }
    // Reached only by a value outside the enumerators, which is then exported like the original.
    return media::ExportPreset::Passthrough;
}

QList<ExportQuality> allCases()
{
    return {ExportQuality::original, ExportQuality::fullHD, ExportQuality::hd, ExportQuality::compact};
}

std::optional<ExportQuality> fromRawValue(int rawValue)
{
    // Relies on the enumerators running without gaps from original (0) to compact (3): 3 is
    // accepted, -1 and 4 give nullopt. A quality added after compact must move the upper bound.
    if (rawValue < static_cast<int>(ExportQuality::original) || rawValue > static_cast<int>(ExportQuality::compact))
        return std::nullopt;
    return static_cast<ExportQuality>(rawValue);
}

} // namespace ExportQualities
