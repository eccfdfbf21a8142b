#pragma once

#include "base/Result.h"
#include "processing/planning/SplitOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// Several videos split one after another with one choice of split: each is made ready, split,
// and its parts kept in a folder of their own. A video that fails is named in the results and the
// others go on; a cancel ends the whole run. The app's selection screen and the command line give
// the steps (how a video is made ready, split and kept); the order, the one choice and what came of
// each video are kept here. Runs on the main thread; the steps may answer at once or later.
class VideoBatch : public QObject
{
    Q_OBJECT

public:
    enum class Phase { idle, preparing, awaitingChoice, splitting, finished };

    // Where one video's parts went.
    struct Kept
    {
        QString folder;
        qint64 partCount = 0;
    };
    // What became of one video: its parts, or the error that ended it.
    struct VideoResult
    {
        QUrl source;
        QString name;   // the file's name, as the user knows the video
        base::Result<Kept> kept;
    };

    // What is done to each video. Every completion is called once; a Cancelled error ends the run.
    class Steps
    {
    public:
        using Prepared = std::function<void(const std::optional<base::Error> &failure)>;
        using Split = std::function<void(const base::Result<qint64> &partCount)>;

        virtual ~Steps() = default;
        // Makes the video ready to split (copied into the working copy, or read where it is).
        virtual void prepare(const QUrl &source, Prepared done) = 0;
        virtual void split(const QUrl &source, const SplitOptions &options, Split done) = 0;
        // Puts the parts of a split video where they stay: the folder's path.
        virtual base::Result<QString> keep(const QUrl &source, qint64 partCount) = 0;
        // Stops the step under way; it then reports Cancelled.
        virtual void cancel() = 0;
    };

    VideoBatch(QList<QUrl> sources, Steps &steps, QObject *parent = nullptr);

    // The file name of a video as the results and the user name it.
    static QString nameOf(const QUrl &source);

    // Begins with the first video. Without a choice, the first video that is ready waits for
    // choose() (choiceNeeded()); the videos after it are split with the same choice.
    void start(std::optional<SplitOptions> choice = std::nullopt);
    void choose(const SplitOptions &options);
    // Ends the run: the step under way is stopped and no further video is begun.
    void cancel();

    Phase phase() const { return m_phase; }
    int size() const { return int(m_sources.size()); }
    int position() const { return m_current + 1; }   // counted from 1
    QString currentName() const { return nameOf(m_sources.value(m_current)); }
    std::optional<SplitOptions> choice() const { return m_choice; }
    // Of the whole run, given how far the current video's split is (0...1).
    double fractionCompleted(double ofCurrent) const;

    // Every video begun, in order, the one a cancel stopped with Cancelled; the ones not begun are missing.
    const QList<VideoResult> &results() const { return m_results; }
    bool wasCancelled() const { return m_cancelled; }
    bool anySucceeded() const { return totalParts() > 0; }
    qint64 totalParts() const;
    // "name: why", a line for each video that failed.
    QString failureText() const;

signals:
    void phaseChanged();
    void choiceNeeded();
    // A video had its turn: its result is the last of results().
    void videoEnded();
    // Once, when every video had its turn or the run was cancelled.
    void finished();

private:
    void prepareCurrent();
    void prepared(const std::optional<base::Error> &failure);
    void splitCurrent();
    void splitEnded(const base::Result<qint64> &partCount);
    void record(base::Result<Kept> kept);
    void next();
    void finish(bool cancelled);
    void setPhase(Phase phase);

    const QList<QUrl> m_sources;
    Steps &m_steps;
    int m_current = 0;
    Phase m_phase = Phase::idle;
    std::optional<SplitOptions> m_choice;
    QList<VideoResult> m_results;
    bool m_cancelled = false;
};
