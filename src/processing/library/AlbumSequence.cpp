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
    Outcome outcome;
};

void saveNext(const std::shared_ptr<Run> &run)
{
    const Album &next = run->albums.at(run->outcome.savedFolders.size());
    run->library.save(
        next.files,
        [run](const base::Result<QStringList> &added) {
            if (!added.ok()) {
                run->outcome.error = added.error();
                run->completion(run->outcome);
                return;
            }
            const QString folder = QFileInfo(added.value().constFirst()).absolutePath();
            run->outcome.savedFolders.append(folder);
            if (run->saved)
                run->saved(run->outcome.savedFolders.size() - 1, folder);
            if (run->outcome.savedFolders.size() < run->albums.size())
                saveNext(run);
            else
                run->completion(run->outcome);
        },
        next.album);
}

} // namespace

void save(LibrarySaving &library, QList<Album> albums, AlbumSaved saved, Completion completion)
{
    if (albums.isEmpty()) {
        completion({{}, base::errors::make(base::Error::MissingVideoPart)});
        return;
    }
    saveNext(std::make_shared<Run>(Run{library, std::move(albums), std::move(saved), std::move(completion), {}}));
}

} // namespace AlbumSequence
