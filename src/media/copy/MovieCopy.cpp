#include "media/copy/MovieCopy.h"

#include "media/copy/MovieIndex.h"
#include "media/copy/PartFile.h"
#include "media/copy/PartLayout.h"

namespace media {

namespace {

// The whole range, or as much of it as the size limit holds.
Result<FittedPart> planPart(const MovieIndex &index, const ExportJob &job, int64_t blockSize)
{
    if (job.sizeLimit > 0)
        return planWithinSize(index, job.range, blockSize, job.sizeLimit);
    auto whole = plan(index, job.range, blockSize);
    if (auto *error = std::get_if<MediaError>(&whole))
        return *error;
    return FittedPart{std::move(std::get<PartLayout>(whole)), job.range};
}

} // namespace

std::optional<MediaError> copyMovie(const MovieIndex &index, int sourceDescriptor, const ExportJob &job,
                                    ExportControl &control)
{
    PartFile part;
    if (auto error = part.create(job.outputPath))
        return error;
    auto planned = planPart(index, job, part.blockSize());
    if (auto *error = std::get_if<MediaError>(&planned))
        return *error;
    const FittedPart &fitted = std::get<FittedPart>(planned);
    const PartLayout &layout = fitted.layout;
    if (!(fitted.range.end == job.range.end))
        control.endedAt = fitted.range.end;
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
