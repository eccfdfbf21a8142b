// The whole road of one video as the app walks it, through the app's own service: the import of
// the chosen video into the documents folder, the split of the working copy at the original
// quality, and the save of every part to a library folder. Used by bench/road.sh.
//
//   road_bench <source> <documents folder> <library folder> <part seconds>
//   road_bench --save <library folder> <part>...
//
// Prints one line: "import <s> split <s> save <s> parts <n>" (wall seconds of each step); with
// --save only the save of the given parts, through the library alone: "save <s> parts <n>".

#include "media/FfmpegExportSession.h"
#include "media/CreationTime.h"
#include "media/FileCopy.h"
#include "platform/AppLifecycle.h"
#include "platform/DesktopPorts.h"
#include "platform/FolderPhotoLibrary.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>

namespace {

// A bench run is always in front.
class FrontLifecycle : public AppLifecycle
{
public:
    bool isActive() const override { return true; }
};

// The library's save of `parts` as the app does it (dated copies, on the disk when it returns).
int saveOnly(const QString &libraryFolder, const QStringList &parts)
{
    FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, libraryFolder);
    QList<PhotoLibrary::CreationRequest> requests;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &part : parts)
        requests.append({part, now});
    QElapsedTimer clock;
    clock.start();
    const PhotoLibrary::ChangeOutcome outcome = library.addVideos({}, requests);
    if (!outcome.ok()) {
        QTextStream(stderr) << "save failed: " << outcome.error().description << '\n';
        return 1;
    }
    QTextStream(stdout) << QString::asprintf("save %.6f parts %lld\n", double(clock.nsecsElapsed()) / 1e9, qint64(parts.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 4 && arguments.at(1) == QStringLiteral("--save"))
        return saveOnly(arguments.at(2), arguments.mid(3));
    if (arguments.size() != 5) {
        err << "usage: road_bench <source> <documents folder> <library folder> <part seconds>\n";
        return 2;
    }
    const QString source = arguments.at(1);
    const double partLength = arguments.at(4).toDouble();

    media::FfmpegExportSessionFactory sessionFactory;
    FrontLifecycle lifecycle;
    DesktopBackgroundTasks backgroundTasks;
    FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, arguments.at(3));
    TimerScheduler scheduler;
    PartwiseService service(arguments.at(2), sessionFactory, {lifecycle, backgroundTasks, scheduler},
                            WorkingCopy::assetDurationReader(sessionFactory.sourceKeeper()));
    service.setPhotoLibrary(&library);

    QElapsedTimer clock;
    clock.start();
    // The app imports off the main thread and reads the duration there; the split takes it.
    if (const auto imported = service.importSource(QUrl::fromLocalFile(source)); !imported.ok()) {
        err << "import failed: " << imported.error().description << '\n';
        return 1;
    }
    const double importSeconds = double(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    // A refusal is answered at once, before the loop would run.
    QEventLoop loop;
    bool answered = false;
    const auto waitForAnswer = [&] {
        if (!answered)
            loop.exec();
        answered = false;
    };
    qint64 parts = 0;
    service.split(ExportQuality::original, partLength, [](const SplitProgress &) {}, [&](const base::Result<qint64> &result) {
        if (result.ok())
            parts = result.value();
        else
            err << "split failed: " << result.error().description << '\n';
        answered = true;
        loop.quit();
    });
    waitForAnswer();
    if (parts < 1)
        return 1;
    const double splitSeconds = double(clock.nsecsElapsed()) / 1e9;

    clock.restart();
    bool saved = false;
    service.saveToPhotoLibrary(service.partFileURLs(parts), [&](const base::Result<QStringList> &result) {
        saved = result.ok();
        if (!saved)
            err << "save failed: " << result.error().description << '\n';
        answered = true;
        loop.quit();
    });
    waitForAnswer();
    if (!saved)
        return 1;
    const double saveSeconds = double(clock.nsecsElapsed()) / 1e9;

    QTextStream(stdout) << QString::asprintf("import %.6f split %.6f save %.6f parts %lld\n", importSeconds,
                                             splitSeconds, saveSeconds, parts);
    return 0;
}
