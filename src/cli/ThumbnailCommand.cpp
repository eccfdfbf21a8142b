/*
 * Gets one frame of a video as an image from the service and writes it to a PNG file. The
 * arguments and the input's existence are checked first, then a local event loop waits for the
 * service's callback, which only stores the image and ends the loop. Saving happens after the
 * loop, so errors of reading and of writing are told apart by their messages. The output's path is
 * printed only once the file is in place.
 */
#include "cli/ThumbnailCommand.h"

#include "cli/CommandLine.h"
#include "cli/CommandLinePorts.h"
#include "media/FfmpegExportSession.h"
#include "platform/DesktopPorts.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

int runThumbnailCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("thumbnail");
    QCommandLineParser parser;
    parser.setApplicationDescription(cli::tr("Writes the frame of INPUT shown at a time as an image."));
    parser.addPositionalArgument(QStringLiteral("INPUT"), cli::tr("The video."));
    const QCommandLineOption atOption(QStringLiteral("at"), cli::tr("Time in seconds (default 0)."),
                                      QStringLiteral("SECONDS"), QStringLiteral("0"));
    const QCommandLineOption maxOption(QStringLiteral("max"),
                                       cli::tr("Largest size of the image, e.g. 320x320 (default: the video's)."),
                                       QStringLiteral("WxH"));
    const QCommandLineOption outputOption(QStringLiteral("output"), cli::tr("The image file to write (PNG)."),
                                          QStringLiteral("FILE.png"));
    parser.addOptions({atOption, maxOption, outputOption});
    if (const auto done = cli::parseCommand(parser, command, arguments, 1))
        return *done;

    // The second argument is the lowest value accepted, so 0, the first moment, is allowed.
    const auto at = cli::parseSeconds(parser.value(atOption), 0.0);
    if (!at)
        return cli::usageError(command, cli::tr("--at needs a number of seconds, not '%1'").arg(parser.value(atOption)));
    // Without --max the box is 32768 by 32768, large enough to leave usual video sizes as they
    // are.
    QSize maximum(1 << 15, 1 << 15);
    if (parser.isSet(maxOption)) {
        const auto size = cli::parseSize(parser.value(maxOption));
        if (!size)
            return cli::usageError(command, cli::tr("--max needs a size like 320x320, not '%1'").arg(parser.value(maxOption)));
        maximum = *size;
    }
    // An empty value is refused like a missing option, since the path made from it below would
    // name no file.
    if (!parser.isSet(outputOption) || parser.value(outputOption).isEmpty())
        return cli::usageError(command, cli::tr("--output FILE.png is required"));

    // Absolute paths, so that the messages and the printed output path hold wherever the next
    // command runs.
    const QString input = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    const QString output = QFileInfo(parser.value(outputOption)).absoluteFilePath();
    if (!QFileInfo::exists(input))
        return cli::failure(cli::tr("%1: no such file").arg(input));

    CommandLineLifecycle lifecycle;
    DesktopBackgroundTasks backgroundTasks;
    TimerScheduler scheduler;
    media::FfmpegExportSessionFactory sessionFactory;
    // The service is declared after the objects it is built on, so that it is destroyed before
    // them.
    PartwiseService service(QDir::tempPath(), sessionFactory, {lifecycle, backgroundTasks, scheduler},
                            WorkingCopy::assetDurationReader(sessionFactory.sourceKeeper()));

    QEventLoop loop;
    std::optional<QImage> image;
    // The callback writes to locals by reference; they stay alive because the function waits in
    // the loop below.
    service.thumbnail(QUrl::fromLocalFile(input), *at, maximum.width(), maximum.height(),
                      [&](std::optional<QImage> result) {
                          image = std::move(result);
                          loop.quit();
                      });
    loop.exec();
    // Two kinds of failure meet here: no result at all, and a result that holds an empty image.
    if (!image || image->isNull())
        return cli::failure(cli::tr("%1: no image could be read at %2 s").arg(input).arg(*at));

    // Written whole under a temporary name, so a failure leaves no broken image behind.
    QSaveFile file(output);
    // QSaveFile creates its temporary file in the folder of the output, so a missing or read-only
    // folder already shows here, without a check of its own.
    if (!file.open(QIODevice::WriteOnly))
        return cli::failure(QStringLiteral("%1: %2").arg(output, file.errorString()));
    // PNG is written whatever the suffix of the output's name. The order matters: commit() puts
    // the file under its final name and runs only if the whole image was saved; otherwise the
    // temporary file is discarded and an older output stays as it was.
    if (!image->save(&file, "PNG") || !file.commit())
        return cli::failure(QStringLiteral("%1: %2").arg(output, file.errorString()));
    // Like the other commands: the file written, for the next command in a pipe.
    cli::printOut(output + u'\n');
    return cli::ExitSuccess;
}
