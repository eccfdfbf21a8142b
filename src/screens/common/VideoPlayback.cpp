#include "screens/common/VideoPlayback.h"

#include <algorithm>

VideoPlayback::VideoPlayback(QObject *parent)
    : QObject(parent)
{
}

QString VideoPlayback::timeText(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(hours > 0 ? (seconds / 60) % 60 : seconds / 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
                                          .arg(seconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

void VideoPlayback::load()
{
    m_loaded = true;
    m_scrubbing = false;
    m_resumeAfterScrub = false;
    setPlaying(false);
    setEnded(false);
    setPosition(0);
    if (m_duration != 0) {
        m_duration = 0;
        emit durationChanged();
    }
}

void VideoPlayback::setCovered(bool covered)
{
    if (m_covered == covered)
        return;
    m_covered = covered;
    emit coveredChanged();
    if (covered)
        pause();
}

void VideoPlayback::play()
{
    if (!m_loaded || m_covered)
        return;
    // Played to the end: again from the start, whatever the player holds.
    if (m_ended) {
        setEnded(false);
        setPosition(0);
        emit seekRequested(0);
    }
    setPlaying(true);
    emit playRequested();
}

void VideoPlayback::pause()
{
    // Only a playing player: pausing a stopped one would load and hold a frame for nothing.
    if (m_playing)
        emit pauseRequested();
}

void VideoPlayback::togglePlayback()
{
    m_playing ? pause() : play();
}

void VideoPlayback::seek(qint64 position)
{
    if (!m_loaded || !canSeek())
        return;
    setEnded(false);
    setPosition(std::clamp<qint64>(position, 0, m_duration));
    emit seekRequested(m_position);
}

void VideoPlayback::setScrubbing(bool scrubbing)
{
    if (m_scrubbing == scrubbing)
        return;
    m_scrubbing = scrubbing;
    if (scrubbing) {
        m_resumeAfterScrub = m_playing;
        pause();
    } else if (m_resumeAfterScrub) {
        m_resumeAfterScrub = false;
        play();
    }
}

void VideoPlayback::followPlayer(bool playing)
{
    setPlaying(playing);
    if (playing)
        setEnded(false);
}

void VideoPlayback::followPosition(qint64 position)
{
    // While the handle is held, the bar shows where it is, not where the player still reports.
    if (!m_scrubbing)
        setPosition(position);
}

void VideoPlayback::followDuration(qint64 duration)
{
    duration = std::max<qint64>(duration, 0);
    if (m_duration == duration)
        return;
    m_duration = duration;
    emit durationChanged();
}

void VideoPlayback::followEnd()
{
    // The player stopped at the end; it waits at the start, showing that frame, with the play
    // button back. It does not loop.
    setPlaying(false);
    setEnded(true);
    setPosition(0);
    emit seekRequested(0);
}

void VideoPlayback::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged();
}

void VideoPlayback::setEnded(bool ended)
{
    if (m_ended == ended)
        return;
    m_ended = ended;
    emit endedChanged();
}

void VideoPlayback::setPosition(qint64 position)
{
    if (m_position == position)
        return;
    m_position = position;
    emit positionChanged();
}
