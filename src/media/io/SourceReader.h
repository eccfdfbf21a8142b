#pragma once

#include "media/FFmpeg.h"

#include <QString>

#include <memory>
#include <vector>

namespace media {

// The demuxer's view of a source file, through an AVIOContext of our own over a descriptor.
//
// A stream copy that copies the sample bytes file to file (see PayloadSplicer) needs from the
// demuxer only each packet's place, size, times and flags, all of which an MP4 demuxer takes
// from its index. While sample reads are skipped, a read that is exactly one indexed sample (its
// position and size) returns at once with the bytes left unread (the first few zeroed, so nothing
// ever sees stale memory there); every other read is done. skippedExactly() tells whether the
// demuxer skipped just the packet it returned, so that the packet's bytes are the file's bytes
// at its position.
class SourceReader
{
public:
    // Opens the file for reading; a negative AVERROR code on failure.
    static int open(const QString &path, std::unique_ptr<SourceReader> &reader);
    ~SourceReader();
    SourceReader(const SourceReader &) = delete;
    SourceReader &operator=(const SourceReader &) = delete;

    AVIOContext *io() const { return m_io; }
    int descriptor() const { return m_descriptor; }

    // Skips the reads of samples indexed in `context` (the demuxer reading through io()).
    void skipSampleReads(const AVFormatContext *context);
    void readEverything();
    bool skipsSampleReads() const { return m_skipping; }
    // True when the reads since the previous call were skipped and cover exactly
    // [position, position + size); forgets them.
    bool skippedExactly(int64_t position, int64_t size);

private:
    struct Sample
    {
        int64_t position = 0;
        int64_t size = 0;
        bool operator<(const Sample &other) const { return position < other.position; }
    };

    SourceReader(int descriptor, int64_t size);
    bool isSample(int64_t position, int64_t size) const;
    static int read(void *opaque, uint8_t *buffer, int size);
    static int64_t seek(void *opaque, int64_t offset, int whence);

    int m_descriptor = -1;
    int64_t m_size = 0;
    int64_t m_position = 0;
    AVIOContext *m_io = nullptr;
    bool m_skipping = false;
    std::vector<Sample> m_samples;   // by position, built on the first skipSampleReads()
    // What was skipped since the last check: one contiguous range, or not.
    int64_t m_skippedFrom = 0;
    int64_t m_skippedLength = 0;
    bool m_skippedScattered = false;
};

} // namespace media
