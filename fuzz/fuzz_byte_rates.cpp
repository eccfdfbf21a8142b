// Where a file's bytes lie along its time line, read from an MP4's index or from the packets of any
// other container: any bytes give a table that agrees with itself and stays within the file's
// length (plus the day a damaged duration is allowed), or an error.
// fuzz-sources: media/io/Demuxer.cpp processing/import/ByteRatesReader.cpp processing/planning/ByteRates.cpp processing/ProcessingLog.cpp
// fuzz-seeds: all
#include "FuzzInput.h"

#include "processing/import/ByteRatesReader.h"

#include <cstdlib>

namespace {

void check(const ByteRates &rates)
{
    const std::size_t steps = rates.stepCount();
    // An index may claim samples larger than the file: only the sums must agree.
    const qint64 total = rates.bytesBetween(0, steps);
    if (total < 0 || rates.largestSecond() > total || rates.largestSpan() > total)
        std::abort();
    // A day of 20 ms steps and one more second: what lastSecondOf() lets a damaged file claim.
    if (rates.seconds() > 24 * 3600 + 1 + rates.step())
        std::abort();
    for (std::size_t step = 0; step < steps; step += 1 + steps / 512) {
        const std::size_t start = rates.groupStart(step);
        const std::size_t next = rates.nextGroupStart(step);
        if (start > step || next <= step || next > steps || (start != 0 && !rates.startsGroupOfPictures(start)))
            std::abort();
        if (rates.stepAt(double(step) * rates.step()) != step)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    fuzz::InputFile *input = fuzz::sharedInput();
    if (!input->write(data, size))
        return 0;
    const base::Result<ByteRates> rates = readByteRates(input->path());
    if (rates.ok())
        check(rates.value());
    return 0;
}
