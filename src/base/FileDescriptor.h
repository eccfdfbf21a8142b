#pragma once

#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace base {

// An open file descriptor, closed on destruction.
class FileDescriptor
{
public:
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    // Opens `path` (close-on-exec); get() is negative, with errno set, when it cannot.
    FileDescriptor(const QString &path, int flags)
        : m_descriptor(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC))
    {
    }
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_descriptor; }
    // Closes now: a file system may report a failed write only here (NFS). 0 or an errno value.
    int close()
    {
        const int result = ::close(std::exchange(m_descriptor, -1));
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int m_descriptor;
};

} // namespace base
