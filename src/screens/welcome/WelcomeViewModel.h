#pragma once

#include "screens/common/CrossPromoApp.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <chrono>

class AppEnvironment;
Q_MOC_INCLUDE("app/state/AppEnvironment.h")

// The root screen: the staged entrance (once per screen lifetime), the looping animations that
// restart when the app comes back to the front and run only while the screen is seen,
// "Get Started", the settings sheet and the promoted apps.
class WelcomeViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(bool heroVisible READ heroVisible NOTIFY heroVisibleChanged)
    Q_PROPERTY(bool titleVisible READ titleVisible NOTIFY titleVisibleChanged)
    Q_PROPERTY(bool buttonVisible READ buttonVisible NOTIFY buttonVisibleChanged)
    Q_PROPERTY(bool promoVisible READ promoVisible NOTIFY promoVisibleChanged)
    Q_PROPERTY(bool showSettings READ showSettings NOTIFY showSettingsChanged)
    Q_PROPERTY(bool animationsStarted READ animationsStarted NOTIFY animationsStartedChanged)
    // Counts the starts of the looping animations; the view resets and restarts them on each change.
    Q_PROPERTY(int loopGeneration READ loopGeneration NOTIFY loopGenerationChanged)
    // The view reports whether the screen can be seen: on top of the stack, not under the settings
    // sheet, in a window that is shown.
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setOnScreen NOTIFY isOnScreenChanged)
    // The loops run once started and only while the screen is seen; hidden loops cost nothing.
    Q_PROPERTY(bool loopsRunning READ loopsRunning NOTIFY loopsRunningChanged)
    // Promoted apps 1-3 and 4-6: { appStoreURL, imageSource }.
    Q_PROPERTY(QVariantList firstPromoRow READ firstPromoRow CONSTANT)
    Q_PROPERTY(QVariantList secondPromoRow READ secondPromoRow CONSTANT)

public:
    struct EntranceStep
    {
        std::chrono::milliseconds delay;
        bool WelcomeViewModel::*flag;
        void (WelcomeViewModel::*notify)();
    };
    static const QList<EntranceStep> entranceSteps;
    static constexpr std::chrono::milliseconds loopStartDelay{1200};

    explicit WelcomeViewModel(QObject *parent = nullptr);

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);
    // The bundled promoted apps unless replaced.
    void setCrossPromoApps(const QList<CrossPromoApp> &apps) { m_crossPromoApps = apps; }

    bool heroVisible() const { return m_heroVisible; }
    bool titleVisible() const { return m_titleVisible; }
    bool buttonVisible() const { return m_buttonVisible; }
    bool promoVisible() const { return m_promoVisible; }
    bool showSettings() const { return m_showSettings; }
    bool animationsStarted() const { return m_animationsStarted; }
    int loopGeneration() const { return m_loopGeneration; }
    bool isOnScreen() const { return m_isOnScreen; }
    void setOnScreen(bool onScreen);
    bool loopsRunning() const { return m_loopGeneration > 0 && m_isOnScreen; }
    QVariantList firstPromoRow() const { return CrossPromoApp::rowModel(m_crossPromoApps, 0); }
    QVariantList secondPromoRow() const { return CrossPromoApp::rowModel(m_crossPromoApps, 3); }

    // Each time the screen appears; the entrance runs only the first time.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void getStarted();
    Q_INVOKABLE void openSettings();
    // The settings sheet has closed (close button, swipe or Escape).
    Q_INVOKABLE void settingsDismissed();
    // A promoted app's icon: opens its store link when the text forms a URL.
    Q_INVOKABLE void openCrossPromo(const QString &appStoreURL);

signals:
    void environmentChanged();
    void heroVisibleChanged();
    void titleVisibleChanged();
    void buttonVisibleChanged();
    void promoVisibleChanged();
    void showSettingsChanged();
    void animationsStartedChanged();
    void loopGenerationChanged();
    void isOnScreenChanged();
    void loopsRunningChanged();

private:
    void startEntranceAnimations();
    void startLoopAnimations();
    void onDidBecomeActive();

    QPointer<AppEnvironment> m_environment;
    QList<CrossPromoApp> m_crossPromoApps;
    bool m_heroVisible = false;
    bool m_titleVisible = false;
    bool m_buttonVisible = false;
    bool m_promoVisible = false;
    bool m_showSettings = false;
    bool m_animationsStarted = false;
    int m_loopGeneration = 0;
    bool m_isOnScreen = true;
};
