#pragma once

#include "base/Error.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// The parts screen's view of the video reversal facility: reverses one part into the fixed
// reversed copy of the documents folder, with progress and a way out.
class PartReverser
{
public:
    // Empty on success; otherwise why nothing was written (Cancelled after cancel()).
    using Outcome = std::optional<base::Error>;
    using Completion = std::function<void(const Outcome &)>;

    virtual ~PartReverser() = default;

    // Completion on the main thread. A failed or cancelled reversal leaves the earlier copy as it was.
    virtual void reverse(const QUrl &part, Completion completion) = 0;
    virtual void cancel() = 0;
    // 0...1 of the running reversal.
    virtual double progress() const = 0;
};
