// partwise-bench: runs the media engine's encoders directly, for the scripts in bench/.
//   partwise-bench transcode <source> <output> <start s> <end s> <1080p|720p|540p>
//       one scaled export of the range [start, end) (end is clipped to the source's duration)
//   partwise-bench reverse <source> <output> [max frames per chunk]
//       the reversed copy of the whole source
#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/MediaAsset.h"
#include "media/reverse/ReverseEncoder.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>

namespace {

// A source that cannot be opened counts as 0.0 seconds long; the open error is dropped here, not
// reported.
double durationOf(const QString &path)
{
    const auto asset = media::MediaAsset::open(path);
    const auto *opened = std::get_if<media::MediaAsset>(&asset);
    return opened ? opened->durationSeconds() : 0.0;
}

std::optional<media::ExportPreset> presetNamed(const QString &name)
{
    if (name == QLatin1String("1080p"))
        return media::ExportPreset::Preset1920x1080;
    if (name == QLatin1String("720p"))
        return media::ExportPreset::Preset1280x720;
    if (name == QLatin1String("540p"))
        return media::ExportPreset::Preset960x540;
    return std::nullopt;
}

// Expects exactly five operands, with the command word already removed: main() checks the count,
// so the at() calls stay in range. Returns the process exit code: 2 for unusable arguments, 1 for
// a failed export, 0 for success.
int transcodePart(const QStringList &arguments)
{
    const auto preset = presetNamed(arguments.at(4));
    bool startOk = false, endOk = false;
    const double start = arguments.at(2).toDouble(&startOk);
    const double end = arguments.at(3).toDouble(&endOk);
    // The order of start and end is checked on the values as typed, before the end is clipped to
    // the duration.
    if (!preset || !startOk || !endOk || end <= start) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    media::ExportJob job;
    job.sourcePath = arguments.at(0);
    job.outputPath = arguments.at(1);
    job.preset = *preset;
    job.range.start = media::MediaTime::fromSeconds(start, 90000);
    // Clipping example: an end of 60 on a source of 42.5 s becomes 42.5, or 3825000 ticks of
    // 1/90000 s.
    job.range.end = media::MediaTime::fromSeconds(std::min(end, durationOf(job.sourcePath)), 90000);
    media::ExportControl control;
    // The encoder answers with an optional error, so an empty result means the export succeeded.
    if (auto error = media::transcode(job, control)) {
        std::fprintf(stderr, "transcode failed: %s\n", qPrintable(error->description));
        return 1;
    }
    return 0;
}

int reverse(const QStringList &arguments)
{
    media::ReverseJob job;
    job.sourcePath = arguments.at(0);
    job.outputPath = arguments.at(1);
    // Without a third operand the job keeps its own default chunk limit.
    if (arguments.size() > 2)
        job.maxChunkFrames = arguments.at(2).toInt();
    media::ExportControl control;
    if (auto error = media::ReverseEncoder(job, control).run()) {
        std::fprintf(stderr, "reverse failed: %s\n", qPrintable(error->description));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name; takeFirst() then removes the command, so the sizes tested below
    // count operands alone. The isEmpty() check is needed because takeFirst() requires a non-empty
    // list.
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    av_log_set_level(AV_LOG_ERROR);
    if (command == QLatin1String("transcode") && arguments.size() == 5)
        return transcodePart(arguments);
    if (command == QLatin1String("reverse") && (arguments.size() == 2 || arguments.size() == 3))
        return reverse(arguments);
    // Reached by an unknown or absent command and by a wrong number of operands.
    std::fprintf(stderr, "usage: partwise-bench transcode <source> <output> <start s> <end s> <1080p|720p|540p>\n"
                         "       partwise-bench reverse <source> <output> [max frames per chunk]\n");
    return 2;
}
