#pragma once

#include "base/Error.h"
#include "base/Worker.h"
#include "platform/PhotoLibrary.h"

#include <QString>

#include <atomic>

#include <functional>
#include <optional>

// The desktop's video library: a folder (the user's Videos/Partwise by default). Videos are
// copied in under their own names and never replace a file: a taken name gets a number,
// "Partwise 001 (2).m4v". A change block is all or nothing: every file is first copied to a
// hidden staging name in the folder and dated, and only when all are ready are they renamed
// into place in request order. Work runs on the library's worker; handlers are called there.
// Staging files a killed run left behind are swept when the library is next used (ours only, and
// only those older than a day, so that another instance's save in flight keeps its own).
class FolderPhotoLibrary : public PhotoLibrary
{
public:
    // Copies a file to a new path, sharing its blocks where the file system can. Like the desktop's
    // own file copies it leaves the write-back to the system: a flush per part made saving cost
    // as much as writing every byte to the disk while the user waits.
    using FileCopier = std::function<std::optional<base::Error>(const QString &source, const QString &target)>;
    // Writes the creation date into a staged copy; an error text on failure.
    using CreationDateWriter = std::function<std::optional<QString>(const QString &path, const QDateTime &date)>;

    FolderPhotoLibrary(FileCopier copyFile, CreationDateWriter writeCreationDate, QString folder = {});
    // Stops the change block under way (it adds nothing) and drops the queued ones.
    ~FolderPhotoLibrary() override;

    static QString defaultFolder();

    void requestAddOnlyAuthorization(AuthorizationHandler handler) override;
    void performChanges(const QList<CreationRequest> &requests, ChangeHandler handler) override;
    QUrl location() const override;

    // The blocking work of the two calls above.
    AuthorizationStatus authorizationStatus() const;
    ChangeOutcome addVideos(const QList<CreationRequest> &requests) const;

    // Stops the change blocks under way and queued now: each fails, adding nothing and leaving no
    // staging file. Later change blocks run as usual. For quitting.
    void cancelChanges();

    // Removes the folder's staging files (our hidden names only) last changed before `before`.
    void sweepStagingFiles(const QDateTime &before) const;

    // "Partwise 001.m4v", then "Partwise 001 (2).m4v", "Partwise 001 (3).m4v"...
    static QString numberedFileName(const QString &fileName, int number);

private:
    bool isCancelled(quint64 generation) const { return m_generation.load() != generation; }
    ChangeOutcome addVideos(const QList<CreationRequest> &requests, quint64 generation) const;

    FileCopier m_copyFile;
    CreationDateWriter m_writeCreationDate;
    QString m_folder;
    // Raised by cancelChanges(): a change block started under an older generation stops.
    std::atomic<quint64> m_generation{0};
    base::Worker m_worker{"partwise-library"};   // last: stopped before what its tasks use
};
