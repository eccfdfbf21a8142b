/*
 * Chains one LibrarySaving::save() per album, each begun from the completion of the one before,
 * with the state held in a shared Run that the pending callback keeps alive.
 */
#include "processing/library/AlbumSequence.h"

#include "processing/library/LibrarySaving.h"

#include <QFileInfo>

#include <memory>

namespace AlbumSequence {

namespace {

struct Run
{
    LibrarySaving &library;
    QList<Album> albums;
    AlbumSaved saved;
    Completion completion;
    QStringList savedFolders;
};

void saveNext(const std::shared_ptr<Run> &run)
{
    // The number of folders saved so far is also the index of the next album: with two folders in,
    // albums.at(2) is due. An empty list would have no such album, so save() turns it away first.
    const Album &next = run->albums.at(run->savedFolders.size());
    run->library.save(
        next.files,
        [run](const base::Result<QStringList> &added) {
            if (!added.ok()) {
                run->completion(added.error());
                return;
            }
            const QString folder = QFileInfo(added.value().constFirst()).absolutePath();
            run->savedFolders.append(folder);
            if (run->saved)
                run->saved(run->savedFolders.size() - 1, folder);
            if (run->savedFolders.size() < run->albums.size())
                saveNext(run);
            else
                run->completion(run->savedFolders);
        },
        next.album);
}

} // namespace

void save(LibrarySaving &library, QList<Album> albums, AlbumSaved saved, Completion completion)
{
    if (albums.isEmpty()) {
        completion(base::errors::make(base::Error::MissingVideoPart));
        return;
    }
    saveNext(std::make_shared<Run>(Run{library, std::move(albums), std::move(saved), std::move(completion), {}}));
}

} // namespace AlbumSequence
