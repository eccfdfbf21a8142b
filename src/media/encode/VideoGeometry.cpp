/*
 * Works out how large a stream's picture appears to a viewer and what size to scale it to for a
 * preset. of() gathers the coded size, pixel aspect and rotation, and the constructor normalises
 * them so the size methods can rely on a valid aspect and a non-negative angle. Fitting is done in
 * displayed orientation, then turned back to coded orientation.
 */
#include "media/encode/VideoGeometry.h"

#include <algorithm>
#include <cmath>

namespace media {

std::optional<FrameSize> presetBox(ExportPreset preset)
{
    switch (preset) {
    case ExportPreset::Preset1920x1080: return FrameSize{1920, 1080};
    case ExportPreset::Preset1280x720: return FrameSize{1280, 720};
    case ExportPreset::Preset960x540: return FrameSize{960, 540};
    case ExportPreset::Passthrough: break;
    }
    return std::nullopt;
}

VideoGeometry VideoGeometry::of(const AVStream *stream, const AVFrame *decoded)
{
    int rotation = 0;
    if (const int32_t *matrix = ffmpeg::displayMatrix(stream)) {
        // av_display_rotation_get gives the counter-clockwise angle; players turn the picture clockwise by its negation.
        const double counterClockwise = av_display_rotation_get(matrix);
        // A matrix that cannot be inverted gives NaN, which leaves the rotation at 0. Other angles
        // snap to the nearest quarter turn: -90 counter-clockwise becomes 90.
        if (!std::isnan(counterClockwise))
            rotation = int(std::lround(-counterClockwise / 90.0)) * 90;
    }
    // The container's pixel aspect first (a player shows that one); failing it, the one the
    // decoder reads from the picture, else the one probing found.
    const AVRational none{0, 1};
    AVRational aspect = stream->sample_aspect_ratio;
    if (aspect.num <= 0 || aspect.den <= 0)
        aspect = decoded ? decoded->sample_aspect_ratio : none;
    if (aspect.num <= 0 || aspect.den <= 0)
        aspect = stream->codecpar->sample_aspect_ratio;
    const FrameSize coded = decoded ? FrameSize{decoded->width, decoded->height}
                                    : FrameSize{stream->codecpar->width, stream->codecpar->height};
    return VideoGeometry(coded, aspect, rotation);
}

// The double modulo brings negative angles into range: -90 becomes 270.
VideoGeometry::VideoGeometry(FrameSize coded, AVRational sampleAspect, int rotationDegrees)
    : m_coded(coded)
    , m_sampleAspect(sampleAspect.num > 0 && sampleAspect.den > 0 ? sampleAspect : AVRational{1, 1})
    , m_rotation(((rotationDegrees % 360) + 360) % 360)
{
}

FrameSize VideoGeometry::displayed() const
{
    // Only the width absorbs the pixel aspect: 1440x1080 at 4:3 is shown as 1920x1080.
    const int width = int(std::lround(m_coded.width * av_q2d(m_sampleAspect)));
    const FrameSize square{std::max(width, 1), m_coded.height};
    return isQuarterTurn() ? FrameSize{square.height, square.width} : square;
}

namespace {
int evenAtMost(double value, int limit)
{
    // Rounding to even can go up (405 gives 406), so the clamp brings it back to the largest even
    // number within the limit (404 for 405). The inner max keeps the clamp's bounds ordered for
    // limits below 2.
    const int even = 2 * int(std::lround(value / 2.0));
    return std::clamp(even, 2, std::max(2, limit - limit % 2));
}
} // namespace

FrameSize VideoGeometry::scaledCodedSize(std::optional<FrameSize> landscapeBox) const
{
    const FrameSize shown = displayed();
    FrameSize box = landscapeBox.value_or(shown);
    if (landscapeBox && shown.height > shown.width)
        box = {landscapeBox->height, landscapeBox->width};

    // The 1.0 prevents enlarging. For 3840x2160 turned by 90 in a 1280x720 box, 2160x3840 is
    // shown, the box becomes 720x1280, the scale is 1/3, and the result turns back to 1280x720.
    const double scale = std::min({1.0, double(box.width) / shown.width, double(box.height) / shown.height});
    const FrameSize fitted{evenAtMost(shown.width * scale, std::min(box.width, shown.width)),
                           evenAtMost(shown.height * scale, std::min(box.height, shown.height))};
    return isQuarterTurn() ? FrameSize{fitted.height, fitted.width} : fitted;
}

} // namespace media
