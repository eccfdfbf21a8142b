// Pass-through split of one video into numbered parts, the way the app's split runs it: one
// export session per part from one factory, strictly one after another. Used by bench/split.sh.
//
//   split_bench <source> <output folder> <part seconds>

#include "media/FfmpegExportSession.h"
#include "media/MediaAsset.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>

#include <cmath>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        err << "usage: split_bench <source> <output folder> <part seconds>\n";
        return 2;
    }
    const QString source = arguments.at(1);
    const QDir folder(arguments.at(2));
    const double partLength = arguments.at(3).toDouble();

    media::FfmpegExportSessionFactory factory;
    // As the app reads the duration: the source stays open for the first part.
    auto opened = media::MediaAsset::open(source, nullptr, factory.sourceKeeper().get());
    if (auto *error = std::get_if<media::MediaError>(&opened)) {
        err << error->description << '\n';
        return 1;
    }
    const media::MediaAsset &asset = std::get<media::MediaAsset>(opened);
    const double duration = asset.durationSeconds();
    if (!(duration > 0) || !(partLength > 0)) {
        err << "no duration\n";
        return 1;
    }
    const auto count = qint64(std::ceil(duration / partLength));
    for (qint64 i = 0; i < count; ++i) {
        const double start = double(i) * partLength;
        const double end = std::min(start + partLength, duration);
        const std::unique_ptr<media::ExportSession> session = factory.create(source, media::ExportPreset::Passthrough);
        session->setOutputPath(folder.filePath(QString::asprintf("Partwise %03lld.m4v", i + 1)));
        session->setTimeRange({media::MediaTime::fromSeconds(start, asset.timescale()),
                               media::MediaTime::fromSeconds(end, asset.timescale())});
        QEventLoop loop;
        session->exportAsynchronously([&loop] { loop.quit(); });
        loop.exec();
        if (session->status() != media::ExportSession::Status::Completed) {
            err << "part " << i + 1 << " failed: " << (session->error() ? session->error()->description : QString()) << '\n';
            return 1;
        }
    }
    QTextStream(stdout) << count << " parts\n";
    return 0;
}
