#include "processing/split/Splitter.h"

#include "processing/ProcessingLog.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/planning/PartPlanning.h"
#include "processing/split/SplitRun.h"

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

    if (!m_folder.ensureExists())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_folder.path();

    SplitRun::Plan plan{sourcePath,
                        *duration,
                        partLength,
                        PartPlanning::partCount(seconds, partLength),
                        exportPreset(quality),
                        [this](qint64 number) { return m_folder.filePath(DocumentsFolder::partFileName(number)); }};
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
