/*
 * Grants every access request without asking anyone, calling the answer before requestAccess
 * returns, and reports a camera whenever Qt lists a video input.
 */
#include "platform/CaptureAuthorization.h"

#include <QCameraDevice>
#include <QMediaDevices>

CaptureAuthorization::Status DesktopCaptureAuthorization::status(MediaType) const
{
    return Status::Authorized;
}

void DesktopCaptureAuthorization::requestAccess(MediaType, std::function<void(bool granted)> answer)
{
    answer(true);
}

bool DesktopCaptureAuthorization::isCameraAvailable() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}
