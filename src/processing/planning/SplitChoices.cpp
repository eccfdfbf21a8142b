/*
 * Holds the split settings and turns them into SplitOptions. The setters compare before storing,
 * so their result tells a caller whether anything changed, while the typed size stays as text and
 * is parsed on each read.
 */
#include "processing/planning/SplitChoices.h"

bool SplitChoices::setPartLength(double seconds)
{
    if (m_partLength == seconds)
        return false;
    m_partLength = seconds;
    return true;
}

bool SplitChoices::chooseSizeLimit(int choice)
{
    // The range is checked on the raw number, before the cast to SizeLimit.
    if (choice < int(SizeLimit::none) || choice > int(SizeLimit::custom) || choice == int(m_sizeLimitChoice))
        return false;
    m_sizeLimitChoice = SizeLimit(choice);
    return true;
}

bool SplitChoices::setCustomSizeLimitText(const QString &text)
{
    if (text == m_customSizeLimitText)
        return false;
    m_customSizeLimitText = text;
    return true;
}

std::optional<qint64> SplitChoices::sizeLimit() const
{
    switch (m_sizeLimitChoice) {
    case SizeLimit::none: return 0;
    case SizeLimit::sixteenMB: return 16'000'000;
    case SizeLimit::twentyFiveMB: return 25'000'000;
    case SizeLimit::custom: return SizeLimits::parse(m_customSizeLimitText);
    }
    return 0;
}

bool SplitChoices::isTypedSizeUnreadable() const
{
    // Only custom text that parse() refuses leaves sizeLimit() empty; blank text is refused too,
    // hence the second test.
    return !sizeLimit() && !m_customSizeLimitText.trimmed().isEmpty();
}

bool SplitChoices::setCutMode(CutMode mode, bool on)
{
    // Clearing a mode that is not current changes nothing: with pause chosen, keyframe off
    // compares false with false, and pause stays.
    if ((m_cutMode == mode) == on)
        return false;
    m_cutMode = on ? mode : CutMode::length;
    return true;
}

SplitOptions SplitChoices::options(ExportQuality quality) const
{
    return SplitOptions{quality, m_partLength, sizeLimit().value_or(0), m_cutMode};
}
