#include "media/copy/CopyPath.h"

#include "media/copy/CopySource.h"
#include "media/copy/MovieIndex.h"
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

// The index chose its tracks itself; the decoder that re-encodes a part's first frames and the
// properties the app shows come from libavformat's streams of the same file, which must be the same
// tracks (a movie of several video tracks may rank them otherwise: it takes the libraries' way).
// The subtitles a part keeps are the timed text ones, which libavformat reads as mov_text.
bool choosesTheSameTracks(const MovieIndex &index, const AVFormatContext *context, int videoIndex)
{
    std::vector<quint32> streams{quint32(context->streams[videoIndex]->id)};
    for (unsigned i = 0; i < context->nb_streams; ++i)
        if (context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            streams.push_back(quint32(context->streams[i]->id));
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_SUBTITLE && parameters->codec_id == AV_CODEC_ID_MOV_TEXT)
            streams.push_back(quint32(context->streams[i]->id));
    }
    std::vector<quint32> tracks;
    for (const TrackIndex &track : index.tracks)
        tracks.push_back(track.trackId);
    return streams == tracks;
}

} // namespace

Result<CopyPath> copyPathFor(CopySource &source)
{
    if (!tracksCopyAsTheyAre(source))
        return CopyPath::Libraries;
    auto read = source.movieIndex();
    if (auto *error = std::get_if<MediaError>(&read))
        return *error;
    const MovieIndex *index = std::get<const MovieIndex *>(read);
    return index && choosesTheSameTracks(*index, source.context(), source.demuxer().videoIndex())
               ? CopyPath::SampleTables
               : CopyPath::Libraries;
}

} // namespace media
