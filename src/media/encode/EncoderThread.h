#pragma once

#include "media/FFmpeg.h"
#include "media/Worker.h"
#include "media/encode/Pump.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace media {

// Scales and encodes video on a Worker of its own, through a bounded queue. Called inline, x264
// holds the caller whenever all of its frame threads are busy, and the decoder's threads run dry
// meanwhile; here the frames wait in a short queue instead, so decoding and encoding each go at
// their own pace. Packets come back through a second queue and reach the sink on the caller's
// thread, in the encoder's order.
// Measured on 20 s 540p exports of a 1080p30 source (4 runs each, taking turns): the two cores busy
// 1.87 of the time instead of 1.78, 4 % less wall time for the same CPU time and the same bytes.
// At 1080p, with nothing to scale, it changes nothing measurable.
class EncoderThread
{
public:
    // One step of work for the thread (a frame to scale and encode, a drain); it gives what it
    // encodes to the sink it is handed.
    using Task = std::function<std::optional<MediaError>(const PacketSink &sink)>;

    EncoderThread() = default;
    // Tasks still queued are dropped; a running one is waited for (the worker's rule).
    ~EncoderThread() = default;
    EncoderThread(const EncoderThread &) = delete;
    EncoderThread &operator=(const EncoderThread &) = delete;

    // Queues `task`, waiting while the queue is full, then gives `sink` the packets ready so far.
    // After a task failed, no other runs and every call returns that failure.
    std::optional<MediaError> submit(Task task, const PacketSink &sink);
    // Waits for every queued task, then gives `sink` the packets still waiting.
    std::optional<MediaError> finish(const PacketSink &sink);

private:
    // Tasks queued ahead of the one running: enough to ride out a slow frame on either side, few
    // enough to keep a queue of 1080p frames near 10 MB.
    static constexpr size_t queueLength = 3;

    void run(const Task &task);
    std::optional<MediaError> collect(AVPacket *packet);
    std::optional<MediaError> deliver(const PacketSink &sink);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_unfinished = 0;                   // tasks posted and not yet run to their end
    std::deque<ffmpeg::PacketPtr> m_packets;   // encoded, not yet given to a sink
    std::optional<MediaError> m_error;
    Worker m_worker{"partwise-encode"};        // last: stopped before what its tasks use
};

} // namespace media
