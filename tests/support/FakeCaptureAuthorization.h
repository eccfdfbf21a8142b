#pragma once

#include "platform/CaptureAuthorization.h"

#include <QList>

#include <functional>
#include <utility>

// Capture access with settable states; each request is held until the test answers it.
class FakeCaptureAuthorization : public CaptureAuthorization
{
public:
    Status video = Status::Authorized;
    Status audio = Status::Authorized;
    bool cameraAvailable = true;
    QList<MediaType> requested;
    std::function<void(bool)> pendingAnswer;

    Status status(MediaType type) const override { return type == MediaType::Video ? video : audio; }
    void requestAccess(MediaType type, std::function<void(bool granted)> answer) override
    {
        requested.append(type);
        pendingAnswer = std::move(answer);
    }
    bool isCameraAvailable() const override { return cameraAvailable; }

    // The user's answer to the pending prompt; the state follows it as the platform's would.
    void answer(bool granted)
    {
        const Status decided = granted ? Status::Authorized : Status::Denied;
        (requested.last() == MediaType::Video ? video : audio) = decided;
        if (auto pending = std::exchange(pendingAnswer, nullptr))
            pending(granted);
    }
};
