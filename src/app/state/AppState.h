#pragma once

#include "processing/review/ReviewPrompt.h"

#include <QObject>

class UserDefaults;

// The persisted application state. Every assignment is written through to the store at once.
class AppState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 appOpenedCount READ appOpenedCount WRITE setAppOpenedCount NOTIFY appOpenedCountChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding
                   NOTIFY hasCompletedOnboardingChanged)

public:
    static inline const QString appOpenedCountKey = QStringLiteral("APP_OPENED_COUNT");
    static inline const QString hasCompletedOnboardingKey = QStringLiteral("HAS_COMPLETED_ONBOARDING");

    explicit AppState(UserDefaults &defaults, QObject *parent = nullptr);

    qint64 appOpenedCount() const { return m_appOpenedCount; }
    // The opened count as the review prompt counts visits with it.
    ReviewPrompt::VisitCount openedCountForReview()
    {
        return {[this] { return appOpenedCount(); }, [this](qint64 count) { setAppOpenedCount(count); }};
    }
    void setAppOpenedCount(qint64 count);

    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    void setHasCompletedOnboarding(bool completed);

signals:
    // Sent before every assignment, also when the value does not change.
    void willChange();
    void appOpenedCountChanged();
    void hasCompletedOnboardingChanged();

private:
    UserDefaults &m_defaults;
    qint64 m_appOpenedCount = 0;
    bool m_hasCompletedOnboarding = false;
};
