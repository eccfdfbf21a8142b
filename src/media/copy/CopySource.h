#pragma once

#include "media/FFmpeg.h"
#include "media/MediaErrors.h"
#include "media/copy/MovieIndex.h"
#include "media/io/Demuxer.h"

#include <QString>

#include <atomic>
#include <memory>

namespace media {

class CopySourceKeeper;

// A source opened for stream copies: its demuxer, its descriptor for copying sample bytes file to
// file, and, for ISO media, the sample index parts are written from. Kept between the copies of
// a split by a CopySourceKeeper, so both indexes are built once per split.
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
    int descriptor() const { return m_descriptor; }
    // The index of the video and every sound track of an MP4, MOV, 3GP or M4V file whose sample
    // tables are in its movie box, read on first use; nullptr for every other file (libavformat's).
    Result<const MovieIndex *> movieIndex();

    // The demuxer has read before: it stands wherever the last copy left it.
    bool wasUsed() const { return m_used; }
    void markUsed() { m_used = true; }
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
    static std::optional<Identity> identityOf(const QString &path, int descriptor);

    CopySource() = default;

    Identity m_identity;
    int m_descriptor = -1;
    std::optional<Demuxer> m_demuxer;
    std::optional<Result<std::optional<MovieIndex>>> m_movieIndex;   // once read
    bool m_used = false;
};

} // namespace media
