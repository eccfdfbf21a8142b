#pragma once

#include "media/ExportSession.h"
#include "processing/planning/PartPlanning.h"
#include "processing/split/Splitter.h"

#include "platform/Ticker.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

// One split run: exports the parts one after another, samples the session's progress ten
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
        qint64 partCount = 0;        // at least 1
        media::ExportPreset preset = media::ExportPreset::Passthrough;
        std::function<QString(qint64 number)> partPath;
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

    void exportPart(qint64 index, int attempt);
    void sessionFinished(const media::ExportSession *finishedSession, qint64 index, int attempt);
    void attemptFailed(qint64 index, int attempt, const base::Error &error);
    void waitForActivation(qint64 index, int attempt);
    void finish(const base::Result<qint64> &result);

    void holdBackgroundTask();
    void releaseBackgroundTask();
    void reportProgress(qint64 index, double sessionProgress);
    PartPlanning::PartRange range(qint64 index) const;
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
    bool m_cancelRequested = false;
    bool m_finished = false;
};
