#include "processing/planning/PartPlanning.h"

#include <QCoreApplication>

#include <QLocale>
#include <QStringList>

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace PartPlanning {

namespace {

QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("PartPlanning", text, disambiguation, n);
}

// The plural form for a count that may pass int: the forms depend on the last digits only,
// which a large count keeps.
int pluralCount(qint64 count)
{
    return count <= 1'000'000'000 ? int(count) : int(count % 1'000'000'000 + 1'000'000'000);
}

} // namespace

qint64 partCount(double duration, double partLength)
{
    if (!(duration > 0.0) || !(partLength > 0.0))
        return 0;
    // No tolerance: any remainder above zero is one more (possibly very short) part.
    const double parts = std::ceil(duration / partLength);
    if (!std::isfinite(parts) || parts >= double(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(parts);
}

PartRange partRange(qint64 index, double partLength, double duration)
{
    const double start = double(index) * partLength;
    return {start, std::min(start + partLength, duration)};
}

// Reproduces a date-components formatter limited to minutes and seconds that drops every zero
// unit: 90 → "1m 30s" / "1 minute, 30 seconds", 60 → "1m", 3600 → "60m", 0 → "0s". The value
// is rounded to the nearest whole second first. A value that cannot be formatted (not finite
// or beyond any real duration) falls back to the truncated number of seconds and "s".
QString durationText(double seconds, DurationStyle style)
{
    constexpr double largest = 1e15;
    if (!std::isfinite(seconds) || std::abs(seconds) >= largest) {
        const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0.0;
        return tr("%1s").arg(QString::number(whole, 'f', 0));
    }

    const qint64 total = std::llround(std::abs(seconds));
    const qint64 minutes = total / 60;
    const qint64 remainder = total % 60;
    const QLocale locale;
    const bool full = style == DurationStyle::full;

    // The singulars have texts of their own so that the source texts read right untranslated;
    // every other count takes the translation's plural form for it.
    QStringList units;
    if (minutes > 0) {
        if (full)
            units << (minutes == 1 ? tr("1 minute") : tr("%1 minutes", nullptr, pluralCount(minutes)).arg(locale.toString(minutes)));
        else
            units << tr("%1m").arg(locale.toString(minutes));
    }
    if (remainder > 0 || minutes == 0) {
        if (full)
            units << (remainder == 1 ? tr("1 second") : tr("%1 seconds", nullptr, pluralCount(remainder)).arg(locale.toString(remainder)));
        else
            units << tr("%1s").arg(locale.toString(remainder));
    }

    QString text = units.join(full ? tr(", ") : QStringLiteral(" "));
    if (seconds < 0 && total > 0)
        text.prepend(locale.negativeSign());
    return text;
}

// Reproduces a byte-count formatter in its file style:
// - decimal units (1 KB = 1000 bytes): bytes, KB, MB, GB, TB, PB, EB;
// - 0 reads "Zero KB"; 1 reads "1 byte"; below 1000 the exact count, "12 bytes";
// - otherwise the largest unit not above the size, rounded half up to 0 fraction digits in KB,
//   1 in MB and 2 from GB on, trailing zeros dropped ("1 MB", "1.2 MB", "1.23 GB");
// - a value that rounds up to 1000 of its unit moves to the next unit (999,999 bytes → "1 MB");
// - negative sizes read like positive ones with a minus sign.
QString fileSizeText(qint64 bytes)
{
    if (bytes == 0)
        return tr("Zero KB");

    const QLocale locale;
    const QString sign = bytes < 0 ? locale.negativeSign() : QString();
    const quint64 magnitude = bytes < 0 ? quint64(0) - quint64(bytes) : quint64(bytes);
    if (magnitude == 1)
        return sign + tr("1 byte");
    if (magnitude < 1000)
        return sign + tr("%1 bytes", nullptr, int(magnitude)).arg(magnitude);

    struct Unit
    {
        quint64 size;
        int fractionDigits;
    };
    static constexpr std::array<Unit, 6> units{{
        {1'000ULL, 0},
        {1'000'000ULL, 1},
        {1'000'000'000ULL, 2},
        {1'000'000'000'000ULL, 2},
        {1'000'000'000'000'000ULL, 2},
        {1'000'000'000'000'000'000ULL, 2},
    }};

    std::size_t unit = 0;
    while (unit + 1 < units.size() && magnitude >= units[unit + 1].size)
        ++unit;

    quint64 scale = 1;
    quint64 rounded = 0;
    for (;;) {
        scale = 1;
        for (int digit = 0; digit < units[unit].fractionDigits; ++digit)
            scale *= 10;
        const quint64 step = units[unit].size / scale;
        rounded = (magnitude + step / 2) / step;
        if (rounded < 1000 * scale || unit + 1 == units.size())
            break;
        ++unit;
    }

    QString number = locale.toString(rounded / scale);
    if (scale > 1) {
        QString fraction = QString::number(rounded % scale).rightJustified(units[unit].fractionDigits, u'0');
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        if (!fraction.isEmpty())
            number += locale.decimalPoint() + fraction;
    }

    switch (unit) {
    case 0: return sign + tr("%1 KB").arg(number);
    case 1: return sign + tr("%1 MB").arg(number);
    case 2: return sign + tr("%1 GB").arg(number);
    case 3: return sign + tr("%1 TB").arg(number);
    case 4: return sign + tr("%1 PB").arg(number);
    default: return sign + tr("%1 EB").arg(number);
    }
}

// Percent patterns differ by locale in the sign's side and spacing ("42%", "42 %" with a
// no-break space, "%42"); ICU holds them, Qt 6.4's QLocale has no percent style.
QString percentText(double fraction, const QLocale &locale)
{
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const QByteArray name = locale.language() == QLocale::C ? QByteArrayLiteral("en_US_POSIX") : locale.name().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createPercentInstance(icu::Locale(name.constData()), status));
    if (U_FAILURE(status) || !format)
        return locale.toString(qRound(clamped * 100)) + locale.percent();
    format->setMaximumFractionDigits(0);
    format->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    icu::UnicodeString text;
    format->format(clamped, text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace PartPlanning
