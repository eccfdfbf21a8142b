#pragma once

#include "base/Result.h"
#include "platform/PhotoLibrary.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class LibrarySaving;

// Several albums saved one after another: each album's files in one change block (all or
// nothing, see LibrarySaving::save()), the next begun once the one before is in; the first that
// fails ends the run, and the albums saved before it stay.
namespace AlbumSequence {

// One album and its files, in order.
struct Album
{
    PhotoLibrary::Album album;
    QList<QUrl> files;
};

// How a run ended: the folder each saved album went to, in order, and the error that stopped the
// rest (none when every album was saved).
struct Outcome
{
    QStringList savedFolders;
    std::optional<base::Error> error;
};

// Album `index` is in, in `folder`.
using AlbumSaved = std::function<void(qsizetype index, const QString &folder)>;
using Completion = std::function<void(const Outcome &)>;

// Saves the albums in order through `library` (which must outlive the run). `saved` after each
// album, `completion` once at the end; both on the main thread. No albums: completes with
// MissingVideoPart, as a save of no files does.
void save(LibrarySaving &library, QList<Album> albums, AlbumSaved saved, Completion completion);

} // namespace AlbumSequence
