/*
 * Drives the window from launch to content. A launch step either reveals the content at once or
 * first asks the tracking question, and the onboarding flag is read from the environment's
 * AppState rather than kept here. Without an environment the methods that need one do nothing, so
 * it has to be set before appear() and runLaunchStep().
 */
#include "app/RootViewModel.h"

#include "app/state/AppEnvironment.h"
#include "app/state/AppState.h"
#include "base/MainThread.h"
#include "platform/IdleInhibitor.h"
#include "platform/Scheduler.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UserDefaults.h"

void RootViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    // Otherwise changes in the former environment's state would still signal this object.
    if (m_environment)
        disconnect(m_environment->appState(), nullptr, this, nullptr);
    m_environment = environment;
    if (m_environment) {
        connect(m_environment->appState(), &AppState::hasCompletedOnboardingChanged, this,
                &RootViewModel::showsOnboardingChanged);
    }
    emit environmentChanged();
    // showsOnboarding is computed from the environment, so a new one can change it without the
    // state signalling.
    emit showsOnboardingChanged();
}

bool RootViewModel::showsOnboarding() const
{
    return m_environment && !m_environment->appState()->hasCompletedOnboarding();
}

void RootViewModel::appear()
{
    if (!m_environment)
        return;
    m_environment->idleInhibitor().setIdleTimerDisabled(true);
    AppState *state = m_environment->appState();
    state->setAppOpenedCount(state->appOpenedCount() + 1);
}

void RootViewModel::runLaunchStep()
{
    if (!m_environment || m_launchStepStarted)
        return;
    // Set before the delayed prompt, so a second call during the wait cannot schedule another.
    m_launchStepStarted = true;

    const bool snapshotTesting = m_environment->userDefaults().boolForKey(snapshotTestingKey);
    const bool onboardingDone = m_environment->appState()->hasCompletedOnboarding();
    TrackingAuthorization &tracking = m_environment->trackingAuthorization();
    // A first run is asked inside the onboarding instead.
    if (snapshotTesting || !onboardingDone || tracking.status() != TrackingAuthorization::Status::NotDetermined) {
        reveal();
        return;
    }

    m_environment->scheduler().after(trackingPromptDelay, this, [this, &tracking] {
        tracking.requestAuthorization(base::guarded(this, [this](TrackingAuthorization::Status) { reveal(); }));
    });
}

void RootViewModel::finishOnboarding()
{
    if (m_environment)
        m_environment->appState()->setHasCompletedOnboarding(true);
}

void RootViewModel::reveal()
{
    // The content is revealed once and stays so; a repeated call emits nothing.
    if (m_isATTReady)
        return;
    m_isATTReady = true;
    emit isATTReadyChanged();
}
