#pragma once

#include <QString>

#include <functional>

// A message to the user from outside the window (the desktop's notification centre), for work
// that ended while the window was in the background.
class UserNotifications
{
public:
    virtual ~UserNotifications() = default;
    // Shows the notification in place of the app's earlier one; `activated` runs when the user
    // clicks it (its default action).
    virtual void notify(const QString &title, const QString &body, std::function<void()> activated) = 0;
    // Takes the notification back if it is still shown: the user came back by other means.
    virtual void withdraw() = 0;
};
