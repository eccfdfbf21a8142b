/*
 * Moves tasks from the caller to one worker thread and their packets back. submit() and finish()
 * run on the caller's thread and end in deliver(), while run() and collect() run on the worker;
 * m_mutex guards the count, packets and error they share.
 */
#include "media/encode/EncoderThread.h"

#include "media/MediaErrors.h"

namespace media {

std::optional<MediaError> EncoderThread::submit(Task task, const PacketSink &sink)
{
    {
        std::unique_lock lock(m_mutex);
        // With queueLength 3 a fourth task is let in: one running, three waiting. An error also
        // ends the wait, as nothing more will be run.
        m_changed.wait(lock, [this] { return m_unfinished <= queueLength || m_error; });
        if (!m_error) {
            ++m_unfinished;
            m_worker.post([this, task = std::move(task)] { run(task); });
        }
    }
    return deliver(sink);
}

std::optional<MediaError> EncoderThread::finish(const PacketSink &sink)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_unfinished == 0 || m_error; });
    }
    return deliver(sink);
}

std::optional<MediaError> EncoderThread::deliver(const PacketSink &sink)
{
    std::deque<ffmpeg::PacketPtr> packets;
    std::optional<MediaError> error;
    {
        std::lock_guard lock(m_mutex);
        // Swapping the queue out lets the sink run without the lock, so the worker can add packets
        // during a slow write.
        packets.swap(m_packets);
        error = m_error;
    }
    for (ffmpeg::PacketPtr &packet : packets)
        if (auto sinkError = sink(packet.get()))
            return sinkError;
    return error;
}

void EncoderThread::run(const Task &task)
{
    bool failedBefore = false;
    {
        std::lock_guard lock(m_mutex);
        failedBefore = m_error.has_value();
    }
    std::optional<MediaError> error;
    if (!failedBefore)
        error = task([this](AVPacket *packet) { return collect(packet); });
    {
        // Count and error change under one lock, so a woken caller sees both.
        std::lock_guard lock(m_mutex);
        --m_unfinished;
        if (error && !m_error)
            m_error = std::move(error);
    }
    m_changed.notify_all();
}

// Packets reach the shared queue as they come out, so the caller can write them meanwhile.
std::optional<MediaError> EncoderThread::collect(AVPacket *packet)
{
    ffmpeg::PacketPtr kept = ffmpeg::makePacket();
    if (!kept)
        return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the video encoder"));
    av_packet_move_ref(kept.get(), packet);
    std::lock_guard lock(m_mutex);
    m_packets.push_back(std::move(kept));
    return std::nullopt;
}

} // namespace media
