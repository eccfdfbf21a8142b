#pragma once

#include <QObject>

// Whether the app is in front, and a signal when it comes back to the front.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isActive() const = 0;

signals:
    void didBecomeActive();
};
