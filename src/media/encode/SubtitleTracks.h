#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/MediaTypes.h"
#include "media/tracks/TrackSpan.h"

#include <memory>
#include <optional>
#include <vector>

namespace media {

class Demuxer;
class Mp4Muxer;

// Whether MP4 keeps a subtitle stream of this format: text ones (SRT, ASS, WebVTT, mov_text...)
// are converted to mov_text; bitmap ones (PGS, DVB, VobSub) have no place in MP4.
bool keepsSubtitles(AVCodecID codec);

// The text subtitle tracks of one part: each source stream decoded, its cues clipped to the part
// and moved to the part's clock (cueInPart()), and encoded to mov_text, styling left to the
// encoder (bold, italic and colour where it has them, the rest dropped, the text kept).
class SubtitleTracks
{
public:
    SubtitleTracks();
    ~SubtitleTracks();
    SubtitleTracks(SubtitleTracks &&) noexcept;
    SubtitleTracks &operator=(SubtitleTracks &&) noexcept;

    // One track per subtitle stream of the source that keepsSubtitles(), for the part `range`;
    // their packets are read (not discarded) from now on.
    std::optional<MediaError> open(const Demuxer &source, const TimeRange &range);
    bool empty() const { return m_tracks.empty(); }
    // A mov_text stream in `muxer` per track, described (language, disposition) as its source.
    std::optional<MediaError> addTo(Mp4Muxer &muxer);

    // The cues that begin before the part and still show at its start: read from a little before
    // it (a cue is stored where it begins, often before the keyframe a job starts from). Leaves the
    // demuxer anywhere: the job seeks afterwards. Cues read here are not taken again by push().
    std::optional<MediaError> readCuesBefore(Demuxer &source);

    bool handles(int streamIndex) const;
    // One packet of the source: a cue shown in the part is written; other packets are ignored.
    // A cue that cannot be decoded costs only itself.
    std::optional<MediaError> push(const AVPacket *packet);

private:
    struct Track;
    Track *trackOf(int streamIndex) const;

    std::vector<std::unique_ptr<Track>> m_tracks;
    Mp4Muxer *m_muxer = nullptr;
    int64_t m_videoStart = 0;   // the part's start in the main video stream's time base
    bool m_earlierCuesRead = false;
    std::vector<uint8_t> m_buffer;   // one encoded cue
};

} // namespace media
