#include "app/PartwiseApp.h"

#include "app/background/BackgroundWorkReporter.h"
#include "app/background/ReportingPartReverser.h"
#include "app/background/ReportingSplitEngine.h"
#include "app/navigation/Router.h"
#include "app/state/AppEnvironment.h"
#include "app/state/AppState.h"
#include "app/WorkingFolderCleanup.h"
#include "app/theme/Theme.h"
#include "media/CreationTime.h"
#include "media/FileCopy.h"
#include "media/MediaLog.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"
#include "screens/common/PartwiseReverser.h"
#include "screens/common/PartwiseSplitEngine.h"

#include <QIcon>
#include <QQuickStyle>
#include <QQuickWindow>

void PartwiseApp::prepareApplication()
{
    media::keepFfmpegLogAtWarnings();
    QGuiApplication::setOrganizationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationName(QStringLiteral("Partwise"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Partwise"));
    // Ties the window to its desktop entry (Wayland app id) and shows the same icon as the menu.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.partwise.Partwise"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("app.partwise.Partwise"),
                                                    QIcon(QStringLiteral(":/Partwise/resources/linux/icons/app.partwise.Partwise.svg"))));
    // The text faces and the icon font must be known before the first screen is drawn.
    Theme::registerFonts();
}

PartwiseApp::PartwiseApp(QGuiApplication &app)
    : m_userDefaults(app.arguments())
    , m_appLifecycle(&app)
    , m_launcherEntry(QGuiApplication::desktopFileName())
    , m_notifications(QGuiApplication::applicationDisplayName(), QGuiApplication::desktopFileName())
    , m_backgroundWork(std::make_unique<BackgroundWorkReporter>(m_launcherEntry, m_notifications))
    // Files of the working folder are handed out as lasting copies (the next split deletes them).
    , m_shareSheet({}, DocumentsFolder::defaultPath())
    , m_photoLibrary(&media::copyWholeFile, &media::writeCreationTime)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppEnvironment::Services services;
    services.userDefaults = &m_userDefaults;
    services.appLifecycle = &m_appLifecycle;
    services.backgroundTasks = &m_backgroundTasks;
    services.idleInhibitor = &m_idleInhibitor;
    services.trackingAuthorization = &m_trackingAuthorization;
    services.storeReview = &m_storeReview;
    services.urlOpener = &m_urlOpener;
    services.appInfo = &m_appInfo;
    services.scheduler = &m_scheduler;
    services.captureAuthorization = &m_captureAuthorization;
    services.openedVideo = &m_openedVideo;
    m_partwiseService = std::make_unique<PartwiseService>(DocumentsFolder::defaultPath(), m_exportSessionFactory,
                                                          PartwiseService::Ports{m_appLifecycle, m_backgroundTasks, m_scheduler},
                                                          WorkingCopy::assetDurationReader(m_exportSessionFactory.sourceKeeper()));
    m_partwiseService->setPhotoLibrary(&m_photoLibrary);
    m_splitEngine = std::make_unique<PartwiseSplitEngine>(*m_partwiseService);
    m_partReverser = std::make_unique<PartwiseReverser>(*m_partwiseService);
    m_reportingSplitEngine = std::make_unique<ReportingSplitEngine>(*m_splitEngine, *m_backgroundWork);
    m_reportingPartReverser = std::make_unique<ReportingPartReverser>(*m_partReverser, *m_backgroundWork, m_scheduler);
    services.partReverser = m_reportingPartReverser.get();
    services.partwiseService = m_partwiseService.get();
    services.splitEngine = m_reportingSplitEngine.get();
    services.shareSheet = &m_shareSheet;
    // With the state and the window's router: one per window, and this app has one window.
    m_environment = std::make_unique<AppEnvironment>(services);
    Router &router = *m_environment->router();
    m_workingFolderCleanup = std::make_unique<WorkingFolderCleanup>(router, *m_partwiseService);

    // `partwise VIDEO`: the video waits for the selection screen; a returning user starts at the targets.
    m_openedVideo.set(OpenedVideo::fromArguments(app.arguments()));
    if (m_openedVideo.isPending() && m_environment->appState()->hasCompletedOnboarding() && router.depth() == 0)
        router.push(Route::choosePlatform());
}

PartwiseApp::~PartwiseApp()
{
    m_engine.reset();
    // Every job hears the stop at once, so that none runs on while another is waited for; the
    // service's workers end with it.
    m_partwiseService->cancelImport();
    m_partwiseService->cancel();
    m_partwiseService->cancelReversal();
    m_environment.reset();
    m_reportingPartReverser.reset();
    m_reportingSplitEngine.reset();
    m_partReverser.reset();
    m_splitEngine.reset();
    const DocumentsFolder folder(m_partwiseService->documentsFolder());
    m_partwiseService.reset();
    // Nothing in the working folder (the working copy, the parts) is of use to the next start,
    // which would remove it: it goes now, unless another instance is using the folder.
    if (m_workingFolderCleanup->ownsFolder())
        folder.removeAllFiles();
}

bool PartwiseApp::start()
{
    // The static QML module lives in the resources under :/Partwise.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->setInitialProperties({{QStringLiteral("environment"), QVariant::fromValue(m_environment.get())}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Partwise/app/RootView.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_backgroundWork->setWindow(qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst()));
    return true;
}
