#include "cli/SplitCommand.h"

#include "cli/CommandLine.h"
#include "cli/CommandLinePorts.h"
#include "cli/InterruptWatcher.h"
#include "cli/ProgressLine.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "platform/DesktopPorts.h"
#include "processing/PartwiseService.h"
#include "processing/planning/PartPlanning.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>

namespace {

constexpr double defaultPartLength = 60.0;
constexpr double shortestPartLength = 1.0;

} // namespace

int runSplitCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("split");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cuts INPUT into consecutive parts of at most the part length, written as "
                       "\"Partwise 001.m4v\", \"Partwise 002.m4v\", ... into the output folder."));
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("The video to split."));
    const QCommandLineOption platformOption(
        QStringLiteral("platform"),
        QStringLiteral("Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram."),
        QStringLiteral("name"));
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), QStringLiteral("Part length in seconds, at least 1 (default 60; wins over --platform)."),
        QStringLiteral("S"));
    const QCommandLineOption qualityOption(
        QStringLiteral("quality"),
        QStringLiteral("original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original)."),
        QStringLiteral("quality"), QStringLiteral("original"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("Folder for the part files (default: the current folder)."),
                                          QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Replace existing part files."));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print {\"parts\", \"files\", \"duration\", \"audioReencoded\"} as JSON on stdout."));
    parser.addOptions({platformOption, secondsOption, qualityOption, outputOption, forceOption, jsonOption});
    if (const auto done = cli::parseCommand(parser, command, arguments, 1))
        return *done;

    double length = defaultPartLength;
    if (parser.isSet(platformOption)) {
        const auto platform = cli::parsePlatform(parser.value(platformOption));
        if (!platform)
            return cli::usageError(command, QStringLiteral("unknown platform '%1'").arg(parser.value(platformOption)));
        length = partLength(*platform).value_or(defaultPartLength);
    }
    if (parser.isSet(secondsOption)) {
        const auto seconds = cli::parseSeconds(parser.value(secondsOption), shortestPartLength);
        if (!seconds)
            return cli::usageError(command, QStringLiteral("--seconds needs a number of at least 1, not '%1'")
                                                .arg(parser.value(secondsOption)));
        length = *seconds;
    }
    const auto quality = cli::parseQuality(parser.value(qualityOption));
    if (!quality)
        return cli::usageError(command, QStringLiteral("unknown quality '%1'").arg(parser.value(qualityOption)));

    const QString input = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    // Made first: its source keeper holds the file open from this read to the first part.
    media::FfmpegExportSessionFactory sessionFactory;
    const media::Result<media::MediaAsset> opened = media::MediaAsset::open(input, nullptr, sessionFactory.sourceKeeper().get());
    if (const auto *error = std::get_if<media::MediaError>(&opened))
        return cli::failure(QStringLiteral("%1: %2").arg(input, error->description));
    const media::MediaAsset &asset = std::get<media::MediaAsset>(opened);
    const qint64 count = PartPlanning::partCount(asset.durationSeconds(), length);
    if (count < 1)
        return cli::failure(QStringLiteral("%1: %2").arg(input, base::errors::userText(base::Error::InvalidDuration)));

    const QString outputFolder = QFileInfo(parser.value(outputOption)).absoluteFilePath();
    if (!QDir().mkpath(outputFolder) || !QFileInfo(outputFolder).isDir())
        return cli::failure(QStringLiteral("cannot create the output folder %1").arg(outputFolder));

    CommandLineLifecycle lifecycle;
    DesktopBackgroundTasks backgroundTasks;
    TimerScheduler scheduler;
    PartwiseService service(outputFolder, sessionFactory, {lifecycle, backgroundTasks, scheduler},
                            WorkingCopy::assetDurationReader(sessionFactory.sourceKeeper()));

    const QList<QUrl> partFiles = service.partFileURLs(count);
    const QString canonicalInput = QFileInfo(input).canonicalFilePath();
    for (const QUrl &part : partFiles) {
        const QFileInfo existing(part.toLocalFile());
        if (existing.canonicalFilePath() == canonicalInput)
            return cli::failure(QStringLiteral("%1 would be overwritten by its own part; move it or choose another "
                                               "--output folder").arg(input));
        if ((existing.exists() || existing.isSymLink()) && !parser.isSet(forceOption))
            return cli::failure(QStringLiteral("%1 already exists; use --force to replace existing part files")
                                    .arg(existing.filePath()));
    }

    ProgressLine progressLine(stderr);
    InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &service, [&service] { service.cancel(); });

    QEventLoop loop;
    std::optional<int> exitCode;
    const bool json = parser.isSet(jsonOption);
    // The original quality copies the pictures; sound an MP4 file cannot hold is converted to AAC.
    const bool audioReencoded = *quality == ExportQuality::original && asset.passthroughReencodesAudio();
    service.split(
        QUrl::fromLocalFile(input), *quality, length,
        [&progressLine](const SplitProgress &progress) { progressLine.update(progress); },
        [&](const base::Result<qint64> &result) {
            progressLine.finish();
            if (!result.ok()) {
                cli::printError(result.error().description);
                exitCode = result.error().is(base::Error::Cancelled) ? cli::ExitInterrupted : cli::ExitFailure;
            } else if (json) {
                QJsonArray files;
                for (const QUrl &part : service.partFileURLs(result.value()))
                    files.append(part.toLocalFile());
                cli::printJson({{QStringLiteral("parts"), result.value()},
                                {QStringLiteral("files"), files},
                                {QStringLiteral("duration"), asset.durationSeconds()},
                                {QStringLiteral("audioReencoded"), audioReencoded}});
                exitCode = cli::ExitSuccess;
            } else {
                if (audioReencoded)
                    cli::printError(QStringLiteral("note: the sound was converted to AAC, as MP4 files cannot hold its "
                                                   "format; the pictures are copied as they are"));
                for (const QUrl &part : service.partFileURLs(result.value()))
                    cli::printOut(part.toLocalFile() + u'\n');
                exitCode = cli::ExitSuccess;
            }
            loop.quit();
        });
    if (!exitCode)
        loop.exec();
    return exitCode.value_or(cli::ExitFailure);
}
