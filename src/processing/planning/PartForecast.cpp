#include "processing/planning/PartForecast.h"

#include "processing/planning/PartPlanning.h"

#include <algorithm>
#include <cmath>

namespace PartForecast {

namespace {

// An encoder's parts are planned to this share of the limit, so that one coming out a little
// larger than expected still fits without being made again.
constexpr double encodedFill = 0.95;
constexpr qint64 movieBoxBytes = 2000;   // ftyp, mvhd, a trak's fixed boxes, the mdat header
constexpr qint64 sampleTableBytes = 12;  // per sample: size, chunk offset, time offset, flags

} // namespace

double sizeRatio(ExportQuality quality, const ByteRates &rates, double duration, std::optional<double> measured)
{
    if (quality == ExportQuality::original)
        return 1.0;
    if (measured && *measured > 0)
        return *measured;
    const qint64 bytes = rates.bytesBetween(0, rates.stepCount());
    const double source = SizeLimits::bytesPerSecond(ExportQuality::original, bytes, duration);
    if (!(source > 0))
        return 1.0;
    return SizeLimits::bytesPerSecond(quality, bytes, duration) / source;
}

qint64 headerBytes(qint64 samples)
{
    return movieBoxBytes + sampleTableBytes * std::max<qint64>(samples, 0);
}

double partEnd(const Plan &plan, double start)
{
    const double lengthEnd = std::min(start + plan.partLength, plan.duration);
    if (plan.sizeLimit <= 0)
        return lengthEnd;
    const ByteRates &rates = plan.rates;
    const std::size_t first = rates.stepAt(start);
    const std::size_t last = std::min(rates.stepCount(), rates.stepAt(lengthEnd));
    const double room = plan.original ? double(plan.sizeLimit) : double(plan.sizeLimit) * encodedFill;
    // Inside a group of pictures the frames up to the next keyframe are made anew, the first of
    // them as a keyframe about the size of the group's own.
    double size = double(headerBytes(0));
    std::size_t recodedEnd = first;
    if (plan.original && !rates.startsGroupOfPictures(first)) {
        recodedEnd = rates.nextGroupStart(first);
        size += plan.recodedFactor * double(rates.bytesAt(rates.groupStart(first)));
    }
    std::size_t end = first;
    for (; end < last; ++end) {
        const double factor = end < recodedEnd ? plan.recodedFactor : plan.ratio;
        const double next = factor * double(rates.bytesAt(end)) + double(sampleTableBytes * rates.samplesBetween(end, end + 1));
        if (size + next > room)
            break;
        size += next;
    }
    if (end == last)
        return lengthEnd;
    return std::max(start, double(end) * rates.step());
}

std::optional<double> measuredRecodedFactor(const ByteRates &rates, double start, double end, qint64 written)
{
    const std::size_t first = rates.stepAt(start);
    const std::size_t last = rates.stepAt(end);
    if (rates.startsGroupOfPictures(first) || last <= first)
        return std::nullopt;
    const std::size_t recodedEnd = std::min(rates.nextGroupStart(first), last);
    const qint64 copied = rates.bytesBetween(recodedEnd, last);
    const qint64 recoded = written - headerBytes(rates.samplesBetween(first, last)) - copied;
    const qint64 source = rates.bytesAt(rates.groupStart(first)) + rates.bytesBetween(first, recodedEnd);
    if (source <= 0 || recoded <= 0)
        return std::nullopt;
    return double(recoded) / double(source);
}

qint64 partsFrom(const Plan &plan, double start, bool *limitCuts)
{
    qint64 parts = 0;
    while (plan.duration - start > 1e-6) {
        const double end = partEnd(plan, start);
        if (!(end > start))
            return 0;
        if (limitCuts && end < std::min(start + plan.partLength, plan.duration))
            *limitCuts = true;
        ++parts;
        start = end;
    }
    return parts;
}

Forecast forecast(const ByteRates &rates, double duration, const SplitOptions &options, std::optional<double> measured)
{
    const qint64 byLength = PartPlanning::partCount(duration, options.partLength);
    if (options.sizeLimit <= 0 || byLength <= 0)
        return {byLength, false, true, false};
    const bool original = options.quality == ExportQuality::original;
    const Plan plan{rates, duration, options.partLength, options.sizeLimit, sizeRatio(options.quality, rates, duration, measured),
                    original};
    // At the original quality a part may have to hold a whole group of pictures; an encoder
    // makes its groups to fit, but not less than a second of the video. Its measured bytes are an
    // average over whole stretches: a source's largest second is swollen by keyframes (often one
    // every second) that the encoder does not repeat, so that second counts at most as the source
    // holds it.
    const double largest = original ? double(rates.largestSpan())
                                    : std::min(plan.ratio, 1.0) * double(rates.largestSecond());
    const bool holds = SizeLimits::holdsSpan(options.sizeLimit, largest);
    if (!holds)
        return {0, true, false, true};
    bool limitCuts = false;
    const qint64 bySize = partsFrom(plan, 0.0, &limitCuts);
    // Where the limit cuts, a copy's cuts land inside groups of pictures, whose re-encoded frames'
    // size is the encoder's: the count is an estimate at every quality.
    return {std::max(byLength, bySize), limitCuts, bySize > 0, limitCuts};
}

} // namespace PartForecast
