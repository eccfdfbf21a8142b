#pragma once

#include <QPointer>

#include <functional>
#include <utility>

class QObject;

namespace base {

// Runs `work` later on the main thread's event loop: the one way a worker thread hands a
// completion (or anything else) to the main thread.
void postToMainThread(std::function<void()> work);

// The one rule for a completion whose receiver may be gone: `receiver` is a QObject of the main
// thread, watched through a QPointer taken here, when the work starts (on the main thread); the
// returned call does nothing once the receiver is destroyed.
template<typename Function>
auto guarded(QObject *receiver, Function function)
{
    return [receiver = QPointer<QObject>(receiver), function = std::move(function)](auto &&...arguments) mutable {
        if (receiver)
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace base
