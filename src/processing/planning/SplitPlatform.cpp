/*
 * Maps each split target to its title, symbol and part length, and converts between the enum and
 * its raw number. These are stateless lookups, so a new target needs an entry in both switches and
 * in allCases(), and a place in the range that fromRawValue() accepts.
 */
#include "processing/planning/SplitPlatform.h"

#include <QCoreApplication>

namespace SplitPlatforms {

QString title(SplitPlatform platform)
{
    switch (platform) {
    // Context and text together find the translation; if either changes without the catalogue, the
    // English text shows.
    case SplitPlatform::whatsapp: return QCoreApplication::translate("SplitPlatform", "Whatsapp");
    case SplitPlatform::facebook: return QCoreApplication::translate("SplitPlatform", "Facebook");
    case SplitPlatform::instagram: return QCoreApplication::translate("SplitPlatform", "Instagram");
    case SplitPlatform::snapchat: return QCoreApplication::translate("SplitPlatform", "Snapchat");
    case SplitPlatform::telegram: return QCoreApplication::translate("SplitPlatform", "Telegram");
    case SplitPlatform::custom: return QCoreApplication::translate("SplitPlatform", "Custom");
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // switch misses a target.
    return {};
}

QString symbolName(SplitPlatform platform)
{
    switch (platform) {
    case SplitPlatform::whatsapp: return QStringLiteral("phone.fill");
    case SplitPlatform::facebook: return QStringLiteral("f.square.fill");
    case SplitPlatform::instagram: return QStringLiteral("camera.fill");
    case SplitPlatform::snapchat: return QStringLiteral("camera.viewfinder");
    case SplitPlatform::telegram: return QStringLiteral("paperplane.fill");
    case SplitPlatform::custom: return QStringLiteral("plus");
    }
    return {};
}

std::optional<double> partLength(SplitPlatform platform)
{
    if (platform == SplitPlatform::custom)
        return std::nullopt;
    // Every target but custom gets the same 60 seconds.
    return 60.0;
}

int rawValue(SplitPlatform platform)
{
    return static_cast<int>(platform);
}

std::optional<SplitPlatform> fromRawValue(int rawValue)
{
    // Relies on whatsapp being the lowest value, custom the highest and no gaps between: 5 gives
    // custom, -1 and 6 give empty.
    if (rawValue < static_cast<int>(SplitPlatform::whatsapp) || rawValue > static_cast<int>(SplitPlatform::custom))
        return std::nullopt;
    return static_cast<SplitPlatform>(rawValue);
}

QList<SplitPlatform> allCases()
{
    return {SplitPlatform::whatsapp, SplitPlatform::facebook, SplitPlatform::instagram,
            SplitPlatform::snapchat, SplitPlatform::telegram, SplitPlatform::custom};
}

} // namespace SplitPlatforms
