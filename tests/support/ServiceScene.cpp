/*
 * Sets a PartwiseService up on the scene's own documents folder and ports, and opens the root
 * window on the same environment. startService() comes before touchParts(), which asks the service
 * for its paths.
 */
#include "ServiceScene.h"

#include "app/navigation/Router.h"
#include "media/MediaTypes.h"

#include <QFile>

void ServiceScene::startService()
{
    service = std::make_unique<PartwiseService>(
        documents.path(), factory, PartwiseService::Ports{env.lifecycle, env.backgroundTasks, env.scheduler},
        [](const QString &) -> base::Result<media::MediaTime> { return base::errors::make(base::Error::NotAVideo); });
    service->setPhotoLibrary(&library);
    // A plain pointer: the scene keeps the ownership.
    env.partwiseService = service.get();
}

bool ServiceScene::loadWindow(const QList<Route> &routes)
{
    AppEnvironment *environment = env.build();
    // Pushed before the load, so the root view finds these routes already there.
    for (const Route &route : routes)
        env.router->push(route);
    return scene.load(QStringLiteral("app/RootView.qml"), {{QStringLiteral("environment"), QVariant::fromValue(environment)}});
}

bool ServiceScene::touchParts(int count) const
{
    // Parts count from 1; a count of 0 writes nothing and succeeds.
    for (int number = 1; number <= count; ++number) {
        QFile file(service->partFileURL(number).toLocalFile());
        if (!file.open(QIODevice::WriteOnly) || file.write("part") != 4)
            return false;
    }
    return true;
}
