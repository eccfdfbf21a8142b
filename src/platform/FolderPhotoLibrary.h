#pragma once

#include "base/Error.h"
#include "base/FileSync.h"
#include "base/Worker.h"
#include "platform/PhotoLibrary.h"

#include <QHash>
#include <QString>

#include <atomic>

#include <functional>
#include <mutex>
#include <optional>

// The desktop's video library: a folder (the user's Videos/Partwise by default), with a folder of
// its own for each album: "Holiday", or "Holiday (2)" when an earlier album took the name. Videos
// are copied in under their own names and never replace a file: a taken name gets a number,
// "Partwise 001 (2).m4v". A change block is all or nothing: every file is first copied to a
// hidden staging name in the folder and dated, and only when all are ready are they renamed
// into place in request order, durably (base::publish): a save is reported done only once every
// file's data and name are on the disk, so a power cut after "Saved" loses nothing. Work runs on the library's worker; handlers are called there.
// Staging files a killed run left behind are swept when the library is next used (ours only, and
// only those older than a day, so that another instance's save in flight keeps its own).
class FolderPhotoLibrary : public PhotoLibrary
{
public:
    // Copies a file to a new path, sharing its blocks where the file system can. It leaves the
    // write-back to the system: the save then flushes all its files at once, before naming them.
    using FileCopier = std::function<std::optional<base::Error>(const QString &source, const QString &target)>;
    // Writes the creation date into a staged copy; an error text on failure.
    using CreationDateWriter = std::function<std::optional<QString>(const QString &path, const QDateTime &date)>;

    // `sync`: the calls that put a save on the disk (the system's; a test's to watch them).
    FolderPhotoLibrary(FileCopier copyFile, CreationDateWriter writeCreationDate, QString folder = {},
                       base::FileSync &sync = base::FileSync::system());
    // Stops the change block under way (it adds nothing) and drops the queued ones.
    ~FolderPhotoLibrary() override;

    static QString defaultFolder();

    void requestAddOnlyAuthorization(AuthorizationHandler handler) override;
    void performChanges(const Album &album, const QList<CreationRequest> &requests, ChangeHandler handler) override;
    QUrl location() const override;

    // The blocking work of the two calls above.
    AuthorizationStatus authorizationStatus() const;
    ChangeOutcome addVideos(const Album &album, const QList<CreationRequest> &requests);

    // Stops the change blocks under way and queued now: each fails, adding nothing and leaving no
    // staging file. Later change blocks run as usual. For quitting.
    void cancelChanges();

    // Removes the staging files (our hidden names only) of the folder and its albums last changed
    // before `before`.
    void sweepStagingFiles(const QDateTime &before) const;

    // "Partwise 001.m4v", then "Partwise 001 (2).m4v", "Partwise 001 (3).m4v"...
    static QString numberedFileName(const QString &fileName, int number);
    // The folder name of an album titled `title` (its video's file name, see
    // base::folderNameForVideo); "Partwise" when nothing is left.
    static QString albumFolderName(const QString &title);

private:
    bool isCancelled(quint64 generation) const { return m_generation.load() != generation; }
    ChangeOutcome addVideos(const Album &album, const QList<CreationRequest> &requests, quint64 generation);
    // The album's folder, made on its first use under the first free name of "Title", "Title (2)"...;
    // empty when it
    // cannot be made. `made` tells whether this call made it.
    QString albumFolder(const Album &album, bool &made);
    void forgetAlbum(const Album &album);

    FileCopier m_copyFile;
    CreationDateWriter m_writeCreationDate;
    QString m_folder;
    base::FileSync &m_sync;
    // Raised by cancelChanges(): a change block started under an older generation stops.
    std::atomic<quint64> m_generation{0};
    // Album id -> its folder. Change blocks run one at a time on the worker; the lock is for the
    // blocking addVideos() callers.
    std::mutex m_albumsMutex;
    QHash<QString, QString> m_albumFolders;
    base::Worker m_worker{"partwise-library"};   // last: stopped before what its tasks use
};
