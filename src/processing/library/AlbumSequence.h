#pragma once

#include "base/Result.h"
#include "platform/PhotoLibrary.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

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

// Album `index` is in, in `folder`.
using AlbumSaved = std::function<void(qsizetype index, const QString &folder)>;
// How a run ended: the folder each album went to, in order, or the error that stopped the rest
// (the albums saved before it were told to AlbumSaved).
using Completion = std::function<void(const base::Result<QStringList> &)>;

// Saves the albums in order through `library` (which must outlive the run). `saved` after each
// album, `completion` once at the end; both on the main thread. No albums: completes with
// MissingVideoPart, as a save of no files does.
void save(LibrarySaving &library, QList<Album> albums, AlbumSaved saved, Completion completion);

} // namespace AlbumSequence
