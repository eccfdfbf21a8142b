/*
 * Holds the fixed list of onboarding pages and the index of the one in front. Buttons, arrow keys
 * and swipes all change that index through setSelection, which clamps it, signals the change and
 * then checks whether the tracking question is due. Leaving is only signalled, through
 * finishRequested.
 */
#include "screens/onboarding/OnboardingViewModel.h"

#include "app/state/AppEnvironment.h"
#include "app/theme/Theme.h"
#include "base/MainThread.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UserDefaults.h"
#include "processing/review/ReviewPrompt.h"

#include <algorithm>

// The order matters: trackingPageIndex (2) points at "Your Rules" by position. The ids are left
// out of the initialisers, so each page gets a fresh one that stays the same for this object's
// life.
OnboardingViewModel::OnboardingViewModel(QObject *parent)
    : QObject(parent)
    , m_pages{
          {.symbol = QStringLiteral("square.split.2x1.fill"),
           .accent = Theme::accentGreen(),
           .title = tr("Split Any Video"),
           .subtitle = tr("Turn long videos into perfectly sized clips in just a few taps.")},
          {.symbol = QStringLiteral("square.grid.2x2.fill"),
           .accent = Theme::accentBlue(),
           .title = tr("Made for Social"),
           .subtitle = tr("Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat & Telegram.")},
          {.symbol = QStringLiteral("slider.horizontal.3"),
           .accent = Theme::accentGold(),
           .title = tr("Your Rules"),
           .subtitle = tr("Prefer a custom length? Pick any duration and split your way.")},
          {.symbol = QStringLiteral("paperplane.fill"),
           .accent = Theme::accentGreen(),
           .title = tr("Share Instantly"),
           .subtitle = tr("Export your clips and post them anywhere with a single tap.")},
      }
{
}

void OnboardingViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    // Setting the environment does not ask the tracking question; only a change of page does, so
    // it should be set before the third page is reached.
    m_environment = environment;
    emit environmentChanged();
}

void OnboardingViewModel::setSelection(int index)
{
    // With four pages, -1 becomes 0 and 4 becomes 3, so the arrow keys need no checks of their
    // own. The list must not be empty, or the upper bound would fall below the lower one.
    index = std::clamp(index, 0, pageCount() - 1);
    if (index == m_selection)
        return;
    m_selection = index;
    emit selectionChanged();
    askForTrackingIfDue();
}

QVariantList OnboardingViewModel::pages() const
{
    QVariantList list;
    for (const OnboardingPage &page : m_pages)
        list.append(page.toVariantMap());
    return list;
}

void OnboardingViewModel::advanceOrFinish()
{
    if (isLastPage())
        emit finishRequested();
    else
        setSelection(m_selection + 1);
}

void OnboardingViewModel::skip()
{
    if (!isLastPage())
        emit finishRequested();
}

void OnboardingViewModel::showPreviousPage()
{
    setSelection(m_selection - 1);
}

void OnboardingViewModel::showNextPage()
{
    setSelection(m_selection + 1);
}

void OnboardingViewModel::askForTrackingIfDue()
{
    // Without an environment the flag stays false, so a later arrival at the page can still ask.
    if (m_selection != trackingPageIndex || m_hasRequestedATT || !m_environment)
        return;
    if (m_environment->userDefaults().boolForKey(ReviewPrompt::snapshotTestingKey))
        return;
    // Set before the task is posted, so leaving the page and returning before it runs does not
    // queue a second one. It stays true even if the task finds the question already answered.
    m_hasRequestedATT = true;
    emit hasRequestedATTChanged();

    // Asked on a later turn of the event loop; the pages stay usable and nothing waits for the
    // answer. The question outlives this screen: the environment lives as long as the app.
    TrackingAuthorization *tracking = &m_environment->trackingAuthorization();
    // The status is read when the task runs, and an answer already given is not asked for again.
    base::postToMainThread(base::guarded(m_environment, [tracking] {
        if (tracking->status() == TrackingAuthorization::Status::NotDetermined)
            tracking->requestAuthorization([](TrackingAuthorization::Status) {});
    }));
}
