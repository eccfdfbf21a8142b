#include "media/ExportJob.h"

#include "media/copy/CopyPath.h"
#include "media/copy/CopySource.h"
#include "media/copy/CopySourceKeeper.h"
#include "media/copy/MovieCopy.h"
#include "media/copy/Remuxer.h"
#include "media/io/Mp4Support.h"

namespace media {

namespace {

// Every track kept is one a part written from the sample tables carries as it is (other sound,
// a camera's PCM, is encoded by the remux).
bool tracksCopyAsTheyAre(CopySource &source)
{
    const AVFormatContext *context = source.context();
    if (!sampleTablesCarry(context->streams[source.demuxer().videoIndex()]->codecpar->codec_id))
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && !sampleTablesCarry(parameters->codec_id))
            return false;
    }
    return true;
}

} // namespace

Result<CopyPath> copyPathFor(CopySource &source, const MovieIndex **index)
{
    if (!tracksCopyAsTheyAre(source))
        return CopyPath::Libraries;
    auto read = source.movieIndex();
    if (auto *error = std::get_if<MediaError>(&read))
        return *error;
    const MovieIndex *found = std::get<const MovieIndex *>(read);
    if (index)
        *index = found;
    return found ? CopyPath::SampleTables : CopyPath::Libraries;
}

// One path per kind of source: ISO media with its sample tables in the movie box is written from
// them (MovieCopy); everything else goes through libavformat (Remuxer).
std::optional<MediaError> remux(const ExportJob &job, ExportControl &control)
{
    control.progress = 0.0;
    auto opened = CopySource::open(job.sourcePath, &control.cancelled, job.sourceKeeper.get());
    if (auto *error = std::get_if<MediaError>(&opened))
        return *error;
    std::unique_ptr<CopySource> source = std::move(std::get<std::unique_ptr<CopySource>>(opened));

    const MovieIndex *index = nullptr;
    const auto path = copyPathFor(*source, &index);
    if (auto *error = std::get_if<MediaError>(&path))
        return *error;
    std::optional<MediaError> error;
    if (index)
        error = copyMovie(*index, source->descriptor(), job, control,
                          source->context()->streams[source->demuxer().videoIndex()]);
    else
        error = remuxThroughLibraries(*source, job, control);
    if (error && control.cancelled.load())
        error = errors::cancelled();
    // The next part of a split reads the same file: its indexes are already built. After a read
    // error the source is dropped (a demuxer's error sticks); the sample index is read only once.
    const bool sourceIsSound = !error || error->code == MediaError::InvalidRange
                               || (index && error->code != MediaError::Damaged);
    if (job.sourceKeeper && sourceIsSound)
        job.sourceKeeper->keep(std::move(source));
    return error;
}

} // namespace media
