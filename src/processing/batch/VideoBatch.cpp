/*
 * Takes the videos through prepare, split and keep one at a time, as a state machine driven by the
 * steps' completions. prepareCurrent() leads to prepared(), which splits at once or waits for
 * choose(); splitEnded() has the parts kept, and next() goes on to the following video or
 * finishes. A result must be recorded before next() is called, because next() reads the last one
 * to decide whether the run goes on.
 */
#include "processing/batch/VideoBatch.h"

#include "base/MainThread.h"
#include "processing/ProcessingLog.h"

#include <QFileInfo>
#include <QStringList>

VideoBatch::VideoBatch(QList<QUrl> sources, Steps &steps, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_steps(steps)
{
}

QString VideoBatch::nameOf(const QUrl &source)
{
    return source.isLocalFile() ? QFileInfo(source.toLocalFile()).fileName() : source.fileName();
}

void VideoBatch::start(std::optional<SplitOptions> choice)
{
    // The phase never returns to idle, so one batch object makes one run and a second start does
    // nothing.
    if (m_phase != Phase::idle)
        return;
    m_choice = std::move(choice);
    if (m_sources.isEmpty()) {
        finish(false);
        return;
    }
    qCInfo(lcProcessing) << "splitting" << m_sources.size() << "videos";
    prepareCurrent();
}

void VideoBatch::choose(const SplitOptions &options)
{
    if (m_phase != Phase::awaitingChoice)
        return;
    m_choice = options;
    splitCurrent();
}

void VideoBatch::cancel()
{
    if (m_phase == Phase::idle || m_phase == Phase::finished || m_cancelled)
        return;
    m_cancelled = true;
    // While a choice is awaited no step is under way, so no completion would come to end the run;
    // it is recorded and finished here. In the other phases the stopped step's completion does
    // both.
    if (m_phase == Phase::awaitingChoice) {
        record(base::errors::cancelled());
        finish(true);
    } else
        m_steps.cancel();
}

double VideoBatch::fractionCompleted(double ofCurrent) const
{
    if (m_sources.isEmpty())
        return 0.0;
    // With four videos, the third (index 2) being half split gives (2 + 0.5) / 4 = 0.625.
    return (m_current + ofCurrent) / double(m_sources.size());
}

qint64 VideoBatch::totalParts() const
{
    qint64 total = 0;
    for (const VideoResult &result : m_results)
        total += result.kept.ok() ? result.kept.value().partCount : 0;
    return total;
}

QString VideoBatch::failureText() const
{
    QStringList lines;
    for (const VideoResult &result : m_results)
        if (!result.kept.ok())
            lines.append(result.name + QStringLiteral(": ") + result.kept.error().description);
    return lines.join(u'\n');
}

// The steps' completions are bound to the batch: one that arrives after it is gone does nothing.
void VideoBatch::prepareCurrent()
{
    setPhase(Phase::preparing);
    m_steps.prepare(m_sources.at(m_current),
                    base::guarded(this, [this](const std::optional<base::Error> &failure) { prepared(failure); }));
}

void VideoBatch::prepared(const std::optional<base::Error> &failure)
{
    if (failure || m_cancelled) {
        if (failure && !failure->is(base::Error::Cancelled))
            qCInfo(lcProcessing) << "video" << position() << "of" << size() << "refused";
        // Without a failure, the cancel came while the video was still being made ready, so it
        // counts as Cancelled even though preparing it succeeded.
        record(failure.value_or(base::errors::cancelled()));
        next();
        return;
    }
    if (m_choice) {
        splitCurrent();
        return;
    }
    // The phase changes before the signal goes out, so a connected slot may call choose()
    // directly; choose() ignores calls in other phases.
    setPhase(Phase::awaitingChoice);
    emit choiceNeeded();
}

// Needs m_choice to be set: choose() stores it just before the call, and prepared() tests it.
void VideoBatch::splitCurrent()
{
    setPhase(Phase::splitting);
    m_steps.split(m_sources.at(m_current), *m_choice,
                  base::guarded(this, [this](const base::Result<qint64> &partCount) { splitEnded(partCount); }));
}

void VideoBatch::splitEnded(const base::Result<qint64> &partCount)
{
    // A split that succeeds despite a cancel still has its parts kept; next() then ends the run.
    if (!partCount.ok()) {
        record(partCount.error());
    } else if (const base::Result<QString> folder = m_steps.keep(m_sources.at(m_current), partCount.value());
               folder.ok()) {
        record(Kept{folder.value(), partCount.value()});
    } else {
        record(folder.error());
    }
    next();
}

void VideoBatch::record(base::Result<Kept> kept)
{
    m_results.append({m_sources.at(m_current), currentName(), std::move(kept)});
    emit videoEnded();
}

// A cancel, or a step that reports one, ends the run after the video it stopped.
void VideoBatch::next()
{
    const base::Result<Kept> &last = m_results.constLast().kept;
    if (m_cancelled || (!last.ok() && last.error().is(base::Error::Cancelled))) {
        finish(true);
        return;
    }
    if (m_current + 1 >= m_sources.size()) {
        finish(false);
        return;
    }
    ++m_current;
    prepareCurrent();
}

void VideoBatch::finish(bool cancelled)
{
    // Set here as well as in cancel(), because a step can report Cancelled without cancel() having
    // been called.
    m_cancelled = cancelled;
    setPhase(Phase::finished);
    emit finished();
}

void VideoBatch::setPhase(Phase phase)
{
    // When preparing fails and another video follows, the phase stays at preparing and no
    // phaseChanged() is sent; videoEnded() still tells that the video changed.
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}
