#pragma once

#include <QLocale>
#include <QString>

// How a video is cut into parts, and the duration, size and percent texts the screens show.
namespace PartPlanning {

// Start and end of one part, in seconds.
struct PartRange
{
    double start = 0.0;
    double end = 0.0;
};

enum class DurationStyle { abbreviated, full };

// Parts of at most partLength seconds covering duration; 0 when either is not greater than 0.
qint64 partCount(double duration, double partLength);
// Range of part index (from 0): [index × partLength, min(start + partLength, duration)].
PartRange partRange(qint64 index, double partLength, double duration);
// Minutes and seconds only, zero units dropped: "1m 30s" / "1 minute, 30 seconds".
QString durationText(double seconds, DurationStyle style);
// Decimal (file) units: "Zero KB", "12 bytes", "987 KB", "1.2 MB", "3.45 GB".
QString fileSizeText(qint64 bytes);
// The fraction, clamped to 0...1, as a whole percentage in the locale's own percent format:
// "42%", "42 %", "%42".
QString percentText(double fraction, const QLocale &locale = QLocale());

} // namespace PartPlanning
