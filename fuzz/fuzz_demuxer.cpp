// Opening a file through the Demuxer with its whitelists, then reading and seeking as a job does:
// any bytes open as one of the allowed formats or give an error, and nothing else is opened.
// fuzz-sources: media/io/Demuxer.cpp
// fuzz-seeds: all
#include "FuzzInput.h"

#include "media/io/Demuxer.h"

#include <deque>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    fuzz::InputFile *input = fuzz::sharedInput();
    if (!input->write(data, size))
        return 0;
    auto opened = media::Demuxer::open(input->path(), media::Demuxer::Options{nullptr, media::Demuxer::Probe::IfNeeded});
    auto *demuxer = std::get_if<media::Demuxer>(&opened);
    if (!demuxer)
        return 0;
    std::deque<media::ffmpeg::PacketPtr> readAhead;
    const auto ignore = [](AVPacket *) { return std::optional<media::MediaError>(); };
    // A few hundred packets: a small input holds no more, and a damaged one must not loop.
    int left = 300;
    demuxer->forEachPacket(readAhead, ignore, [&left] { return left-- > 0; });
    const int64_t duration = demuxer->context()->duration;
    const double middle = duration > 0 ? double(duration) / AV_TIME_BASE / 2 : 0.0;
    const int64_t target = demuxer->streamTime(media::MediaTime::fromSeconds(middle, 1000), demuxer->videoStream());
    if (!demuxer->seekToKeyframe(target, readAhead)) {
        left = 50;
        demuxer->forEachPacket(readAhead, ignore, [&left] { return left-- > 0; });
    }
    return 0;
}
