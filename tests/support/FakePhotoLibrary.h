#pragma once

#include "platform/PhotoLibrary.h"

#include <QFileInfo>
#include <QList>

// Answers authorization with `status` and records every change block. A change block succeeds,
// adding the requested files to the album's folder in `folder`, unless `failure` is set.
// Answers come synchronously, unless `holdChanges` keeps the change block until finishChanges().
class FakePhotoLibrary : public PhotoLibrary
{
public:
    AuthorizationStatus status = AuthorizationStatus::authorized;
    std::optional<base::Error> failure;
    bool holdChanges = false;
    int authorizationRequests = 0;
    QList<QList<CreationRequest>> changeBlocks;
    QList<Album> albums;   // one per change block
    QUrl folder = QUrl::fromLocalFile(QStringLiteral("/videos/Partwise"));

    void requestAddOnlyAuthorization(AuthorizationHandler handler) override
    {
        ++authorizationRequests;
        handler(status);
    }
    void performChanges(const Album &album, const QList<CreationRequest> &requests, ChangeHandler handler) override
    {
        changeBlocks.append(requests);
        albums.append(album);
        m_pending = std::move(handler);
        if (!holdChanges)
            finishChanges();
    }
    QUrl location() const override { return folder; }

    void finishChanges()
    {
        auto handler = std::exchange(m_pending, nullptr);
        if (!handler)
            return;
        if (failure) {
            handler(*failure);
            return;
        }
        // Where a folder library puts them: the album's folder (named by its title) in the library.
        QString albumFolder = folder.toLocalFile();
        if (!albums.constLast().title.isEmpty())
            albumFolder += u'/' + albums.constLast().title;
        QStringList added;
        for (const CreationRequest &request : changeBlocks.constLast())
            added.append(albumFolder + u'/' + QFileInfo(request.filePath).fileName());
        handler(added);
    }

private:
    ChangeHandler m_pending;
};
