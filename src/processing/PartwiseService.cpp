#include "processing/PartwiseService.h"

#include "base/MainThread.h"
#include "media/MediaAsset.h"
#include "platform/AppLifecycle.h"
#include "platform/BackgroundTasks.h"
#include "processing/ProcessingLog.h"
#include "processing/SplitRun.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace {

const QString sourceFileName = QStringLiteral("TestVideo.mp4");
const QString reversedFileName = QStringLiteral("reversedMovie.m4v");

// Deletes one item of the documents folder. A symbolic link is removed itself and never
// followed; only real folders are emptied and removed.
bool removeItem(const QFileInfo &item, QString *error)
{
    if (item.isDir() && !item.isSymLink()) {
        QDir folder(item.filePath());
        const QFileInfoList children =
            folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &child : children) {
            if (!removeItem(child, error))
                return false;
        }
        if (!folder.rmdir(folder.absolutePath())) {
            *error = QObject::tr("Could not remove the folder %1").arg(item.filePath());
            return false;
        }
        return true;
    }
    QFile file(item.filePath());
    if (!file.remove()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

PartwiseService::PartwiseService(QString documentsFolder, media::ExportSessionFactory &sessionFactory, Ports ports,
                                 DurationReader durationReader, QObject *parent)
    : QObject(parent)
    , m_documentsFolder(QDir::cleanPath(std::move(documentsFolder)))
    , m_sessionFactory(sessionFactory)
    , m_ports(ports)
    , m_durationReader(std::move(durationReader))
{
    if (!ensureFolder())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_documentsFolder;
}

PartwiseService::~PartwiseService()
{
    delete m_run;
}

QString PartwiseService::defaultDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/Documents");
}

PartwiseService::DurationReader PartwiseService::assetDurationReader(std::shared_ptr<media::CopySourceKeeper> sourceKeeper)
{
    return [sourceKeeper = std::move(sourceKeeper)](const QString &path) -> std::optional<media::MediaTime> {
        const media::Result<media::MediaAsset> asset = media::MediaAsset::open(path, nullptr, sourceKeeper.get());
        if (const auto *error = std::get_if<media::MediaError>(&asset)) {
            qCWarning(lcProcessing).noquote() << "Unable to read the duration of" << path << ":" << error->description;
            return std::nullopt;
        }
        return std::get<media::MediaAsset>(asset).duration();
    };
}

QString PartwiseService::filePath(const QString &name) const
{
    return m_documentsFolder + u'/' + name;
}

bool PartwiseService::ensureFolder() const
{
    return QDir().mkpath(m_documentsFolder);
}

QUrl PartwiseService::sourceFileURL() const
{
    return QUrl::fromLocalFile(filePath(sourceFileName));
}

QString PartwiseService::partFileName(qint64 number)
{
    return QStringLiteral("Partwise %1.m4v").arg(number, 3, 10, QChar(u'0'));
}

QUrl PartwiseService::partFileURL(qint64 number) const
{
    return QUrl::fromLocalFile(filePath(partFileName(number)));
}

QList<QUrl> PartwiseService::partFileURLs(qint64 count) const
{
    QList<QUrl> urls;
    for (qint64 number = 1; number <= count; ++number)
        urls.append(partFileURL(number));
    return urls;
}

QUrl PartwiseService::reversedFileURL() const
{
    return QUrl::fromLocalFile(filePath(reversedFileName));
}

void PartwiseService::split(ExportQuality quality, double partLength, ProgressHandler progress,
                            SplitCompletion completion)
{
    split(sourceFileURL(), quality, partLength, std::move(progress), std::move(completion));
}

void PartwiseService::split(const QUrl &source, ExportQuality quality, double partLength, ProgressHandler progress,
                            SplitCompletion completion)
{
    if (isSplitting()) {
        // Two runs would write the same part files.
        qCWarning(lcProcessing) << "A split is already running";
        completion(base::errors::make(base::Error::EncodeFailed));
        return;
    }

    const QString sourcePath = source.toLocalFile();
    const std::optional<media::MediaTime> duration = source.isLocalFile() ? durationOf(sourcePath) : std::nullopt;
    const double seconds = duration ? duration->seconds() : 0.0;
    if (!duration || !std::isfinite(seconds) || !(seconds > 0.0) || !std::isfinite(partLength)
        || !(partLength > 0.0)) {
        completion(base::errors::make(base::Error::InvalidDuration));
        return;
    }

    if (!ensureFolder())
        qCWarning(lcProcessing) << "Unable to create the folder" << m_documentsFolder;

    SplitRun::Plan plan{sourcePath,
                        *duration,
                        partLength,
                        partCount(seconds, partLength),
                        exportPreset(quality),
                        [this](qint64 number) { return filePath(partFileName(number)); }};
    m_run = new SplitRun(std::move(plan), m_sessionFactory, m_ports, std::move(progress), std::move(completion), this);
    m_run->start();
}

namespace {

qint64 modificationTime(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

std::optional<media::MediaTime> PartwiseService::durationOf(const QString &path) const
{
    const QFileInfo info(path);
    {
        std::lock_guard lock(m_knownMutex);
        if (m_known.path == info.absoluteFilePath() && m_known.size == info.size()
            && m_known.modified == modificationTime(info))
            return m_known.duration;
    }
    return m_durationReader ? m_durationReader(path) : std::nullopt;
}

void PartwiseService::rememberDuration(const QString &path)
{
    KnownDuration known;
    const QFileInfo info(path);
    known.path = info.absoluteFilePath();
    known.size = info.size();
    known.modified = modificationTime(info);
    known.duration = m_durationReader ? m_durationReader(path) : std::nullopt;
    std::lock_guard lock(m_knownMutex);
    m_known = std::move(known);
}

std::optional<media::MediaTime> PartwiseService::sourceDuration() const
{
    return durationOf(sourceFileURL().toLocalFile());
}

void PartwiseService::cancelImport()
{
    m_importCancelled = true;
}

void PartwiseService::cancel()
{
    if (m_run)
        m_run->cancel();
}

bool PartwiseService::isSplitting() const
{
    return m_run && !m_run->isFinished();
}

bool PartwiseService::importSource(const QUrl &from)
{
    const auto fail = [](const QString &description) {
        qCWarning(lcProcessing).noquote() << QStringLiteral("Unable to create video ") + description;
        return false;
    };

    m_importCancelled = false;
    const QString target = sourceFileURL().toLocalFile();
    const QFileInfo sourceInfo(from.toLocalFile());
    // Importing the working copy onto itself would delete it before the copy.
    if (from.isLocalFile() && sourceInfo.exists()
        && sourceInfo.canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        rememberDuration(target);
        return true;
    }

    // The previous working copy goes first, so that after a failure no video is left to be split by mistake.
    QFile oldCopy(target);
    if ((QFileInfo::exists(target) || QFileInfo(target).isSymLink()) && !oldCopy.remove())
        return fail(oldCopy.errorString());

    if (!from.isLocalFile())
        return fail(tr("%1 is not a local file").arg(from.toString()));
    if (!sourceInfo.isFile())
        return fail(tr("%1 is not a readable file").arg(sourceInfo.filePath()));
    if (!ensureFolder())
        return fail(tr("Could not create the folder %1").arg(m_documentsFolder));

    QFile input(sourceInfo.filePath());
    if (!input.open(QIODevice::ReadOnly))
        return fail(input.errorString());
    // Written under a temporary name and renamed into place only when complete, so a failed
    // copy (disk full, read error) leaves no half working copy behind.
    QSaveFile output(target);
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly))
        return fail(output.errorString());

    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        if (m_importCancelled) {
            output.cancelWriting();
            return fail(tr("the copy of %1 was cancelled").arg(sourceInfo.filePath()));
        }
        const qint64 count = input.read(buffer.data(), buffer.size());
        if (count < 0) {
            output.cancelWriting();
            return fail(input.errorString());
        }
        if (count == 0)
            break;
        if (output.write(buffer.constData(), count) != count) {
            const QString error = output.errorString();
            output.cancelWriting();
            return fail(error);
        }
    }
    if (!output.commit())
        return fail(output.errorString());
    rememberDuration(target);
    return true;
}

void PartwiseService::removeAllFiles()
{
    const QDir folder(m_documentsFolder);
    if (!folder.exists()) {
        qCWarning(lcProcessing) << "Unable to list" << m_documentsFolder << ": the folder does not exist";
        return;
    }
    const QFileInfoList items = folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &item : items) {
        QString error;
        if (!removeItem(item, &error)) {
            qCWarning(lcProcessing).noquote() << error;
            return;
        }
    }
}

std::optional<qint64> PartwiseService::fileSize(const QUrl &of) const
{
    if (!of.isLocalFile())
        return std::nullopt;
    const QFileInfo info(of.toLocalFile());
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

void PartwiseService::reverse(const QUrl &part, ReverseCompletion completion)
{
    m_reverser.reverse(part.toLocalFile(), reversedFileURL().toLocalFile(),
                       [completion = std::move(completion)](const media::VideoReverser::Outcome &outcome) {
                           completion(outcome.error);
                       });
}

void PartwiseService::cancelReversal()
{
    m_reverser.cancel();
}

double PartwiseService::reversalProgress() const
{
    return m_reverser.progress();
}

void PartwiseService::thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight,
                                ThumbnailHandler handler)
{
    if (!video.isLocalFile() || maxWidth < 1 || maxHeight < 1 || !std::isfinite(atSeconds)) {
        base::postToMainThread(base::guarded(this, [handler = std::move(handler)] { handler(std::nullopt); }));
        return;
    }
    // The time is taken at a timescale of 60, as the still-image requests of the parts screens are.
    const double seconds = media::MediaTime::fromSeconds(atSeconds, 60).seconds();
    m_images.imageAtAsynchronously(video.toLocalFile(), seconds, QSize(maxWidth, maxHeight), std::move(handler), this);
}
