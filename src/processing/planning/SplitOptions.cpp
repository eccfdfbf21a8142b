#include "processing/planning/SplitOptions.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace SizeLimits {

namespace {

// Room a part's header (file type, movie box) takes before its first second of media.
constexpr double headerAllowance = 64 * 1000;

} // namespace

std::optional<qint64> parse(const QString &text)
{
    // A decimal comma as most of Europe writes it ("1,5 MB"; a comma before three digits would be
    // a thousands separator, and is refused), and "o" for octets as French writes units ("10 Mo").
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+|,[0-9]{1,2})?)\\s*([kKmMgG]?)[bBoO]?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    double bytes = match.captured(1).replace(u',', u'.').toDouble();
    const QString unit = match.captured(2).toLower();
    if (unit == u"k")
        bytes *= 1e3;
    else if (unit == u"m")
        bytes *= 1e6;
    else if (unit == u"g")
        bytes *= 1e9;
    bytes = std::floor(bytes);
    if (!(bytes >= 1.0) || bytes >= double(std::numeric_limits<qint64>::max()) / 2)
        return std::nullopt;
    return qint64(bytes);
}

bool holdsSpan(qint64 limit, double bytes)
{
    return limit > 0 && double(limit) >= bytes + headerAllowance;
}

double bytesPerSecond(ExportQuality quality, qint64 sourceBytes, double durationSeconds)
{
    const double source = durationSeconds > 0 && sourceBytes > 0 ? double(sourceBytes) / durationSeconds : 0.0;
    // The lower end of what the scaled qualities' encoder settings give for camera video.
    double scaled = 0.0;
    switch (quality) {
    case ExportQuality::original: return source;
    case ExportQuality::fullHD: scaled = 500e3; break;
    case ExportQuality::hd: scaled = 250e3; break;
    case ExportQuality::compact: scaled = 150e3; break;
    }
    return source > 0 ? std::min(source, scaled) : scaled;
}

} // namespace SizeLimits
