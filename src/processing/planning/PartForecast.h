#pragma once

#include "processing/planning/ByteRates.h"
#include "processing/planning/SplitOptions.h"

#include <optional>

// What a split with a size limit will make, told before it begins from where the source's bytes
// lie (ByteRates). At the original quality the parts hold the source's own samples, so their
// sizes follow from the source but for the frames re-encoded where a cut falls inside a group of
// pictures; a scaled quality's sizes are the encoder's. Where the limit cuts, the count is an
// estimate, which a split refines on the parts it has made. Pure.
namespace PartForecast {

struct Forecast
{
    qint64 partCount = 0;
    bool isEstimate = false;   // an encoder decides some sizes: "about" so many parts
    bool holds = true;         // every stretch a part must hold fits the limit; false: refused
    bool limitCuts = false;    // the limit, not the length, ends some part

    bool operator==(const Forecast &) const = default;
};

// A copy cut inside a group of pictures re-encodes the frames up to the next keyframe at a quality
// high enough not to be told from the copied ones (x264 CRF 8): a few times the source's bytes,
// how many depends on how much the source had already thrown away (2 to 6 on the test sources).
// A split measures it on the parts it makes.
inline constexpr double usualRecodedFactor = 3.0;

// How a split places its parts along the source.
struct Plan
{
    const ByteRates &rates;
    double duration = 0.0;     // seconds of the source
    double partLength = 0.0;   // seconds
    qint64 sizeLimit = 0;      // bytes; 0: none
    double ratio = 1.0;        // bytes written for a byte of the source (see sizeRatio())
    bool original = true;      // samples copied as they are: a part started inside a group of
                               // pictures re-encodes its frames up to the next keyframe
    double recodedFactor = usualRecodedFactor;   // bytes of a re-encoded frame for one of the source
};

// The bytes a copied part's re-encoded frames took for each byte of the source they stand for,
// from the part `written` bytes long over [start, end); empty when the part began on a keyframe.
std::optional<double> measuredRecodedFactor(const ByteRates &rates, double start, double end, qint64 written);

// Bytes the quality writes for a byte of the source: 1 at the original quality; at a scaled one,
// what its encoder was measured to write (see EncodedRates), else the usual rate of the encoder
// over the source's own (never more than the source's).
double sizeRatio(ExportQuality quality, const ByteRates &rates, double duration,
                 std::optional<double> measured = std::nullopt);
// Bytes of a part besides its samples: the file type, the movie box with its sample tables, the
// media data's header.
qint64 headerBytes(qint64 samples);

// Where a part beginning at `start` (seconds) is expected to end: before the step that would pass
// the limit, at most a part length on, at most at the source's end. `start` itself when not even
// the first step fits.
double partEnd(const Plan &plan, double start);
// The parts from `start` to the end; 0 when one of them cannot hold its first step. With
// `limitCuts`, also whether the limit ends some part before its length.
qint64 partsFrom(const Plan &plan, double start, bool *limitCuts = nullptr);

// The parts a split of the source as asked for will make; `measured` as for sizeRatio().
Forecast forecast(const ByteRates &rates, double duration, const SplitOptions &options,
                  std::optional<double> measured = std::nullopt);

} // namespace PartForecast
