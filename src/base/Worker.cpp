/*
 * Runs posted tasks in order on one thread that starts with the first of them. post() fills the
 * queue and loop() empties it; one mutex guards the queue and the running id. Tasks run with the
 * mutex released, so a task may itself post or withdraw.
 */
#include "base/Worker.h"

#include <algorithm>

#include <pthread.h>

namespace base {

Worker::Worker(std::string name) : m_name(std::move(name)) {}

Worker::~Worker()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that loop() cannot miss the wake between testing its condition
        // and going to sleep.
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

Worker::TaskId Worker::post(Task task)
{
    std::lock_guard lock(m_mutex);
    const TaskId id = m_nextId++;
    m_queue.push_back({id, std::move(task)});
    if (!m_thread.joinable())
        m_thread = std::thread([this] { loop(); });
    m_wake.notify_one();
    return id;
}

void Worker::withdraw(TaskId id)
{
    if (id == 0)
        return;
    std::unique_lock lock(m_mutex);
    const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [id](const Queued &entry) { return entry.id == id; });
    if (queued != m_queue.end()) {
        m_queue.erase(queued);
        return;
    }
    if (std::this_thread::get_id() == m_thread.get_id())
        return;
    // A task that ended earlier no longer matches m_running, so its id returns at once.
    m_taskEnded.wait(lock, [this, id] { return m_running != id; });
}

void Worker::loop()
{
    pthread_setname_np(pthread_self(), m_name.substr(0, 15).c_str());
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        m_running = next.id;
        lock.unlock();
        next.task();
        // The task's captures go before anyone hears that it ended.
        next.task = nullptr;
        lock.lock();
        m_running = 0;
        m_taskEnded.notify_all();
    }
}

} // namespace base
