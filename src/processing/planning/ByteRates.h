#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// How a video's bytes lie along its time line: what each short step holds of every track a part
// keeps (as stored in the file), how many samples that is, and which steps begin a group of
// pictures. A part's size can be told from it before the part is made.
class ByteRates
{
public:
    static constexpr double defaultStep = 0.02;   // seconds: finer than a frame at 50 fps

    // One sample of a kept track, `seconds` after the movie's start.
    void add(double seconds, qint64 bytes, bool startsGroupOfPictures);
    // A file's bytes spread evenly over its duration, nothing known of its samples or keyframes.
    static ByteRates uniform(qint64 bytes, double seconds);

    bool isEmpty() const { return stepCount() == 0 || bytesBetween(0, stepCount()) <= 0; }
    double step() const { return m_step; }
    std::size_t stepCount() const { return m_bytes.size(); }
    double seconds() const { return double(stepCount()) * m_step; }
    // The step a time falls into, at most stepCount().
    std::size_t stepAt(double seconds) const;
    qint64 bytesBetween(std::size_t from, std::size_t to) const;
    qint64 samplesBetween(std::size_t from, std::size_t to) const;
    qint64 bytesAt(std::size_t step) const { return step < stepCount() ? m_bytes[step] : 0; }
    // Whether a keyframe of the video begins in the step; every step when keyframes are unknown.
    bool startsGroupOfPictures(std::size_t step) const;
    // The keyframe step at or before `step` (0 when there is none).
    std::size_t groupStart(std::size_t step) const;
    // The first keyframe step after `step` (stepCount() when there is none).
    std::size_t nextGroupStart(std::size_t step) const;
    // Whether the keyframes are known, so that largestSpan() is a group of pictures.
    bool knowsGroupsOfPictures() const { return !m_keyframes.empty(); }
    // The most bytes a stretch of the video holds that a part cannot cut: a group of pictures,
    // from one keyframe up to the next, with the sound beside it; a second where keyframes are
    // unknown.
    qint64 largestSpan() const;
    // The most bytes any second of the video holds.
    qint64 largestSecond() const;

private:
    void grow(std::size_t steps);

    double m_step = defaultStep;
    std::vector<qint64> m_bytes;
    std::vector<quint32> m_samples;
    std::vector<std::size_t> m_keyframes;   // steps, increasing; empty: unknown
};
