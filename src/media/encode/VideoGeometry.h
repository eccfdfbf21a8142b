#pragma once

#include "media/FFmpeg.h"
#include "media/MediaTypes.h"

#include <cstdint>
#include <optional>

namespace media {

struct FrameSize
{
    int width = 0;
    int height = 0;
    bool operator==(const FrameSize &) const = default;
};

// The size box of a scaled preset in landscape orientation; empty for pass-through.
std::optional<FrameSize> presetBox(ExportPreset preset);

// How a video stream is shown: its coded size, pixel aspect and the rotation of its display matrix.
// The one place the displayed size is worked out: the asset's description, still images and
// scaled exports all take it from here.
class VideoGeometry
{
public:
    // From the stream's parameters, or from a picture decoded from it (its size, and its pixel
    // aspect where the container states none).
    static VideoGeometry of(const AVStream *stream, const AVFrame *decoded = nullptr);
    VideoGeometry(FrameSize coded, AVRational sampleAspect, int rotationDegrees);

    // Rotation in degrees clockwise, one of 0, 90, 180, 270.
    int rotation() const { return m_rotation; }
    bool isQuarterTurn() const { return m_rotation == 90 || m_rotation == 270; }
    FrameSize coded() const { return m_coded; }
    // The picture as the viewer sees it: square pixels, rotation applied.
    FrameSize displayed() const;

    // The coded size of the scaled picture (square pixels, even sides) whose displayed picture fits inside
    // the box turned to the video's displayed orientation, aspect kept and never larger than the source.
    // Without a box the source size is kept (made even, square pixels).
    FrameSize scaledCodedSize(std::optional<FrameSize> landscapeBox) const;

private:
    FrameSize m_coded;
    AVRational m_sampleAspect;
    int m_rotation = 0;
};

} // namespace media
