#include "base/Worker.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace base;

namespace {

// Lets a test hold a task on the worker until it says so.
class Gate
{
public:
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

} // namespace

class WorkerTest : public QObject
{
    Q_OBJECT

private slots:
    // Every task runs on the one thread the worker owns, in the order posted.
    void tasksRunInOrderOnOneThread()
    {
        Worker worker("test-worker");
        std::mutex mutex;
        std::vector<int> order;
        std::vector<std::thread::id> threads;
        std::atomic<int> done{0};
        for (int i = 0; i < 5; ++i)
            worker.post([&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
                ++done;
            });
        QTRY_COMPARE(done.load(), 5);
        QCOMPARE(order, (std::vector<int>{0, 1, 2, 3, 4}));
        for (const auto &thread : threads) {
            QCOMPARE(thread, threads.front());
            QVERIFY(thread != std::this_thread::get_id());
        }
    }

    // A withdrawn task that has not started never runs; one that runs is waited for.
    void withdrawDropsQueuedAndWaitsForRunning()
    {
        Worker worker("test-worker");
        Gate gate;
        Gate withdrawing;
        std::atomic<bool> started{false};
        std::atomic<bool> firstEnded{false};
        std::atomic<bool> secondRan{false};
        const Worker::TaskId first = worker.post([&] {
            started = true;
            gate.wait();
            firstEnded = true;
        });
        const Worker::TaskId second = worker.post([&] { secondRan = true; });
        QTRY_VERIFY(started.load());
        worker.withdraw(second);
        // The running task is let go only once the test is on its way into withdraw(): a withdraw
        // that returned without waiting would find it still held.
        std::thread opener([&] {
            withdrawing.wait();
            gate.open();
        });
        withdrawing.open();
        worker.withdraw(first);
        QVERIFY(firstEnded.load());
        opener.join();
        std::atomic<bool> third{false};
        worker.post([&] { third = true; });
        QTRY_VERIFY(third.load());
        QVERIFY(!secondRan.load());
    }

    // Destroying the worker drops what is queued and tells the running task to stop.
    void destructionStopsTheRunningTaskAndDropsTheRest()
    {
        std::atomic<bool> started{false};
        std::atomic<bool> sawStopping{false};
        std::atomic<bool> queuedRan{false};
        {
            Worker worker("test-worker");
            worker.post([&] {
                started = true;
                while (!worker.stopping())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sawStopping = true;
            });
            worker.post([&] { queuedRan = true; });
            QTRY_VERIFY(started.load());
        }
        QVERIFY(sawStopping.load());
        QVERIFY(!queuedRan.load());
    }

    // run() hands the result to the main thread, and drops it when its receiver is gone.
    void resultsArriveOnTheMainThreadWhileTheirReceiverLives()
    {
        Worker worker("test-worker");
        int result = 0;
        bool onMainThread = false;
        worker.run([] { return 42; }, [&](int value) {
            result = value;
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        QTRY_COMPARE(result, 42);
        QVERIFY(onMainThread);

        Gate gate;
        int calls = 0;
        auto receiver = std::make_unique<QObject>();
        const Worker::TaskId task = worker.run(
            [&] {
                gate.wait();
                return 1;
            },
            [&](int) { ++calls; }, receiver.get());
        receiver.reset();
        gate.open();
        worker.withdraw(task);
        // The task has ended, so its completion is posted: deliver what is posted, then look.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(WorkerTest)
#include "tst_worker.moc"
