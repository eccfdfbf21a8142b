#pragma once

#include "screens/common/CrossPromoApp.h"
#include "screens/common/VideoPlayback.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QVariantList>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The reversed copy of a part: its player (loaded on the first appearance, never started by
// itself), the poster shown until playback first starts, the player's controls, "Set" through the
// share sheet with the "Done" alert, and the promoted apps. The player lives in the view
// (VideoPlayer): it plays `source`, driven by `playback`, which is paused while the share sheet
// or the alert covers it.
class ReversedVideoViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    // The reversed file, from the first appearance on; empty before.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    // The first frame, fitted inside posterMaximumSize; null until made or when it could not be.
    Q_PROPERTY(QImage posterImage READ posterImage NOTIFY posterImageChanged)
    Q_PROPERTY(bool hasPosterImage READ hasPosterImage NOTIFY posterImageChanged)
    Q_PROPERTY(bool isLoadingPoster READ isLoadingPoster NOTIFY isLoadingPosterChanged)
    Q_PROPERTY(VideoPlayback *playback READ playback CONSTANT)
    // Once playback has started, however it was started, the poster never shows again.
    Q_PROPERTY(bool hasStartedPlayback READ hasStartedPlayback NOTIFY hasStartedPlaybackChanged)
    Q_PROPERTY(bool isSharePresented READ isSharePresented NOTIFY isSharePresentedChanged)
    Q_PROPERTY(bool doneAlertPresented READ doneAlertPresented NOTIFY doneAlertPresentedChanged)
    // What went wrong in the last share, while its alert shows; empty otherwise.
    Q_PROPERTY(QString shareFailure READ shareFailure NOTIFY shareFailureChanged)
    // What "Set" shares: the one reversed file.
    Q_PROPERTY(QVariantList shareItems READ shareItems NOTIFY environmentChanged)
    // Promoted apps 1-3 and 4-6: { appStoreURL, imageSource }.
    Q_PROPERTY(QVariantList firstPromoRow READ firstPromoRow CONSTANT)
    Q_PROPERTY(QVariantList secondPromoRow READ secondPromoRow CONSTANT)

public:
    static constexpr QSize posterMaximumSize{1280, 1280};

    explicit ReversedVideoViewModel(QObject *parent = nullptr);

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);

    QUrl source() const { return m_source; }
    QImage posterImage() const { return m_posterImage; }
    bool hasPosterImage() const { return !m_posterImage.isNull(); }
    bool isLoadingPoster() const { return m_isLoadingPoster; }
    VideoPlayback *playback() { return &m_playback; }
    bool hasStartedPlayback() const { return m_hasStartedPlayback; }
    bool isSharePresented() const { return m_isSharePresented; }
    bool doneAlertPresented() const { return m_doneAlertPresented; }
    QString shareFailure() const { return m_shareFailure; }
    QVariantList shareItems() const;
    QVariantList firstPromoRow() const { return CrossPromoApp::rowModel(m_crossPromoApps, 0); }
    QVariantList secondPromoRow() const { return CrossPromoApp::rowModel(m_crossPromoApps, 3); }

    // Each time the screen appears: the first time loads the reversed file and makes the poster;
    // later appearances keep what is loaded.
    Q_INVOKABLE void appear();
    // Each time the screen goes away: pauses playback.
    Q_INVOKABLE void disappear();
    // "Set": presents the share sheet, which pauses playback while it is open.
    Q_INVOKABLE void share();
    // The share sheet has closed; a completed activity brings up the "Done" alert, a failed one
    // its failure's text.
    Q_INVOKABLE void shareFinished(bool completed, const QString &failure = {});
    Q_INVOKABLE void doneAlertDismissed();
    Q_INVOKABLE void shareFailureDismissed();
    // A promoted app's icon: opens its store link when the text forms a URL.
    Q_INVOKABLE void openCrossPromo(const QString &appStoreURL);

signals:
    void environmentChanged();
    void sourceChanged();
    void posterImageChanged();
    void isLoadingPosterChanged();
    void hasStartedPlaybackChanged();
    void isSharePresentedChanged();
    void doneAlertPresentedChanged();
    void shareFailureChanged();

private:
    QUrl reversedFileURL() const;
    void loadPoster();
    void setLoadingPoster(bool loading);
    void setStartedPlayback();
    void setSharePresented(bool presented);
    void setDoneAlertPresented(bool presented);
    void setShareFailure(const QString &failure);

    QPointer<AppEnvironment> m_environment;
    QList<CrossPromoApp> m_crossPromoApps;
    QUrl m_source;
    QImage m_posterImage;
    bool m_posterRequested = false;
    bool m_isLoadingPoster = true;
    VideoPlayback m_playback;
    bool m_hasStartedPlayback = false;
    bool m_isSharePresented = false;
    bool m_doneAlertPresented = false;
    QString m_shareFailure;
};
