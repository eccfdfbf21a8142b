/*
 * Implements the probe command: it checks the arguments, opens the input, plans the parts and
 * prints the outcome as JSON or as text. Both forms draw on the same asset, duration and part
 * count and take their ranges from PartPlanning, so they describe the same split. The input is
 * opened after the arguments have passed, so a usage error is reported before any trouble with the
 * file.
 */
#include "cli/ProbeCommand.h"

#include "cli/CommandLine.h"
#include "cli/NotKept.h"
#include "media/MediaAsset.h"
#include "processing/PartwiseService.h"
#include "processing/planning/PartPlanning.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

// Used in the JSON and in the text alike, and left untranslated so that the names stay the same in
// whatever language the user has.
QString kindName(media::StreamInfo::Kind kind)
{
    switch (kind) {
    case media::StreamInfo::Kind::Video: return QStringLiteral("video");
    case media::StreamInfo::Kind::Audio: return QStringLiteral("audio");
    case media::StreamInfo::Kind::Subtitle: return QStringLiteral("subtitle");
    case media::StreamInfo::Kind::Data: return QStringLiteral("data");
    case media::StreamInfo::Kind::Other: break;
    }
    return QStringLiteral("other");
}

QString hdrName(media::HdrTransfer transfer)
{
    switch (transfer) {
    case media::HdrTransfer::None: return QStringLiteral("none");
    case media::HdrTransfer::Hlg: return QStringLiteral("hlg");
    case media::HdrTransfer::Pq: return QStringLiteral("pq");
    }
    return QStringLiteral("none");
}

QJsonObject streamJson(const media::StreamInfo &stream)
{
    QJsonObject object{{QStringLiteral("index"), stream.index},
                       {QStringLiteral("kind"), kindName(stream.kind)},
                       {QStringLiteral("codec"), stream.codecName}};
    // A reader should look at "kind" before it expects these keys: size and frame rate are there
    // for video, sample rate and channels for audio. Other kinds have just the three keys above.
    if (stream.kind == media::StreamInfo::Kind::Video) {
        object.insert(QStringLiteral("width"), stream.size.width());
        object.insert(QStringLiteral("height"), stream.size.height());
        // Written even when it is 0, unlike in the text form.
        object.insert(QStringLiteral("frameRate"), stream.frameRate);
    } else if (stream.kind == media::StreamInfo::Kind::Audio) {
        object.insert(QStringLiteral("sampleRate"), stream.sampleRate);
        object.insert(QStringLiteral("channels"), stream.channels);
    }
    return object;
}

QString streamText(const media::StreamInfo &stream)
{
    QString text = QStringLiteral("  #%1 %2 %3").arg(stream.index).arg(kindName(stream.kind), stream.codecName);
    if (stream.kind == media::StreamInfo::Kind::Video) {
        text += QStringLiteral(" %1x%2").arg(stream.size.width()).arg(stream.size.height());
        // A rate of 0 is left out here; 29.97 prints as "29.970 fps".
        if (stream.frameRate > 0)
            text += QStringLiteral(" %1 fps").arg(stream.frameRate, 0, 'f', 3);
    } else if (stream.kind == media::StreamInfo::Kind::Audio) {
        text += QStringLiteral(" %1 Hz %2 ch").arg(stream.sampleRate).arg(stream.channels);
    }
    return text;
}

} // namespace

int runProbeCommand(const QStringList &arguments)
{
    const QString command = QStringLiteral("probe");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cli::tr("Shows what INPUT holds and how it would be split."));
    parser.addPositionalArgument(QStringLiteral("INPUT"), cli::tr("The video to look at."));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           cli::tr("Part length in seconds, at least 1 (default 60)."),
                                           QStringLiteral("S"), QStringLiteral("60"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), cli::tr("Print the result as JSON on stdout."));
    parser.addOptions({secondsOption, jsonOption});
    // The options have to be added before this call, which does the parsing. A value here means
    // that help or an error has been printed already.
    if (const auto done = cli::parseCommand(parser, command, arguments, 1))
        return *done;
    // The default of "60" passes through the same check, so a missing --seconds needs no case of
    // its own. The minimum also keeps a length of zero or below out of the planning.
    const auto partLength = cli::parseSeconds(parser.value(secondsOption), 1.0);
    if (!partLength)
        return cli::usageError(command, cli::tr("--seconds needs a number of at least 1, not '%1'")
                                            .arg(parser.value(secondsOption)));

    // Made absolute so that the output and the error name the file independently of the folder the
    // command was started in.
    const QString input = QFileInfo(parser.positionalArguments().constFirst()).absoluteFilePath();
    const media::Result<media::MediaAsset> opened = media::MediaAsset::open(input);
    if (const auto *error = std::get_if<media::MediaError>(&opened))
        return cli::failure(QStringLiteral("%1: %2").arg(input, error->description));
    // Refers into `opened`, which therefore has to outlive the uses below. std::get would throw on
    // an error, so that case has returned before.
    const media::MediaAsset &asset = std::get<media::MediaAsset>(opened);

    const double duration = asset.durationSeconds();
    const qint64 count = PartPlanning::partCount(duration, *partLength);

    if (parser.isSet(jsonOption)) {
        QJsonArray streams;
        for (const media::StreamInfo &stream : asset.streams())
            streams.append(streamJson(stream));
        QJsonArray parts;
        // Planning counts from 0, while the number and the file name count from 1: index 0 is
        // shown as part 1.
        for (qint64 index = 0; index < count; ++index) {
            const auto range = PartPlanning::partRange(index, *partLength, duration);
            parts.append(QJsonObject{{QStringLiteral("number"), index + 1},
                                     {QStringLiteral("file"), DocumentsFolder::partFileName(index + 1)},
                                     {QStringLiteral("start"), range.start},
                                     {QStringLiteral("end"), range.end}});
        }
        // Raw values stand beside their display texts, so a program need not parse "durationText"
        // or "sizeText". "originalExactInEveryPlayer" is the opposite of originalKeepsPreRoll().
        cli::printJson({{QStringLiteral("path"), input},
                        {QStringLiteral("duration"), duration},
                        {QStringLiteral("durationText"),
                         PartPlanning::durationText(duration, PartPlanning::DurationStyle::abbreviated)},
                        {QStringLiteral("size"), asset.fileSize()},
                        {QStringLiteral("sizeText"), PartPlanning::fileSizeText(asset.fileSize())},
                        {QStringLiteral("streams"), streams},
                        {QStringLiteral("notKept"), cli::notKeptJson(asset.droppedTracks())},
                        {QStringLiteral("rotation"), asset.rotationDegrees()},
                        {QStringLiteral("hdr"), hdrName(asset.hdrTransfer())},
                        {QStringLiteral("dolbyVision"), asset.hasDolbyVision()},
                        {QStringLiteral("originalExactInEveryPlayer"), !asset.originalKeepsPreRoll()},
                        {QStringLiteral("partLength"), *partLength},
                        {QStringLiteral("parts"), parts}});
        // Returns here so that stdout holds the one JSON object and none of the text below.
        return cli::ExitSuccess;
    }

    QString text;
    text += cli::tr("File:      %1\n").arg(input);
    text += cli::tr("Duration:  %1 s (%2)\n")
                .arg(duration, 0, 'f', 3)
                .arg(PartPlanning::durationText(duration, PartPlanning::DurationStyle::abbreviated));
    text += cli::tr("Size:      %1 (%2 bytes)\n").arg(PartPlanning::fileSizeText(asset.fileSize())).arg(asset.fileSize());
    text += cli::tr("Rotation:  %1°\n").arg(asset.rotationDegrees());
    // The Dolby Vision note does not depend on the transfer, so it can also follow "none".
    text += cli::tr("HDR:       %1%2\n")
                .arg(hdrName(asset.hdrTransfer()), asset.hasDolbyVision() ? cli::tr(" (Dolby Vision)") : QString());
    text += cli::tr("Streams:\n");
    for (const media::StreamInfo &stream : asset.streams())
        text += streamText(stream) + u'\n';
    // The heading is printed only with tracks to list under it; the JSON form has its "notKept"
    // array even when empty.
    if (!asset.droppedTracks().empty())
        text += cli::tr("Not kept in the parts:\n") + cli::notKeptText(asset.droppedTracks());
    text += cli::tr("Original:  %1\n")
                .arg(asset.originalKeepsPreRoll() ? cli::tr("Plays exactly in apps that honour edit lists")
                                                  : cli::tr("Plays exactly in every player"));
    text += cli::tr("Parts of %1: %2\n")
                .arg(PartPlanning::durationText(*partLength, PartPlanning::DurationStyle::abbreviated))
                .arg(count);
    // Times are rounded to three decimals here, while the JSON form passes on the unrounded
    // values. With a count of 0 the heading above is the last line.
    for (qint64 index = 0; index < count; ++index) {
        const auto range = PartPlanning::partRange(index, *partLength, duration);
        text += QStringLiteral("  %1  %2 – %3\n")
                    .arg(DocumentsFolder::partFileName(index + 1))
                    .arg(range.start, 0, 'f', 3)
                    .arg(range.end, 0, 'f', 3);
    }
    cli::printOut(text);
    return cli::ExitSuccess;
}
