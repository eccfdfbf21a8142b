#pragma once

#include <QString>

#include <functional>

class CaptureAuthorization;
class UrlOpener;

// Whether recording may start: camera access first, then microphone access, asking the user
// only where no decision has been made yet. Stateless; the devices and the settings page are
// reached through the ports handed in.
class CameraPermission
{
public:
    struct Status
    {
        enum class Kind { needsSettings, authorized };

        Kind kind = Kind::authorized;
        // Which access is missing; empty when authorized.
        QString message;

        static Status authorized() { return {Kind::authorized, {}}; }
        static Status needsSettings(QString message) { return {Kind::needsSettings, std::move(message)}; }
        bool isAuthorized() const { return kind == Kind::authorized; }
        bool operator==(const Status &) const = default;
    };
    using Completion = std::function<void(const Status &)>;

    static QString cameraMessage();
    static QString microphoneMessage();

    // Calls completion exactly once, always on the main thread: at once when both decisions are
    // known, after the user's answers otherwise. At most one prompt for the camera, then at most
    // one for the microphone; a refused camera ends the check without asking for the microphone.
    static void requestAccess(CaptureAuthorization &authorization, Completion completion);

    // The place where the user can change the app's access; the outcome is ignored.
    static void openSettings(UrlOpener &urlOpener);

private:
    static void requestMicrophone(CaptureAuthorization &authorization, Completion completion);
};
