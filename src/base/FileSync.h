#pragma once

#include <QString>

namespace base {

// The file system calls that make a save last through a power cut or a crash of the system, one
// seam so that a test can watch their order and make one fail. Each returns 0 or an errno value.
class FileSync
{
public:
    virtual ~FileSync() = default;

    // Starts writing the file's data to the disk without waiting for it, so that the disk gets
    // every file of a save at once rather than one flush after another.
    virtual int startWriting(const QString &path) = 0;
    // Waits until the file's data, and what is needed to read it back (its size, its blocks), is
    // on the disk.
    virtual int syncData(const QString &path) = 0;
    // Gives `from` the name `to` unless that name is taken (EEXIST); never replaces a file.
    virtual int rename(const QString &from, const QString &to) = 0;
    // Waits until the folder's entries (names made, renamed or removed in it) are on the disk.
    virtual int syncFolder(const QString &folder) = 0;

    // The system's calls.
    static FileSync &system();
};

} // namespace base
