/*
 * Hands a list of videos to the service, which saves them into a folder acting as the photo
 * library, and reports the resulting paths. The service gets its collaborators from this
 * function's locals and answers through one callback, which prints the result, sets the exit code
 * and ends the local event loop. Nothing is printed on stdout for a save that failed.
 */
#include "cli/SaveCommand.h"

#include "cli/CommandLine.h"
#include "cli/CommandLinePorts.h"
#include "media/FfmpegExportSession.h"
#include "media/CreationTime.h"
#include "media/FileCopy.h"
#include "platform/DesktopPorts.h"
#include "platform/FolderPhotoLibrary.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>

int runSaveCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("save");
    QCommandLineParser parser;
    parser.setApplicationDescription(cli::tr(
        "Adds the videos to the video library in the order given, dated one after another so that they sort in "
        "that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced."));
    parser.addPositionalArgument(QStringLiteral("FILE"), cli::tr("The videos, first one first."),
                                 QStringLiteral("FILE..."));
    const QCommandLineOption libraryOption(
        QStringLiteral("library"),
        cli::tr("The library folder (default: %1).").arg(QDir::toNativeSeparators(FolderPhotoLibrary::defaultFolder())),
        QStringLiteral("DIR"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        cli::tr("Print {\"library\", \"files\"} as JSON on stdout."));
    parser.addOptions({libraryOption, jsonOption});
    // FILE may be repeated, hence -1 where a command with a single input passes 1.
    if (const auto done = cli::parseCommand(parser, command, arguments, -1))
        return *done;

    // An empty --library value counts as not given, so the default folder is used rather than the
    // current one, which an empty path could lead to.
    const QString libraryFolder = parser.isSet(libraryOption) && !parser.value(libraryOption).isEmpty()
                                      ? QFileInfo(parser.value(libraryOption)).absoluteFilePath()
                                      : FolderPhotoLibrary::defaultFolder();
    // The order of the arguments is kept, because it decides the order in which the videos are
    // dated.
    QList<QUrl> files;
    for (const QString &file : parser.positionalArguments())
        files.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));

    // The service is built on the objects declared before it, so it must stay last: locals are
    // destroyed in reverse order, and it has to go before what it uses.
    CommandLineLifecycle lifecycle;
    DesktopBackgroundTasks backgroundTasks;
    TimerScheduler scheduler;
    media::FfmpegExportSessionFactory sessionFactory;
    FolderPhotoLibrary library(&media::copyWholeFile, &media::writeCreationTime, libraryFolder);
    PartwiseService service(QDir::tempPath(), sessionFactory, {lifecycle, backgroundTasks, scheduler},
                            WorkingCopy::assetDurationReader(sessionFactory.sourceKeeper()));
    // Must come before saveToPhotoLibrary(), as this is where the service learns which library to
    // save to.
    service.setPhotoLibrary(&library);

    QEventLoop loop;
    std::optional<int> exitCode;
    const bool json = parser.isSet(jsonOption);
    // Captures locals by reference, which holds because the function does not return until the
    // callback has run or the loop has ended.
    service.saveToPhotoLibrary(files, [&](const base::Result<QStringList> &result) {
        if (!result.ok()) {
            exitCode = cli::failure(result.error().description);
        } else if (json) {
            cli::printJson({{QStringLiteral("library"), libraryFolder},
                            {QStringLiteral("files"), QJsonArray::fromStringList(result.value())}});
            exitCode = cli::ExitSuccess;
        } else {
            for (const QString &path : result.value())
                cli::printOut(path + u'\n');
            exitCode = cli::ExitSuccess;
        }
        loop.quit();
    });
    // Skipped when the callback has already run during the call above: its quit() would have come
    // too early to end a loop started now.
    if (!exitCode)
        loop.exec();
    return exitCode.value_or(cli::ExitFailure);
}
