/*
 * Passes each request to the object that handles it and adds what needs several of them: a split
 * gets its duration and byte rates from the working copy, and an encoder measurement joins the
 * working copy's notes with the splitter's rates. Most calls on the source use the fixed
 * working-copy path in the documents folder. m_folder is built first because the other members set
 * up here take it.
 */
#include "processing/PartwiseService.h"

#include "processing/import/WorkingCopy.h"

#include <QFileInfo>

PartwiseService::PartwiseService(QString documentsFolder, media::ExportSessionFactory &sessionFactory, Ports ports,
                                 DurationReader durationReader, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(documentsFolder))
    , m_use(m_folder)
    , m_workingCopy(std::make_unique<WorkingCopy>(m_folder, std::move(durationReader)))
    , m_splitter(m_folder, sessionFactory, ports)
{
}

// Defined here, where WorkingCopy is a complete type, as its unique_ptr needs for deletion.
PartwiseService::~PartwiseService() = default;

void PartwiseService::removeAllFiles()
{
    m_splitter.encodedRates().forget();   // its stretches are read from the working copy
    // Drops an emptying that still waits for a hold, which could otherwise delete the next video's
    // files later.
    m_use.forgetEmptying();
    m_folder.removeAllFiles();
}

std::optional<qint64> PartwiseService::fileSize(const QUrl &of) const
{
    if (!of.isLocalFile())
        return std::nullopt;
    const QFileInfo info(of.toLocalFile());
    // A folder or a missing path has no size here, while an empty file gives 0.
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

namespace {

// Converts a media duration to plain seconds for callers that see no media types; an error passes
// through unchanged.
base::Result<double> inSeconds(const base::Result<media::MediaTime> &duration)
{
    if (!duration.ok())
        return duration.error();
    return duration.value().seconds();
}

} // namespace

base::Result<double> PartwiseService::importSource(const QUrl &from)
{
    return inSeconds(m_workingCopy->import(from));
}

void PartwiseService::importSourceAsynchronously(const QUrl &from,
                                                 std::function<void(const base::Result<ImportedVideo> &)> completion)
{
    m_workingCopy->importAsynchronously(from, std::move(completion), this);
}

void PartwiseService::cancelImport()
{
    m_workingCopy->cancelImport();
}

QString PartwiseService::sourceName() const
{
    return m_workingCopy->sourceName();
}

std::shared_ptr<const ByteRates> PartwiseService::sourceByteRates() const
{
    return m_workingCopy->rememberedByteRates(sourceFileURL().toLocalFile());
}

void PartwiseService::measureEncodedRate(ExportQuality quality, std::function<void()> measured)
{
    const std::shared_ptr<const ByteRates> rates = sourceByteRates();
    const base::Result<double> duration = sourceDuration();
    // Returns without calling `measured` when the notes or duration are unknown, a split is
    // running, or this quality's rate is already known.
    if (!rates || !duration.ok() || m_splitter.isSplitting() || encodedRate(quality))
        return;
    m_splitter.encodedRates().measure(sourceFileURL().toLocalFile(), rates, duration.value(), quality,
                                      [measured = std::move(measured)](std::optional<double> ratio) {
                                          // A measurement that yields no ratio stays silent, so
                                          // `measured` always means that a value has arrived.
                                          if (ratio)
                                              measured();
                                      });
}

std::optional<double> PartwiseService::encodedRate(ExportQuality quality) const
{
    // The temporary shared_ptr lives until the end of this statement, which keeps the raw pointer
    // valid during the call.
    return m_splitter.encodedRates().ratio(sourceByteRates().get(), quality);
}

base::Result<double> PartwiseService::sourceDuration() const
{
    return inSeconds(m_workingCopy->durationOf(sourceFileURL().toLocalFile()));
}

void PartwiseService::split(ExportQuality quality, double partLength, ProgressHandler progress,
                            SplitCompletion completion)
{
    // The shorter overloads end in the one taking SplitOptions, so the source's facts are gathered
    // in one place.
    split(sourceFileURL(), quality, partLength, std::move(progress), std::move(completion));
}

void PartwiseService::split(const QUrl &source, ExportQuality quality, double partLength, ProgressHandler progress,
                            SplitCompletion completion)
{
    split(source, SplitOptions{quality, partLength}, std::move(progress), std::move(completion));
}

void PartwiseService::split(const QUrl &source, const SplitOptions &options, ProgressHandler progress,
                            SplitCompletion completion)
{
    const QString sourcePath = source.toLocalFile();
    std::optional<media::MediaTime> duration;
    std::shared_ptr<const ByteRates> rates;
    // For a source that is not local, or while a split is running, nothing is looked up and the
    // splitter gets neither duration nor rates.
    if (source.isLocalFile() && !m_splitter.isSplitting()) {
        // A failed read leaves the duration empty instead of ending here; the splitter is called
        // either way and receives the completion.
        if (const base::Result<media::MediaTime> known = m_workingCopy->durationOf(sourcePath); known.ok())
            duration = known.value();
        // Only a limit on the parts' sizes needs to know where the bytes lie.
        if (duration && options.sizeLimit > 0)
            rates = m_workingCopy->byteRatesOf(sourcePath);
    }
    m_splitter.split(sourcePath, duration, options, std::move(rates), std::move(progress), std::move(completion));
}

void PartwiseService::reverse(const QUrl &part, ReverseCompletion completion)
{
    // The output path is fixed, so each finished reversal takes the place of the one before.
    m_reversal.reverse(part.toLocalFile(), reversedFileURL().toLocalFile(), std::move(completion));
}

Thumbnails::RequestId PartwiseService::thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight,
                                                ThumbnailHandler handler)
{
    return m_thumbnails.thumbnail(video, atSeconds, maxWidth, maxHeight, std::move(handler), this);
}
