#include "processing/planning/ByteRates.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void ByteRates::grow(std::size_t steps)
{
    if (steps > m_bytes.size()) {
        m_bytes.resize(steps, 0);
        m_samples.resize(steps, 0);
    }
}

void ByteRates::add(double seconds, qint64 bytes, bool startsGroupOfPictures)
{
    if (!std::isfinite(seconds) || bytes < 0)
        return;
    // A sample a little before the start (pre-roll hidden by an edit list) is still part of the first step.
    // (A time on a step's edge belongs to the step it opens, whatever the rounding of its division.)
    const auto step = std::size_t(std::max(0.0, seconds) / m_step + 1e-6);
    grow(step + 1);
    m_bytes[step] += bytes;
    ++m_samples[step];
    if (startsGroupOfPictures) {
        // Samples come in decoding order: a keyframe is placed among the ones already known.
        const auto at = std::lower_bound(m_keyframes.begin(), m_keyframes.end(), step);
        if (at == m_keyframes.end() || *at != step)
            m_keyframes.insert(at, step);
    }
}

ByteRates ByteRates::uniform(qint64 bytes, double seconds)
{
    ByteRates rates;
    if (!(seconds > 0) || !std::isfinite(seconds) || bytes <= 0)
        return rates;
    const auto steps = std::max<std::size_t>(1, std::size_t(std::ceil(seconds / rates.m_step - 1e-9)));
    rates.grow(steps);
    // Whole bytes per step, the remainder spread over the first steps, so the total stays the file's.
    const qint64 each = bytes / qint64(steps);
    const qint64 rest = bytes % qint64(steps);
    for (std::size_t i = 0; i < steps; ++i)
        rates.m_bytes[i] = each + (qint64(i) < rest ? 1 : 0);
    return rates;
}

std::size_t ByteRates::stepAt(double seconds) const
{
    if (!(seconds > 0))
        return 0;
    // Times on a step's edge (a part ending at 4.0 s) belong to the step they open.
    const double steps = seconds / m_step + 1e-6;
    return std::min(stepCount(), std::size_t(steps));
}

qint64 ByteRates::bytesBetween(std::size_t from, std::size_t to) const
{
    to = std::min(to, stepCount());
    if (from >= to)
        return 0;
    return std::accumulate(m_bytes.begin() + qsizetype(from), m_bytes.begin() + qsizetype(to), qint64(0));
}

qint64 ByteRates::samplesBetween(std::size_t from, std::size_t to) const
{
    to = std::min(to, stepCount());
    if (from >= to)
        return 0;
    return std::accumulate(m_samples.begin() + qsizetype(from), m_samples.begin() + qsizetype(to), qint64(0));
}

bool ByteRates::startsGroupOfPictures(std::size_t step) const
{
    return m_keyframes.empty() || std::binary_search(m_keyframes.begin(), m_keyframes.end(), step);
}

std::size_t ByteRates::groupStart(std::size_t step) const
{
    if (m_keyframes.empty())
        return step;
    const auto after = std::upper_bound(m_keyframes.begin(), m_keyframes.end(), step);
    return after == m_keyframes.begin() ? 0 : *(after - 1);
}

std::size_t ByteRates::nextGroupStart(std::size_t step) const
{
    if (m_keyframes.empty())
        return std::min(step + 1, stepCount());
    const auto after = std::upper_bound(m_keyframes.begin(), m_keyframes.end(), step);
    return after == m_keyframes.end() ? stepCount() : *after;
}

qint64 ByteRates::largestSecond() const
{
    const auto window = std::max<std::size_t>(1, std::size_t(std::lround(1.0 / m_step)));
    qint64 sum = bytesBetween(0, window);
    qint64 largest = sum;
    for (std::size_t end = window; end < stepCount(); ++end) {
        sum += m_bytes[end] - m_bytes[end - window];
        largest = std::max(largest, sum);
    }
    return largest;
}

qint64 ByteRates::largestSpan() const
{
    if (m_keyframes.empty())
        return largestSecond();
    qint64 largest = bytesBetween(0, m_keyframes.front());
    for (std::size_t i = 0; i < m_keyframes.size(); ++i) {
        const std::size_t end = i + 1 < m_keyframes.size() ? m_keyframes[i + 1] : stepCount();
        largest = std::max(largest, bytesBetween(m_keyframes[i], end));
    }
    return largest;
}
