#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace media {
enum class ExportPreset;
}

// The export qualities of a split, in the order the screens list them. QML reads
// ExportQuality.fullHD; C++ finds title() and exportPreset() by argument lookup.
namespace ExportQualities {
Q_NAMESPACE

enum class ExportQuality : int {
    original = 0,   // the source streams, nothing re-encoded
    fullHD = 1,
    hd = 2,
    compact = 3,
};
Q_ENUM_NS(ExportQuality)

// Short display text ("Original", "1080p", "720p", "540p"), translated with the English text as the key.
QString title(ExportQuality quality);
media::ExportPreset exportPreset(ExportQuality quality);
QList<ExportQuality> allCases();
std::optional<ExportQuality> fromRawValue(int rawValue);

} // namespace ExportQualities

using ExportQualities::ExportQuality;
