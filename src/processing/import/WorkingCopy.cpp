/*
 * Replaces the working copy in the documents folder with a copy of a chosen file and keeps what
 * was read from it for later questions. The blocking import and the one on the worker meet in
 * importNow(), which removes the old copy, checks the source, copies it and ends in
 * rememberDuration(). That stores the duration and byte rates with the file's path, size and
 * modification time, and knownFor() answers from them only while the file on disk still matches.
 * m_knownMutex guards the remembered facts and the source name; m_importCancelled carries a cancel
 * between threads.
 */
#include "processing/import/WorkingCopy.h"

#include "media/MediaAsset.h"
#include "media/FileCopy.h"
#include "processing/ProcessingLog.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/import/ByteRatesReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

qint64 modificationTime(const QFileInfo &info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

WorkingCopy::WorkingCopy(const DocumentsFolder &folder, DurationReader durationReader)
    : m_folder(folder)
    , m_durationReader(std::move(durationReader))
{
}

WorkingCopy::~WorkingCopy()
{
    // The body runs before any member is destroyed, so a copy under way is told to stop before
    // m_importer goes.
    m_importCancelled = true;
}

DurationReader WorkingCopy::assetDurationReader(std::shared_ptr<media::CopySourceKeeper> sourceKeeper)
{
    return [sourceKeeper = std::move(sourceKeeper)](const QString &path) -> base::Result<media::MediaTime> {
        // The lambda owns the keeper and lends open() the bare pointer, so the keeper lives as
        // long as any copy of this reader; without a keeper the pointer is null.
        const media::Result<media::MediaAsset> asset = media::MediaAsset::open(path, nullptr, sourceKeeper.get());
        if (const auto *error = std::get_if<media::MediaError>(&asset)) {
            qCWarning(lcProcessing).noquote() << "Unable to read the duration of" << path << ":" << error->description;
            return *error;
        }
        return std::get<media::MediaAsset>(asset).duration();
    };
}

std::optional<WorkingCopy::KnownDuration> WorkingCopy::knownFor(const QString &path) const
{
    const QFileInfo info(path);
    std::lock_guard lock(m_knownMutex);
    // A file replaced or edited since the import is told by its size or modification time and
    // counts as unknown. Before the first import m_known.size is -1, which no file has, so nothing
    // matches.
    if (m_known.path == info.absoluteFilePath() && m_known.size == info.size() && m_known.modified == modificationTime(info))
        return m_known;
    return std::nullopt;
}

base::Result<media::MediaTime> WorkingCopy::durationOf(const QString &path) const
{
    if (const std::optional<KnownDuration> known = knownFor(path))
        return known->duration;
    return read(path);
}

std::shared_ptr<const ByteRates> WorkingCopy::rememberedByteRates(const QString &path) const
{
    const std::optional<KnownDuration> known = knownFor(path);
    return known ? known->rates : nullptr;
}

std::shared_ptr<const ByteRates> WorkingCopy::byteRatesOf(const QString &path) const
{
    // A remembered file whose rates could not be read gives null here and is not tried again.
    if (const std::optional<KnownDuration> known = knownFor(path))
        return known->rates;
    // The result is not stored: a file other than the working copy is read anew on each call.
    const base::Result<ByteRates> rates = readByteRates(path);
    return rates.ok() ? std::make_shared<const ByteRates>(rates.value()) : nullptr;
}

base::Result<media::MediaTime> WorkingCopy::read(const QString &path) const
{
    if (!m_durationReader)
        return base::errors::make(base::Error::InvalidDuration);
    return m_durationReader(path);
}

base::Result<media::MediaTime> WorkingCopy::rememberDuration(const QString &path)
{
    KnownDuration known;
    // Size and time are taken before the file is read: if it changes during the reading, the stamp
    // is the old one and knownFor() no longer matches it.
    const QFileInfo info(path);
    known.path = info.absoluteFilePath();
    known.size = info.size();
    known.modified = modificationTime(info);
    known.duration = read(path);
    if (known.duration.ok()) {
        // Read with the duration, off the main thread: the quality dialog and the split plan by it.
        if (const base::Result<ByteRates> rates = readByteRates(path, &m_importCancelled); rates.ok())
            known.rates = std::make_shared<const ByteRates>(rates.value());
    }
    // Locked only for the handover, so lookups do not wait for the reading above. A failed
    // duration is stored too, and durationOf() then repeats the error without reading the file
    // again.
    std::lock_guard lock(m_knownMutex);
    m_known = known;
    return known.duration;
}

void WorkingCopy::cancelImport()
{
    m_importCancelled = true;
}

SourceNotes WorkingCopy::notesOf(const QString &path)
{
    const auto asset = media::MediaAsset::open(path);
    if (!asset.ok())
        return {};
    SourceNotes notes;
    for (const media::DroppedTrack &track : asset.value().droppedTracks()) {
        switch (track.reason) {
        case media::DroppedTrack::Reason::BitmapSubtitles: notes.dropsBitmapSubtitles = true; break;
        case media::DroppedTrack::Reason::Subtitles: notes.dropsUnreadableSubtitles = true; break;
        case media::DroppedTrack::Reason::Video: notes.dropsFurtherVideo = true; break;
        case media::DroppedTrack::Reason::Data: notes.dropsDataTracks = true; break;
        case media::DroppedTrack::Reason::Attachment: notes.dropsAttachments = true; break;
        }
    }
    notes.originalKeepsPreRoll = asset.value().originalKeepsPreRoll();
    return notes;
}

void WorkingCopy::importAsynchronously(const QUrl &from, ImportCompletion completion, QObject *receiver)
{
    // Cleared here, not on the worker: a cancel that comes while the import waits to begin counts.
    m_importCancelled = false;
    m_importer.run(
        [this, from]() -> base::Result<ImportedVideo> {
            // Stopping here leaves the previous working copy in place, as importNow() has not
            // removed it yet.
            if (m_importCancelled)
                return base::errors::cancelled();
            const base::Result<media::MediaTime> duration = importNow(from);
            // The reading after the copy can succeed although a cancel came meanwhile; the caller
            // still gets Cancelled.
            if (m_importCancelled)
                return base::errors::cancelled();
            if (!duration.ok())
                return duration.error();
            const QString copy = m_folder.sourceFileURL().toLocalFile();
            const QFileInfo info(copy);
            return ImportedVideo{duration.value().seconds(), info.isFile() ? std::optional(info.size()) : std::nullopt,
                                 notesOf(copy)};
        },
        std::move(completion), receiver);
}

QString WorkingCopy::sourceName() const
{
    std::lock_guard lock(m_knownMutex);
    return m_sourceName;
}

base::Result<media::MediaTime> WorkingCopy::import(const QUrl &from)
{
    m_importCancelled = false;
    return importNow(from);
}

base::Result<media::MediaTime> WorkingCopy::importNow(const QUrl &from)
{
    const auto fail = [](base::Error::Code code, const QString &detail) {
        qCWarning(lcProcessing).noquote() << QStringLiteral("Unable to create video ") + detail;
        return base::errors::make(code);
    };

    const QString target = m_folder.sourceFileURL().toLocalFile();
    const QFileInfo sourceInfo(from.toLocalFile());
    // Importing the working copy onto itself would delete it before the copy.
    if (from.isLocalFile() && sourceInfo.exists()
        && sourceInfo.canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        // The test needs exists(): canonicalFilePath() is empty for a missing file, so a missing
        // source and a missing target would compare equal. m_sourceName stays as it was, since the
        // file is the same.
        return rememberDuration(target);
    }

    // The previous working copy goes first, so that after a failure no video is left to be split by mistake.
    QFile oldCopy(target);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too;
    // remove() takes away the link, not what it points to.
    if ((QFileInfo::exists(target) || QFileInfo(target).isSymLink()) && !oldCopy.remove())
        return fail(base::Error::WriteFailed, oldCopy.errorString());
    {
        std::lock_guard lock(m_knownMutex);
        m_sourceName.clear();
    }

    if (!from.isLocalFile())
        return fail(base::Error::CannotOpen, QStringLiteral("%1 is not a local file").arg(from.toString()));
    if (!sourceInfo.exists())
        return fail(base::Error::FileMissing, QStringLiteral("%1 does not exist").arg(sourceInfo.filePath()));
    if (!sourceInfo.isFile())
        return fail(base::Error::CannotOpen, QStringLiteral("%1 is not a readable file").arg(sourceInfo.filePath()));
    if (!m_folder.ensureExists())
        return fail(base::Error::WriteFailed, QStringLiteral("Could not create the folder %1").arg(m_folder.path()));

    // Shares the file's blocks where the file system can, else copies in the kernel; written under
    // a temporary name, so a failed copy (disk full, read error) leaves no half working copy behind.
    const auto proceed = [this](int64_t, int64_t) { return !m_importCancelled; };
    if (const auto error = media::copyFile(sourceInfo.filePath(), target, proceed)) {
        qCWarning(lcProcessing).noquote() << QStringLiteral("Unable to create video ")
                                                 + (error->is(media::MediaError::Cancelled)
                                                        ? QStringLiteral("the copy of %1 was cancelled").arg(sourceInfo.filePath())
                                                        : error->description);
        return *error;
    }
    {
        // Set once the copy is complete and before the duration is read, so a copied file that is
        // no readable video still has its name.
        std::lock_guard lock(m_knownMutex);
        m_sourceName = sourceInfo.fileName();
    }
    return rememberDuration(target);
}
