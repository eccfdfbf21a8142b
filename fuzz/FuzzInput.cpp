/*
 * Keeps one memory-backed file per process and refills it for each input, so readers that want a
 * path or a descriptor get the fuzzer's bytes.
 */
#include "FuzzInput.h"

#include "media/FFmpeg.h"

#include <QtGlobal>

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {

InputFile::InputFile() : m_descriptor(memfd_create("fuzz-input", MFD_CLOEXEC))
{
    if (m_descriptor < 0)
        std::abort();
}

InputFile::~InputFile()
{
    ::close(m_descriptor);
}

bool InputFile::write(const uint8_t *data, std::size_t size)
{
    // Emptying first drops the previous input's tail: 10 bytes after 100 would otherwise leave 90
    // old ones.
    if (ftruncate(m_descriptor, 0) != 0)
        return false;
    std::size_t written = 0;
    // pwrite() may store less than asked, so the loop continues from the bytes already written.
    while (written < size) {
        const ssize_t result = pwrite(m_descriptor, data + written, size - written, off_t(written));
        if (result <= 0)
            return false;
        written += std::size_t(result);
    }
    return lseek(m_descriptor, 0, SEEK_SET) == 0;
}

QString InputFile::path() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
}

void silenceLogs()
{
    av_log_set_level(AV_LOG_QUIET);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

InputFile *sharedInput()
{
    static InputFile *input = [] {
        silenceLogs();
        return new InputFile;   // lives as long as the fuzzing process
    }();
    return input;
}

} // namespace fuzz
