#include "processing/split/Splitter.h"

#include "media/ExportSession.h"
#include "processing/ProcessingLog.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/planning/PartPlanning.h"
#include "processing/split/SplitRun.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

Splitter::Splitter(const DocumentsFolder &folder, media::ExportSessionFactory &sessionFactory, Ports ports)
    : m_folder(folder)
    , m_sessionFactory(sessionFactory)
    , m_ports(ports)
{
}

Splitter::~Splitter()
{
    delete m_run;
}

void Splitter::split(const QString &sourcePath, std::optional<media::MediaTime> duration, ExportQuality quality,
                     double partLength, ProgressHandler progress, Completion completion)
{
    split(sourcePath, duration, SplitOptions{quality, partLength}, std::move(progress), std::move(completion));
}

void Splitter::split(const QString &sourcePath, std::optional<media::MediaTime> duration, const SplitOptions &options,
                     ProgressHandler progress, Completion completion)
{
    const double partLength = options.partLength;
    if (isSplitting()) {
        // Two runs would write the same part files.
        qCWarning(lcProcessing) << "A split is already running";
        completion(base::errors::make(base::Error::EncodeFailed));
        return;
    }

    const double seconds = duration ? duration->seconds() : 0.0;
    if (!duration || !std::isfinite(seconds) || !(seconds > 0.0) || !std::isfinite(partLength)
        || !(partLength > 0.0)) {
        completion(base::errors::make(base::Error::InvalidDuration));
        return;
    }

    // The parts a size limit makes: as many as a second of the video at this quality fills it.
    double secondsPerPart = partLength;
    if (options.sizeLimit > 0) {
        const double rate = SizeLimits::bytesPerSecond(options.quality, QFileInfo(sourcePath).size(), seconds);
        if (!SizeLimits::holdsOneSecond(options.sizeLimit, rate)) {
            qCInfo(lcProcessing) << "A size limit of" << options.sizeLimit << "bytes holds less than a second at"
                                 << rate << "bytes a second";
            completion(base::errors::make(base::Error::SizeLimitTooSmall));
            return;
        }
        if (rate > 0)
            secondsPerPart = std::min(partLength, double(options.sizeLimit) / rate);
    }

    if (!m_folder.ensureExists())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_folder.path();

    SplitRun::Plan plan{sourcePath,
                        *duration,
                        partLength,
                        PartPlanning::partCount(seconds, secondsPerPart),
                        exportPreset(options.quality),
                        [this](qint64 number) { return m_folder.filePath(DocumentsFolder::partFileName(number)); },
                        options.sizeLimit,
                        options.cutMode == CutMode::pause,
                        options.cutMode == CutMode::keyframe && options.quality == ExportQuality::original};
    m_run = new SplitRun(std::move(plan), m_sessionFactory, m_ports, std::move(progress), std::move(completion));
    m_run->start();
}

void Splitter::cancel()
{
    if (m_run)
        m_run->cancel();
}

bool Splitter::isSplitting() const
{
    return m_run && !m_run->isFinished();
}
