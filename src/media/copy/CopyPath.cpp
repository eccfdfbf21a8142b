#include "media/copy/CopyPath.h"

#include "media/copy/CopySource.h"
#include "media/io/Mp4Support.h"

namespace media {

namespace {

// Every track kept is one a part written from the sample tables carries as it is (other sound,
// a camera's PCM, is encoded by the remux; text subtitles are re-timed by it).
bool tracksCopyAsTheyAre(CopySource &source)
{
    const AVFormatContext *context = source.context();
    if (!sampleTablesCarry(context->streams[source.demuxer().videoIndex()]->codecpar->codec_id))
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && !sampleTablesCarry(parameters->codec_id))
            return false;
        // Text subtitles are re-timed to the part by the libraries' path (the sample tables' path
        // keeps pictures and sound only).
        if (parameters->codec_type == AVMEDIA_TYPE_SUBTITLE && parameters->codec_id == AV_CODEC_ID_MOV_TEXT)
            return false;
    }
    return true;
}

} // namespace

Result<CopyPath> copyPathFor(CopySource &source)
{
    if (!tracksCopyAsTheyAre(source))
        return CopyPath::Libraries;
    auto read = source.movieIndex();
    if (auto *error = std::get_if<MediaError>(&read))
        return *error;
    return std::get<const MovieIndex *>(read) ? CopyPath::SampleTables : CopyPath::Libraries;
}

} // namespace media
