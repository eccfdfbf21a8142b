#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/io/SourceReader.h"
#include "media/io/Demuxer.h"

#include <QString>

#include <atomic>
#include <memory>

namespace media {

class CopySourceKeeper;

// A source opened for stream copies: its demuxer reading through a SourceReader. Kept between
// the copies of a split by a CopySourceKeeper.
class CopySource
{
public:
    // Opens `path`, or takes the source `keeper` (optional) kept when it is of the same, unchanged
    // file; errors as Demuxer::open() gives them.
    static Result<std::unique_ptr<CopySource>> open(const QString &path, const std::atomic<bool> *cancelled,
                                                    CopySourceKeeper *keeper = nullptr);

    ~CopySource();
    CopySource(const CopySource &) = delete;
    CopySource &operator=(const CopySource &) = delete;

    Demuxer &demuxer() { return *m_demuxer; }
    AVFormatContext *context() const { return m_demuxer->context(); }
    SourceReader &reader() const { return *m_reader; }
    // The demuxer has read before: it stands wherever the last copy left it.
    bool wasUsed() const { return m_used; }
    // Called when a copy is done with it, to be kept for the next: the cancel flag it watched
    // belongs to the copy that is over.
    void setAside();

private:
    // What tells one file from another, or from itself after a change.
    struct Identity
    {
        QString path;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNanoseconds = 0;
        bool operator==(const Identity &) const = default;
    };
    static std::optional<Identity> identityOf(const QString &path);

    CopySource() = default;

    Identity m_identity;
    std::unique_ptr<SourceReader> m_reader;
    std::optional<Demuxer> m_demuxer;    // after the reader: closed before it
    bool m_used = false;
};

} // namespace media
