#pragma once

#include "platform/PhotoLibrary.h"

#include <QList>

// Answers authorization with `status` and records every change block. A change block succeeds
// with the requested files unless `failure` is set (nullopt inside: failure without an error).
// Answers come synchronously, unless `holdChanges` keeps the change block until finishChanges().
class FakePhotoLibrary : public PhotoLibrary
{
public:
    AuthorizationStatus status = AuthorizationStatus::authorized;
    std::optional<std::optional<QString>> failure;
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
            handler(ChangeOutcome{false, {}, *failure});
            return;
        }
        QStringList added;
        for (const CreationRequest &request : changeBlocks.constLast())
            added.append(request.filePath);
        handler(ChangeOutcome{true, added, std::nullopt});
    }

private:
    ChangeHandler m_pending;
};
