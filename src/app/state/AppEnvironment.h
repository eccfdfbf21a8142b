#pragma once

#include "app/state/AppState.h"
#include "app/navigation/Router.h"

#include <QObject>

#include <memory>

class AppInfo;
class AppLifecycle;
class BackgroundTasks;
class IdleInhibitor;
class Scheduler;
class ShareSheet;
class StoreReview;
class TrackingAuthorization;
class UrlOpener;
class UserDefaults;
class CaptureAuthorization;
class SplitEngine;
class OpenedVideo;
class PartwiseService;
class PartReverser;

// What every screen gets from its surroundings: the shared state, the router and the
// platform services. The app fills it with desktop services, tests with fakes; the state and the
// window's router are made here, over the services' user defaults, the same way for both.
class AppEnvironment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppState *appState READ appState CONSTANT)
    Q_PROPERTY(Router *router READ router CONSTANT)

public:
    struct Services
    {
        UserDefaults *userDefaults = nullptr;
        AppLifecycle *appLifecycle = nullptr;
        BackgroundTasks *backgroundTasks = nullptr;
        IdleInhibitor *idleInhibitor = nullptr;
        TrackingAuthorization *trackingAuthorization = nullptr;
        StoreReview *storeReview = nullptr;
        UrlOpener *urlOpener = nullptr;
        AppInfo *appInfo = nullptr;
        Scheduler *scheduler = nullptr;
        CaptureAuthorization *captureAuthorization = nullptr;
        SplitEngine *splitEngine = nullptr;      // the selection screen's view of PartwiseService
        OpenedVideo *openedVideo = nullptr;      // a video named on the command line
        PartwiseService *partwiseService = nullptr;
        ShareSheet *shareSheet = nullptr;
        PartReverser *partReverser = nullptr;    // the parts screen's reversal
    };

    // `services.userDefaults` is set.
    explicit AppEnvironment(const Services &services, QObject *parent = nullptr)
        : QObject(parent)
        , m_appState(std::make_unique<AppState>(*services.userDefaults))
        , m_router(std::make_unique<Router>(*services.userDefaults))
        , m_services(services)
    {
    }

    AppState *appState() const { return m_appState.get(); }
    Router *router() const { return m_router.get(); }

    UserDefaults &userDefaults() const { return *m_services.userDefaults; }
    AppLifecycle &appLifecycle() const { return *m_services.appLifecycle; }
    BackgroundTasks &backgroundTasks() const { return *m_services.backgroundTasks; }
    IdleInhibitor &idleInhibitor() const { return *m_services.idleInhibitor; }
    TrackingAuthorization &trackingAuthorization() const { return *m_services.trackingAuthorization; }
    StoreReview &storeReview() const { return *m_services.storeReview; }
    UrlOpener &urlOpener() const { return *m_services.urlOpener; }
    AppInfo &appInfo() const { return *m_services.appInfo; }
    Scheduler &scheduler() const { return *m_services.scheduler; }
    CaptureAuthorization &captureAuthorization() const { return *m_services.captureAuthorization; }
    SplitEngine *splitEngine() const { return m_services.splitEngine; }
    OpenedVideo *openedVideo() const { return m_services.openedVideo; }
    PartwiseService *partwiseService() const { return m_services.partwiseService; }
    ShareSheet &shareSheet() const { return *m_services.shareSheet; }
    PartReverser *partReverser() const { return m_services.partReverser; }

private:
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<Router> m_router;
    Services m_services;
};
