#pragma once

#include "media/FfmpegExportSession.h"
#include "platform/AppInfo.h"
#include "platform/CaptureAuthorization.h"
#include "platform/DesktopPorts.h"
#include "platform/DesktopShareSheet.h"
#include "platform/FolderPhotoLibrary.h"
#include "platform/FreedesktopNotifications.h"
#include "platform/SettingsUserDefaults.h"
#include "platform/UnityLauncherEntry.h"
#include "screens/common/OpenedVideo.h"

#include <QQmlApplicationEngine>

#include <memory>

class AppEnvironment;
class BackgroundWorkReporter;
class PartwiseService;
class PartwiseSplitEngine;
class PartwiseReverser;
class ReportingPartReverser;
class ReportingSplitEngine;
class WorkingFolderCleanup;

// The application entry: creates the one AppState with the desktop services and opens the window.
class PartwiseApp
{
public:
    // The application's names (they place the settings and data folders), its icon, the fonts and
    // the FFmpeg log level. Once, after the QGuiApplication is made and before a PartwiseApp.
    static void prepareApplication();

    explicit PartwiseApp(QGuiApplication &app);
    // Quitting: the window goes, every job stops, and the working files go with them.
    ~PartwiseApp();

    // False when the window could not be created.
    bool start();

private:
    SettingsUserDefaults m_userDefaults;
    DesktopAppLifecycle m_appLifecycle;
    DesktopBackgroundTasks m_backgroundTasks;
    DBusIdleInhibitor m_idleInhibitor;
    DesktopTrackingAuthorization m_trackingAuthorization;
    LoggingStoreReview m_storeReview;
    DesktopUrlOpener m_urlOpener;
    BuildAppInfo m_appInfo;
    TimerScheduler m_scheduler;
    DesktopCaptureAuthorization m_captureAuthorization;
    OpenedVideo m_openedVideo;
    UnityLauncherEntry m_launcherEntry;
    FreedesktopNotifications m_notifications;
    std::unique_ptr<BackgroundWorkReporter> m_backgroundWork;
    media::FfmpegExportSessionFactory m_exportSessionFactory;
    std::unique_ptr<PartwiseService> m_partwiseService;
    std::unique_ptr<PartwiseSplitEngine> m_splitEngine;
    DesktopShareSheet m_shareSheet;
    FolderPhotoLibrary m_photoLibrary;
    std::unique_ptr<PartwiseReverser> m_partReverser;
    // The split and the reversal the screens get: the ones above, reported to the desktop.
    std::unique_ptr<ReportingSplitEngine> m_reportingSplitEngine;
    std::unique_ptr<ReportingPartReverser> m_reportingPartReverser;

    std::unique_ptr<AppEnvironment> m_environment;   // the state and the window's router with it
    std::unique_ptr<WorkingFolderCleanup> m_workingFolderCleanup;
    // Goes first when the app quits: the window and its screens before the work they started.
    std::unique_ptr<QQmlApplicationEngine> m_engine = std::make_unique<QQmlApplicationEngine>();
};
