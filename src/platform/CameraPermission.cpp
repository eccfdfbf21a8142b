/*
 * Runs two checks in sequence, each driven by the current authorization status: the camera first,
 * then requestMicrophone once the camera is granted. A status already decided is reported directly
 * on the calling thread, so requestAccess belongs on the main thread; an answer from the user is
 * posted there first. The status passed to the completion carries the message for whichever access
 * is missing.
 */
#include "platform/CameraPermission.h"

#include "platform/CaptureAuthorization.h"
#include "base/MainThread.h"
#include "platform/UrlOpener.h"

#include <QCoreApplication>

using MediaType = CaptureAuthorization::MediaType;
using AccessStatus = CaptureAuthorization::Status;

QString CameraPermission::cameraMessage()
{
    return QCoreApplication::translate("CameraPermission", "Camera access is required to make full use of this app.");
}

QString CameraPermission::microphoneMessage()
{
    return QCoreApplication::translate("CameraPermission",
                                       "Microphone access is required to make full use of this app.");
}

void CameraPermission::requestAccess(CaptureAuthorization &authorization, Completion completion)
{
    switch (authorization.status(MediaType::Video)) {
    case AccessStatus::NotDetermined:
        // authorization is captured by reference and used again after the answer, so it must
        // outlive the prompt; completion is copied.
        authorization.requestAccess(MediaType::Video, [&authorization, completion](bool granted) {
            // The answer comes on the platform's thread; decide and report on the main thread.
            base::postToMainThread([&authorization, completion, granted] {
                if (granted)
                    requestMicrophone(authorization, completion);
                else
                    completion(Status::needsSettings(cameraMessage()));
            });
        });
        return;
    case AccessStatus::Authorized:
        requestMicrophone(authorization, std::move(completion));
        return;
    // Both end the check without a prompt, as a decision already exists that only the settings can
    // change.
    case AccessStatus::Restricted:
    case AccessStatus::Denied:
        completion(Status::needsSettings(cameraMessage()));
        return;
    }
}

void CameraPermission::requestMicrophone(CaptureAuthorization &authorization, Completion completion)
{
    switch (authorization.status(MediaType::Audio)) {
    case AccessStatus::NotDetermined:
        // This is the last step and needs only the answer, so authorization is not captured here.
        authorization.requestAccess(MediaType::Audio, [completion](bool granted) {
            base::postToMainThread([completion, granted] {
                completion(granted ? Status::authorized() : Status::needsSettings(microphoneMessage()));
            });
        });
        return;
    case AccessStatus::Authorized:
        completion(Status::authorized());
        return;
    case AccessStatus::Restricted:
    case AccessStatus::Denied:
        completion(Status::needsSettings(microphoneMessage()));
        return;
    }
}

void CameraPermission::openSettings(UrlOpener &urlOpener)
{
    urlOpener.openAppSettings();
}
