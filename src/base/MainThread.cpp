/*
 * Queues work on the application object's thread, even when called from that thread.
 */
#include "base/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace base {

void postToMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace base
