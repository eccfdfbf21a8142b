/*
 * Counts a visit against the running build, then leaves the decision to ask for a rating to a
 * delayed task. The stored count and stored build change at once, while the task keeps its own
 * copy of the visit number.
 */
#include "processing/review/ReviewPrompt.h"

#include "platform/AppInfo.h"
#include "platform/Scheduler.h"
#include "platform/StoreReview.h"
#include "platform/UserDefaults.h"

namespace ReviewPrompt {

bool isReviewVisit(qint64 visits)
{
    // Zero would pass too, but the caller hands over at least 2.
    return visits % 3 == 0 || visits % 100 == 0;
}

void requestReviewIfNeeded(const VisitCount &count, QObject *context, const Services &services)
{
    const QVariant build = services.appInfo.buildVersion();
    if (build.typeId() != QMetaType::QString)
        return;
    const QString currentBuild = build.toString();
    const QVariant storedBuild = services.defaults.object(lastVersionPromptedKey);

    if (count.read() < 1) {
        count.write(1);
        return;
    }
    const qint64 visits = count.read() + 1;
    count.write(visits);

    // A new build starts counting afresh, but this visit is still judged by the old count.
    if (storedBuild.typeId() != QMetaType::QString || storedBuild.toString() != currentBuild) {
        // With 5 stored, this visit is number 6 and still asks, while the next one counts as 2.
        services.defaults.setString(lastVersionPromptedKey, currentBuild);
        count.write(1);
    }

    if (services.defaults.boolForKey(snapshotTestingKey))
        return;

    StoreReview &storeReview = services.storeReview;
    services.scheduler.after(requestDelay, context, [&storeReview, visits] {
        if (isReviewVisit(visits))
            storeReview.requestReview();
    });
}

} // namespace ReviewPrompt
