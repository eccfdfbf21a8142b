#include "cli/SplitCommand.h"

#include "base/FolderNames.h"
#include "cli/CommandLine.h"
#include "cli/CommandLinePorts.h"
#include "cli/InterruptWatcher.h"
#include "cli/NotKept.h"
#include "cli/ProgressLine.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "platform/DesktopPorts.h"
#include "processing/PartwiseService.h"
#include "processing/import/WorkingCopy.h"
#include "processing/planning/PartPlanning.h"
#include "processing/planning/SplitOptions.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include <algorithm>

namespace {

constexpr double defaultPartLength = 60.0;
constexpr double shortestPartLength = 1.0;

// What became of one input.
struct VideoOutcome
{
    QString input;
    QString folder;
    QStringList files;
    double duration = 0.0;
    bool audioReencoded = false;
    bool keepsPreRoll = false;   // Original parts that play exactly only where edit lists are honoured
    std::vector<media::DroppedTrack> notKept;
    QString error;          // empty when the split succeeded
    bool interrupted = false;

    bool succeeded() const { return error.isEmpty(); }

    QJsonObject json() const
    {
        QJsonObject object{{QStringLiteral("input"), input}, {QStringLiteral("folder"), folder}};
        if (!succeeded()) {
            object.insert(QStringLiteral("error"), error);
            return object;
        }
        object.insert(QStringLiteral("parts"), files.size());
        object.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
        object.insert(QStringLiteral("duration"), duration);
        object.insert(QStringLiteral("audioReencoded"), audioReencoded);
        object.insert(QStringLiteral("exactInEveryPlayer"), !keepsPreRoll);
        object.insert(QStringLiteral("notKept"), cli::notKeptJson(notKept));
        return object;
    }
};

// What every input of one command is split with.
struct SplitSettings
{
    SplitOptions options;
    bool force = false;
};

// A part file of the split that is there already, or the input itself among them; empty when the
// split may write. Where cuts move the count is not known ahead: part files numbered on from the
// planned ones count too.
QString conflictOf(const PartwiseService &service, qint64 plannedCount, bool cutsMove, const QString &input,
                   bool force)
{
    const QString canonicalInput = QFileInfo(input).canonicalFilePath();
    for (qint64 number = 1;; ++number) {
        const QFileInfo existing(service.partFileURL(number).toLocalFile());
        const bool present = existing.exists() || existing.isSymLink();
        if (number > plannedCount && (!cutsMove || !present))
            return {};
        if (existing.canonicalFilePath() == canonicalInput)
            return cli::tr("%1 would be overwritten by its own part; move it or choose another --output folder")
                .arg(input);
        if (present && !force)
            return cli::tr("%1 already exists; use --force to replace existing part files").arg(existing.filePath());
    }
}

VideoOutcome splitVideo(const QString &input, const QString &outputFolder, const SplitSettings &settings,
                        InterruptWatcher &interrupts)
{
    VideoOutcome outcome;
    outcome.input = input;
    outcome.folder = outputFolder;
    // Made first: its source keeper holds the file open from this read to the first part.
    media::FfmpegExportSessionFactory sessionFactory;
    const media::Result<media::MediaAsset> opened = media::MediaAsset::open(input, nullptr, sessionFactory.sourceKeeper().get());
    if (const auto *error = std::get_if<media::MediaError>(&opened)) {
        outcome.error = error->description;
        return outcome;
    }
    const media::MediaAsset &asset = std::get<media::MediaAsset>(opened);
    outcome.duration = asset.durationSeconds();
    const qint64 count = PartPlanning::partCount(asset.durationSeconds(), settings.options.partLength);
    if (count < 1) {
        outcome.error = base::errors::userText(base::Error::InvalidDuration);
        return outcome;
    }
    if (!QDir().mkpath(outputFolder) || !QFileInfo(outputFolder).isDir()) {
        outcome.error = cli::tr("cannot create the output folder %1").arg(outputFolder);
        return outcome;
    }

    CommandLineLifecycle lifecycle;
    DesktopBackgroundTasks backgroundTasks;
    TimerScheduler scheduler;
    PartwiseService service(outputFolder, sessionFactory, {lifecycle, backgroundTasks, scheduler},
                            WorkingCopy::assetDurationReader(sessionFactory.sourceKeeper()));
    const bool cutsMove = settings.options.sizeLimit > 0 || settings.options.cutMode == CutMode::pause;
    outcome.error = conflictOf(service, count, cutsMove, input, settings.force);
    if (!outcome.succeeded())
        return outcome;

    ProgressLine progressLine(stderr);
    const QMetaObject::Connection cancelOnInterrupt =
        QObject::connect(&interrupts, &InterruptWatcher::interrupted, &service, [&service] { service.cancel(); });
    QEventLoop loop;
    bool done = false;
    // The original quality copies the pictures; sound an MP4 file cannot hold is converted to AAC.
    outcome.audioReencoded = settings.options.quality == ExportQuality::original && asset.passthroughReencodesAudio();
    outcome.notKept = asset.droppedTracks();
    outcome.keepsPreRoll = settings.options.quality == ExportQuality::original && asset.originalKeepsPreRoll();
    service.split(
        QUrl::fromLocalFile(input), settings.options,
        [&progressLine](const SplitProgress &progress) { progressLine.update(progress); },
        [&](const base::Result<qint64> &result) {
            progressLine.finish();
            if (result.ok()) {
                for (const QUrl &part : service.partFileURLs(result.value()))
                    outcome.files.append(part.toLocalFile());
            } else {
                outcome.error = result.error().description;
                outcome.interrupted = result.error().is(base::Error::Cancelled);
            }
            done = true;
            loop.quit();
        });
    if (!done)
        loop.exec();
    QObject::disconnect(cancelOnInterrupt);
    return outcome;
}

// Each input's own folder inside the output folder, named after the video ("holiday" for
// holiday.mp4); inputs of the same name get "holiday (2)", "holiday (3)"...
QStringList folderPerInput(const QStringList &inputs, const QString &outputFolder)
{
    QStringList folders;
    QSet<QString> taken;
    for (const QString &input : inputs) {
        QString name = base::folderNameForVideo(input);
        if (name.isEmpty())
            name = QStringLiteral("video");
        QString chosen = name;
        for (int number = 2; taken.contains(chosen.toLower()); ++number)
            chosen = QStringLiteral("%1 (%2)").arg(name).arg(number);
        taken.insert(chosen.toLower());
        folders.append(QDir(outputFolder).filePath(chosen));
    }
    return folders;
}

} // namespace

int runSplitCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("split");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cli::tr("Cuts INPUT into consecutive parts of at most the part length (and size), written as "
                       "\"Partwise 001.m4v\", \"Partwise 002.m4v\", ... into the output folder. With several "
                       "inputs, each video's parts go into a folder of their own inside it, named after the video; "
                       "a video that fails does not stop the others, and the exit status is 0 only when all "
                       "succeeded."));
    parser.addPositionalArgument(QStringLiteral("INPUT"), cli::tr("The videos to split, one or more."),
                                 QStringLiteral("INPUT..."));
    const QCommandLineOption platformOption(
        QStringLiteral("platform"),
        cli::tr("Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram."),
        QStringLiteral("name"));
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), cli::tr("Part length in seconds, at least 1 (default 60; wins over --platform)."),
        QStringLiteral("S"));
    const QCommandLineOption maxSizeOption(
        QStringLiteral("max-size"),
        cli::tr("Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); "
                       "a part ends early where the next frame would pass it (default: no limit)."),
        QStringLiteral("SIZE"));
    const QCommandLineOption cutAtOption(
        QStringLiteral("cut-at"),
        cli::tr("length: cut where the part length (or size) ends; pause: move each cut back, by at most a "
                       "quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the "
                       "original quality, end each part just before the last keyframe it reaches, so that nothing "
                       "is re-encoded (default length)."),
        QStringLiteral("where"), QStringLiteral("length"));
    const QCommandLineOption qualityOption(
        QStringLiteral("quality"),
        cli::tr("original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original)."),
        QStringLiteral("quality"), QStringLiteral("original"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          cli::tr("Folder for the part files (default: the current folder)."),
                                          QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption forceOption(QStringLiteral("force"), cli::tr("Replace existing part files."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        cli::tr("Print {\"parts\", \"files\", \"duration\", \"audioReencoded\", \"exactInEveryPlayer\", \"notKept\"} as JSON on stdout; with several "
                       "inputs {\"videos\": [one such object with \"input\" and \"folder\", or {\"input\", \"folder\", "
                       "\"error\"}], \"failed\"}."));
    parser.addOptions({platformOption, secondsOption, maxSizeOption, cutAtOption, qualityOption, outputOption,
                       forceOption, jsonOption});
    if (const auto done = cli::parseCommand(parser, command, arguments, -1))
        return *done;

    SplitSettings settings;
    settings.options.partLength = defaultPartLength;
    if (parser.isSet(platformOption)) {
        const auto platform = cli::parsePlatform(parser.value(platformOption));
        if (!platform)
            return cli::usageError(command, cli::tr("unknown platform '%1'").arg(parser.value(platformOption)));
        settings.options.partLength = partLength(*platform).value_or(defaultPartLength);
    }
    if (parser.isSet(secondsOption)) {
        const auto seconds = cli::parseSeconds(parser.value(secondsOption), shortestPartLength);
        if (!seconds)
            return cli::usageError(command, cli::tr("--seconds needs a number of at least 1, not '%1'")
                                                .arg(parser.value(secondsOption)));
        settings.options.partLength = *seconds;
    }
    if (parser.isSet(maxSizeOption)) {
        const auto size = SizeLimits::parse(parser.value(maxSizeOption));
        if (!size)
            return cli::usageError(command, cli::tr("--max-size needs a size such as 16M, 25M or 800k, not '%1'")
                                                .arg(parser.value(maxSizeOption)));
        settings.options.sizeLimit = *size;
    }
    const QString cutAt = parser.value(cutAtOption).toLower();
    if (cutAt != u"length" && cutAt != u"pause" && cutAt != u"keyframe")
        return cli::usageError(command,
                               cli::tr("--cut-at is length, pause or keyframe, not '%1'").arg(parser.value(cutAtOption)));
    settings.options.cutMode = cutAt == u"pause"      ? CutMode::pause
                               : cutAt == u"keyframe" ? CutMode::keyframe
                                                      : CutMode::length;
    const auto quality = cli::parseQuality(parser.value(qualityOption));
    if (!quality)
        return cli::usageError(command, cli::tr("unknown quality '%1'").arg(parser.value(qualityOption)));
    settings.options.quality = *quality;
    settings.force = parser.isSet(forceOption);

    QStringList inputs;
    for (const QString &argument : parser.positionalArguments())
        inputs.append(QFileInfo(argument).absoluteFilePath());
    const QString outputFolder = QFileInfo(parser.value(outputOption)).absoluteFilePath();
    // One video writes straight into the output folder, as ever; several each into their own.
    const QStringList folders = inputs.size() == 1 ? QStringList{outputFolder} : folderPerInput(inputs, outputFolder);
    const bool json = parser.isSet(jsonOption);

    InterruptWatcher interrupts;
    QList<VideoOutcome> outcomes;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        outcomes.append(splitVideo(inputs[i], folders[i], settings, interrupts));
        const VideoOutcome &outcome = outcomes.constLast();
        if (!outcome.succeeded())
            cli::printError(QStringLiteral("%1: %2").arg(outcome.input, outcome.error));
        else if (outcome.audioReencoded && !json)
            cli::printError(cli::tr("note: the sound of %1 was converted to AAC, as MP4 files cannot hold its "
                                           "format; the pictures are copied as they are").arg(outcome.input));
        if (outcome.succeeded() && outcome.keepsPreRoll && !json)
            cli::printError(cli::tr("note: the parts of %1 play exactly in apps that honour edit lists: the frames "
                                    "before each part's first keyframe could not be re-encoded to match, and are "
                                    "hidden by its edit list").arg(outcome.input));
        if (outcome.succeeded() && !outcome.notKept.empty() && !json)
            cli::printError(cli::tr("note: the parts of %1 do not keep:\n%2")
                                .arg(outcome.input, cli::notKeptText(outcome.notKept).chopped(1)));
        if (!json)
            for (const QString &file : outcome.files)
                cli::printOut(file + u'\n');
        if (outcome.interrupted)
            break;   // Ctrl+C stops the whole command, not just this video
    }

    const qsizetype failed = std::count_if(outcomes.cbegin(), outcomes.cend(),
                                           [](const VideoOutcome &outcome) { return !outcome.succeeded(); });
    if (json && inputs.size() == 1 && failed == 0) {
        QJsonObject object = outcomes.constFirst().json();
        object.remove(QStringLiteral("input"));
        object.remove(QStringLiteral("folder"));
        cli::printJson(object);
    } else if (json && inputs.size() > 1) {
        QJsonArray videos;
        for (const VideoOutcome &outcome : outcomes)
            videos.append(outcome.json());
        cli::printJson({{QStringLiteral("videos"), videos},
                        {QStringLiteral("failed"), qint64(failed + (inputs.size() - outcomes.size()))}});
    }
    if (!outcomes.isEmpty() && outcomes.constLast().interrupted)
        return cli::ExitInterrupted;
    return failed == 0 ? cli::ExitSuccess : cli::ExitFailure;
}
