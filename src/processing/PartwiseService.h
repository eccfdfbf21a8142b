#pragma once

#include "processing/SourceNotes.h"

#include "base/Result.h"
#include "processing/files/DocumentsFolder.h"
#include "processing/files/FolderUse.h"
#include "processing/import/DurationReader.h"
#include "processing/import/ImportedVideo.h"
#include "processing/library/LibrarySaving.h"
#include "processing/planning/ExportQuality.h"
#include "processing/reversal/PartReversal.h"
#include "processing/split/SplitProgress.h"
#include "processing/split/Splitter.h"
#include "processing/thumbnails/Thumbnails.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class WorkingCopy;

// What the screens and the command line ask of video processing, in one place: the documents
// folder's files, the working copy, splits, reversals, thumbnails and saving to the user's video
// library. Each concern is a class of its own (the folders of processing/); this facade holds
// them with their dependencies. Everything runs on the main thread and every callback arrives there.
// Its header shows no media type: the screens see it, and never the media layer under it; only
// the one who builds it names the media layer's session factory.
class PartwiseService : public QObject
{
    Q_OBJECT

public:
    using Ports = Splitter::Ports;
    using ProgressHandler = Splitter::ProgressHandler;
    using SplitCompletion = Splitter::Completion;
    using ThumbnailHandler = Thumbnails::Handler;
    using SaveCompletion = LibrarySaving::Completion;
    using ReverseCompletion = PartReversal::Completion;

    PartwiseService(QString documentsFolder, media::ExportSessionFactory &sessionFactory, Ports ports,
                    DurationReader durationReader, QObject *parent = nullptr);
    ~PartwiseService() override;

    // --- The documents folder (files/) ---
    const DocumentsFolder &folder() const { return m_folder; }
    QString documentsFolder() const { return m_folder.path(); }
    QUrl sourceFileURL() const { return m_folder.sourceFileURL(); }
    QUrl partFileURL(qint64 number) const { return m_folder.partFileURL(number); }
    QList<QUrl> partFileURLs(qint64 count) const { return m_folder.partFileURLs(count); }
    QUrl reversedFileURL() const { return m_folder.reversedFileURL(); }
    // Empties the folder now, for a new video (an emptying still waiting for a hold is dropped).
    void removeAllFiles();
    // The folder's files are needed (by a save or a share) while the hold lives.
    FolderUse::Hold holdFiles() { return m_use.hold(); }
    // Empties the folder once nothing holds its files (now, when nothing does).
    void removeAllFilesWhenUnused() { m_use.emptyWhenUnused(); }
    std::optional<qint64> fileSize(const QUrl &of) const;
    // After a split of one of several videos: its parts go into a folder of their own (see
    // DocumentsFolder::movePartsApart()).
    base::Result<QString> movePartsApart(const QString &videoFileName, qint64 count)
    {
        return m_folder.movePartsApart(videoFileName, count);
    }

    // --- The working copy (import/) ---
    // Replaces the working copy with a copy of the file: its duration in seconds, or why the copy
    // failed or is not a video (see WorkingCopy::import()). Blocking.
    base::Result<double> importSource(const QUrl &from);
    // The same off the main thread, with the copy's size and notes; see WorkingCopy::importAsynchronously().
    void importSourceAsynchronously(const QUrl &from, std::function<void(const base::Result<ImportedVideo> &)> completion);
    void cancelImport();
    // The file name of the video the working copy was made from (thread-safe).
    QString sourceName() const;
    // The working copy's duration in seconds as the last import read it, or why it cannot be
    // read as a video (thread-safe).
    base::Result<double> sourceDuration() const;
    // Where the working copy's bytes lie, as its import read them (null when unknown).
    std::shared_ptr<const ByteRates> sourceByteRates() const;
    // Has the bytes a scaled quality's encoder writes for one of the working copy's measured off
    // the main thread (see EncodedRates); `measured` once they are newly known. Nothing while a
    // split runs: it measures what it needs itself.
    void measureEncodedRate(ExportQuality quality, std::function<void()> measured);
    // Those bytes, once measured.
    std::optional<double> encodedRate(ExportQuality quality) const;

    // --- Split (split/) ---
    // Splits the working copy; see Splitter::split().
    void split(ExportQuality quality, double partLength, ProgressHandler progress, SplitCompletion completion);
    // The same with another source file; the parts still go into the documents folder.
    void split(const QUrl &source, ExportQuality quality, double partLength, ProgressHandler progress,
               SplitCompletion completion);
    // With a size limit and a cut mode; see Splitter::split().
    void split(const QUrl &source, const SplitOptions &options, ProgressHandler progress, SplitCompletion completion);
    void cancel() { m_splitter.cancel(); }
    bool isSplitting() const { return m_splitter.isSplitting(); }

    // --- Reversal (reversal/) ---
    // Reverses a part into reversedFileURL(), replacing the earlier copy only once complete.
    void reverse(const QUrl &part, ReverseCompletion completion);
    void cancelReversal() { m_reversal.cancel(); }
    double reversalProgress() const { return m_reversal.progress(); }

    // --- Thumbnails (thumbnails/) ---
    // A still of the video; the id is for cancelThumbnail() (see Thumbnails).
    Thumbnails::RequestId thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight,
                                    ThumbnailHandler handler);
    void cancelThumbnail(Thumbnails::RequestId request) { m_thumbnails.cancel(request); }

    // --- Video library (library/) ---
    LibrarySaving &library() { return m_library; }
    void setPhotoLibrary(PhotoLibrary *library) { m_library.setPhotoLibrary(library); }
    PhotoLibrary *photoLibrary() const { return m_library.photoLibrary(); }
    void saveToPhotoLibrary(const QList<QUrl> &urls, SaveCompletion completion, const PhotoLibrary::Album &album = {})
    {
        m_library.save(urls, std::move(completion), album);
    }

private:
    DocumentsFolder m_folder;
    FolderUse m_use;
    std::unique_ptr<WorkingCopy> m_workingCopy;   // its header shows the media layer's durations
    Splitter m_splitter;
    LibrarySaving m_library;
    // Last: destroyed first, so no reversal or thumbnail completes into a half-destroyed service.
    PartReversal m_reversal;
    Thumbnails m_thumbnails;
};
