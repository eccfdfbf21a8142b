/*
 * Fills a ByteRates table with the time and size of each counted sample in a video file.
 * readByteRates() first tries the index of a MOV-family file through addIndexed(); for other
 * files, or when a counted stream has no index entries, it goes through the packets instead. Both
 * ways convert times with secondsOf() and pass them to addSample(), which drops those beyond the
 * limit from lastSecondOf().
 */
#include "processing/import/ByteRatesReader.h"

#include "media/io/Demuxer.h"
#include "processing/ProcessingLog.h"

#include <algorithm>


namespace {

bool isKept(const media::Demuxer &source, int index)
{
    const AVMediaType type = source.context()->streams[index]->codecpar->codec_type;
    // Video is matched by stream index, not by type, so further video streams are not counted,
    // while every audio and subtitle stream is.
    return index == source.videoIndex() || type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_SUBTITLE;
}

double secondsOf(const media::Demuxer &source, const AVStream *stream, int64_t time)
{
    // The sample's time is in units of the stream's time base, the origin in microseconds
    // (AV_TIME_BASE). With a time base of 1/90000, time 180000 and origin 500000 give 2 - 0.5 =
    // 1.5 seconds.
    return av_q2d(stream->time_base) * double(time) - double(source.origin()) / AV_TIME_BASE;
}

// How far into the file a sample may lie: a crafted time far past the file's end would otherwise
// make the table of steps as long as it says.
double lastSecondOf(const media::Demuxer &source)
{
    constexpr double aDay = 24 * 3600;
    const int64_t duration = source.context()->duration;
    // A known duration gets one second of slack, so 60 seconds allow samples up to 61; an unknown
    // one leaves the day as the limit.
    return duration > 0 ? std::min(aDay, double(duration) / AV_TIME_BASE + 1) : aDay;
}

void addSample(ByteRates &rates, double seconds, double lastSecond, qint64 bytes, bool startsGroupOfPictures)
{
    // Only the upper end is tested: a sample before the origin is passed on with a negative time.
    if (seconds <= lastSecond)
        rates.add(seconds, bytes, startsGroupOfPictures);
}

// An MP4's index lists every sample with its size: nothing else needs to be read.
bool addIndexed(const media::Demuxer &source, double lastSecond, ByteRates &rates)
{
    AVFormatContext *context = source.context();
    bool complete = true;
    // Every counted stream must have entries before any sample is added. If this returned false
    // with the table partly filled, the packet loop in readByteRates() would count those samples a
    // second time.
    for (unsigned i = 0; i < context->nb_streams && complete; ++i)
        complete = !isKept(source, int(i)) || avformat_index_get_entries_count(context->streams[i]) > 0;
    if (!complete)
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (!isKept(source, int(i)))
            continue;
        AVStream *stream = context->streams[i];
        const bool isVideo = int(i) == source.videoIndex();
        const int count = avformat_index_get_entries_count(stream);
        for (int entry = 0; entry < count; ++entry) {
            const AVIndexEntry *sample = avformat_index_get_entry(stream, entry);
            if (!sample || sample->size <= 0)
                continue;
            addSample(rates, secondsOf(source, stream, sample->timestamp), lastSecond, sample->size,
                      isVideo && (sample->flags & AVINDEX_KEYFRAME));
        }
    }
    return true;
}

} // namespace

base::Result<ByteRates> readByteRates(const QString &path, const std::atomic<bool> *cancelled)
{
    auto opened = media::Demuxer::open(path, media::Demuxer::Options{cancelled, media::Demuxer::Probe::IfNeeded});
    if (auto *error = std::get_if<media::MediaError>(&opened))
        return *error;
    media::Demuxer &source = std::get<media::Demuxer>(opened);
    ByteRates rates;
    const double lastSecond = lastSecondOf(source);
    if (source.isMovFamily() && addIndexed(source, lastSecond, rates))
        return rates;

    source.readFramesAsStored();
    const auto error = source.forEachPacket([&](AVPacket *packet) -> std::optional<media::MediaError> {
        if (!packet || !isKept(source, packet->stream_index))
            return std::nullopt;
        const AVStream *stream = source.context()->streams[packet->stream_index];
        // A packet without a presentation time is placed by its decoding time; one with neither
        // cannot be placed and is left out.
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (time != AV_NOPTS_VALUE)
            addSample(rates, secondsOf(source, stream, time), lastSecond, packet->size,
                      packet->stream_index == source.videoIndex() && (packet->flags & AV_PKT_FLAG_KEY));
        return std::nullopt;
    });
    if (error) {
        qCInfo(lcProcessing).noquote() << "The byte rates of" << path << "stop early:" << error->description;
        // A read that breaks off still gives the rates gathered up to there; the error is returned
        // only when the table is empty.
        if (rates.isEmpty())
            return *error;
    }
    return rates;
}
