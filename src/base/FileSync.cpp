#include "base/FileSync.h"

#include "base/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

namespace {

int errorOf(int result)
{
    return result == 0 ? 0 : errno;
}

class SystemFileSync : public FileSync
{
public:
    int startWriting(const QString &path) override
    {
        const FileDescriptor file(path, O_RDONLY);
        if (file.get() < 0)
            return errno;
        // Only a hint: where it is refused, syncData() still writes everything.
        sync_file_range(file.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        return 0;
    }

    int syncData(const QString &path) override
    {
        const FileDescriptor file(path, O_RDONLY);
        if (file.get() < 0)
            return errno;
        return errorOf(fdatasync(file.get()));
    }

    int rename(const QString &from, const QString &to) override
    {
        const QByteArray source = QFile::encodeName(from);
        const QByteArray target = QFile::encodeName(to);
        if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        // A file system without the no-replace rename: a hard link fails on a taken name as well.
        if (::link(source.constData(), target.constData()) == 0)
            return errorOf(::unlink(source.constData()));
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
            return errno;
        // Nor hard links (FAT): only a check before the rename is left.
        struct stat status = {};
        if (::lstat(target.constData(), &status) == 0)
            return EEXIST;
        return errorOf(::rename(source.constData(), target.constData()));
    }

    int syncFolder(const QString &folder) override
    {
        const FileDescriptor directory(folder, O_RDONLY | O_DIRECTORY);
        if (directory.get() < 0)
            return errno;
        const int error = errorOf(fsync(directory.get()));
        // Some file systems cannot sync a folder and keep its entries by other means.
        return error == EINVAL || error == ENOTSUP ? 0 : error;
    }
};

} // namespace

FileSync &FileSync::system()
{
    static SystemFileSync sync;
    return sync;
}

} // namespace base
