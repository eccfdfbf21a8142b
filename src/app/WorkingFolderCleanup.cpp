/*
 * Takes the folder's lock, empties the folder at the start and then watches the router's path for
 * the moment it leaves the video screens. Without the lock the path is never followed, so nothing
 * is removed.
 */
#include "app/WorkingFolderCleanup.h"

#include "app/navigation/Router.h"
#include "processing/PartwiseService.h"

#include <QDir>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWorkingFolder, "partwise.workingfolder")

namespace {

// An empty path, or one holding only ChoosePlatform, gives false; one other route is enough for
// true.
bool goesThroughVideo(const QList<Route> &path)
{
    return std::any_of(path.begin(), path.end(), [](const Route &route) { return route.kind() != RouteKind::ChoosePlatform; });
}

} // namespace

WorkingFolderCleanup::WorkingFolderCleanup(Router &router, PartwiseService &service, QObject *parent)
    : QObject(parent)
    , m_router(router)
    , m_service(service)
    // Hidden, so that emptying the folder keeps it.
    , m_lock(QDir(service.documentsFolder()).filePath(QStringLiteral(".partwise.lock")))
{
    // The lock file lies inside the folder, so the folder must exist before tryLock().
    service.folder().ensureExists();
    m_ownsFolder = m_lock.tryLock(0);
    if (!m_ownsFolder) {
        qCWarning(lcWorkingFolder) << "another instance uses" << service.documentsFolder() << "- it is left as it is";
        return;
    }
    // What an earlier run left (a quit, a crash) is of no use now.
    m_service.removeAllFilesWhenUnused();
    m_hadVideo = goesThroughVideo(router.path());
    connect(&router, &Router::pathChanged, this, &WorkingFolderCleanup::followPath);
}

void WorkingFolderCleanup::followPath()
{
    const bool hasVideo = goesThroughVideo(m_router.path());
    // Only the change from true to false empties the folder; moving between video screens does
    // not.
    if (m_hadVideo && !hasVideo) {
        qCInfo(lcWorkingFolder) << "back at the start: the working folder is emptied";
        m_service.removeAllFilesWhenUnused();
    }
    m_hadVideo = hasVideo;
}
