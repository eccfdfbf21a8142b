#include "media/encode/EncoderThread.h"

#include "media/MediaErrors.h"

namespace media {

EncoderThread::~EncoderThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<MediaError> EncoderThread::submit(Task task, const PacketSink &sink)
{
    {
        std::unique_lock lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_changed.wait(lock, [this] { return m_tasks.size() < queueLength || m_error; });
        if (!m_error)
            m_tasks.push_back(std::move(task));
    }
    m_changed.notify_all();
    return deliver(sink);
}

std::optional<MediaError> EncoderThread::finish(const PacketSink &sink)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return (m_tasks.empty() && !m_busy) || m_error; });
    }
    return deliver(sink);
}

std::optional<MediaError> EncoderThread::deliver(const PacketSink &sink)
{
    std::deque<ffmpeg::PacketPtr> packets;
    std::optional<MediaError> error;
    {
        std::lock_guard lock(m_mutex);
        packets.swap(m_packets);
        error = m_error;
    }
    for (ffmpeg::PacketPtr &packet : packets)
        if (auto sinkError = sink(packet.get()))
            return sinkError;
    return error;
}

void EncoderThread::run()
{
    // Packets reach the shared queue as they come out, so the caller can write them meanwhile.
    const PacketSink collect = [this](AVPacket *packet) -> std::optional<MediaError> {
        ffmpeg::PacketPtr kept = ffmpeg::makePacket();
        if (!kept)
            return errors::failure(MediaError::EncodeFailed, QStringLiteral("Out of memory for the video encoder"));
        av_packet_move_ref(kept.get(), packet);
        std::lock_guard lock(m_mutex);
        m_packets.push_back(std::move(kept));
        return std::nullopt;
    };
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || (!m_tasks.empty() && !m_error); });
        if (m_stopping)
            return;
        Task task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        lock.unlock();
        m_changed.notify_all();   // room in the queue

        std::optional<MediaError> error = task(collect);
        task = nullptr;           // its frame goes back to the pool now

        lock.lock();
        m_busy = false;
        if (error) {
            m_error = std::move(error);
            m_tasks.clear();
        }
        m_changed.notify_all();
    }
}

} // namespace media
