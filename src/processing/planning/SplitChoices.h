#pragma once

#include "processing/planning/SplitOptions.h"

#include <QString>

#include <optional>

// What the quality dialog's settings ask of every split: the part length, the size limit (none,
// 16 MB, 25 MB or a typed size) and where cuts go (at the length, at a pause, at keyframes). A
// value with no I/O: the screen shows it and fills a split's options from it. The setters answer
// whether anything changed.
class SplitChoices
{
public:
    enum class SizeLimit { none, sixteenMB, twentyFiveMB, custom };

    double partLength() const { return m_partLength; }
    bool setPartLength(double seconds);

    SizeLimit sizeLimitChoice() const { return m_sizeLimitChoice; }
    // A raw SizeLimit value; one out of range changes nothing.
    bool chooseSizeLimit(int choice);
    QString customSizeLimitText() const { return m_customSizeLimitText; }
    bool setCustomSizeLimitText(const QString &text);
    // Bytes per part as chosen: 0 without a limit, empty while the typed text is no size.
    std::optional<qint64> sizeLimit() const;
    // Text was typed that reads as no size (nothing typed yet is no mistake).
    bool isTypedSizeUnreadable() const;

    // A cut at a pause and one at keyframes exclude each other: choosing one clears the other.
    bool cutsAtPause() const { return m_cutMode == CutMode::pause; }
    bool setCutsAtPause(bool on) { return setCutMode(CutMode::pause, on); }
    bool cutsAtKeyframes() const { return m_cutMode == CutMode::keyframe; }
    bool setCutsAtKeyframes(bool on) { return setCutMode(CutMode::keyframe, on); }

    // A split at the quality as chosen; a size still unreadable counts as no limit.
    SplitOptions options(ExportQuality quality) const;

    bool operator==(const SplitChoices &) const = default;

private:
    bool setCutMode(CutMode mode, bool on);

    double m_partLength = 0.0;
    SizeLimit m_sizeLimitChoice = SizeLimit::none;
    QString m_customSizeLimitText;
    CutMode m_cutMode = CutMode::length;
};
