/*
 * Checks that an EncoderThread runs tasks in the background yet hands their packets back on the
 * calling thread, in the order submitted. Tests submit a task together with a sink, and a packet
 * may only reach the sink of a later submit or of finish, so errors can surface in a later call
 * too. The last tests settle what becomes of queued tasks after a failure and when the object is
 * destroyed.
 */
#include "media/MediaErrors.h"
#include "media/encode/EncoderThread.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace media;

namespace {

// A task that "encodes" one packet carrying `value` in its position field.
EncoderThread::Task packetOf(int value, std::atomic<int> *ran = nullptr)
{
    return [value, ran](const PacketSink &sink) -> std::optional<MediaError> {
        // Counted before the packet is made and handed over, so a task that ran shows even when
        // its packet never reaches the caller.
        if (ran)
            ++*ran;
        ffmpeg::PacketPtr packet = ffmpeg::makePacket();
        packet->pos = value;
        return sink(packet.get());
    };
}

// Holds references to the caller's vector and thread id, so both must outlive the calls that use
// the sink. The vector needs no lock because sinks run on the calling thread.
PacketSink recordInto(std::vector<int> &values, std::thread::id *thread = nullptr)
{
    return [&values, thread](AVPacket *packet) -> std::optional<MediaError> {
        values.push_back(int(packet->pos));
        if (thread)
            *thread = std::this_thread::get_id();
        return std::nullopt;
    };
}

} // namespace

class EncoderThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void packetsReachTheCallerInOrder()
    {
        EncoderThread thread;
        std::vector<int> values;
        std::thread::id sinkThread;
        for (int i = 0; i < 50; ++i)
            QVERIFY(!thread.submit(packetOf(i), recordInto(values, &sinkThread)));
        // All the sinks write to one vector, so it does not matter which call delivers a packet.
        // The size is complete only after finish has drained the rest.
        QVERIFY(!thread.finish(recordInto(values, &sinkThread)));
        QCOMPARE(values.size(), size_t(50));
        for (int i = 0; i < 50; ++i)
            QCOMPARE(values[size_t(i)], i);
        QCOMPARE(sinkThread, std::this_thread::get_id());
    }

    void aFailureStopsTheTasksAfterIt()
    {
        EncoderThread thread;
        std::vector<int> values;
        std::atomic<int> ran{0};
        QVERIFY(!thread.submit(packetOf(1, &ran), recordInto(values)));
        thread.submit([](const PacketSink &) -> std::optional<MediaError> {
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("encoder broke"));
        }, recordInto(values));
        // When the failure shows depends on timing, so up to 20 more submits look for it and
        // finish is the fallback.
        std::optional<MediaError> error;
        for (int i = 0; i < 20 && !error; ++i)
            error = thread.submit(packetOf(100 + i, &ran), recordInto(values));
        if (!error)
            error = thread.finish(recordInto(values));
        QVERIFY(error);
        QCOMPARE(error->code, MediaError::EncodeFailed);
        const int ranBefore = ran.load();
        // The error must come back a second time: reporting it does not clear it.
        QVERIFY(thread.finish(recordInto(values)));
        QCOMPARE(ran.load(), ranBefore);   // nothing runs once a task failed
        QCOMPARE(values.front(), 1);
    }

    void aSinkFailureIsReturned()
    {
        EncoderThread thread;
        QVERIFY(!thread.submit(packetOf(1), [](AVPacket *) { return std::optional<MediaError>(); }));
        // The first sink accepts everything, so this error can only come from handing over the
        // packet that was still waiting.
        const auto error = thread.finish([](AVPacket *) -> std::optional<MediaError> {
            return errors::failure(MediaError::WriteFailed, QStringLiteral("disk full"));
        });
        QVERIFY(error);
        QCOMPARE(error->code, MediaError::WriteFailed);
    }

    void destroyingItDropsQueuedTasks()
    {
        std::atomic<int> ran{0};
        std::atomic<bool> started{false};
        std::atomic<bool> released{false};
        {
            EncoderThread thread;
            std::vector<int> values;
            thread.submit([&started, &released](const PacketSink &) -> std::optional<MediaError> {
                started = true;
                // Runs until the task queued behind it is dropped; were that one run instead, it
                // would be held here for a while and then run.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!released && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
                return std::nullopt;
            }, recordInto(values));
            // The queued task's captures end when the queue is emptied, and that releases the running one.
            std::shared_ptr<void> releaseWhenDropped(nullptr, [&released](void *) { released = true; });
            thread.submit([task = packetOf(2, &ran), releaseWhenDropped](const PacketSink &sink) { return task(sink); },
                          recordInto(values));
            // Leaves the queued task as the only owner. The deleter runs although the pointer is
            // null, since the shared_ptr still counts its owners.
            releaseWhenDropped.reset();
            // Without this wait, both tasks could be dropped before either began, and stopping
            // behind a running task would go untested.
            QTRY_VERIFY(started.load());
        }
        QVERIFY(released.load());
        QCOMPARE(ran.load(), 0);   // the stop came while the first task ran: the second never starts
    }
};

QTEST_GUILESS_MAIN(EncoderThreadTest)
#include "tst_encoderthread.moc"
