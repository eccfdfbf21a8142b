#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>

namespace media {

// Posts a worker's completion to the main thread's event loop. With a context object the call
// is dropped if the context is gone by then.
inline void postToMainThread(std::function<void()> work, QObject *context = nullptr)
{
    QObject *target = context ? context : QCoreApplication::instance();
    QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
}

} // namespace media
