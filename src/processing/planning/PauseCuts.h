#pragma once

#include <vector>

// The loudness of a video's sound over time, and where a cut goes to fall into a pause.
namespace PauseCuts {

// Mean square of the sound (all channels, -1...1 samples) in consecutive steps from the
// video's start; 0 is silence.
struct SoundLevels
{
    double step = 0.05;   // seconds
    std::vector<float> levels;
};

// Moments the picture changes scene (seconds from the video's start, ascending), between the last
// frame of one scene and the first of the next.
using SceneChanges = std::vector<double>;

// A mean square at or below this is no sound: -60 dBFS, below any dither or encoder noise heard.
constexpr double silentLevel = 1e-6;

// Whether the levels are silence from end to end (or there are none).
bool isSilent(const SoundLevels &sound);

// How far a cut may move back: a quarter of the part length, at most 15 s.
double longestShift(double partLength);

// Where a cut planned at `end` goes: the middle of the quietest moment (levels smoothed over
// three steps) between end - longestShift(partLength) and `end`, never at or before `start`.
// Of equally quiet moments the latest wins, so parts stay as long as they can. `end` itself
// when the levels cover none of that window. Where the window has no sound (the levels cover none
// of it, or are silent throughout), the latest of `scenes` in it wins instead, if there is one.
double cutBefore(const SoundLevels &sound, double start, double end, double partLength,
                 const SceneChanges &scenes = {});

} // namespace PauseCuts
