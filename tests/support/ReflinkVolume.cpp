/*
 * Makes a throwaway XFS volume for tests and measures how much of a file shares its blocks.
 * mount() goes through fixed stages, from image file to mkfs.xfs to mount point to loop mount, and
 * stops at the first that fails with its reason. Only the last stage sets the flag that lets the
 * destructor unmount, so a half-made volume needs no undoing. Image and mount point both lie in
 * the temporary folder. The free functions need no volume: they take a path on whatever file
 * system it lies.
 */
#include "ReflinkVolume.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Sparse: the image takes only what the file system writes into it.
constexpr const char *imageSize = "600M";   // mkfs.xfs refuses file systems under 300 MB

QString systemTool(const QString &name)
{
    // Given folders, findExecutable looks only in those and not in PATH, so the result does not
    // depend on a PATH without sbin. Empty when the tool is in none of them.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

} // namespace

ReflinkVolume::ReflinkVolume() = default;

ReflinkVolume::~ReflinkVolume()
{
    // Unmounting belongs in this body: m_folder, which holds the mount point, is destroyed and
    // removed only after it.
    if (!m_mounted)
        return;
    // A file a failed test left open keeps the volume busy: detach it lazily then.
    if (!run(systemTool(QStringLiteral("umount")), {path()}))
        run(systemTool(QStringLiteral("umount")), {QStringLiteral("-l"), path()});
}

std::optional<QString> ReflinkVolume::mount()
{
    if (geteuid() != 0)
        return QStringLiteral("mounting an XFS image needs root");
    if (!m_folder.isValid())
        return QStringLiteral("no temporary folder");
    const QString mkfs = systemTool(QStringLiteral("mkfs.xfs"));
    if (mkfs.isEmpty())
        return QStringLiteral("mkfs.xfs is not installed (scripts/setup installs xfsprogs)");
    const QString image = m_folder.filePath(QStringLiteral("xfs.img"));
    if (!run(systemTool(QStringLiteral("truncate")), {QStringLiteral("-s"), QString::fromLatin1(imageSize), image}))
        return QStringLiteral("cannot make the image file");
    QString output;
    if (!run(mkfs, {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("reflink=1"), image}, &output))
        return QStringLiteral("mkfs.xfs failed: ") + output;
    if (!QDir().mkpath(path()))
        return QStringLiteral("cannot make the mount point");
    if (!run(systemTool(QStringLiteral("mount")), {QStringLiteral("-o"), QStringLiteral("loop"), image, path()}, &output))
        return QStringLiteral("cannot loop-mount an image here: ") + output.trimmed();
    m_mounted = true;
    return std::nullopt;
}

QString ReflinkVolume::path() const
{
    return m_folder.filePath(QStringLiteral("mnt"));
}

QString ReflinkVolume::filePath(const QString &name) const
{
    return path() + u'/' + name;
}

qint64 sharedBytes(const QString &path, qint64 offset, qint64 length)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    constexpr unsigned extentsPerCall = 64;
    std::vector<char> storage(sizeof(fiemap) + extentsPerCall * sizeof(fiemap_extent));
    auto *map = reinterpret_cast<fiemap *>(storage.data());
    const qint64 end = offset + length;
    qint64 shared = 0;
    qint64 next = offset;
    bool last = false;
    // One call returns at most 64 extents, so a file with 150 takes three rounds, each starting
    // where the last extent ended. A round that finds none ends the loop, as only a hole is left.
    while (!last && next < end) {
        std::fill(storage.begin(), storage.end(), 0);
        map->fm_start = quint64(next);
        map->fm_length = quint64(end - next);
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = extentsPerCall;
        if (ioctl(descriptor, FS_IOC_FIEMAP, map) != 0) {
            ::close(descriptor);
            return -1;
        }
        if (map->fm_mapped_extents == 0)
            break;
        for (unsigned index = 0; index < map->fm_mapped_extents; ++index) {
            const fiemap_extent &extent = map->fm_extents[index];
            // An extent may reach beyond the range asked for, so only the overlap counts: offset
            // 4096 and length 8192 give an end of 12288, and a shared extent from 0 to 16384 adds
            // 8192.
            const qint64 from = std::max<qint64>(qint64(extent.fe_logical), offset);
            const qint64 to = std::min<qint64>(qint64(extent.fe_logical + extent.fe_length), end);
            if ((extent.fe_flags & FIEMAP_EXTENT_SHARED) && to > from)
                shared += to - from;
            next = qint64(extent.fe_logical + extent.fe_length);
            last = last || (extent.fe_flags & FIEMAP_EXTENT_LAST);
        }
    }
    ::close(descriptor);
    return shared;
}

bool neverSharesBlocks(const QString &folder)
{
    struct statfs info = {};
    // A folder that can't be looked up gives false, as no promise can be made about it.
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return info.f_type == EXT4_SUPER_MAGIC || info.f_type == TMPFS_MAGIC;
}

} // namespace testsupport
