#pragma once

#include "base/Result.h"
#include "platform/PhotoLibrary.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

// Saving parts to the user's video library, in order: each file gets a creation date a little
// after the one before, so the library sorts them as they were cut.
class LibrarySaving
{
public:
    // The files the library added, in order, or the error that kept it from adding any.
    using Completion = std::function<void(const base::Result<QStringList> &)>;
    using Clock = std::function<QDateTime()>;

    // Where save() adds videos (not owned); without one, access counts as denied.
    void setPhotoLibrary(PhotoLibrary *library) { m_photoLibrary = library; }
    PhotoLibrary *photoLibrary() const { return m_photoLibrary; }
    // The clock the creation dates are taken from (the system clock by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Creation dates for `count` videos saved at `now`: steps of (time since the start of now's
    // day) / count, at most 1 s, the last one exactly now; all on now's day.
    static QList<QDateTime> creationDates(const QDateTime &now, qsizetype count);

    // Adds the files to the library's album (see PhotoLibrary::Album; none: the library's own
    // place) in list order with consecutive creation dates ending now, all or nothing. An empty list or a missing file fails with MissingVideoPart before anything is asked
    // (and before this returns); a refused library with LibraryAccessDenied. Otherwise the
    // completion arrives later, on the main thread.
    void save(const QList<QUrl> &urls, Completion completion, const PhotoLibrary::Album &album = {}) const;

private:
    PhotoLibrary *m_photoLibrary = nullptr;
    Clock m_clock = [] { return QDateTime::currentDateTime(); };
};
