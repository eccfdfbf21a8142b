#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>

// Posts work to the main thread's event loop; callbacks of worker threads go through here.
// With a context object the call is dropped if the context is gone by then.
inline void runOnMain(std::function<void()> work, QObject *context = nullptr)
{
    QObject *target = context ? context : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}
