#pragma once

#include "media/FFmpeg.h"
#include "media/io/FileRangeCopier.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace media {

// The muxer's output file, through an AVIOContext of our own, in which packet payloads are
// copied file to file instead of written from memory.
//
// The muxer writes every byte of the container itself (headers, the moov, box sizes); only the
// payload of each packet announced with expectPayload() is taken from the source at the
// packet's position. The muxer hands a payload to the output as one write of the packet's own
// buffer (the context is unbuffered), so a write is recognised by its address. A write that
// touches an announced buffer otherwise, or a payload never written, means the muxer changed
// the bytes: the output is then unusable (misused(), allPayloadsCopied()) and the copy has to
// be done the ordinary way.
class PayloadSplicer
{
public:
    // Creates (or empties) the file at `path`; a negative AVERROR code on failure.
    static int create(const QString &path, int sourceDescriptor, FileRangeCopier::Method method,
                      std::unique_ptr<PayloadSplicer> &splicer);
    ~PayloadSplicer();
    PayloadSplicer(const PayloadSplicer &) = delete;
    PayloadSplicer &operator=(const PayloadSplicer &) = delete;

    AVIOContext *io() const { return m_io; }

    // The next write of exactly [data, data + size) is the source's bytes at `sourcePosition`.
    void expectPayload(const uint8_t *data, int size, int64_t sourcePosition);
    // Writes what is buffered and queued; 0 or the first error met (a negative AVERROR code).
    int finish();

    int error() const { return m_error; }
    // The source ended before a payload did (it was cut short after it was opened).
    bool sourceEnded() const { return m_sourceEnded; }
    bool misused() const { return m_misused; }
    bool allPayloadsCopied() const { return m_expected.empty() && m_announced == m_copied; }
    FileRangeCopier::Method copyMethod() const { return m_copier.method(); }

private:
    struct Payload
    {
        int size = 0;
        int64_t sourcePosition = 0;
    };

    PayloadSplicer(int descriptor, int sourceDescriptor, FileRangeCopier::Method method);
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    static int write(void *opaque, const uint8_t *data, int size);
#else
    static int write(void *opaque, uint8_t *data, int size);
#endif
    static int64_t seek(void *opaque, int64_t offset, int whence);
    int writeBytes(const uint8_t *data, int size);
    int fail(int error);

    int m_descriptor = -1;
    FileRangeCopier m_copier;
    AVIOContext *m_io = nullptr;
    int64_t m_position = 0;
    int64_t m_size = 0;
    std::map<const uint8_t *, Payload> m_expected;   // by the address of the packet's data
    int64_t m_announced = 0;
    int64_t m_copied = 0;
    int m_error = 0;
    bool m_sourceEnded = false;
    bool m_misused = false;
};

} // namespace media
