#pragma once

#include <QObject>
#include <QString>

// One video player's state and the commands it follows, for a screen's view model to own and
// its view to bind. The player itself lives in the view (VideoPlayer.qml): it does what
// playRequested / pauseRequested / seekRequested ask and reports what really happens through
// the follow* calls. Everything the controls show (the play button, the seek bar, the times)
// comes from here.
class VideoPlayback : public QObject
{
    Q_OBJECT
    // True from a play command while the player plays or waits to play; the play button shows otherwise.
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    // Played to the end: the player waits at the start, and play starts it from there.
    Q_PROPERTY(bool ended READ hasEnded NOTIFY endedChanged)
    // Milliseconds; the duration is 0 until the player knows it.
    Q_PROPERTY(qint64 position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool canSeek READ canSeek NOTIFY durationChanged)
    // "1:05", or "1:02:05" from an hour on.
    Q_PROPERTY(QString positionText READ positionText NOTIFY positionChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    // Something the screen shows covers the player: it is paused and stays so until uncovered.
    Q_PROPERTY(bool covered READ isCovered NOTIFY coveredChanged)

public:
    explicit VideoPlayback(QObject *parent = nullptr);

    bool isPlaying() const { return m_playing; }
    bool hasEnded() const { return m_ended; }
    qint64 position() const { return m_position; }
    qint64 duration() const { return m_duration; }
    bool canSeek() const { return m_duration > 0; }
    QString positionText() const { return timeText(m_position); }
    QString durationText() const { return timeText(m_duration); }
    bool isCovered() const { return m_covered; }

    static QString timeText(qint64 milliseconds);

    // A new file went to the player: at the start, paused, its duration not known yet. Until the
    // first load there is nothing to play.
    void load();
    // Covering pauses; while covered, nothing starts playback.
    void setCovered(bool covered);

    // The play button, a click on the video, Space.
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void togglePlayback();
    // The seek bar: clamped to the video; the bar shows the new place at once.
    Q_INVOKABLE void seek(qint64 position);
    // The keys: from where the bar shows, clamped to the video.
    Q_INVOKABLE void seekBy(qint64 delta) { seek(m_position + delta); }
    // The seek bar's handle is held: playback pauses meanwhile and goes on when it is let go.
    Q_INVOKABLE void setScrubbing(bool scrubbing);

    // The view's player, at every change: whether it plays, where it is, how long the file is,
    // and that it reached the end.
    Q_INVOKABLE void followPlayer(bool playing);
    Q_INVOKABLE void followPosition(qint64 position);
    Q_INVOKABLE void followDuration(qint64 duration);
    Q_INVOKABLE void followEnd();

signals:
    void playingChanged();
    void endedChanged();
    void positionChanged();
    void durationChanged();
    void coveredChanged();
    // The view's player follows these.
    void playRequested();
    void pauseRequested();
    void seekRequested(qint64 position);

private:
    void setPlaying(bool playing);
    void setEnded(bool ended);
    void setPosition(qint64 position);

    bool m_loaded = false;
    bool m_playing = false;
    bool m_ended = false;
    bool m_covered = false;
    bool m_scrubbing = false;
    bool m_resumeAfterScrub = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
};
