#pragma once

#include "media/ExportSession.h"
#include "media/ImageGenerator.h"
#include "media/VideoReverser.h"
#include "media/MediaTypes.h"
#include "base/Result.h"
#include "processing/ExportQuality.h"
#include "processing/SplitProgress.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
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

class AppLifecycle;
class BackgroundTasks;
class PhotoLibrary;
class Scheduler;
class SplitRun;

// The video-processing operations: part planning and its texts, the file layout of the
// documents folder, the split engine, the file helpers, thumbnails and saving to the user's
// video library. One instance holds
// the dependencies (folder, media layer, platform ports); everything runs on the main thread
// and every callback arrives there.
class PartwiseService : public QObject
{
    Q_OBJECT

public:
    using ExportQuality = ::ExportQuality;
    using SplitProgress = ::SplitProgress;

    // Duration of the video file at a path, in its container's own timescale; empty when unreadable.
    using DurationReader = std::function<std::optional<media::MediaTime>(const QString &path)>;
    using ProgressHandler = std::function<void(const SplitProgress &)>;
    // The number of parts written, or the error that ended the run.
    using SplitCompletion = std::function<void(const base::Result<qint64> &)>;
    using ThumbnailHandler = std::function<void(std::optional<QImage>)>;
    // The files the library added, in order, or the error that kept it from adding any.
    using SaveCompletion = std::function<void(const base::Result<QStringList> &)>;
    using Clock = std::function<QDateTime()>;

    // Start and end of one part, in seconds.
    struct PartRange
    {
        double start = 0.0;
        double end = 0.0;
    };

    enum class DurationStyle { abbreviated, full };

    // The platform's ports a split works with (not owned): retries wait for the app to be in
    // front, a background task is held while it runs, progress is sampled on the scheduler.
    struct Ports
    {
        AppLifecycle &lifecycle;
        BackgroundTasks &backgroundTasks;
        Scheduler &scheduler;
    };

    PartwiseService(QString documentsFolder, media::ExportSessionFactory &sessionFactory, Ports ports,
                    DurationReader durationReader, QObject *parent = nullptr);
    ~PartwiseService() override;

    // The app-private folder the app keeps its files in (never the user's own Documents).
    static QString defaultDocumentsFolder();
    // Reads durations with the media layer (media::MediaAsset). Given the export session factory's
    // source keeper, an MP4 read for a split stays open for its first part (media::CopySourceKeeper).
    static DurationReader assetDurationReader(std::shared_ptr<media::CopySourceKeeper> sourceKeeper = nullptr);

    // --- Planning and texts (PartPlanning.cpp) ---
    // Parts of at most partLength seconds covering duration; 0 when either is not greater than 0.
    static qint64 partCount(double duration, double partLength);
    // Range of part index (from 0): [index × partLength, min(start + partLength, duration)].
    static PartRange partRange(qint64 index, double partLength, double duration);
    // Minutes and seconds only, zero units dropped: "1m 30s" / "1 minute, 30 seconds".
    static QString durationText(double seconds, DurationStyle style);
    // Decimal (file) units: "Zero KB", "12 bytes", "987 KB", "1.2 MB", "3.45 GB".
    static QString fileSizeText(qint64 bytes);
    // The fraction, clamped to 0...1, as a whole percentage in the locale's own percent format:
    // "42%", "42 %", "%42".
    static QString percentText(double fraction, const QLocale &locale = QLocale());

    // --- File layout ---
    QString documentsFolder() const { return m_documentsFolder; }
    QUrl sourceFileURL() const;                  // the working copy "TestVideo.mp4"
    QUrl partFileURL(qint64 number) const;       // "Partwise 001.m4v" for number 1
    QList<QUrl> partFileURLs(qint64 count) const;
    QUrl reversedFileURL() const;                // "reversedMovie.m4v"
    static QString partFileName(qint64 number);

    // --- Split ---
    // Splits the working copy. Returns at once; progress is reported many times, completion
    // exactly once (synchronously for an unreadable duration or a bad part length).
    void split(ExportQuality quality, double partLength, ProgressHandler progress, SplitCompletion completion);
    // The same with another source file; the parts still go into the documents folder.
    void split(const QUrl &source, ExportQuality quality, double partLength, ProgressHandler progress,
               SplitCompletion completion);
    // Stops the running split: its unfinished part file is removed and its completion reports
    // base::Error::Cancelled once the export has stopped. Finished parts stay.
    void cancel();
    bool isSplitting() const;

    // --- File helpers ---
    // Replaces the working copy with a copy of the file and reads its duration; false (and no
    // working copy) on failure or when cancelImport() stopped it. Blocking: call it off the main thread.
    bool importSource(const QUrl &from);
    // Stops a running importSource() (from any thread); the next import runs as usual.
    void cancelImport();
    // The working copy's duration as the last import read it (thread-safe); empty when unreadable.
    // split() takes it from here instead of reading the file again on the main thread.
    std::optional<media::MediaTime> sourceDuration() const;
    // Deletes everything in the documents folder except hidden files; stops at the first failure.
    void removeAllFiles();
    std::optional<qint64> fileSize(const QUrl &of) const;

    // --- Reversal ---
    // Empty when the reversed copy was written; otherwise why not (Cancelled after cancelReversal()).
    using ReverseCompletion = std::function<void(const std::optional<base::Error> &)>;
    // Reverses a part into reversedFileURL(), replacing the earlier copy only once complete; the
    // completion arrives on the main thread.
    void reverse(const QUrl &part, ReverseCompletion completion);
    void cancelReversal();
    // 0...1 of the running reversal.
    double reversalProgress() const;

    // A still of the video at the second, fitted inside maxWidth × maxHeight; nothing on failure.
    void thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight, ThumbnailHandler handler);

    // --- Video library (PhotoLibrarySaving.cpp) ---
    // Where saveToPhotoLibrary adds videos (not owned); without one, access counts as denied.
    void setPhotoLibrary(PhotoLibrary *library) { m_photoLibrary = library; }
    PhotoLibrary *photoLibrary() const { return m_photoLibrary; }
    // The clock the creation dates are taken from (the system clock by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Creation dates for `count` videos saved at `now`: steps of (time since the start of now's
    // day) / count, at most 1 s, the last one exactly now; all on now's day.
    static QList<QDateTime> creationDates(const QDateTime &now, qsizetype count);
    // Adds the files to the library in list order with consecutive creation dates ending now, all or
    // nothing. An empty list or a missing file fails with MissingVideoPart before anything is asked
    // (and before this returns); a refused library with LibraryAccessDenied. Otherwise the
    // completion arrives later, on the main thread.
    void saveToPhotoLibrary(const QList<QUrl> &urls, SaveCompletion completion);

private:
    QString filePath(const QString &name) const;
    bool ensureFolder() const;

    QString m_documentsFolder;
    media::ExportSessionFactory &m_sessionFactory;
    Ports m_ports;
    DurationReader m_durationReader;
    QPointer<SplitRun> m_run;
    PhotoLibrary *m_photoLibrary = nullptr;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
    std::atomic<bool> m_importCancelled{false};
    // The duration of the working copy as read by the last import, with what identified the file then.
    struct KnownDuration
    {
        QString path;
        qint64 size = -1;
        qint64 modified = 0;
        std::optional<media::MediaTime> duration;
    };
    mutable std::mutex m_knownMutex;
    KnownDuration m_known;
    std::optional<media::MediaTime> durationOf(const QString &path) const;
    void rememberDuration(const QString &path);
    // Last: destroyed first, so no reversal or thumbnail completes into a half-destroyed service.
    media::VideoReverser m_reverser;
    media::ImageGenerator m_images;
};
