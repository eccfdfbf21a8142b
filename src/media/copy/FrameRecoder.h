#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/copy/ParameterSets.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace media {

struct TrackIndex;

// Frames re-encoded as samples of the source's own track: one after another in the order shown
// (no reordering), the first a keyframe carrying its parameter sets, each NAL unit behind a length
// field of the source's size.
struct RecodedFrames
{
    QByteArray bytes;
    std::vector<uint32_t> sizes;
    std::vector<uint8_t> sync;
};

// Re-encodes chosen frames of an H.264 or HEVC track to match it: the same size, pixel format,
// profile, level, colour and HDR tags, at a quality the eye cannot tell from the source's. The
// frames are decoded from the source's samples (read at the file's descriptor), starting at the
// keyframe they depend on.
class FrameRecoder
{
public:
    // A recoder for `stream`, the video of `track`; nullopt where its frames cannot be re-encoded
    // to match (another codec, no encoder here, Dolby Vision, interlaced pictures, a sample
    // description that is not a plain avcC or hvcC).
    static std::optional<FrameRecoder> forStream(const AVStream *stream, const TrackIndex &track);

    // The frames `frames` (sample numbers, in presentation order, each shown until the next).
    Result<RecodedFrames> recode(int descriptor, const std::vector<std::size_t> &frames,
                                 const std::atomic<bool> &cancelled) const;

    // The source's parameter sets as a sample's NAL units: what a copied keyframe needs before it
    // when re-encoded samples came first.
    const ParameterSets &parameterSets() const { return m_parameterSets; }
    // Whether a sample of the source's is a full refresh of the decoder (see isInstantRefresh()).
    bool isInstantRefresh(const QByteArray &sample) const;
    // An end-of-sequence unit in the source's sample form.
    QByteArray endOfSequence() const;

private:
    FrameRecoder(const AVStream *stream, const TrackIndex &track, ParameterSets sets)
        : m_stream(stream), m_track(&track), m_parameterSets(std::move(sets))
    {
    }

    Result<ffmpeg::CodecContextPtr> openEncoder(const AVFrame &picture, int frameCount) const;

    const AVStream *m_stream;
    const TrackIndex *m_track;
    ParameterSets m_parameterSets;
};

} // namespace media
