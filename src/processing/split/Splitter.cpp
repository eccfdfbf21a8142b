#include "processing/split/Splitter.h"

#include "base/ErrorDetails.h"
#include "media/ExportSession.h"
#include "processing/ProcessingLog.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/planning/PartForecast.h"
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
    split(sourcePath, duration, SplitOptions{quality, partLength}, nullptr, std::move(progress), std::move(completion));
}

void Splitter::split(const QString &sourcePath, std::optional<media::MediaTime> duration, const SplitOptions &options,
                     std::shared_ptr<const ByteRates> rates, ProgressHandler progress, Completion completion)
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

    if (!rates || rates->isEmpty())
        rates = std::make_shared<const ByteRates>(ByteRates::uniform(QFileInfo(sourcePath).size(), seconds));
    const PartForecast::Forecast expected = PartForecast::forecast(*rates, seconds, options);
    if (!expected.holds) {
        qCInfo(lcProcessing) << "A size limit of" << options.sizeLimit << "bytes cannot hold"
                             << rates->largestSpan() << "bytes of the source at once";
        // At the original quality what a part cannot cut is a group of pictures, which may be long.
        const bool groupIsTheObstacle = options.quality == ExportQuality::original && rates->knowsGroupsOfPictures();
        completion(groupIsTheObstacle ? base::errors::sizeLimitBelowGroupOfPictures()
                                      : base::errors::make(base::Error::SizeLimitTooSmall));
        return;
    }

    if (!m_folder.ensureExists())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_folder.path();

    SplitRun::Plan plan{sourcePath,
                        *duration,
                        partLength,
                        std::max<qint64>(1, expected.partCount),
                        exportPreset(options.quality),
                        [this](qint64 number) { return m_folder.filePath(DocumentsFolder::partFileName(number)); },
                        options.sizeLimit,
                        options.cutMode == CutMode::pause,
                        options.cutMode == CutMode::keyframe && options.quality == ExportQuality::original,
                        rates,
                        PartForecast::sizeRatio(options.quality, *rates, seconds)};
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
