#pragma once

#include "processing/planning/ExportQuality.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

// How the cuts between parts are placed. QML reads CutMode.pause.
namespace CutModes {
Q_NAMESPACE

enum class CutMode : int {
    length = 0,   // every part as long as the part length allows
    pause = 1,    // each cut moved back to the quietest moment before it
    keyframe = 2, // at the original quality, each cut moved back to the last keyframe before it:
                  // nothing is re-encoded
};
Q_ENUM_NS(CutMode)

} // namespace CutModes

using CutModes::CutMode;

// What a split is asked for: a view model fills one from its choices and hands it to the service.
struct SplitOptions
{
    Q_GADGET
    Q_PROPERTY(ExportQualities::ExportQuality quality MEMBER quality)
    Q_PROPERTY(double partLength MEMBER partLength)
    Q_PROPERTY(qint64 sizeLimit MEMBER sizeLimit)
    Q_PROPERTY(CutModes::CutMode cutMode MEMBER cutMode)

public:
    ExportQuality quality = ExportQuality::original;
    double partLength = 0.0;   // seconds
    qint64 sizeLimit = 0;      // bytes per part as written; 0: no limit
    CutMode cutMode = CutMode::length;

    bool operator==(const SplitOptions &) const = default;
};

namespace SizeLimits {

// "16M", "25 MB", "800k", "2G", "1,5 MB", "10 Mo", "1500000": decimal units (1 MB = 1000000 bytes), as messaging apps
// and mail count them; a plain number is bytes. Empty when the text is not a positive size.
std::optional<qint64> parse(const QString &text);

// Whether a part of `limit` bytes holds `bytes` of media (a second of the video, a group of
// pictures) with room for its header; the split refuses a smaller limit before it begins.
bool holdsSpan(qint64 limit, double bytes);

// Bytes a second of the video takes at `quality`: the source's own rate at the original quality,
// at most the usual rate of a scaled quality's H.264 + AAC otherwise.
double bytesPerSecond(ExportQuality quality, qint64 sourceBytes, double durationSeconds);

} // namespace SizeLimits
