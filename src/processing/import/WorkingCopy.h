#pragma once

#include "base/Result.h"
#include "base/Worker.h"
#include "media/MediaTypes.h"
#include "processing/import/DurationReader.h"
#include "processing/import/ImportedVideo.h"
#include "processing/planning/ByteRates.h"

#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace media {
class CopySourceKeeper;
}

class DocumentsFolder;

// The working copy of the chosen video in the documents folder: imported (copied) from where the
// user picked it, with its duration read once at import and remembered, so that a split does not
// read the file again on the main thread.
class WorkingCopy
{
public:
    using ImportCompletion = std::function<void(const base::Result<ImportedVideo> &)>;

    WorkingCopy(const DocumentsFolder &folder, DurationReader durationReader);
    // Stops an import under way and waits for it.
    ~WorkingCopy();

    // Reads durations with the media layer (media::MediaAsset). Given the export session factory's
    // source keeper, an MP4 read for a split stays open for its first part (media::CopySourceKeeper).
    static DurationReader assetDurationReader(std::shared_ptr<media::CopySourceKeeper> sourceKeeper = nullptr);

    // Replaces the working copy with a copy of the file and reads its duration. The duration, or
    // why there is none: the copy failed or was stopped by cancelImport() (Cancelled), and no
    // working copy is left; or the copy is not a video that can be read. Blocking: call it off the
    // main thread.
    base::Result<media::MediaTime> import(const QUrl &from);
    // The same on a worker of the working copy's own, with the copy's size and notes (see
    // notesOf()) read there too; the completion arrives on the main thread, dropped when `receiver`
    // is gone. A cancelImport() from now on, also before the copy begins, ends it with Cancelled.
    void importAsynchronously(const QUrl &from, ImportCompletion completion, QObject *receiver);
    // Stops a running import() (from any thread); the next import runs as usual.
    void cancelImport();
    // What the parts of the video at `path` cannot keep. Blocking: it reads the file's streams.
    static SourceNotes notesOf(const QString &path);
    // The file name of the video the working copy was made from ("holiday.mp4"); empty when there
    // is none. Thread-safe.
    QString sourceName() const;

    // The duration of the file at `path` (or why it cannot be read): remembered when it is the
    // working copy as the last import left it, read otherwise. Thread-safe.
    base::Result<media::MediaTime> durationOf(const QString &path) const;
    // Where the bytes of the file at `path` lie (see ByteRates): remembered for the working copy
    // as the last import left it, read otherwise (blocking). Null when the file cannot be read.
    std::shared_ptr<const ByteRates> byteRatesOf(const QString &path) const;
    // Only as remembered: null when the file is not the working copy as imported. Thread-safe.
    std::shared_ptr<const ByteRates> rememberedByteRates(const QString &path) const;

private:
    // import() without clearing an earlier cancel.
    base::Result<media::MediaTime> importNow(const QUrl &from);
    base::Result<media::MediaTime> read(const QString &path) const;
    base::Result<media::MediaTime> rememberDuration(const QString &path);

    const DocumentsFolder &m_folder;
    DurationReader m_durationReader;
    std::atomic<bool> m_importCancelled{false};
    // The duration of the working copy as read by the last import, with what identified the file then.
    struct KnownDuration
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0;
        base::Result<media::MediaTime> duration;
        std::shared_ptr<const ByteRates> rates;
    };
    // The remembered facts when they are of the file at `path` as it is now.
    std::optional<KnownDuration> knownFor(const QString &path) const;
    mutable std::mutex m_knownMutex;
    KnownDuration m_known;
    QString m_sourceName;
    // Last: destroyed first, so no import runs on a half-destroyed working copy.
    base::Worker m_importer{"partwise-import"};
};
