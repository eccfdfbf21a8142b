#pragma once

#include "media/MediaErrors.h"
#include "media/MediaTypes.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <atomic>
#include <optional>
#include <vector>

namespace media {

class CopySourceKeeper;

// What one stream of a file carries.
struct StreamInfo
{
    enum class Kind { Video, Audio, Subtitle, Data, Other };

    int index = -1;
    Kind kind = Kind::Other;
    QString codecName;
    QSize size;              // coded size of a video stream
    double frameRate = 0.0;  // average frames per second of a video stream, 0 when unknown
    int sampleRate = 0;      // audio
    int channels = 0;        // audio
};

// A track of the source that no part keeps, and why.
struct DroppedTrack
{
    enum class Reason {
        BitmapSubtitles,   // PGS, DVB, VobSub: pictures MP4 has no track for
        Subtitles,         // another subtitle format no decoder here reads
        Video,             // a second video track: a part has one
        Data,              // timecode, telemetry, camera data
        Attachment,        // fonts and files a Matroska file carries
    };

    int index = -1;
    Reason reason = Reason::Data;
    QString codecName;
    QString language;   // ISO 639-2, empty when the source names none
};

// Transfer characteristic of the video; HLG and PQ are the HDR ones.
enum class HdrTransfer { None, Hlg, Pq };

// A video file's properties, read once when it is opened. A plain value: it keeps no file open
// (a keeper, if given one, may keep the source it was read from for a copy that follows).
class MediaAsset
{
public:
    // Blocking; `cancelled` (optional) stops a slow open. A missing, empty, non-video, truncated
    // or audio-only file gives a MediaError with a readable description.
    // `keeper` (optional) lends an MP4's source to a copy of the same file that follows.
    static Result<MediaAsset> open(const QString &path, const std::atomic<bool> *cancelled = nullptr,
                                   CopySourceKeeper *keeper = nullptr);

    const QString &path() const { return m_path; }

    // Duration of the movie; zero when the file does not state one.
    double durationSeconds() const { return m_duration.seconds(); }
    // The same duration at the timescale of the video track, the one time ranges are given in.
    MediaTime duration() const { return m_duration; }
    qint32 timescale() const { return m_duration.timescale; }

    const std::vector<StreamInfo> &streams() const { return m_streams; }
    const StreamInfo &videoStream() const { return m_streams.at(m_videoStream); }
    int audioStreamCount() const;
    // The tracks a part cannot carry, at any quality: what a split leaves out.
    const std::vector<DroppedTrack> &droppedTracks() const { return m_droppedTracks; }

    // Clockwise rotation (0, 90, 180 or 270) the display matrix asks for.
    int rotationDegrees() const { return m_rotationDegrees; }
    // Size of the picture as shown: square pixels (a 720 x 576 picture of 16:9 shows at
    // 1024 x 576), turned by the rotation. Still images and scaled exports have this shape.
    QSize displaySize() const { return m_displaySize; }

    HdrTransfer hdrTransfer() const { return m_hdrTransfer; }
    bool hasDolbyVision() const { return m_hasDolbyVision; }

    // The original quality copies the pictures as they are, but some sound is in a format an MP4
    // file cannot carry (linear PCM from a camera, for one): it is encoded to AAC.
    bool passthroughReencodesAudio() const { return m_passthroughReencodesAudio; }
    // The original quality cannot re-encode the frames before a part's first keyframe to match
    // (a codec without an encoder here, Dolby Vision, interlaced pictures, a container the
    // libraries copy): its parts keep those frames hidden by an edit list, and play exactly only
    // in apps that honour edit lists.
    bool originalKeepsPreRoll() const { return m_originalKeepsPreRoll; }

    qint64 fileSize() const { return m_fileSize; }
    // The container's creation_time, when it has one.
    std::optional<QDateTime> creationTime() const { return m_creationTime; }

private:
    MediaAsset() = default;

    QString m_path;
    MediaTime m_duration;
    std::vector<StreamInfo> m_streams;
    std::vector<DroppedTrack> m_droppedTracks;
    std::size_t m_videoStream = 0;
    int m_rotationDegrees = 0;
    QSize m_displaySize;
    HdrTransfer m_hdrTransfer = HdrTransfer::None;
    bool m_hasDolbyVision = false;
    bool m_passthroughReencodesAudio = false;
    bool m_originalKeepsPreRoll = true;
    qint64 m_fileSize = 0;
    std::optional<QDateTime> m_creationTime;
};

// Parses FFmpeg's creation_time text ("2021-05-04T10:20:30.000000Z").
std::optional<QDateTime> parseCreationTime(const char *text);

} // namespace media
