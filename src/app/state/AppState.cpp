/*
 * Loads the state from the user defaults once at construction, then serves reads from members and
 * has each setter update member and store together.
 */
#include "app/state/AppState.h"

#include "platform/UserDefaults.h"

#include <cmath>

namespace {

// Only a stored number that is exactly a whole number counts; text and fractions read as 0.
qint64 exactInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double: {
        const double number = value.toDouble();
        // Casting a double outside the range of qint64 is undefined, so the bound stays below
        // 2^63, about 9.22e18. A stored 3.0 gives 3, while 2.5, NaN and infinity give 0.
        const bool whole = std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9.0e18;
        return whole ? qint64(number) : 0;
    }
    default:
        return 0;
    }
}

} // namespace

AppState::AppState(UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_appOpenedCount(exactInteger(defaults.object(appOpenedCountKey)))
    , m_hasCompletedOnboarding(defaults.boolForKey(hasCompletedOnboardingKey))
{
}

void AppState::setAppOpenedCount(qint64 count)
{
    // Sent first, so a directly connected listener still reads the old count; by
    // appOpenedCountChanged both member and store have the new one.
    emit willChange();
    m_appOpenedCount = count;
    m_defaults.setInteger(appOpenedCountKey, count);
    emit appOpenedCountChanged();
}

void AppState::setHasCompletedOnboarding(bool completed)
{
    emit willChange();
    m_hasCompletedOnboarding = completed;
    m_defaults.setBool(hasCompletedOnboardingKey, completed);
    emit hasCompletedOnboardingChanged();
}
