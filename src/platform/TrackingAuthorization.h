#pragma once

#include <QObject>

#include <functional>

// The app-tracking permission question.
class TrackingAuthorization
{
    Q_GADGET
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    Q_ENUM(Status)

    virtual ~TrackingAuthorization() = default;
    virtual Status status() const = 0;
    // Completes on the main thread once the user has answered.
    virtual void requestAuthorization(std::function<void(Status)> completion) = 0;
};
