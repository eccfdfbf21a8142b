#include "media/ExportJob.h"

#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/CopySourceKeeper.h"
#include "media/copy/MovieCopy.h"
#include "media/copy/Remuxer.h"

namespace media {

// One path per kind of source: ISO media with its sample tables in the movie box is written from
// them (MovieCopy); everything else goes through libavformat (Remuxer).
std::optional<MediaError> remux(const ExportJob &job, ExportControl &control)
{
    control.progress = 0.0;
    auto opened = CopySource::open(job.sourcePath, &control.cancelled, job.sourceKeeper.get());
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    std::unique_ptr<CopySource> source = std::move(std::get<std::unique_ptr<CopySource>>(opened));

    const auto path = copyPathFor(*source);
    if (auto *error = std::get_if<MediaError>(&path))
        return *error;
    const MovieIndex *index = nullptr;
    if (std::get<CopyPath>(path) == CopyPath::SampleTables)
        index = std::get<const MovieIndex *>(source->movieIndex());   // read already, by copyPathFor()
    std::optional<MediaError> error;
    if (index)
        error = copyMovie(*index, source->descriptor(), job, control,
                          source->context()->streams[source->demuxer().videoIndex()], source->demuxer().chapters());
    else
        error = Remuxer(job, control, *source).run();
    // The next part of a split reads the same file: its indexes are already built. After a read
    // error the source is dropped (a demuxer's error sticks); the sample index is read only once.
    const bool sourceIsSound = !error || error->code == MediaError::InvalidRange
                               || (index && error->code != MediaError::Damaged);
    if (job.sourceKeeper && sourceIsSound)
        job.sourceKeeper->keep(std::move(source));
    return error;
}

} // namespace media
