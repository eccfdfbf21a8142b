/*
 * Turns the command line into split options and runs them over one or more videos. A VideoBatch
 * drives the inputs through SplitSteps, which opens and checks a video, splits it, then lists its
 * part files, while recording facts about each input. Those facts are matched to the batch's
 * results by index, so both lists must grow in the same order. Results of each video are reported
 * as it ends; JSON is printed once after the batch has finished, followed by the exit status.
 */
#include "cli/SplitCommand.h"

#include "cli/CommandLine.h"
#include "cli/CommandLinePorts.h"
#include "cli/InterruptWatcher.h"
#include "cli/NotKept.h"
#include "cli/ProgressLine.h"
#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"
#include "platform/DesktopPorts.h"
#include "processing/PartwiseService.h"
#include "processing/batch/VideoBatch.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/import/WorkingCopy.h"
#include "processing/planning/PartPlanning.h"
#include "processing/planning/SplitOptions.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace {

// Also used for a platform that sets no part length of its own.
constexpr double defaultPartLength = 60.0;
constexpr double shortestPartLength = 1.0;

// What the command tells of one input beside its parts' folder and count.
struct VideoFacts
{
    // Stays empty when the input fails before its folder is made, and is then reported as an empty
    // string.
    QString folder;
    // Filled only after a successful split, in part order.
    QStringList files;
    double duration = 0.0;
    // Set only at the original quality; at the others it stays false even though the video is
    // converted, since it reports an exception to plain copying.
    bool audioReencoded = false;
    bool keepsPreRoll = false;   // Original parts that play exactly only where edit lists are honoured
    std::vector<media::DroppedTrack> notKept;
};

// A failed input gives only "input", "folder" and "error"; the facts about parts are left out,
// since they would describe files that were not all written. The caller must pass the facts of the
// same index as the result.
QJsonObject jsonOf(const VideoBatch::VideoResult &result, const VideoFacts &facts)
{
    QJsonObject object{{QStringLiteral("input"), result.source.toLocalFile()}, {QStringLiteral("folder"), facts.folder}};
    if (!result.kept.ok()) {
        object.insert(QStringLiteral("error"), result.kept.error().description);
        return object;
    }
    object.insert(QStringLiteral("parts"), facts.files.size());
    object.insert(QStringLiteral("files"), QJsonArray::fromStringList(facts.files));
    object.insert(QStringLiteral("duration"), facts.duration);
    object.insert(QStringLiteral("audioReencoded"), facts.audioReencoded);
    // Turned round on purpose: the fact records the exception, the JSON the good case.
    object.insert(QStringLiteral("exactInEveryPlayer"), !facts.keepsPreRoll);
    object.insert(QStringLiteral("notKept"), cli::notKeptJson(facts.notKept));
    return object;
}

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
    // Canonical paths resolve symbolic links, so the input is recognised among the part files even
    // when reached by another path.
    const QString canonicalInput = QFileInfo(input).canonicalFilePath();
    for (qint64 number = 1;; ++number) {
        const QFileInfo existing(service.partFileURL(number).toLocalFile());
        // exists() follows a link and is false for one whose target is gone; isSymLink() makes
        // such a link count as present too.
        const bool present = existing.exists() || existing.isSymLink();
        // With 3 planned parts and fixed cuts the loop ends at number 4. Where cuts move, it goes
        // on through 4, 5 and so on while those files exist, and ends at the first gap.
        if (number > plannedCount && (!cutsMove || !present))
            return {};
        // Tested before the check for existing files and regardless of force: replacing old parts
        // is allowed on request, writing over the video being read is not. A part file that does
        // not exist has an empty canonical path, which cannot equal that of the opened input.
        if (existing.canonicalFilePath() == canonicalInput)
            return cli::tr("%1 would be overwritten by its own part; move it or choose another --output folder")
                .arg(input);
        if (present && !force)
            return cli::tr("%1 already exists; use --force to replace existing part files").arg(existing.filePath());
    }
}

// How the command splits each input: read where it lies, split into the output folder (with
// several inputs, into a folder of its own there, named by the one rule of DocumentsFolder),
// its parts left where they were written.
class SplitSteps : public VideoBatch::Steps
{
public:
    SplitSteps(QString outputFolder, bool folderPerVideo, const SplitSettings &settings)
        : m_outputFolder(std::move(outputFolder)), m_folderPerVideo(folderPerVideo), m_options(settings.options),
          m_force(settings.force)
    {
    }

    // The index is that of the input in the order of the prepare() calls; it must have been
    // prepared already.
    const VideoFacts &facts(qsizetype index) const { return m_facts.at(index); }

    // Ends by calling done exactly once, with an error or with nothing when split() may follow.
    // The checks run from reading to writing: the video is opened and its part count worked out
    // before a folder is made, so an unreadable or too short video leaves no folder behind. The
    // service comes after the folder because it is built on that path, and the search for
    // conflicts comes last because it asks the service for its file names.
    void prepare(const QUrl &source, Prepared done) override
    {
        // Appended before anything can fail, so that every prepared input has an entry and the
        // indexes stay in step with the batch's results.
        m_facts.append(VideoFacts{});
        // The old service works with the old factory, so it must go before the factory is replaced
        // below.
        m_service.reset();
        // Made first: its source keeper holds the file open from this read to the first part.
        m_sessionFactory = std::make_unique<media::FfmpegExportSessionFactory>();
        const QString input = source.toLocalFile();
        const media::Result<media::MediaAsset> opened =
            media::MediaAsset::open(input, nullptr, m_sessionFactory->sourceKeeper().get());
        if (const auto *error = std::get_if<media::MediaError>(&opened)) {
            done(*error);
            return;
        }
        const media::MediaAsset &asset = std::get<media::MediaAsset>(opened);
        // A reference into the list, good only until the next append; makeFolder() writes the
        // folder into this same entry.
        VideoFacts &facts = m_facts.last();
        facts.duration = asset.durationSeconds();
        // The count expected from the duration and part length alone. Below 1 there is nothing to
        // split, and the input is refused.
        const qint64 count = PartPlanning::partCount(asset.durationSeconds(), m_options.partLength);
        if (count < 1) {
            done(base::errors::make(base::Error::InvalidDuration));
            return;
        }
        // The original quality copies the pictures; sound an MP4 file cannot hold is converted to AAC.
        const bool original = m_options.quality == ExportQuality::original;
        facts.audioReencoded = original && asset.passthroughReencodesAudio();
        facts.notKept = asset.droppedTracks();
        facts.keepsPreRoll = original && asset.originalKeepsPreRoll();
        if (const std::optional<base::Error> failure = makeFolder(input)) {
            done(*failure);
            return;
        }
        m_service = std::make_unique<PartwiseService>(facts.folder, *m_sessionFactory,
                                                      PartwiseService::Ports{m_lifecycle, m_backgroundTasks, m_scheduler},
                                                      WorkingCopy::assetDurationReader(m_sessionFactory->sourceKeeper()));
        // A size limit or a cut moved back to a pause can end parts earlier than planned, so more
        // files than count may be written and later numbers need checking as well.
        const bool cutsMove = m_options.sizeLimit > 0 || m_options.cutMode == CutMode::pause;
        if (const QString conflict = conflictOf(*m_service, count, cutsMove, input, m_force); !conflict.isEmpty()) {
            done(base::Error{base::Error::WriteFailed, conflict});
            return;
        }
        done(std::nullopt);
    }

    // Needs a prepare() that ended without an error, as the service is made there.
    void split(const QUrl &source, const SplitOptions &options, Split done) override
    {
        // Shared by the two callbacks, which may run after this function has returned. Each input
        // gets a new line, so its time left is measured from its own start.
        auto progressLine = std::make_shared<ProgressLine>(stderr);
        m_service->split(
            source, options, [progressLine](const SplitProgress &progress) { progressLine->update(progress); },
            [progressLine, done = std::move(done)](const base::Result<qint64> &result) {
                // Ends the redrawn line before done() leads to notes or paths being printed, which
                // would otherwise land on the same row.
                progressLine->finish();
                done(result);
            });
    }

    // Moves nothing: it records the paths of the parts that were really written, by the split's
    // own count and not the planned one, and returns the folder they are in.
    base::Result<QString> keep(const QUrl &, qint64 partCount) override
    {
        for (const QUrl &part : m_service->partFileURLs(partCount))
            m_facts.last().files.append(part.toLocalFile());
        return m_facts.last().folder;
    }

    void cancel() override
    {
        // There is no service before the first input is prepared, nor when preparing failed before
        // one was made.
        if (m_service)
            m_service->cancel();
    }

private:
    // Sets the folder of the current facts entry, or returns the error. With a single input the
    // output folder itself is used.
    std::optional<base::Error> makeFolder(const QString &input)
    {
        VideoFacts &facts = m_facts.last();
        // mkpath() also succeeds when the folder is there already; the second test makes sure that
        // the path really is a folder.
        if (!QDir().mkpath(m_outputFolder) || !QFileInfo(m_outputFolder).isDir())
            return base::Error{base::Error::WriteFailed,
                               cli::tr("cannot create the output folder %1").arg(m_outputFolder)};
        if (!m_folderPerVideo) {
            facts.folder = m_outputFolder;
            return std::nullopt;
        }
        // The returned path is used rather than one put together here, since the naming rule
        // decides what the folder is called.
        const base::Result<QString> folder = DocumentsFolder::makeVideoFolder(m_outputFolder, QFileInfo(input).fileName());
        if (!folder.ok())
            return folder.error();
        facts.folder = folder.value();
        return std::nullopt;
    }

    const QString m_outputFolder;
    const bool m_folderPerVideo;
    // What every input is split with, for the checks before its split.
    const SplitOptions m_options;
    const bool m_force;
    // These three are shared by the services of all inputs, one after another. They are declared
    // before m_service so that they outlive it.
    CommandLineLifecycle m_lifecycle;
    DesktopBackgroundTasks m_backgroundTasks;
    TimerScheduler m_scheduler;
    // One entry per prepared input, failed ones included; the last belongs to the current input.
    QList<VideoFacts> m_facts;
    // The current input's: a factory and a service over it each, as a single split has.
    std::unique_ptr<media::FfmpegExportSessionFactory> m_sessionFactory;
    // Declared after the factory and so destroyed before it, the same order that prepare() keeps
    // by hand.
    std::unique_ptr<PartwiseService> m_service;
};

} // namespace

// Every option is checked before the batch is built, so a usage error writes no file. The options
// then go to two places: SplitSteps keeps a copy for its checks ahead of each split, and
// batch.start() gets them for the splitting itself. Both must be given the same settings, or the
// checks would be made for a different split.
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

    // The part length is settled in three steps, each overriding the last: the default of 60, then
    // the platform's, then --seconds. With --platform whatsapp --seconds 20 the length is 20,
    // though an unknown platform name is still refused.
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
    // Lowered for the comparisons, so "Pause" works; the error message quotes the value as it was
    // typed.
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

    QList<QUrl> inputs;
    // Made absolute here, so that the paths in messages and JSON do not depend on the current
    // folder.
    for (const QString &argument : parser.positionalArguments())
        inputs.append(QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()));
    const QString outputFolder = QFileInfo(parser.value(outputOption)).absoluteFilePath();
    const bool json = parser.isSet(jsonOption);

    // One video writes straight into the output folder, as ever; several each into their own.
    SplitSteps steps(outputFolder, inputs.size() > 1, settings);
    VideoBatch batch(inputs, steps);
    InterruptWatcher interrupts;
    // Ctrl+C stops the whole command, not just this video.
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &batch, &VideoBatch::cancel);
    // Runs once for each video as it ends, when its result is the last in the list; size() - 1 is
    // therefore also the index of its facts. Errors are printed even with --json, whereas notes
    // and paths are held back because the JSON carries them.
    QObject::connect(&batch, &VideoBatch::videoEnded, &batch, [&] {
        const VideoBatch::VideoResult &result = batch.results().constLast();
        const VideoFacts &facts = steps.facts(batch.results().size() - 1);
        const QString input = result.source.toLocalFile();
        if (!result.kept.ok()) {
            cli::printError(QStringLiteral("%1: %2").arg(input, result.kept.error().description));
            return;
        }
        if (json)
            return;
        // Notes go out through printError and paths through printOut, so a command reading the
        // paths from a pipe does not get the notes among them.
        if (facts.audioReencoded)
            cli::printError(cli::tr("note: the sound of %1 was converted to AAC, as MP4 files cannot hold its "
                                    "format; the pictures are copied as they are").arg(input));
        if (facts.keepsPreRoll)
            cli::printError(cli::tr("note: the parts of %1 play exactly in apps that honour edit lists: the frames "
                                    "before each part's first keyframe could not be re-encoded to match, and are "
                                    "hidden by its edit list").arg(input));
        if (!facts.notKept.empty())
            cli::printError(cli::tr("note: the parts of %1 do not keep:\n%2")
                                .arg(input, cli::notKeptText(facts.notKept).chopped(1)));
        for (const QString &file : facts.files)
            cli::printOut(file + u'\n');
    });
    QEventLoop loop;
    // Connected before start(), so that an end reported later is sure to quit the loop.
    QObject::connect(&batch, &VideoBatch::finished, &loop, &QEventLoop::quit);
    batch.start(settings.options);
    // The batch may finish within start(), for example when inputs fail at once. Its finished
    // signal would then have come before the loop ran, and exec() would not return.
    if (batch.phase() != VideoBatch::Phase::finished)
        loop.exec();

    const QList<VideoBatch::VideoResult> &results = batch.results();
    const qsizetype failed = std::count_if(results.cbegin(), results.cend(),
                                           [](const VideoBatch::VideoResult &result) { return !result.kept.ok(); });
    // One successful input prints its object bare, without the two keys that tell several videos
    // apart. One failed input prints no JSON; its error was printed when it ended.
    if (json && inputs.size() == 1 && failed == 0) {
        QJsonObject object = jsonOf(results.constFirst(), steps.facts(0));
        object.remove(QStringLiteral("input"));
        object.remove(QStringLiteral("folder"));
        cli::printJson(object);
    } else if (json && inputs.size() > 1) {
        QJsonArray videos;
        // Results can be fewer than the inputs, so the loop goes by the results; each index has
        // its facts entry from prepare().
        for (qsizetype index = 0; index < results.size(); ++index)
            videos.append(jsonOf(results.at(index), steps.facts(index)));
        // Inputs without a result count as failed: of 5 inputs with 3 results, 1 of them an error,
        // "failed" is 1 + (5 - 3) = 3.
        cli::printJson({{QStringLiteral("videos"), videos},
                        {QStringLiteral("failed"), qint64(failed + (inputs.size() - results.size()))}});
    }
    // Tested first, because a cancelled batch may hold only successful results and would otherwise
    // report success.
    if (batch.wasCancelled())
        return cli::ExitInterrupted;
    return failed == 0 ? cli::ExitSuccess : cli::ExitFailure;
}
