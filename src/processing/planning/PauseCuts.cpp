/*
 * Moves a planned cut back into a quiet stretch, or to a scene change when the search window holds
 * no sound. cutBefore() turns the window into step indices, tries the scenes if those steps are
 * silent, then smooths the levels and picks the middle of the latest quietest run. Nothing is kept
 * between calls.
 */
#include "processing/planning/PauseCuts.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace PauseCuts {

double longestShift(double partLength)
{
    // A 40 s part may lose up to 10 s; from 60 s on, the cap of 15 s holds.
    return std::min(partLength / 4.0, 15.0);
}

namespace {

// The latest scene change in (from, end], if any.
std::optional<double> latestSceneChange(const SceneChanges &scenes, double from, double end)
{
    // The binary search needs scenes in ascending order. A change exactly at end counts; one
    // exactly at from does not, which keeps the cut after start.
    const auto after = std::upper_bound(scenes.begin(), scenes.end(), end);
    if (after == scenes.begin() || !(*std::prev(after) > from))
        return std::nullopt;
    return *std::prev(after);
}

} // namespace

bool isSilent(const SoundLevels &sound)
{
    return std::all_of(sound.levels.begin(), sound.levels.end(), [](float level) { return level <= silentLevel; });
}

double cutBefore(const SoundLevels &sound, double start, double end, double partLength, const SceneChanges &scenes)
{
    if (!(end > start))
        return end;
    const double from = std::max(start, end - longestShift(partLength));
    const auto count = std::ptrdiff_t(sound.levels.size());
    // Whole steps inside (from, end].
    const std::ptrdiff_t first = sound.step > 0 ? std::max<std::ptrdiff_t>(0, std::ptrdiff_t(std::ceil(from / sound.step))) : 0;
    // last is inclusive: with 0.05 s steps, a window from 45 to 60 s covers steps 900 to 1199.
    const std::ptrdiff_t last =
        sound.step > 0 ? std::min<std::ptrdiff_t>(count, std::ptrdiff_t(std::floor(end / sound.step))) - 1 : -1;
    const bool silentWindow =
        last < first
        || std::all_of(sound.levels.begin() + first, sound.levels.begin() + last + 1,
                       [](float level) { return level <= silentLevel; });
    if (silentWindow) {
        if (const std::optional<double> change = latestSceneChange(scenes, from, end))
            return *change;
    }
    if (last < first)
        return end;

    // Neighbours outside the window count too; at either end of the levels the mean takes fewer
    // steps.
    const auto smoothed = [&](std::ptrdiff_t i) {
        double sum = 0;
        int taken = 0;
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(0, i - 1); j <= std::min(count - 1, i + 1); ++j, ++taken)
            sum += sound.levels[std::size_t(j)];
        return sum / taken;
    };
    double quietest = smoothed(last);
    for (std::ptrdiff_t i = last - 1; i >= first; --i)
        quietest = std::min(quietest, smoothed(i));
    // A level within a hair of the quietest counts as the same: digital silence next to dither.
    const double tolerance = quietest * 1e-3 + 1e-12;
    // Ends at first or later, since the quietest step itself passes the test.
    std::ptrdiff_t runEnd = last;
    while (smoothed(runEnd) > quietest + tolerance)
        --runEnd;
    std::ptrdiff_t runStart = runEnd;
    while (runStart > first && smoothed(runStart - 1) <= quietest + tolerance)
        --runStart;
    // Steps 100 to 103 of 0.05 s span 5.0 to 5.2 s, so the cut falls at 5.1 s.
    const double cut = (double(runStart) + double(runEnd + 1)) / 2.0 * sound.step;
    return cut > start && cut <= end ? cut : end;
}

} // namespace PauseCuts
