#include "media/copy/MovieCopy.h"

#include "media/copy/MovieIndex.h"
#include "media/copy/PartFile.h"
#include "media/copy/PartLayout.h"

namespace media {

std::optional<MediaError> copyMovie(const MovieIndex &index, int sourceDescriptor, const ExportJob &job,
                                    ExportControl &control)
{
    PartFile part;
    if (auto error = part.create(job.outputPath))
        return error;
    auto planned = plan(index, job.range, part.blockSize());
    if (auto *error = std::get_if<MediaError>(&planned))
        return *error;
    const PartLayout &layout = std::get<PartLayout>(planned);
    if (auto error = part.writeMovie(layout))
        return error;
    if (auto error = part.copyRanges(sourceDescriptor, layout, control))
        return error;
    if (auto error = part.finish())
        return error;
    control.progress = 1.0;
    return std::nullopt;
}

} // namespace media
