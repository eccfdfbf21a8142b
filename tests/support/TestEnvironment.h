#pragma once

#include "FakeCaptureAuthorization.h"
#include "FakePorts.h"
#include "FakePartReverser.h"
#include "FakeShareSheet.h"

#include "app/state/AppEnvironment.h"
#include "app/state/AppState.h"
#include "app/navigation/Router.h"
#include "screens/common/OpenedVideo.h"

#include <memory>

// Every port as a fake, and the environment a screen or the root view gets from them.
// Set `defaults.values` before calling build(): AppState and Router read them when created.
struct TestEnvironment
{
    MemoryUserDefaults defaults;
    FakeAppLifecycle lifecycle;
    FakeBackgroundTasks backgroundTasks;
    FakeIdleInhibitor idleInhibitor;
    FakeTrackingAuthorization tracking;
    FakeStoreReview storeReview;
    FakeUrlOpener urlOpener;
    FakeAppInfo appInfo;
    FakeScheduler scheduler;
    FakeCaptureAuthorization captureAuthorization;
    OpenedVideo openedVideo;
    SplitEngine *splitEngine = nullptr; // set by tests that split
    PartwiseService *partwiseService = nullptr; // set by tests that need the documents folder
    FakeShareSheet shareSheet;
    FakePartReverser partReverser;

    std::unique_ptr<AppEnvironment> environment;
    AppState *appState = nullptr;   // the environment's, once built
    Router *router = nullptr;

    // A user who finished the onboarding and answered the tracking question: the launch shows
    // the navigation at once. Call before build().
    void asReturningUser()
    {
        defaults.values.insert(AppState::hasCompletedOnboardingKey, true);
        tracking.current = TrackingAuthorization::Status::Denied;
    }

    AppEnvironment *build()
    {
        AppEnvironment::Services services;
        services.userDefaults = &defaults;
        services.appLifecycle = &lifecycle;
        services.backgroundTasks = &backgroundTasks;
        services.idleInhibitor = &idleInhibitor;
        services.trackingAuthorization = &tracking;
        services.storeReview = &storeReview;
        services.urlOpener = &urlOpener;
        services.appInfo = &appInfo;
        services.scheduler = &scheduler;
        services.captureAuthorization = &captureAuthorization;
        services.splitEngine = splitEngine;
        services.partwiseService = partwiseService;
        services.openedVideo = &openedVideo;
        services.shareSheet = &shareSheet;
        services.partReverser = &partReverser;
        environment = std::make_unique<AppEnvironment>(services);
        appState = environment->appState();
        router = environment->router();
        return environment.get();
    }
};
