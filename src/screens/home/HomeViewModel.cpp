/*
 * Backs the home screen: it turns the split targets and the custom lengths into lists for the
 * view, and a tapped card into a router push. A target with its own part length is pushed at once,
 * while one without goes through the sheet. There, selectPlatform opens the sheet,
 * confirmCustomTime records the choice and closes it, and customTimeSheetDismissed does the push.
 * The two flags carry that sequence between the calls, and the pointer to the environment is
 * tested before each use because it can be null.
 */
#include "screens/home/HomeViewModel.h"

#include "app/state/AppEnvironment.h"
#include "processing/PartwiseService.h"
#include "processing/planning/PartPlanning.h"
#include "processing/review/ReviewPrompt.h"
#include "processing/planning/SplitPlatform.h"

#include <QMetaEnum>

namespace {
// "platformCard_" and the untranslated title in lower case, which is the case's own name.
QString cardIdentifier(SplitPlatform platform)
{
    // valueToKey gives the enumerator's name as written in the enum, so SplitPlatform::custom
    // becomes "platformCard_custom". Renaming an enumerator therefore changes its card's
    // identifier.
    const QMetaEnum cases = QMetaEnum::fromType<SplitPlatform>();
    return QStringLiteral("platformCard_") + QString::fromLatin1(cases.valueToKey(SplitPlatforms::rawValue(platform))).toLower();
}

// What a screen reader says about a card beside its title.
QString lengthText(SplitPlatform platform)
{
    // No value means the target has no fixed length, the same test selectPlatform uses to choose
    // between push and sheet.
    const std::optional<double> length = SplitPlatforms::partLength(platform);
    return length ? HomeViewModel::tr("Parts of up to %1").arg(PartPlanning::durationText(*length, PartPlanning::DurationStyle::full))
                  : HomeViewModel::tr("Parts of a length you choose");
}
} // namespace

// Also the list setCustomSeconds checks against, so initialCustomSeconds (60) should stay in it.
const QList<int> HomeViewModel::customLengthChoices{10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 300, 360, 420, 480, 540, 600};

void HomeViewModel::setEnvironment(AppEnvironment *environment)
{
    if (m_environment == environment)
        return;
    m_environment = environment;
    emit environmentChanged();
}

void HomeViewModel::setCustomSeconds(int seconds)
{
    // A length outside the list, such as 50, is dropped without a signal and the previous one
    // stays.
    if (seconds == m_customSeconds || !customLengthChoices.contains(seconds))
        return;
    m_customSeconds = seconds;
    emit customSecondsChanged();
}

QVariantList HomeViewModel::platformCards() const
{
    QVariantList cards;
    for (SplitPlatform platform : SplitPlatforms::allCases()) {
        cards.append(QVariantMap{
            {QStringLiteral("platform"), SplitPlatforms::rawValue(platform)},
            {QStringLiteral("title"), SplitPlatforms::title(platform)},
            {QStringLiteral("symbolName"), SplitPlatforms::symbolName(platform)},
            {QStringLiteral("identifier"), cardIdentifier(platform)},
            {QStringLiteral("lengthText"), lengthText(platform)},
        });
    }
    return cards;
}

QVariantList HomeViewModel::customLengthRows() const
{
    QVariantList rows;
    for (int seconds : customLengthChoices) {
        rows.append(QVariantMap{
            {QStringLiteral("seconds"), seconds},
            {QStringLiteral("text"), PartPlanning::durationText(seconds, PartPlanning::DurationStyle::full)},
        });
    }
    return rows;
}

void HomeViewModel::appear()
{
    if (!m_environment)
        return;
    // The app state lives as long as the process, like the store port, so it is a safe context.
    AppState *appState = m_environment->appState();
    ReviewPrompt::requestReviewIfNeeded(appState->openedCountForReview(), appState,
                                        {m_environment->userDefaults(), m_environment->appInfo(),
                                         m_environment->storeReview(), m_environment->scheduler()});
}

void HomeViewModel::selectPlatform(int platform)
{
    // The number comes from the view, so one that matches no target ends here.
    const std::optional<SplitPlatform> target = SplitPlatforms::fromRawValue(platform);
    if (!target || !m_environment)
        return;
    // Fixed targets carry their own part length; custom asks for one first.
    if (const std::optional<double> length = SplitPlatforms::partLength(*target)) {
        m_environment->router()->push(Route::selectVideo(platform, *length));
        return;
    }
    // Cleared before the sheet opens, so that swiping it away cannot push on an earlier
    // confirmation.
    setCustomTimeConfirmed(false);
    setShowCustomTimeSheet(true);
}

void HomeViewModel::confirmCustomTime()
{
    // A second "Go" while the sheet is closing finds the flag already false and does nothing.
    if (!m_showCustomTimeSheet)
        return;
    // Confirmed first: closing emits a signal, and a dismissal handled during it must already find
    // the confirmation.
    setCustomTimeConfirmed(true);
    setShowCustomTimeSheet(false);
}

void HomeViewModel::customTimeSheetDismissed()
{
    // After a swipe the flag is still true and is cleared here; after "Go" this changes nothing.
    setShowCustomTimeSheet(false);
    if (!m_isCustomTimeConfirmed)
        return;
    // Reset before the push, so a repeated dismissal does not push a second time.
    setCustomTimeConfirmed(false);
    if (m_environment)
        m_environment->router()->push(Route::selectVideo(SplitPlatforms::rawValue(SplitPlatform::custom), double(m_customSeconds)));
}

void HomeViewModel::setShowCustomTimeSheet(bool show)
{
    if (show == m_showCustomTimeSheet)
        return;
    m_showCustomTimeSheet = show;
    emit showCustomTimeSheetChanged();
}

void HomeViewModel::setCustomTimeConfirmed(bool confirmed)
{
    if (confirmed == m_isCustomTimeConfirmed)
        return;
    m_isCustomTimeConfirmed = confirmed;
    emit isCustomTimeConfirmedChanged();
}
