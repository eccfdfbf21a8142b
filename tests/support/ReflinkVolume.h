#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// A small XFS file system that shares blocks between files (reflink), made in a sparse image
// file and loop-mounted for one test. Unmounted and removed on destruction, whatever the test
// did. Mounting needs root and a loop device; where either is missing, mount() says why.
class ReflinkVolume
{
public:
    ReflinkVolume();
    ~ReflinkVolume();
    ReflinkVolume(const ReflinkVolume &) = delete;
    ReflinkVolume &operator=(const ReflinkVolume &) = delete;

    // Makes and mounts the file system; empty on success, else the reason for a QSKIP.
    std::optional<QString> mount();
    // The mounted folder.
    QString path() const;
    QString filePath(const QString &name) const;

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

// Bytes of [offset, offset + length) of the file whose blocks are shared with another file
// (FS_IOC_FIEMAP, FIEMAP_EXTENT_SHARED, after writing the file's dirty pages); -1 on failure.
qint64 sharedBytes(const QString &path, qint64 offset, qint64 length);

// True when the folder lies on a file system that never shares blocks (ext4, tmpfs).
bool neverSharesBlocks(const QString &folder);

} // namespace testsupport
