#pragma once

#include <QString>

#include <chrono>

class AppInfo;
class AppState;
class Scheduler;
class StoreReview;
class UserDefaults;

// The automatic store-rating request: counts home-screen visits per build and asks the store
// on every third and every hundredth visit.
namespace ReviewPrompt {

inline const QString lastVersionPromptedKey = QStringLiteral("lastVersionPromptedForReviewKey");
inline const QString snapshotTestingKey = QStringLiteral("IS_SNAPSHOT_TESTING");
// The request waits so that it never covers the screen the moment it appears.
constexpr std::chrono::milliseconds requestDelay{3000};

struct Services
{
    UserDefaults &defaults;
    const AppInfo &appInfo;
    StoreReview &storeReview;
    Scheduler &scheduler;
};

// Counts one visit and, when the count calls for it, schedules the store's rating request.
// Returns at once. A build number that is missing or not text changes nothing.
void requestReviewIfNeeded(AppState &appState, const Services &services);

// Whether a visit count earns a rating request.
bool isReviewVisit(qint64 visits);

} // namespace ReviewPrompt
