#pragma once

#include "base/MainThread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace base {

// A thread of its own that runs the tasks posted to it one after another, in the order posted.
// The thread starts with the first task and lives as long as the worker: the parts of a split
// run one after another on the same thread instead of each starting one.
//
// Every background job of the app runs on a Worker. Owners that must not queue behind each
// other (still images behind an hour-long export) keep workers of their own.
class Worker
{
public:
    using Task = std::function<void()>;
    using TaskId = std::uint64_t;

    // `name` names the thread (at most 15 characters show in tools like top and perf).
    explicit Worker(std::string name);
    // Drops the tasks that have not started, raises stopping() and waits for the running one.
    // Never destroyed by one of its own tasks.
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // Queues `task`; the id (never 0) is for withdraw().
    TaskId post(Task task);

    // Runs `work` on the worker's thread, then `done(result)` on the main thread; with a
    // `receiver`, `done` is dropped if the receiver is gone by then (guarded()).
    template<typename Work, typename Done>
    TaskId run(Work work, Done done, QObject *receiver = nullptr)
    {
        using Value = decltype(work());
        std::function<void(Value)> deliver = receiver ? std::function<void(Value)>(guarded(receiver, std::move(done)))
                                                      : std::function<void(Value)>(std::move(done));
        return post([work = std::move(work), deliver = std::move(deliver)]() mutable {
            postToMainThread([deliver = std::move(deliver), result = work()]() mutable { deliver(std::move(result)); });
        });
    }

    // Afterwards the task neither runs nor will: dropped when still queued, waited for when
    // running (a task that withdraws itself is not waited for). 0 stands for no task.
    void withdraw(TaskId id);

    // Raised while the worker is destroyed: long tasks check it to stop early.
    const std::atomic<bool> &stopping() const { return m_stopping; }

private:
    struct Queued
    {
        TaskId id = 0;
        Task task;
    };

    void loop();

    const std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;       // a task was queued, or the worker is stopping
    std::condition_variable m_taskEnded;  // the running task returned
    std::deque<Queued> m_queue;
    TaskId m_nextId = 1;
    TaskId m_running = 0;                 // 0 when idle
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;                 // started by the first post()
};

} // namespace base
