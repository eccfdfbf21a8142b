#pragma once

#include <QObject>
#include <QtQmlIntegration>

// Progress of a split run over the whole video (not the share of the current part).
struct SplitProgress
{
    Q_GADGET
    Q_PROPERTY(qint64 currentPart MEMBER currentPart)
    Q_PROPERTY(qint64 totalParts MEMBER totalParts)
    Q_PROPERTY(double fractionCompleted MEMBER fractionCompleted)
    Q_PROPERTY(bool totalIsEstimate MEMBER totalIsEstimate)

public:
    qint64 currentPart = 0;          // counted from 1
    qint64 totalParts = 0;
    double fractionCompleted = 0.0;  // 0...1 of the whole video, never less than before in a run
    // Where the cuts move (a size limit, pauses, keyframes), the count is what the parts so far
    // let one expect: "about" so many, until the last part is under way (with a size limit, made).
    bool totalIsEstimate = false;

    bool operator==(const SplitProgress &) const = default;
};
