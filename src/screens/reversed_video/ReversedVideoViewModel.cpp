/*
 * Drives the screen for one reversed file: it hands the file to the player, fetches a poster, and
 * steps through sharing and its outcome. The setters signal only real changes, and the constructor
 * hangs the rest on those signals: the first start of playback retires the poster, and the share
 * and alert flags together decide whether the player counts as covered.
 */
#include "screens/reversed_video/ReversedVideoViewModel.h"

#include "app/state/AppEnvironment.h"
#include "base/MainThread.h"
#include "processing/PartwiseService.h"
#include "screens/common/BundledConfiguration.h"

ReversedVideoViewModel::ReversedVideoViewModel(QObject *parent)
    : QObject(parent)
    , m_crossPromoApps(BundledConfiguration::bundled().crossPromoApps)
{
    // However playback started (the play button, the surface, Space), the poster has had its time.
    connect(&m_playback, &VideoPlayback::playingChanged, this, [this] {
        // playingChanged also fires when playback stops, and only a start counts.
        if (m_playback.isPlaying())
            setStartedPlayback();
    });
    // The share sheet and the alert cover the player.
    const auto follow = [this] { m_playback.setCovered(m_isSharePresented || m_doneAlertPresented); };
    // Both signals run the same check, since either flag alone keeps the player covered. When the
    // sheet gives way to the alert, the player is uncovered for a moment, but uncovering never
    // starts playback by itself.
    connect(this, &ReversedVideoViewModel::isSharePresentedChanged, this, follow);
    connect(this, &ReversedVideoViewModel::doneAlertPresentedChanged, this, follow);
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
    // An empty list rather than a list holding an empty URL when there is no file.
    return url.isEmpty() ? QVariantList() : QVariantList{url};
}

void ReversedVideoViewModel::appear()
{
    const QUrl url = reversedFileURL();
    // Without a file the loading state ends, but neither the source nor the poster request is
    // marked as done, so a later appearance tries again.
    if (url.isEmpty()) {
        setLoadingPoster(false);
        return;
    }
    // A player that already has the file keeps it (and its position).
    if (m_source.isEmpty()) {
        m_source = url;
        // Before sourceChanged: load() resets position and duration, and would wipe a duration the
        // player reports while handling that signal.
        m_playback.load();
        emit sourceChanged();
    }
    loadPoster();
}

void ReversedVideoViewModel::loadPoster()
{
    // Reached only with a non-empty file URL, which implies an environment and a service; that is
    // why both are used below without a check. The flag is not cleared after a failure, so the
    // poster is requested once per view model.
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
            // Ends loading on failure too, and after the image is stored, so listeners find the
            // poster already there.
            setLoadingPoster(false);
        }));
}

void ReversedVideoViewModel::disappear()
{
    // This only asks the player to pause; the playing state changes when the player reports back.
    m_playback.pause();
}

void ReversedVideoViewModel::share()
{
    setSharePresented(true);
}

void ReversedVideoViewModel::shareFinished(bool completed, const QString &failure)
{
    // The sheet's flag falls before the alert's rises, so the two are not presented together. A
    // share that neither completed nor gave a reason leaves the failure text empty.
    setSharePresented(false);
    if (completed)
        setDoneAlertPresented(true);
    else
        setShareFailure(failure);
}

void ReversedVideoViewModel::shareFailureDismissed()
{
    setShareFailure({});
}

void ReversedVideoViewModel::setShareFailure(const QString &failure)
{
    if (failure == m_shareFailure)
        return;
    m_shareFailure = failure;
    emit shareFailureChanged();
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

void ReversedVideoViewModel::setLoadingPoster(bool loading)
{
    if (loading == m_isLoadingPoster)
        return;
    m_isLoadingPoster = loading;
    emit isLoadingPosterChanged();
}

void ReversedVideoViewModel::setStartedPlayback()
{
    // One way: later pauses or replays do not bring the poster back.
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
