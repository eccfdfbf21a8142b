#include "processing/split/SplitRun.h"

#include "base/MainThread.h"
#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "processing/ProcessingLog.h"
#include "processing/planning/PartPlanning.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds progressInterval{100};

double clampedFraction(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

SplitRun::SplitRun(Plan plan, media::ExportSessionFactory &sessionFactory, const Splitter::Ports &ports,
                   Splitter::ProgressHandler progress, Splitter::Completion completion,
                   QObject *parent)
    : QObject(parent)
    , m_plan(std::move(plan))
    , m_sessionFactory(sessionFactory)
    , m_lifecycle(ports.lifecycle)
    , m_backgroundTasks(ports.backgroundTasks)
    , m_scheduler(ports.scheduler)
    , m_progress(std::move(progress))
    , m_completion(std::move(completion))
    , m_activity(std::make_shared<BackgroundActivity>())
    , m_progressTicker(progressInterval, [this] {
        if (m_session)
            reportProgress(m_currentIndex, m_session->progress());
    })
{
    m_activity->identifier = BackgroundTasks::invalid;
}

SplitRun::~SplitRun()
{
    QObject::disconnect(m_activationObserver);
    if (m_session)
        m_session->cancel();
    releaseBackgroundTask();
}

void SplitRun::start()
{
    exportPart(0, 0);
}

void SplitRun::cancel()
{
    if (m_finished || m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_progressTicker.stop();
    if (m_session) {
        // The completion arrives once the worker has stopped; the part file is removed then,
        // so nothing of this run writes into the folder after the caller hears of the cancel.
        m_session->cancel();
        return;
    }
    // No export running: either between two parts or waiting to retry a failed one.
    const bool waitingToRetry = bool(m_activationObserver);
    QObject::disconnect(m_activationObserver);
    if (waitingToRetry)
        removePartFile(m_currentIndex);
    finish(base::errors::cancelled());
}

void SplitRun::exportPart(qint64 index, int attempt)
{
    if (m_finished)
        return;
    m_currentIndex = index;
    holdBackgroundTask();
    reportProgress(index, 0.0);
    if (m_finished)   // the progress handler may have cancelled the run
        return;

    const QString outputPath = m_plan.partPath(index + 1);
    if (QFile::exists(outputPath) && !QFile::remove(outputPath))
        qCWarning(lcProcessing) << "Unable to remove old part file" << outputPath;

    m_session = m_sessionFactory.create(m_plan.sourcePath, m_plan.preset);
    if (!m_session) {
        attemptFailed(index, attempt, base::errors::make(base::Error::EncodeFailed));
        return;
    }

    const PartPlanning::PartRange seconds = range(index);
    const qint32 timescale = m_plan.duration.timescale;
    media::TimeRange timeRange{media::MediaTime::fromSeconds(seconds.start, timescale),
                               index + 1 == m_plan.partCount ? m_plan.duration
                                                             : media::MediaTime::fromSeconds(seconds.end, timescale)};
    m_session->setOutputPath(outputPath);
    m_session->setOptimizeForNetworkUse(true);
    m_session->setTimeRange(timeRange);

    m_progressTicker.start(m_scheduler);

    // The session posts its completion to the main thread and owns nothing of it once posted,
    // so the completion may destroy the session.
    media::ExportSession *session = m_session.get();
    session->exportAsynchronously(
        base::guarded(this, [this, session, index, attempt] { sessionFinished(session, index, attempt); }));
}

void SplitRun::sessionFinished(const media::ExportSession *finishedSession, qint64 index, int attempt)
{
    if (m_finished || !m_session || m_session.get() != finishedSession)
        return;
    m_progressTicker.stop();
    const auto session = std::move(m_session);

    if (m_cancelRequested) {
        removePartFile(index);
        finish(base::errors::cancelled());
        return;
    }

    if (session->status() != media::ExportSession::Status::Completed) {
        attemptFailed(index, attempt, session->error().value_or(base::errors::make(base::Error::EncodeFailed)));
        return;
    }

    reportProgress(index, 1.0);
    if (index + 1 == m_plan.partCount) {
        finish(m_plan.partCount);
        return;
    }
    exportPart(index + 1, 0);
}

void SplitRun::attemptFailed(qint64 index, int attempt, const base::Error &error)
{
    qCInfo(lcProcessing) << "Part" << index + 1 << "attempt" << attempt << "failed:" << error.description;
    const bool retryable = error.is(base::Error::Interrupted) || !m_lifecycle.isActive();
    if (attempt >= maxAttempt || !retryable) {
        finish(error);
        return;
    }
    if (m_lifecycle.isActive())
        exportPart(index, attempt + 1);
    else
        waitForActivation(index, attempt + 1);
}

void SplitRun::waitForActivation(qint64 index, int attempt)
{
    QObject::disconnect(m_activationObserver);
    m_activationObserver = connect(&m_lifecycle, &AppLifecycle::didBecomeActive, this, [this, index, attempt] {
        if (!m_activationObserver)
            return;
        QObject::disconnect(m_activationObserver);
        m_activationObserver = {};
        exportPart(index, attempt);
    });
}

void SplitRun::finish(const base::Result<qint64> &result)
{
    if (m_finished)
        return;
    m_finished = true;
    m_progressTicker.stop();
    QObject::disconnect(m_activationObserver);
    releaseBackgroundTask();
    const auto completion = std::move(m_completion);
    m_completion = nullptr;
    m_progress = nullptr;
    deleteLater();
    if (completion)
        completion(result);
}

void SplitRun::holdBackgroundTask()
{
    if (m_activity->identifier != BackgroundTasks::invalid)
        return;
    std::weak_ptr<BackgroundActivity> weakActivity = m_activity;
    BackgroundTasks *tasks = &m_backgroundTasks;
    m_activity->identifier = m_backgroundTasks.begin(QStringLiteral("Partwise"), [weakActivity, tasks] {
        const auto activity = weakActivity.lock();
        if (!activity || activity->identifier == BackgroundTasks::invalid)
            return;
        tasks->end(activity->identifier);
        activity->identifier = BackgroundTasks::invalid;
    });
}

void SplitRun::releaseBackgroundTask()
{
    if (m_activity->identifier == BackgroundTasks::invalid)
        return;
    m_backgroundTasks.end(m_activity->identifier);
    m_activity->identifier = BackgroundTasks::invalid;
}

void SplitRun::reportProgress(qint64 index, double sessionProgress)
{
    if (m_finished || m_cancelRequested || !m_progress)
        return;
    const PartPlanning::PartRange seconds = range(index);
    const double duration = m_plan.duration.seconds();
    const double done = seconds.start + (seconds.end - seconds.start) * clampedFraction(sessionProgress);
    m_progress(SplitProgress{index + 1, m_plan.partCount, clampedFraction(done / duration)});
}

PartPlanning::PartRange SplitRun::range(qint64 index) const
{
    return PartPlanning::partRange(index, m_plan.partLength, m_plan.duration.seconds());
}

void SplitRun::removePartFile(qint64 index) const
{
    const QString path = m_plan.partPath(index + 1);
    if (QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcProcessing) << "Unable to remove unfinished part file" << path;
}
