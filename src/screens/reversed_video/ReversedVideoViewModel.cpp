#include "screens/reversed_video/ReversedVideoViewModel.h"

#include "app/state/AppEnvironment.h"
#include "base/MainThread.h"
#include "processing/PartwiseService.h"
#include "screens/common/BundledConfiguration.h"

ReversedVideoViewModel::ReversedVideoViewModel(QObject *parent)
    : QObject(parent)
    , m_crossPromoApps(BundledConfiguration::bundled().crossPromoApps)
{
    m_player.setAudioOutput(&m_audioOutput);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &ReversedVideoViewModel::followPlayer);
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &ReversedVideoViewModel::followMediaStatus);
    // The state as it is when observation begins, then every change.
    followPlayer();
}

void ReversedVideoViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
}

QUrl ReversedVideoViewModel::reversedFileURL() const
{
    PartwiseService *service = m_environment ? m_environment->partwiseService() : nullptr;
    return service ? service->reversedFileURL() : QUrl();
}

QVariantList ReversedVideoViewModel::shareItems() const
{
    const QUrl url = reversedFileURL();
    return url.isEmpty() ? QVariantList() : QVariantList{url};
}

void ReversedVideoViewModel::appear()
{
    const QUrl url = reversedFileURL();
    if (url.isEmpty()) {
        setLoadingPoster(false);
        return;
    }
    // A player that already has the file keeps it (and its position).
    if (m_player.source().isEmpty())
        m_player.setSource(url);
    loadPoster();
}

void ReversedVideoViewModel::loadPoster()
{
    if (m_posterRequested)
        return;
    m_posterRequested = true;
    // Decoded on a worker thread; the answer comes back on the main thread unless this screen is gone.
    m_environment->partwiseService()->thumbnail(
        reversedFileURL(), 0.0, posterMaximumSize.width(), posterMaximumSize.height(),
        base::guarded(this, [this](std::optional<QImage> image) {
            if (image && !image->isNull()) {
                m_posterImage = *image;
                emit posterImageChanged();
            }
            setLoadingPoster(false);
        }));
}

void ReversedVideoViewModel::disappear()
{
    pausePlayback();
}

void ReversedVideoViewModel::play()
{
    setStartedPlayback();
    m_player.play();
}

void ReversedVideoViewModel::share()
{
    pausePlayback();
    setSharePresented(true);
}

void ReversedVideoViewModel::shareFinished(bool completed)
{
    setSharePresented(false);
    if (completed)
        setDoneAlertPresented(true);
}

void ReversedVideoViewModel::doneAlertDismissed()
{
    setDoneAlertPresented(false);
}

void ReversedVideoViewModel::openCrossPromo(const QString &appStoreURL)
{
    if (m_environment)
        CrossPromoApp::openStoreLink(appStoreURL, m_environment->urlOpener());
}

void ReversedVideoViewModel::followPlayer()
{
    // A player asked to play a file it cannot read stays in its playing state with nothing to
    // show; the play button comes back for it.
    setPlaying(m_player.playbackState() == QMediaPlayer::PlayingState
               && m_player.mediaStatus() != QMediaPlayer::InvalidMedia);
    if (m_isPlaying)
        setStartedPlayback();
}

void ReversedVideoViewModel::followMediaStatus(QMediaPlayer::MediaStatus status)
{
    // Played to the end: back to the start, held paused there (showing that frame) until played
    // again. No looping.
    if (status == QMediaPlayer::EndOfMedia) {
        m_player.pause();
        m_player.setPosition(0);
    }
    followPlayer();
}

void ReversedVideoViewModel::pausePlayback()
{
    // Only a playing player: pausing a stopped one would load and hold a frame for nothing.
    if (m_player.playbackState() == QMediaPlayer::PlayingState)
        m_player.pause();
}

void ReversedVideoViewModel::setLoadingPoster(bool loading)
{
    if (loading == m_isLoadingPoster)
        return;
    m_isLoadingPoster = loading;
    emit isLoadingPosterChanged();
}

void ReversedVideoViewModel::setPlaying(bool playing)
{
    if (playing == m_isPlaying)
        return;
    m_isPlaying = playing;
    emit isPlayingChanged();
}

void ReversedVideoViewModel::setStartedPlayback()
{
    if (m_hasStartedPlayback)
        return;
    m_hasStartedPlayback = true;
    emit hasStartedPlaybackChanged();
}

void ReversedVideoViewModel::setSharePresented(bool presented)
{
    if (presented == m_isSharePresented)
        return;
    m_isSharePresented = presented;
    emit isSharePresentedChanged();
}

void ReversedVideoViewModel::setDoneAlertPresented(bool presented)
{
    if (presented == m_doneAlertPresented)
        return;
    m_doneAlertPresented = presented;
    emit doneAlertPresentedChanged();
}
