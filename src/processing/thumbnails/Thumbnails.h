#pragma once

#include "base/Worker.h"

#include <QImage>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QObject;

// Still images of the parts and of the reversed copy, made one after another on a worker of their
// own (never behind an export). A request that is no longer wanted (its row scrolled away) is
// cancelled: it is dropped before it starts, or stops decoding, and never answers.
class Thumbnails
{
public:
    using Handler = std::function<void(std::optional<QImage>)>;
    // Names a request for cancel(); 0 names none.
    using RequestId = quint64;

    Thumbnails() = default;
    // Stops every request; no handler runs afterwards.
    ~Thumbnails();
    Thumbnails(const Thumbnails &) = delete;
    Thumbnails &operator=(const Thumbnails &) = delete;

    // A still of the video at the second, fitted inside maxWidth × maxHeight; nothing on failure.
    // The handler runs later on the main thread, unless `receiver` is gone or the request was
    // cancelled by then. `receiver` must own this object (or outlive it).
    RequestId thumbnail(const QUrl &video, double atSeconds, int maxWidth, int maxHeight, Handler handler,
                        QObject *receiver);
    // The request stops where it is and its handler is never called. Unknown ids are ignored.
    void cancel(RequestId request);

private:
    using Token = std::shared_ptr<std::atomic<bool>>;

    // Requests not answered yet, with the flag that cancels each.
    std::unordered_map<RequestId, Token> m_pending;
    RequestId m_nextId = 1;
    base::Worker m_worker{"partwise-images"};   // last: stopped before the requests it reads
};
