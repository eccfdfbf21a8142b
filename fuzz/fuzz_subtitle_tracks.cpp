// The subtitle cues and chapters of a part cut from any file: the text subtitle streams decoded,
// clipped to the part and encoded to mov_text, with the cues begun before it read from a seek back,
// and the file's chapters moved to the part, all written into an MP4 file.
// fuzz-sources: media/io/Demuxer.cpp media/io/Mp4Muxer.cpp media/encode/SubtitleTracks.cpp media/tracks/PartChapters.cpp media/tracks/SubtitleCues.cpp
// fuzz-seeds: all
#include "FuzzInput.h"

#include "media/encode/SubtitleTracks.h"
#include "media/io/Demuxer.h"
#include "media/io/Mp4Muxer.h"

#include <QDir>

#include <atomic>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    fuzz::InputFile *input = fuzz::sharedInput();
    if (!input->write(data, size))
        return 0;
    auto opened = media::Demuxer::open(input->path(), media::Demuxer::Options{nullptr, media::Demuxer::Probe::IfNeeded});
    auto *demuxer = std::get_if<media::Demuxer>(&opened);
    if (!demuxer)
        return 0;
    const media::TimeRange part{{1000, 1000}, {3000, 1000}};
    media::SubtitleTracks subtitles;
    if (subtitles.open(*demuxer, part))
        return 0;
    static const std::atomic<bool> notCancelled{false};
    media::Mp4Muxer muxer;   // removes its file when it goes
    if (muxer.open(QDir::temp().filePath(QStringLiteral("partwise-fuzz-subtitles.m4v")), notCancelled))
        return 0;
    // A part needs a picture track before it can be written; the source's video is described, not copied.
    if (!std::holds_alternative<AVStream *>(muxer.addCopiedStream(demuxer->videoStream())) || subtitles.addTo(muxer)
        || muxer.setChaptersOfPart(*demuxer, part) || muxer.start({}))
        return 0;
    if (subtitles.readCuesBefore(*demuxer))
        return 0;
    const media::ffmpeg::PacketPtr packet = media::ffmpeg::makePacket();
    // A few hundred packets: a small input holds no more, and a damaged one must not loop.
    for (int i = 0; i < 300 && av_read_frame(demuxer->context(), packet.get()) >= 0; ++i) {
        if (subtitles.handles(packet->stream_index) && subtitles.push(packet.get()))
            break;
        av_packet_unref(packet.get());
    }
    muxer.writeTrailer();
    return 0;
}
