#pragma once

#include <QString>

#include <chrono>
#include <functional>

class AppInfo;
class QObject;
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

// The persisted visit count (the app state's opened count), read and written through its owner
// so that observers hear of every change.
struct VisitCount
{
    std::function<qint64()> read;
    std::function<void(qint64)> write;
};

// Counts one visit and, when the count calls for it, schedules the store's rating request.
// Returns at once. A build number that is missing or not text changes nothing. The request is
// dropped if `context` is gone by then.
void requestReviewIfNeeded(const VisitCount &count, QObject *context, const Services &services);

// Whether a visit count earns a rating request.
bool isReviewVisit(qint64 visits);

} // namespace ReviewPrompt
