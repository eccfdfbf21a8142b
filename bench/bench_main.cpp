// partwise-bench: runs the media engine's encoders directly, for the scripts in bench/.
//   partwise-bench transcode <source> <output folder> <part seconds> <1080p|720p|540p>
//       writes "part NNN.mp4" for every part of the source, one after another
#include "media/ExportJob.h"
#include "media/FFmpeg.h"
#include "media/MediaInput.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdio>

namespace {

double durationOf(const QString &path)
{
    std::atomic<bool> never{false};
    media::ffmpeg::InputContextPtr input;
    if (media::openInput(path, never, input) || input->duration <= 0)
        return 0.0;
    return double(input->duration) / AV_TIME_BASE;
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

int transcodeParts(const QStringList &arguments)
{
    const QString source = arguments.at(0);
    const QString folder = arguments.at(1);
    const double partSeconds = arguments.at(2).toDouble();
    const auto preset = presetNamed(arguments.at(3));
    const double duration = durationOf(source);
    if (!preset || partSeconds <= 0 || duration <= 0) {
        std::fprintf(stderr, "bad arguments or unreadable source\n");
        return 2;
    }
    QDir().mkpath(folder);
    const int count = int(std::ceil(duration / partSeconds - 1e-9));
    for (int part = 0; part < count; ++part) {
        media::ExportJob job;
        job.sourcePath = source;
        job.outputPath = QDir(folder).filePath(QString::asprintf("part %03d.mp4", part + 1));
        job.preset = *preset;
        job.range.start = media::MediaTime::fromSeconds(part * partSeconds, 90000);
        job.range.end = media::MediaTime::fromSeconds(std::min(duration, (part + 1) * partSeconds), 90000);
        media::ExportControl control;
        if (auto error = media::transcode(job, control)) {
            std::fprintf(stderr, "part %d failed: %s\n", part + 1, qPrintable(error->description));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString command = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (command == QLatin1String("transcode") && arguments.size() == 4)
        return transcodeParts(arguments);
    std::fprintf(stderr, "usage: partwise-bench transcode <source> <folder> <part seconds> <1080p|720p|540p>\n");
    return 2;
}
