/*
 * Takes a split request through validation, an early refusal and, where needed, a measurement of
 * what the encoder writes, and only then creates the SplitRun that exports the parts. Both split()
 * overloads meet in the one taking SplitOptions, which either calls run() directly or parks the
 * handlers in m_measuring until the measurement's callback calls run(). An accepted request is
 * thus held first by m_measuring, if it needs measuring, and then by m_run, so isSplitting() and
 * cancel() look at both. The refusal and the planned part count come from the same forecast
 * inputs.
 */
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
    , m_encodedRates(sessionFactory)
{
}

Splitter::~Splitter()
{
    // m_run is a QPointer, so it reads as null when no run was started or the run object is
    // already gone, and the delete then does nothing.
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

    // A missing duration becomes 0 here only so that it can be tested below; it ends in
    // InvalidDuration like zero, negative and non-finite values.
    const double seconds = duration ? duration->seconds() : 0.0;
    if (!duration || !std::isfinite(seconds) || !(seconds > 0.0) || !std::isfinite(partLength)
        || !(partLength > 0.0)) {
        completion(base::errors::make(base::Error::InvalidDuration));
        return;
    }

    // Without a byte map the file size is spread evenly over the duration: 120 MB over 60 s counts
    // as 2 MB in every second. From here on rates is never null, which the dereferences below rely
    // on.
    if (!rates || rates->isEmpty())
        rates = std::make_shared<const ByteRates>(ByteRates::uniform(QFileInfo(sourcePath).size(), seconds));
    // Read once, so that the refusal check and the plan use the same figure; empty means this
    // quality has no measurement yet.
    const std::optional<double> measured = m_encodedRates.ratio(rates.get(), options.quality);
    if (refusedUpFront(*rates, seconds, options, measured, completion))
        return;
    // An encoder's sizes depend on the pictures: with a limit, what it writes is measured on a few
    // stretches of the source first (unless the quality dialog had it measured), so that the parts
    // are planned, and counted, by what it will write. No progress until then: a count told
    // before would move.
    if (options.quality == ExportQuality::original || options.sizeLimit <= 0 || measured) {
        m_encodedRates.cancel();   // what the dialog still had measured would only slow the split
        run(sourcePath, *duration, options, std::move(rates), measured, std::move(progress), std::move(completion));
        return;
    }
    // Set before measure() is called, so that isSplitting() already holds and the callback finds
    // its handlers however soon it arrives.
    m_measuring = Measuring{std::move(progress), std::move(completion)};
    // The callback keeps its own copies of the path, duration, options and rates, since the
    // caller's references may be gone by the time it runs.
    m_encodedRates.measure(
        sourcePath, rates, seconds, options.quality,
        [this, sourcePath, duration = *duration, options, rates](std::optional<double> ratio) {
            if (!m_measuring)
                return;   // cancelled
            // The handlers are moved out and m_measuring is emptied before anything is called: a
            // completion that starts another split must not find this one still waiting, nor have
            // its own entry wiped afterwards.
            Measuring waiting = std::move(*m_measuring);
            m_measuring.reset();
            // The check is repeated because the ratio can change the forecast: a limit that seemed
            // to hold before the measurement may not hold with it.
            if (!refusedUpFront(*rates, duration.seconds(), options, ratio, waiting.completion))
                run(sourcePath, duration, options, rates, ratio, std::move(waiting.progress), std::move(waiting.completion));
        },
        true);
}

// On a refusal this calls the completion itself, so a caller that gets true must return without
// reporting anything more.
bool Splitter::refusedUpFront(const ByteRates &rates, double seconds, const SplitOptions &options,
                              std::optional<double> measured, const Completion &completion) const
{
    if (PartForecast::forecast(rates, seconds, options, measured).holds)
        return false;
    qCInfo(lcProcessing) << "A size limit of" << options.sizeLimit << "bytes cannot hold" << rates.largestSpan()
                         << "bytes of the source at once";
    // At the original quality what a part cannot cut is a group of pictures, which may be long.
    const bool groupIsTheObstacle = options.quality == ExportQuality::original && rates.knowsGroupsOfPictures();
    completion(groupIsTheObstacle ? base::errors::sizeLimitBelowGroupOfPictures()
                                  : base::errors::make(base::Error::SizeLimitTooSmall));
    return true;
}

void Splitter::run(const QString &sourcePath, media::MediaTime duration, const SplitOptions &options,
                   std::shared_ptr<const ByteRates> rates, std::optional<double> measured, ProgressHandler progress,
                   Completion completion)
{
    const double seconds = duration.seconds();
    const PartForecast::Forecast expected = PartForecast::forecast(*rates, seconds, options, measured);
    // A folder that cannot be made is only logged; the run starts all the same.
    if (!m_folder.ensureExists())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_folder.path();

    // The plan is filled by position, so these values must stay in the order of SplitRun::Plan's
    // fields. The part count is at least 1 even if the forecast gives 0, and cutting at keyframes
    // is passed on only for the original quality; a keyframe request at a scaled quality leaves
    // that flag false.
    SplitRun::Plan plan{sourcePath,
                        duration,
                        options.partLength,
                        std::max<qint64>(1, expected.partCount),
                        exportPreset(options.quality),
                        [this](qint64 number) { return m_folder.filePath(DocumentsFolder::partFileName(number)); },
                        options.sizeLimit,
                        options.cutMode == CutMode::pause,
                        options.cutMode == CutMode::keyframe && options.quality == ExportQuality::original,
                        rates,
                        PartForecast::sizeRatio(options.quality, *rates, seconds, measured)};
    m_run = new SplitRun(std::move(plan), m_sessionFactory, m_ports, std::move(progress), std::move(completion));
    m_run->start();
}

void Splitter::cancel()
{
    if (m_measuring) {
        // The completion is taken out before the reset destroys its holder, and is called last,
        // when the measurement is cancelled and a new split can be accepted. With m_measuring
        // already empty, a late measurement callback returns without starting a run.
        const Completion completion = std::move(m_measuring->completion);
        m_measuring.reset();
        m_encodedRates.cancel();
        completion(base::errors::cancelled());
        return;
    }
    // A started run is only asked to stop here; unlike the waiting case above, this function does
    // not call the completion itself.
    if (m_run)
        m_run->cancel();
}

bool Splitter::isSplitting() const
{
    return m_measuring || (m_run && !m_run->isFinished());
}
