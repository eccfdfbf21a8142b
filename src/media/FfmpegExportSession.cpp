/*
 * Runs one export job on a worker thread and reports back to the main thread. The setters fill the
 * job before the start; the worker then lets the runner write to a temporary path, repeats it over
 * shorter ranges while the file is too large, and commits the output if nothing failed. Progress,
 * status and the cancel flag are atomics, while the error and the early end are read under a
 * mutex.
 */
#include "media/FfmpegExportSession.h"

#include "media/MediaErrors.h"
#include "media/MediaLog.h"
#include "media/io/TemporaryOutput.h"
#include "media/MainThread.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace media {

FfmpegExportSession::FfmpegExportSession(const QString &sourcePath, ExportPreset preset, Runner runner,
                                         std::shared_ptr<Worker> worker, std::shared_ptr<CopySourceKeeper> sourceKeeper)
    : m_runner(std::move(runner))
    , m_worker(worker ? std::move(worker) : std::make_shared<Worker>("partwise-export"))
{
    m_job.sourcePath = sourcePath;
    m_job.preset = preset;
    m_job.sourceKeeper = std::move(sourceKeeper);
}

// The flag goes up before withdraw(), so a runner in progress can stop at its next check. The task
// holds a bare `this`, so it has to be over before the members are destroyed.
FfmpegExportSession::~FfmpegExportSession()
{
    m_control.cancelled = true;
    if (m_task)
        m_worker->withdraw(m_task);
}

void FfmpegExportSession::setOutputPath(const QString &path)
{
    // Like the other settings, to be made before the start: work() copies m_job on the worker
    // thread, and no lock covers it.
    m_job.outputPath = path;
}

void FfmpegExportSession::setTimeRange(const TimeRange &range)
{
    m_job.range = range;
}

void FfmpegExportSession::setFileSizeLimit(qint64 bytes)
{
    // A negative limit becomes 0, which means no limit.
    m_job.sizeLimit = std::max<qint64>(bytes, 0);
}

void FfmpegExportSession::setEndAtKeyframe(bool on)
{
    m_job.endAtKeyframe = on;
}

std::optional<MediaTime> FfmpegExportSession::endedEarlyAt() const
{
    std::lock_guard lock(m_errorMutex);
    return m_endedEarlyAt;
}

void FfmpegExportSession::exportAsynchronously(std::function<void()> completion)
{
    // Status never returns to Waiting, so a finished or cancelled session can't be started again;
    // the completion of an ignored call is dropped.
    if (m_task || m_status.load() != Status::Waiting) {
        qCWarning(lcMedia) << "An export session runs once; ignoring a second start for" << m_job.outputPath;
        return;
    }
    // Set before posting: the worker may finish before post() returns, and a later store would
    // overwrite its final status.
    m_status = Status::Exporting;
    std::function<void()> guardedCompletion = base::guarded(m_receiver.get(), [completion = std::move(completion)] {
        if (completion)
            completion();
    });
    m_task = m_worker->post([this, completion = std::move(guardedCompletion)]() mutable { work(std::move(completion)); });
}

void FfmpegExportSession::cancel()
{
    // Just raises the flag. The status changes once work() notices it, also for a task still
    // waiting in the queue.
    m_control.cancelled = true;
}

double FfmpegExportSession::progress() const
{
    return m_control.progress.load();
}

ExportSession::Status FfmpegExportSession::status() const
{
    return m_status.load();
}

std::optional<MediaError> FfmpegExportSession::error() const
{
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

void FfmpegExportSession::work(std::function<void()> completion)
{
    // Cancelled while queued: ends before a temporary file is created.
    if (m_control.cancelled.load())
        return finish(Status::Cancelled, errors::cancelled(), std::move(completion));

    TemporaryOutput output(m_job.outputPath);
    if (auto error = output.create())
        return finish(Status::Failed, error, std::move(completion));

    // The copy points the runner at the temporary file, while m_job keeps the final path.
    ExportJob job = m_job;
    job.outputPath = output.path();
    std::optional<MediaError> error = m_runner ? runWithinSizeLimit(job) : errors::failure(MediaError::WriteFailed, QStringLiteral("no exporter"));
    // A cancel outranks whatever the runner returned, even success, so the output isn't committed.
    if (m_control.cancelled.load())
        error = errors::cancelled();
    if (!error)
        error = output.commit();

    if (error)
        return finish(error->code == MediaError::Cancelled ? Status::Cancelled : Status::Failed, error,
                      std::move(completion));
    m_control.progress = 1.0;
    finish(Status::Completed, std::nullopt, std::move(completion));
}

std::optional<MediaError> FfmpegExportSession::runWithinSizeLimit(ExportJob job)
{
    // Each further run shortens the range by the share of bytes too many, and a little more, so a
    // part whose bitrate rises towards its end still comes in under the limit within a few runs.
    constexpr int mostRuns = 8;
    constexpr double headroom = 0.97;
    for (int run = 0;; ++run) {
        m_control.endedAt.reset();
        if (auto error = m_runner(job, m_control))
            return error;
        const qint64 written = QFileInfo(job.outputPath).size();
        if (job.sizeLimit <= 0 || written <= job.sizeLimit) {
            // An end reported by the runner stands; otherwise a range shortened here is reported
            // by its new end.
            if (!m_control.endedAt && !(job.range.end == m_job.range.end))
                m_control.endedAt = job.range.end;
            break;
        }
        // For example, 100 s that took 12.5 MB of 10 MB allowed are tried again with 100 * 0.97 *
        // 10 / 12.5 = 77.6 s.
        const double seconds = job.range.durationSeconds() * headroom * double(job.sizeLimit) / double(written);
        const MediaTime end = MediaTime::fromSeconds(job.range.start.seconds() + seconds, job.range.end.timescale);
        qCInfo(lcMedia) << "Part" << m_job.outputPath << "took" << written << "bytes of" << job.sizeLimit
                        << "allowed; running it again to" << end.seconds() << "s";
        // Gives up after the eighth run that is too large, or when rounding to the timescale or a
        // tiny limit leaves practically no range.
        if (run + 1 == mostRuns || end.seconds() <= job.range.start.seconds() || seconds < 0.001)
            return errors::make(MediaError::SizeLimitTooSmall);
        job.range.end = end;
        // The next run writes to the same path, so it starts from an empty file, and progress goes
        // back to 0.
        QFile::resize(job.outputPath, 0);
        m_control.progress = 0.0;
    }
    // Reached on success alone, so a failed export has no early end to report.
    std::lock_guard lock(m_errorMutex);
    m_endedEarlyAt = m_control.endedAt;
    return std::nullopt;
}

void FfmpegExportSession::finish(Status status, std::optional<MediaError> error, std::function<void()> completion)
{
    if (error)
        qCInfo(lcMedia) << "Export of" << m_job.outputPath << "ended:" << error->description;
    {
        // The error is stored before the status, so whoever sees Failed or Cancelled finds its
        // error already there; the completion is posted last and sees both.
        std::lock_guard lock(m_errorMutex);
        m_error = std::move(error);
    }
    m_status = status;
    postToMainThread(std::move(completion));
}

} // namespace media
