#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

// The targets a video is split for. The enum lives in a Q_NAMESPACE so that QML reads
// SplitPlatform.whatsapp; C++ finds title(), symbolName() and partLength() by argument lookup.
namespace SplitPlatforms {
Q_NAMESPACE

enum class SplitPlatform : int {
    whatsapp = 0,
    facebook = 1,
    instagram = 2,
    snapchat = 3,
    telegram = 4,
    custom = 5,
};
Q_ENUM_NS(SplitPlatform)

// Display text, translated with the English text as the key.
QString title(SplitPlatform platform);
// Name of the system symbol shown on the target's card (mapped to an icon by the theme).
QString symbolName(SplitPlatform platform);
// Seconds per part; empty for custom, whose length the user picks.
std::optional<double> partLength(SplitPlatform platform);

int rawValue(SplitPlatform platform);
std::optional<SplitPlatform> fromRawValue(int rawValue);
// All six targets in declaration order (the order the home screen shows them).
QList<SplitPlatform> allCases();

} // namespace SplitPlatforms

using SplitPlatforms::SplitPlatform;
