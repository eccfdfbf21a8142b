// The app's working folder is emptied when nothing can use it any more: at start, and when the
// user goes back past the video selection; never while a save or a share still reads the parts,
// and never by a second instance beside the first.

#include "FakeExportSession.h"
#include "TestEnvironment.h"

#include "app/WorkingFolderCleanup.h"
#include "processing/PartwiseService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

class TestWorkingFolder : public QObject
{
    Q_OBJECT

    struct App
    {
        QTemporaryDir root;
        TestEnvironment env;
        FakeExportSessionFactory factory;
        std::unique_ptr<PartwiseService> service;

        App()
        {
            service = std::make_unique<PartwiseService>(
                root.filePath(QStringLiteral("Documents")), factory,
                PartwiseService::Ports{env.lifecycle, env.backgroundTasks, env.scheduler},
                [](const QString &) -> base::Result<media::MediaTime> { return media::MediaTime{90, 1}; });
            env.partwiseService = service.get();
            env.build();
        }
        QString documents() const { return service->documentsFolder(); }
        // What a walk leaves: the working copy, two parts, the reversed part, and a hidden file.
        void leaveFiles() const
        {
            for (const QString &name : {QStringLiteral("TestVideo.mp4"), QStringLiteral("Partwise 001.m4v"),
                                        QStringLiteral("Partwise 002.m4v"), QStringLiteral("reversedMovie.m4v"),
                                        QStringLiteral(".hidden")}) {
                QFile file(QDir(documents()).filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("video");
            }
        }
        QStringList visibleFiles() const { return QDir(documents()).entryList(QDir::Files, QDir::Name); }
    };

private slots:
    void startEmptiesWhatAnEarlierRunLeft()
    {
        App app;
        app.leaveFiles();
        WorkingFolderCleanup cleanup(*app.env.router, *app.service);
        QVERIFY(cleanup.ownsFolder());
        QCOMPARE(app.visibleFiles(), QStringList());
        QVERIFY(QFile::exists(QDir(app.documents()).filePath(".hidden")));
    }

    void goingBackToTheStartEmptiesIt_data()
    {
        QTest::addColumn<QString>("to");
        QTest::newRow("the targets") << "targets";
        QTest::newRow("the welcome screen") << "welcome";
    }
    void goingBackToTheStartEmptiesIt()
    {
        QFETCH(QString, to);
        App app;
        WorkingFolderCleanup cleanup(*app.env.router, *app.service);
        Router &router = *app.env.router;
        router.push(Route::choosePlatform());
        router.push(Route::selectVideo(0, 60));
        app.leaveFiles();
        router.push(Route::videoParts(2, 0));
        router.push(Route::reversedVideo());
        router.removeLast();
        router.removeLast();
        // Back at the selection, the video may still be split again.
        QCOMPARE(app.visibleFiles().size(), 4);
        router.removeLast();
        if (to == "welcome")
            router.removeLast();
        QCOMPARE(app.visibleFiles(), QStringList());
    }

    // A save or a share that still reads the parts keeps them until it is done.
    void filesInUseWaitUntilTheyAreLetGo()
    {
        App app;
        WorkingFolderCleanup cleanup(*app.env.router, *app.service);
        Router &router = *app.env.router;
        router.push(Route::choosePlatform());
        router.push(Route::selectVideo(0, 60));
        router.push(Route::videoParts(2, 0));
        app.leaveFiles();
        FolderUse::Hold save = app.service->holdFiles();
        FolderUse::Hold share = app.service->holdFiles();
        router.removeLast();
        router.removeLast();
        QCOMPARE(app.visibleFiles().size(), 4);
        save.reset();
        QCoreApplication::processEvents();   // the release is counted on the main thread
        QCOMPARE(app.visibleFiles().size(), 4);
        // Let go on another thread, as a worker's finished task does.
        std::thread([hold = std::move(share)]() mutable { hold.reset(); }).join();
        QTRY_COMPARE(app.visibleFiles(), QStringList());
    }

    // A new video chosen meanwhile empties the folder itself; the waiting emptying is dropped, so
    // that it does not take the new working copy when the last hold goes.
    void newVideoDropsAWaitingEmptying()
    {
        App app;
        WorkingFolderCleanup cleanup(*app.env.router, *app.service);
        app.env.router->push(Route::selectVideo(0, 60));
        FolderUse::Hold share = app.service->holdFiles();
        app.env.router->removeLast();
        app.service->removeAllFiles();
        app.leaveFiles();
        share.reset();
        QCoreApplication::processEvents();
        QCOMPARE(app.visibleFiles().size(), 4);
    }

    void secondInstanceEmptiesNothing()
    {
        App app;
        WorkingFolderCleanup first(*app.env.router, *app.service);
        app.leaveFiles();
        TestEnvironment other;
        other.build();
        WorkingFolderCleanup second(*other.router, *app.service);
        QVERIFY(!second.ownsFolder());
        other.router->push(Route::selectVideo(0, 60));
        other.router->removeLast();
        QCOMPARE(app.visibleFiles().size(), 4);
    }
};

QTEST_MAIN(TestWorkingFolder)
#include "tst_workingfolder.moc"
