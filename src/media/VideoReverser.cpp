#include "media/VideoReverser.h"

#include "media/reverse/ReverseEncoder.h"
#include "media/io/TemporaryOutput.h"
#include "media/MainThread.h"

#include <QFileInfo>


namespace media {

VideoReverser::VideoReverser()
    : m_receiver(std::make_unique<QObject>())
{
}

VideoReverser::~VideoReverser()
{
    cancel();
    if (m_task)
        m_worker.withdraw(m_task);
    // Deleting the receiver drops a completion the worker has already posted.
    m_receiver.reset();
}

void VideoReverser::setChunkLimits(qint64 memoryBytes, int maxFrames)
{
    m_chunkLimits = ChunkLimits{memoryBytes, maxFrames};
}

void VideoReverser::cancel()
{
    if (m_control)
        m_control->cancelled = true;
}

void VideoReverser::reverse(const QString &inputPath, const QString &outputPath, Completion completion)
{
    if (m_running) {
        const MediaError busy = errors::failure(MediaError::Unknown, QStringLiteral("A reversal is already running."));
        postToMainThread(base::guarded(m_receiver.get(), [completion, busy] { completion({{}, busy}); }));
        return;
    }

    m_running = true;
    m_control = std::make_unique<ExportControl>();
    ReverseJob job;
    if (m_chunkLimits) {
        job.chunkMemoryBytes = m_chunkLimits->memoryBytes;
        job.maxChunkFrames = m_chunkLimits->maxFrames;
    }
    job.sourcePath = inputPath;
    const QString finalPath = QFileInfo(outputPath).absoluteFilePath();
    ExportControl *control = m_control.get();

    m_task = m_worker.run(
        [job, finalPath, control]() mutable {
            // The copy is written under a hidden name next to the final one and renamed over it only
            // when complete, so a failure leaves the earlier reversed copy as it was.
            TemporaryOutput output(finalPath);
            Outcome outcome;
            outcome.error = output.create();
            if (!outcome.error) {
                job.outputPath = output.path();
                outcome.error = ReverseEncoder(job, *control).run();
            }
            if (!outcome.error)
                outcome.error = output.commit();
            if (!outcome.error)
                outcome.outputPath = finalPath;
            return outcome;
        },
        [this, completion](const Outcome &outcome) { finish(outcome, completion); }, m_receiver.get());
}

void VideoReverser::finish(const Outcome &outcome, const Completion &completion)
{
    m_running = false;
    if (completion)
        completion(outcome);
}

} // namespace media
