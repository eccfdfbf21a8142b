// The reader of a video's parameter sets (avcC and hvcC records, from a file's sample description)
// and the sample scanners beside it, on any bytes: a result or nothing, never a read past the input.
// fuzz-sources: media/copy/ParameterSets.cpp
// fuzz-seeds: records
#include "media/copy/ParameterSets.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool hevc : {false, true}) {
        if (const auto sets = media::readParameterSets(bytes, hevc)) {
            if (sets->units.isEmpty() || (sets->lengthSize != 1 && sets->lengthSize != 2 && sets->lengthSize != 4))
                std::abort();
            media::isInstantRefresh(sets->units, sets->lengthSize, hevc);
        }
        for (const int lengthSize : {1, 2, 4}) {
            media::isInstantRefresh(bytes, lengthSize, hevc);
            if (const auto units = media::lengthPrefixed(bytes, lengthSize, hevc); units && units->size() > 2 * bytes.size() + 8)
                std::abort();
        }
    }
    return 0;
}
