/*
 * Stages the root screen's entrance, restarts its looping animations and passes taps on to the
 * router, the settings flag or the URL opener. The environment has to be set before appear():
 * without it the call does nothing and leaves the entrance free to start on a later one. Scheduled
 * steps then flip one visibility flag each, and a last one starts the loops. Whether loops run is
 * not stored but derived from the generation counter and the on-screen flag, so code that changes
 * either compares the result before and after.
 */
#include "screens/welcome/WelcomeViewModel.h"

#include "app/state/AppEnvironment.h"
#include "platform/AppLifecycle.h"
#include "platform/Scheduler.h"
#include "screens/common/BundledConfiguration.h"

using namespace std::chrono_literals;

// Delays all count from the start of the entrance, not from the previous step: the title follows
// the hero by 350 ms, and the last step at 950 ms comes before the loops at 1200 ms.
const QList<WelcomeViewModel::EntranceStep> WelcomeViewModel::entranceSteps{
    {100ms, &WelcomeViewModel::m_heroVisible, &WelcomeViewModel::heroVisibleChanged},
    {450ms, &WelcomeViewModel::m_titleVisible, &WelcomeViewModel::titleVisibleChanged},
    {700ms, &WelcomeViewModel::m_buttonVisible, &WelcomeViewModel::buttonVisibleChanged},
    {950ms, &WelcomeViewModel::m_promoVisible, &WelcomeViewModel::promoVisibleChanged},
};

WelcomeViewModel::WelcomeViewModel(QObject *parent)
    : QObject(parent)
    , m_crossPromoApps(BundledConfiguration::bundled().crossPromoApps)
{
}

void WelcomeViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    // Without this, activations of the previous environment's app would still restart the loops.
    if (m_environment)
        disconnect(&m_environment->appLifecycle(), nullptr, this, nullptr);
    m_environment = environment;
    if (m_environment)
        connect(&m_environment->appLifecycle(), &AppLifecycle::didBecomeActive, this, &WelcomeViewModel::onDidBecomeActive);
    emit environmentChanged();
}

void WelcomeViewModel::appear()
{
    startEntranceAnimations();
}

void WelcomeViewModel::startEntranceAnimations()
{
    if (m_animationsStarted || !m_environment)
        return;
    // Set before anything is scheduled, so a repeated appear() cannot queue the steps twice.
    m_animationsStarted = true;
    emit animationsStartedChanged();

    Scheduler &scheduler = m_environment->scheduler();
    for (const EntranceStep &step : entranceSteps) {
        scheduler.after(step.delay, this, [this, step] {
            if (this->*step.flag)
                return;
            this->*step.flag = true;
            emit(this->*step.notify)();
        });
    }
    scheduler.after(loopStartDelay, this, [this] { startLoopAnimations(); });
}

void WelcomeViewModel::startLoopAnimations()
{
    // On screen, the first start takes the generation from 0 to 1 and turns running on; a restart
    // from 1 to 2 changes only the generation. Off screen, neither reports a change in running.
    const bool wasRunning = loopsRunning();
    ++m_loopGeneration;
    emit loopGenerationChanged();
    if (loopsRunning() != wasRunning)
        emit loopsRunningChanged();
}

void WelcomeViewModel::setOnScreen(bool onScreen)
{
    if (onScreen == m_isOnScreen)
        return;
    const bool wasRunning = loopsRunning();
    // The generation stays as it is, so coming back on screen sets the loops running again without
    // counting a new start.
    m_isOnScreen = onScreen;
    emit isOnScreenChanged();
    if (loopsRunning() != wasRunning)
        emit loopsRunningChanged();
}

void WelcomeViewModel::onDidBecomeActive()
{
    if (m_animationsStarted)
        startLoopAnimations();
}

void WelcomeViewModel::getStarted()
{
    if (m_environment)
        m_environment->router()->pushChoosePlatform();
}

void WelcomeViewModel::openSettings()
{
    if (m_showSettings)
        return;
    m_showSettings = true;
    emit showSettingsChanged();
}

void WelcomeViewModel::settingsDismissed()
{
    if (!m_showSettings)
        return;
    m_showSettings = false;
    emit showSettingsChanged();
}

void WelcomeViewModel::openCrossPromo(const QString &appStoreURL)
{
    if (m_environment)
        CrossPromoApp::openStoreLink(appStoreURL, m_environment->urlOpener());
}
