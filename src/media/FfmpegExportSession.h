#pragma once

#include "media/ExportJob.h"
#include "media/ExportSession.h"
#include "media/Worker.h"
#include "media/copy/CopySourceKeeper.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace media {

// An ExportSession that runs one job on a worker: the passthrough preset through remux(), the
// scaled presets through transcode(). The output is written under a temporary name in the
// output folder and renamed into place only when the export succeeds.
class FfmpegExportSession final : public ExportSession
{
public:
    // What does the work of the job; remux or transcode, or a stand-in in tests.
    using Runner = std::function<std::optional<MediaError>(const ExportJob &, ExportControl &)>;

    // Sessions of one factory share its worker, so a split's parts run on one thread; without
    // one the session makes a worker of its own.
    FfmpegExportSession(const QString &sourcePath, ExportPreset preset, Runner runner,
                        std::shared_ptr<Worker> worker = nullptr, std::shared_ptr<CopySourceKeeper> sourceKeeper = nullptr);
    // Cancels a running export and waits for it to stop; its completion is then never called.
    ~FfmpegExportSession() override;

    void setOutputPath(const QString &path) override;
    void setTimeRange(const TimeRange &range) override;
    // The pass-through from sample tables plans the cut from the samples' sizes; other jobs whose
    // file comes out larger are run again over a range shortened in proportion, until it fits.
    void setFileSizeLimit(qint64 bytes) override;
    void setEndAtKeyframe(bool on) override;
    std::optional<MediaTime> endedEarlyAt() const override;

    // Starts the export once; the completion is posted to the main thread.
    void exportAsynchronously(std::function<void()> completion) override;
    void cancel() override;

    double progress() const override;
    Status status() const override;
    std::optional<MediaError> error() const override;

private:
    void work(std::function<void()> completion);
    void finish(Status status, std::optional<MediaError> error, std::function<void()> completion);
    // Runs the job, again over shorter ranges while its file passes the size limit.
    std::optional<MediaError> runWithinSizeLimit(ExportJob job);

    ExportJob m_job;
    Runner m_runner;
    ExportControl m_control;
    std::atomic<Status> m_status{Status::Waiting};
    mutable std::mutex m_errorMutex;
    std::optional<MediaError> m_error;
    std::optional<MediaTime> m_endedEarlyAt;   // under m_errorMutex
    // The receiver of the completion (base::guarded): once the session is gone it does nothing.
    std::unique_ptr<QObject> m_receiver = std::make_unique<QObject>();
    std::shared_ptr<Worker> m_worker;
    Worker::TaskId m_task = 0;   // 0 until started
};

// Creates FfmpegExportSessions: passthrough through remux(), scaled presets through transcode().
class FfmpegExportSessionFactory final : public ExportSessionFactory
{
public:
    std::unique_ptr<ExportSession> create(const QString &sourcePath, ExportPreset preset) override;
    // Keeps a pass-through's source from one part to the next; lent to MediaAsset::open() of the
    // file about to be split, it lets the first part find the source open too (for a few seconds:
    // a duration read well before the split, as at the app's import, gains nothing from it).
    std::shared_ptr<CopySourceKeeper> sourceKeeper() const { return m_sourceKeeper; }

private:
    std::shared_ptr<Worker> m_worker = std::make_shared<Worker>("partwise-export");
    std::shared_ptr<CopySourceKeeper> m_sourceKeeper = std::make_shared<CopySourceKeeper>();
};

} // namespace media
