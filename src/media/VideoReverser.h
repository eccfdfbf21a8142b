#pragma once

#include "media/ExportJob.h"
#include "media/MediaTypes.h"
#include "media/Worker.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace media {

// The video reversal facility: writes an MP4 file holding the input's frames in reverse order with mirrored timing and reversed audio. The work runs on a worker of the
// reverser's own (a reversal takes minutes: nothing else waits behind it); the completion is
// posted to the main thread. The new file replaces an earlier one only once it is
// complete: a failed or cancelled reversal leaves the earlier copy as it was.
class VideoReverser
{
public:
    struct Outcome
    {
        QString outputPath;                // the written file, on success
        std::optional<MediaError> error;   // why nothing was written, on failure
    };
    using Completion = std::function<void(const Outcome &)>;

    VideoReverser();
    // Cancels a running reversal and waits for its worker; its completion is then never called.
    ~VideoReverser();
    VideoReverser(const VideoReverser &) = delete;
    VideoReverser &operator=(const VideoReverser &) = delete;

    // Writes `outputPath` (replaced only once complete). Called on the main thread. One reversal
    // at a time: a call while one runs completes with an error.
    void reverse(const QString &inputPath, const QString &outputPath, Completion completion);
    void cancel();
    bool isRunning() const { return m_running; }
    // 0...1, safe to sample from the main thread while the worker runs.
    double progress() const { return m_control ? m_control->progress.load() : 0.0; }

    // Bounds on the decoded pictures held at once, instead of the encoder's defaults (tests force small chunks).
    void setChunkLimits(qint64 memoryBytes, int maxFrames);

private:
    void finish(const Outcome &outcome, const Completion &completion);

    std::unique_ptr<QObject> m_receiver;   // the completions' receiver (base::guarded): they die with it
    std::unique_ptr<ExportControl> m_control;
    Worker m_worker{"partwise-reverse"};
    Worker::TaskId m_task = 0;
    bool m_running = false;
    struct ChunkLimits
    {
        qint64 memoryBytes = 0;
        int maxFrames = 0;
    };
    std::optional<ChunkLimits> m_chunkLimits;   // the encoder's defaults when empty
};

} // namespace media
