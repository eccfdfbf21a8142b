#include "processing/ReviewPrompt.h"

#include "app/AppState.h"
#include "platform/AppInfo.h"
#include "platform/Scheduler.h"
#include "platform/StoreReview.h"
#include "platform/UserDefaults.h"

namespace ReviewPrompt {

bool isReviewVisit(qint64 visits)
{
    return visits % 3 == 0 || visits % 100 == 0;
}

void requestReviewIfNeeded(AppState &appState, const Services &services)
{
    const QVariant build = services.appInfo.buildVersion();
    if (build.typeId() != QMetaType::QString)
        return;
    const QString currentBuild = build.toString();
    const QVariant storedBuild = services.defaults.object(lastVersionPromptedKey);

    if (appState.appOpenedCount() < 1) {
        appState.setAppOpenedCount(1);
        return;
    }
    const qint64 visits = appState.appOpenedCount() + 1;
    appState.setAppOpenedCount(visits);

    // A new build starts counting afresh, but this visit is still judged by the old count.
    if (storedBuild.typeId() != QMetaType::QString || storedBuild.toString() != currentBuild) {
        services.defaults.setString(lastVersionPromptedKey, currentBuild);
        appState.setAppOpenedCount(1);
    }

    if (services.defaults.boolForKey(snapshotTestingKey))
        return;

    StoreReview &storeReview = services.storeReview;
    // AppState lives as long as the process, like the store port, so it is a safe context.
    services.scheduler.after(requestDelay, &appState, [&storeReview, visits] {
        if (isReviewVisit(visits))
            storeReview.requestReview();
    });
}

} // namespace ReviewPrompt
