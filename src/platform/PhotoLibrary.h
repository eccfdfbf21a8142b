#pragma once

#include "base/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// The user's video library, to which videos are only ever added. Callers ask for add-only access,
// then add a batch of videos in one change block that either adds all of them or none.
// Answers may arrive on any thread; callers move them where they need them.
class PhotoLibrary
{
public:
    enum class AuthorizationStatus { notDetermined, restricted, denied, authorized, limited };

    // One new video: the file to add and the creation date the library files it under.
    struct CreationRequest
    {
        QString filePath;
        QDateTime creationDate;
    };

    // Where a change block's videos go: the album of one split, named after its source video
    // (`title`: the video's file name). The same id goes to the same album for as long as the
    // library lives; an empty title means the library's own place.
    struct Album
    {
        QString id;
        QString title;
    };

    // How a change block ended: the added videos in request order, or the library's error.
    using ChangeOutcome = base::Result<QStringList>;

    using AuthorizationHandler = std::function<void(AuthorizationStatus)>;
    using ChangeHandler = std::function<void(const ChangeOutcome &)>;

    virtual ~PhotoLibrary() = default;

    virtual void requestAddOnlyAuthorization(AuthorizationHandler handler) = 0;
    // Adds the videos to the album in list order, all or nothing.
    virtual void performChanges(const Album &album, const QList<CreationRequest> &requests, ChangeHandler handler) = 0;
    // Where the user finds the added videos; empty when the library has no place of its own.
    virtual QUrl location() const = 0;
};
