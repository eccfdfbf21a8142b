#pragma once

#include "base/Worker.h"
#include "media/ExportSession.h"
#include "media/MediaErrors.h"
#include "processing/planning/PartForecast.h"
#include "processing/planning/PartPlanning.h"
#include "processing/planning/PauseCuts.h"
#include "processing/split/Splitter.h"

#include "platform/Ticker.h"

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

// One split run: exports the parts one after another, each beginning where the one before ended
// (a size limit or a cut at a pause ends a part before its length), samples the session's progress ten
// times a second (a Ticker on the service's Scheduler), holds a background task while it works and retries interrupted parts.
// Deletes itself after its completion has been delivered.
class SplitRun : public QObject
{
    Q_OBJECT

public:
    struct Plan
    {
        QString sourcePath;
        media::MediaTime duration;   // of the source, in its container's timescale
        double partLength = 0.0;     // seconds
        qint64 partCount = 0;        // at least 1; a guess when cuts move (size limit, pauses)
        media::ExportPreset preset = media::ExportPreset::Passthrough;
        std::function<QString(qint64 number)> partPath;
        qint64 sizeLimit = 0;        // bytes per part; 0: none
        // Cut at the quietest moment before each part's end; the sound's levels are read first.
        bool cutAtPauses = false;
        // Each part ends before the last keyframe the part length reaches (nothing re-encoded).
        bool cutAtKeyframes = false;
        // Where the source's bytes lie, and the bytes the preset writes for one of them (1 when
        // copied; measured on the parts made so far once there are some).
        std::shared_ptr<const ByteRates> rates;
        double sizeRatio = 1.0;
        // A copy's re-encoded frames over the source's (see PartForecast), measured likewise.
        double recodedFactor = PartForecast::usualRecodedFactor;
    };

    static constexpr int maxAttempt = 3;   // attempts 0...3: a part is tried at most four times

    SplitRun(Plan plan, media::ExportSessionFactory &sessionFactory, const Splitter::Ports &ports,
             Splitter::ProgressHandler progress,
             Splitter::Completion completion, QObject *parent = nullptr);
    ~SplitRun() override;

    void start();
    void cancel();
    bool isFinished() const { return m_finished; }

private:
    // Shared by every step of the run; the expiration handler only holds it weakly.
    struct BackgroundActivity
    {
        int identifier = 0;
    };

    void readSound();
    void soundRead(const media::Result<std::vector<float>> &levels);
    // A video without sound (or silent throughout) has its cuts moved to scene changes instead.
    void readScenes();
    void scenesRead(const media::Result<std::vector<double>> &changes);
    // The share of the run's progress the reading before the first part takes.
    double readingShare() const;
    void beginPart(qint64 index, media::MediaTime start);
    void exportPart(qint64 index, int attempt);
    bool partEndedEarly(qint64 index, const media::ExportSession &session);
    void sessionFinished(const media::ExportSession *finishedSession, qint64 index, int attempt);
    void attemptFailed(qint64 index, int attempt, const base::Error &error);
    void waitForActivation(qint64 index, int attempt);
    void finish(const base::Result<qint64> &result);

    void holdBackgroundTask();
    void releaseBackgroundTask();
    void reportProgress(qint64 index, double sessionProgress);
    bool cutsMove() const { return m_plan.sizeLimit > 0 || m_plan.cutAtPauses || m_plan.cutAtKeyframes; }
    media::TimeRange plannedRange(qint64 index, media::MediaTime start) const;
    PartForecast::Plan forecastPlan() const;
    // A part was made: the preset's bytes measured on it, and the parts still to come counted anew.
    void partMade(qint64 index);
    void removePartFile(qint64 index) const;

    Plan m_plan;
    media::ExportSessionFactory &m_sessionFactory;
    AppLifecycle &m_lifecycle;
    BackgroundTasks &m_backgroundTasks;
    Scheduler &m_scheduler;
    Splitter::ProgressHandler m_progress;
    Splitter::Completion m_completion;

    std::shared_ptr<BackgroundActivity> m_activity;
    std::unique_ptr<media::ExportSession> m_session;
    Ticker m_progressTicker;
    QMetaObject::Connection m_activationObserver;
    qint64 m_currentIndex = 0;
    // Cuts at pauses: the sound's levels, read on a worker of the run's own before the first part.
    // (The reader's task uses the two atomics: the worker, declared after them, goes first.)
    std::atomic<bool> m_soundCancelled{false};
    std::atomic<double> m_soundProgress{0.0};
    std::atomic<double> m_sceneProgress{0.0};
    std::shared_ptr<const PauseCuts::SoundLevels> m_sound;
    PauseCuts::SceneChanges m_scenes;   // read only where the sound is silent throughout
    bool m_readsScenes = false;
    bool m_scenesRead = false;
    std::unique_ptr<base::Worker> m_soundReader;
    media::TimeRange m_range;     // of the current part
    bool m_movedToPause = false;  // the current part's size cut was moved back to a pause
    // The run's progress as last reported: it never goes back, whatever a part's export restarts.
    double m_reportedFraction = 0.0;
    // Bytes the parts so far were written in, and those of the source they show.
    qint64 m_writtenBytes = 0;
    qint64 m_sourceBytes = 0;
    std::vector<double> m_recodedFactors;   // of the copied parts that began inside a group
    bool m_allPartsMade = false;
    bool m_cancelRequested = false;
    bool m_finished = false;
};
