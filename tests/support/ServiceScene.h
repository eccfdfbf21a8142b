#pragma once

#include "FakeExportSession.h"
#include "FakePhotoLibrary.h"
#include "QmlScene.h"
#include "TestEnvironment.h"

#include "app/navigation/Route.h"
#include "processing/PartwiseService.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>

// A screen or the whole window drawn over the fakes and a real PartwiseService on an empty
// documents folder, whose exports are scripted and whose duration reader refuses every file: the
// setting of the tests that show what a person sees.
struct ServiceScene
{
    QTemporaryDir documents;
    FakeExportSessionFactory factory;
    FakePhotoLibrary library;
    TestEnvironment env;
    std::unique_ptr<PartwiseService> service;
    QmlScene scene;

    // Makes the service, with the photo library, and gives it to the environment: before env.build().
    void startService();
    // The whole window with `routes` pushed as the app pushes them; builds the environment.
    bool loadWindow(const QList<Route> &routes);
    // Part files 1...count of a few bytes in the documents folder; false when one cannot be written.
    bool touchParts(int count) const;
};
