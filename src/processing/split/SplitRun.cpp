#include "processing/split/SplitRun.h"

#include "base/MainThread.h"
#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "media/SceneChanges.h"
#include "media/SoundLevels.h"
#include "processing/ProcessingLog.h"
#include "processing/planning/PartPlanning.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds progressInterval{100};
// Steps of the sound's loudness a cut at a pause is placed by.
constexpr double soundStep = 0.05;
// The share of the run's progress given to reading the sound before the first part, and to reading
// it and then the pictures: at the original quality the keyframes' decoding takes longer than the
// copy of the parts, beside an encode it is a small part of the run.
constexpr double soundShare = 0.05;
constexpr double sceneShareOfCopy = 0.6;
constexpr double sceneShareOfEncode = 0.1;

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
        else if (m_soundReader && !m_sound && m_progress)
            m_progress(SplitProgress{1, m_plan.partCount, clampedFraction(m_soundProgress.load()) * readingShare(), true});
        else if (m_soundReader && m_readsScenes && !m_scenesRead && m_progress)
            m_progress(SplitProgress{1, m_plan.partCount,
                                     soundShare + clampedFraction(m_sceneProgress.load()) * (readingShare() - soundShare),
                                     true});
    })
{
    m_activity->identifier = BackgroundTasks::invalid;
}

SplitRun::~SplitRun()
{
    m_soundCancelled = true;
    QObject::disconnect(m_activationObserver);
    if (m_session)
        m_session->cancel();
    releaseBackgroundTask();
}

void SplitRun::start()
{
    if (m_plan.cutAtPauses)
        readSound();
    else
        beginPart(0, media::MediaTime{0, m_plan.duration.timescale});
}

void SplitRun::readSound()
{
    holdBackgroundTask();
    m_soundReader = std::make_unique<base::Worker>("partwise-sound");
    m_progressTicker.start(m_scheduler);
    m_soundReader->run(
        [path = m_plan.sourcePath, this] { return media::readSoundLevels(path, soundStep, m_soundCancelled, m_soundProgress); },
        [this](const media::Result<std::vector<float>> &levels) { soundRead(levels); }, this);
}

void SplitRun::soundRead(const media::Result<std::vector<float>> &levels)
{
    m_progressTicker.stop();
    if (m_finished)
        return;
    if (!levels.ok()) {
        finish(levels.error());
        return;
    }
    m_sound = std::make_shared<PauseCuts::SoundLevels>(PauseCuts::SoundLevels{soundStep, levels.value()});
    if (PauseCuts::isSilent(*m_sound)) {
        readScenes();
        return;
    }
    beginPart(0, media::MediaTime{0, m_plan.duration.timescale});
}

void SplitRun::readScenes()
{
    m_readsScenes = true;
    m_progressTicker.start(m_scheduler);
    m_soundReader->run(
        [path = m_plan.sourcePath, this] { return media::readSceneChanges(path, m_soundCancelled, m_sceneProgress); },
        [this](const media::Result<std::vector<double>> &changes) { scenesRead(changes); }, this);
}

void SplitRun::scenesRead(const media::Result<std::vector<double>> &changes)
{
    m_progressTicker.stop();
    if (m_finished)
        return;
    if (!changes.ok()) {
        finish(changes.error());
        return;
    }
    qCInfo(lcProcessing) << "No sound to cut at;" << changes.value().size() << "scene changes instead";
    m_scenes = changes.value();
    m_scenesRead = true;
    beginPart(0, media::MediaTime{0, m_plan.duration.timescale});
}

double SplitRun::readingShare() const
{
    if (!m_plan.cutAtPauses)
        return 0.0;
    if (!m_readsScenes)
        return soundShare;
    return m_plan.preset == media::ExportPreset::Passthrough ? sceneShareOfCopy : sceneShareOfEncode;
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
    m_soundCancelled = true;
    // No export running: reading the sound, between two parts or waiting to retry a failed one.
    const bool waitingToRetry = bool(m_activationObserver);
    QObject::disconnect(m_activationObserver);
    if (waitingToRetry)
        removePartFile(m_currentIndex);
    finish(base::errors::cancelled());
}

void SplitRun::beginPart(qint64 index, media::MediaTime start)
{
    m_range = plannedRange(index, start);
    m_movedToPause = false;
    exportPart(index, 0);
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

    m_session->setOutputPath(outputPath);
    m_session->setTimeRange(m_range);
    if (m_plan.sizeLimit > 0)
        m_session->setFileSizeLimit(m_plan.sizeLimit);
    m_session->setEndAtKeyframe(m_plan.cutAtKeyframes);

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

    if (partEndedEarly(index, *session))
        return;
    if (cutsMove())
        partMade(index);
    reportProgress(index, 1.0);
    if (cutsMove() ? m_range.end == m_plan.duration : index + 1 == m_plan.partCount) {
        finish(index + 1);
        return;
    }
    beginPart(index + 1, m_range.end);
}

// The size limit ended the part before its planned end: the next part begins there. With cuts at
// pauses, the part is made again up to the quietest moment before that point (it is smaller, so
// the limit holds), once.
bool SplitRun::partEndedEarly(qint64 index, const media::ExportSession &session)
{
    const std::optional<media::MediaTime> endedAt = session.endedEarlyAt();
    if (!endedAt)
        return false;
    if (!(endedAt->seconds() > m_range.start.seconds())) {
        removePartFile(index);
        finish(base::errors::make(base::Error::SizeLimitTooSmall));
        return true;
    }
    if (m_sound && !m_movedToPause) {
        const double cut = PauseCuts::cutBefore(*m_sound, m_range.start.seconds(), endedAt->seconds(),
                                                m_plan.partLength, m_scenes);
        if (cut < endedAt->seconds()) {
            m_movedToPause = true;
            m_range.end = media::MediaTime::fromSeconds(cut, m_plan.duration.timescale);
            exportPart(index, 0);
            return true;
        }
    }
    m_range.end = *endedAt;
    return false;
}

void SplitRun::partMade(qint64 index)
{
    const double end = m_range.end.seconds();
    if (m_plan.rates) {
        const ByteRates &rates = *m_plan.rates;
        const qint64 written = QFileInfo(m_plan.partPath(index + 1)).size();
        if (m_plan.preset == media::ExportPreset::Passthrough) {
            // The middle one of those measured: one part's odd head does not sway the rest.
            if (const auto factor = PartForecast::measuredRecodedFactor(rates, m_range.start.seconds(), end, written)) {
                m_recodedFactors.push_back(*factor);
                std::vector<double> sorted = m_recodedFactors;
                std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2), sorted.end());
                m_plan.recodedFactor = sorted[sorted.size() / 2];
            }
        } else {
            const qint64 source = rates.bytesBetween(rates.stepAt(m_range.start.seconds()), rates.stepAt(end));
            if (source > 0 && written > PartForecast::headerBytes(0)) {
                m_sourceBytes += source;
                m_writtenBytes += written - PartForecast::headerBytes(0);
                m_plan.sizeRatio = double(m_writtenBytes) / double(m_sourceBytes);
            }
        }
    }
    if (end >= m_plan.duration.seconds()) {
        m_plan.partCount = index + 1;   // the last: the count is known now
        m_allPartsMade = true;
        return;
    }
    if (m_plan.rates) {
        const qint64 rest = PartForecast::partsFrom(forecastPlan(), end);
        m_plan.partCount = index + 1 + std::max<qint64>(1, rest);
        return;
    }
    // Without the source's rates, the parts so far show how much of the video one holds.
    const double perPart = std::min(m_plan.partLength, end / double(index + 1));
    const double remaining = m_plan.duration.seconds() - end;
    m_plan.partCount = index + 1 + std::max<qint64>(1, qint64(std::ceil(remaining / perPart - 1e-9)));
}

PartForecast::Plan SplitRun::forecastPlan() const
{
    return PartForecast::Plan{*m_plan.rates,
                              m_plan.duration.seconds(),
                              m_plan.partLength,
                              m_plan.sizeLimit,
                              m_plan.sizeRatio,
                              m_plan.preset == media::ExportPreset::Passthrough,
                              m_plan.recodedFactor};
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
    const double start = m_range.start.seconds();
    const double duration = m_plan.duration.seconds();
    const double done = start + (m_range.end.seconds() - start) * clampedFraction(sessionProgress);
    const double share = readingShare();
    // A part made again shorter (over the size limit, or moved to a pause) starts its share anew:
    // what was shown stays until the run passes it.
    m_reportedFraction = std::max(m_reportedFraction, share + (1.0 - share) * clampedFraction(done / duration));
    const qint64 total = std::max(m_plan.partCount, index + 1);
    // The last part is known once it reaches the end with no limit to cut it short; with a limit,
    // once it is made (a copy's re-encoded frames may still end it early).
    const bool lastUnderWay = index + 1 == total && m_range.end == m_plan.duration && m_plan.sizeLimit <= 0;
    m_progress(SplitProgress{index + 1, total, m_reportedFraction, cutsMove() && !lastUnderWay && !m_allPartsMade});
}

// Without a size limit or pauses, parts lie on a fixed grid of the part length; otherwise each
// begins where the one before ended.
media::TimeRange SplitRun::plannedRange(qint64 index, media::MediaTime start) const
{
    const qint32 timescale = m_plan.duration.timescale;
    if (!cutsMove()) {
        const PartPlanning::PartRange seconds = PartPlanning::partRange(index, m_plan.partLength, m_plan.duration.seconds());
        return {media::MediaTime::fromSeconds(seconds.start, timescale),
                index + 1 == m_plan.partCount ? m_plan.duration : media::MediaTime::fromSeconds(seconds.end, timescale)};
    }
    const double from = start.seconds();
    double end = from + m_plan.partLength;
    // An encoder's part is planned to end where the limit is expected to be reached, so that it is
    // seldom made twice; a copy finds that place itself, to the frame.
    if (m_plan.sizeLimit > 0 && m_plan.rates && m_plan.preset != media::ExportPreset::Passthrough) {
        const double expected = PartForecast::partEnd(forecastPlan(), from);
        if (expected > from)
            end = std::min(end, expected);
    }
    if (end >= m_plan.duration.seconds())
        return {start, m_plan.duration};
    const double cut = m_sound ? PauseCuts::cutBefore(*m_sound, from, end, m_plan.partLength,
                                                      m_scenes)
                               : end;
    return {start, media::MediaTime::fromSeconds(cut, timescale)};
}

void SplitRun::removePartFile(qint64 index) const
{
    const QString path = m_plan.partPath(index + 1);
    if (QFile::exists(path) && !QFile::remove(path))
        qCWarning(lcProcessing) << "Unable to remove unfinished part file" << path;
}
