#pragma once

#include <QObject>

#include <functional>

// The capture devices as the recording flow sees them: whether a camera is there at all, and
// the user's access decision for the camera (video) and the microphone (audio).
class CaptureAuthorization
{
    Q_GADGET
public:
    enum class MediaType { Video, Audio };
    Q_ENUM(MediaType)
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    Q_ENUM(Status)

    virtual ~CaptureAuthorization() = default;

    virtual Status status(MediaType type) const = 0;
    // Asks the user once; the answer may arrive on any thread.
    virtual void requestAccess(MediaType type, std::function<void(bool granted)> answer) = 0;
    // A camera the app could record with is present.
    virtual bool isCameraAvailable() const = 0;
};

// The desktop has no per-app camera permission (and Qt 6.4 no permission API): the devices the
// system lists are usable, so both kinds of access count as granted. Whether a camera exists is
// asked of Qt Multimedia each time, so a camera plugged in later is found.
class DesktopCaptureAuthorization : public CaptureAuthorization
{
public:
    Status status(MediaType type) const override;
    void requestAccess(MediaType type, std::function<void(bool granted)> answer) override;
    bool isCameraAvailable() const override;
};
