#pragma once

#include "base/Error.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace media {
class VideoReverser;
}

// A reversed copy of a part, one at a time, with progress and a way out.
class PartReversal
{
public:
    // Empty when the copy was written; otherwise why not (Cancelled after cancel()).
    using Completion = std::function<void(const std::optional<base::Error> &)>;

    PartReversal();
    // Stops a running reversal; its completion never runs.
    ~PartReversal();

    // Writes `outputPath`, replacing an earlier copy only once complete; the completion arrives
    // on the main thread, never after the reversal is destroyed.
    void reverse(const QString &partPath, const QString &outputPath, Completion completion);
    void cancel();
    // 0...1 of the running reversal.
    double progress() const;

private:
    std::unique_ptr<media::VideoReverser> m_reverser;
};
