#pragma once

#include <QUrl>

// Hands a URL to the system (browser, mail client, file manager).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
    // Shows the place where the user can change the app's permissions.
    virtual bool openAppSettings() = 0;
};
