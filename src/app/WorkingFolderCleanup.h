#pragma once

#include <QLockFile>
#include <QObject>

class PartwiseService;
class Router;

// Empties the app's working folder (the copy of the chosen video, the parts, the reversed part)
// when nothing can use it any more: when the app starts, and when the user goes back past the
// video selection (to the targets or the welcome screen). A save or share still reading the parts
// keeps them until it is done (PartwiseService::holdFiles()). The folder is this instance's only
// while it holds the folder's lock: a second instance running beside it empties nothing.
class WorkingFolderCleanup : public QObject
{
    Q_OBJECT

public:
    WorkingFolderCleanup(Router &router, PartwiseService &service, QObject *parent = nullptr);

    bool ownsFolder() const { return m_ownsFolder; }

private:
    void followPath();

    Router &m_router;
    PartwiseService &m_service;
    QLockFile m_lock;
    bool m_ownsFolder = false;
    bool m_hadVideo = false;   // the path went through the video selection
};
