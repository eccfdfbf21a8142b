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
    auto opened = media::Demuxer::open(input->path(), media::Demuxer::Options{nullptr, media::Demuxer::Probe::IfNeeded, nullptr});
    auto *demuxer = std::get_if<media::Demuxer>(&opened);
    if (!demuxer)
        return 0;
    std::deque<media::ffmpeg::PacketPtr> readAhead;
    const media::ffmpeg::PacketPtr packet = media::ffmpeg::makePacket();
    // A few hundred packets: a small input holds no more, and a damaged one must not loop.
    for (int i = 0; i < 300 && demuxer->read(packet.get(), readAhead) >= 0; ++i)
        av_packet_unref(packet.get());
    const int64_t duration = demuxer->context()->duration;
    const double middle = duration > 0 ? double(duration) / AV_TIME_BASE / 2 : 0.0;
    const int64_t target = demuxer->streamTime(media::MediaTime::fromSeconds(middle, 1000), demuxer->videoStream());
    if (!demuxer->seekToKeyframe(target, readAhead))
        for (int i = 0; i < 50 && demuxer->read(packet.get(), readAhead) >= 0; ++i)
            av_packet_unref(packet.get());
    return 0;
}
