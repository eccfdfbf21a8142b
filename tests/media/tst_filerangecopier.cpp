// The byte mover: ranges and whole files copied exactly, their blocks shared where the file system
// can (an XFS image with reflink, loop-mounted; skipped where mounting is not permitted), and
// copied where it cannot (ext4, tmpfs) or the offsets do not allow it.

#include "ReflinkVolume.h"

#include "media/FFmpeg.h"
#include "media/io/FileRangeCopier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

using media::FileRangeCopier;
using testsupport::sharedBytes;

namespace {

constexpr qint64 block = 4096;   // mkfs.xfs's default, checked on the image

QByteArray randomBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    for (qint64 index = size / 4 * 4; index < size; ++index)
        bytes[index] = char(generator.generate());
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An open file descriptor, closed on destruction.
struct OpenFile
{
    explicit OpenFile(const QString &path, int flags) : descriptor(::open(QFile::encodeName(path).constData(), flags, 0644)) {}
    ~OpenFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    int descriptor;
};

qint64 alignUp(qint64 value)
{
    return (value + block - 1) / block * block;
}

qint64 alignDown(qint64 value)
{
    return value / block * block;
}

} // namespace

class TestFileRangeCopier : public QObject
{
    Q_OBJECT

private:
    testsupport::ReflinkVolume m_volume;
    std::optional<QString> m_volumeMissing;
    QTemporaryDir m_local;
    std::unique_ptr<QTemporaryDir> m_tmpfs;
    QString m_folder;   // the current test's folder on the file system of its row

    // A fresh folder on the named file system ("xfs", "local": the temporary folder's, "tmpfs").
    QString folderOn(const QString &fileSystem)
    {
        QString parent;
        if (fileSystem == QLatin1String("xfs") && !m_volumeMissing)
            parent = m_volume.path();
        else if (fileSystem == QLatin1String("local"))
            parent = m_local.path();
        else if (fileSystem == QLatin1String("tmpfs") && m_tmpfs && m_tmpfs->isValid())
            parent = m_tmpfs->path();
        if (parent.isEmpty())
            return {};
        const QString folder = parent + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction())
                               + QString::number(QRandomGenerator::global()->generate());
        return QDir().mkpath(folder) ? folder : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_local.isValid());
        m_volumeMissing = m_volume.mount();
        if (m_volumeMissing)
            qWarning("XFS cases skipped: %s", qPrintable(*m_volumeMissing));
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            m_tmpfs = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/partwise-copier-XXXXXX"));
    }

    void init()
    {
        const QString fileSystem = QTest::currentDataTag() ? QString::fromLatin1(QTest::currentDataTag()).section(u':', 0, 0)
                                                           : QStringLiteral("xfs");
        if (fileSystem == QLatin1String("xfs") && m_volumeMissing)
            QSKIP(qPrintable(QStringLiteral("no XFS image: ") + *m_volumeMissing));
        m_folder = folderOn(fileSystem);
        if (m_folder.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no folder on ") + fileSystem));
    }

    void cleanup()
    {
        if (!m_folder.isEmpty())
            QDir(m_folder).removeRecursively();
        m_folder.clear();
    }

    void blockSizeOfTheFileSystem()
    {
        OpenFile folder(m_folder, O_RDONLY | O_DIRECTORY);
        QCOMPARE(FileRangeCopier::blockSize(folder.descriptor), block);
    }

    // One range into a target that already holds other bytes: the range lands exactly, nothing
    // around it changes, and on the XFS image exactly its whole blocks are shared when the
    // offsets allow it. The row's tag starts with its file system.
    void copiesOneRange_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<qint64>("length");   // -1: to the end of the source
        QTest::addColumn<bool>("userSpace");
        QTest::addColumn<bool>("shares");     // expected on the XFS image

        for (const char *fileSystem : {"xfs", "local", "tmpfs"}) {
            const auto tag = [fileSystem](const char *name) { return QByteArray(fileSystem) + ": " + name; };
            const bool xfs = qstrcmp(fileSystem, "xfs") == 0;
            QTest::newRow(tag("congruent, unaligned head and tail"))
                << 3 * block + 100 << 7 * block + 100 << 64 * block + 300 << false << xfs;
            QTest::newRow(tag("block-aligned")) << 2 * block << 5 * block << 32 * block << false << xfs;
            QTest::newRow(tag("congruent, to the unaligned end of the source"))
                << 3 * block + 100 << 7 * block + 100 << qint64(-1) << false << xfs;
            QTest::newRow(tag("congruent, past the target's end")) << 3 * block + 100 << 40 * block + 100
                                                                   << 16 * block << false << xfs;
            QTest::newRow(tag("offsets one byte apart")) << 3 * block + 100 << 7 * block + 101 << 64 * block << false
                                                         << false;
            QTest::newRow(tag("shorter than a block")) << 3 * block + 100 << 7 * block + 100 << block - 200 << false
                                                       << false;
            QTest::newRow(tag("through the buffer")) << 3 * block + 100 << 7 * block + 100 << 64 * block << true
                                                     << false;
        }
    }
    void copiesOneRange()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(qint64, length);
        QFETCH(bool, userSpace);
        QFETCH(bool, shares);

        const QByteArray source = randomBytes(100 * block + 1234, 1);
        const QByteArray before = randomBytes(20 * block + 17, 2);
        if (length < 0)
            length = source.size() - from;
        const QString sourcePath = m_folder + "/source", targetPath = m_folder + "/target";
        QVERIFY(writeFile(sourcePath, source));
        QVERIFY(writeFile(targetPath, before));

        qint64 cloned = 0;
        {
            OpenFile in(sourcePath, O_RDONLY);
            OpenFile out(targetPath, O_RDWR);
            FileRangeCopier copier(in.descriptor, out.descriptor,
                                   userSpace ? FileRangeCopier::Method::UserSpace : FileRangeCopier::Method::Kernel);
            QCOMPARE(copier.copy(from, to, length), 0);
            QCOMPARE(copier.flush(), 0);
            cloned = copier.clonedBytes();
        }

        QByteArray expected = before;
        if (expected.size() < to + length)
            expected.resize(to + length, '\0');
        expected.replace(to, length, source.mid(from, length));
        QCOMPARE(readFile(targetPath), expected);

        const qint64 middle = std::max<qint64>(0, alignDown(to + length) - alignUp(to));
        const qint64 expectedShared = shares ? middle : 0;
        if (QByteArray(QTest::currentDataTag()).startsWith("xfs")) {
            QCOMPARE(cloned, expectedShared);
            const qint64 shared = sharedBytes(targetPath, 0, expected.size());
            // The kernel's own copy shares the source's last block too when the tail ends the
            // source and the target (copy_file_range clones where it can).
            const bool tailSharable = shares && from + length == source.size() && to + length >= before.size();
            if (!(tailSharable && shared == expected.size() - alignUp(to)))
                QCOMPARE(shared, expectedShared);
        } else if (testsupport::neverSharesBlocks(m_folder)) {
            QCOMPARE(cloned, qint64(0));
        }
    }

    // Back-to-back packets of a long run join into chunks; the chunks meet at block boundaries,
    // so every whole block of the run is shared, not only those inside one chunk.
    void longRunOfPackets_data()
    {
        QTest::addColumn<bool>("shares");
        QTest::newRow("xfs") << true;
        QTest::newRow("local") << false;
    }
    void longRunOfPackets()
    {
        QFETCH(bool, shares);
        const QByteArray source = randomBytes(40 << 20, 3);
        const QString sourcePath = m_folder + "/source", targetPath = m_folder + "/target";
        QVERIFY(writeFile(sourcePath, source));
        const qint64 first = 1000, shift = 8 * block, end = source.size() - 777;

        {
            OpenFile in(sourcePath, O_RDONLY);
            OpenFile out(targetPath, O_RDWR | O_CREAT);
            FileRangeCopier copier(in.descriptor, out.descriptor, FileRangeCopier::Method::Kernel);
            QRandomGenerator sizes(4);
            for (qint64 offset = first; offset < end;) {
                const qint64 length = std::min<qint64>(end - offset, sizes.bounded(1000, 90000));
                QCOMPARE(copier.copy(offset, offset + shift, length), 0);
                offset += length;
            }
            QCOMPARE(copier.flush(), 0);
        }

        const QByteArray target = readFile(targetPath);
        QCOMPARE(target.size(), end + shift);
        QVERIFY(target.mid(first + shift) == source.mid(first, end - first));
        QVERIFY(target.left(first + shift) == QByteArray(first + shift, '\0'));
        if (shares)
            QCOMPARE(sharedBytes(targetPath, 0, target.size()), alignDown(end + shift) - alignUp(first + shift));
    }

    // A whole file: one clone of all its blocks on XFS, a copy elsewhere; progress ends at the
    // size, and only the target is left in the folder.
    void copiesWholeFile_data()
    {
        QTest::addColumn<qint64>("size");
        for (const char *fileSystem : {"xfs", "local", "tmpfs"}) {
            QTest::newRow(QByteArray(fileSystem) + ": several chunks") << qint64((33 << 20) + 5);
            QTest::newRow(QByteArray(fileSystem) + ": empty") << qint64(0);
        }
    }
    void copiesWholeFile()
    {
        QFETCH(qint64, size);
        const QByteArray source = randomBytes(size, 5);
        const QString sourcePath = m_folder + "/source.mov", targetPath = m_folder + "/copy/TestVideo.mp4";
        QVERIFY(writeFile(sourcePath, source));
        QVERIFY(QDir().mkpath(m_folder + "/copy"));
        QVERIFY(writeFile(targetPath, "the previous copy"));

        QList<qint64> reported;
        const auto error = media::copyFile(sourcePath, targetPath, [&reported, size](int64_t copied, int64_t total) {
            if (total != size)
                return false;
            reported.append(copied);
            return true;
        });
        QVERIFY2(!error, error ? qPrintable(error->description) : "");
        QVERIFY(readFile(targetPath) == source);
        QCOMPARE(QDir(m_folder + "/copy").entryList(QDir::Files | QDir::Hidden), QStringList{"TestVideo.mp4"});
        QVERIFY(!reported.isEmpty());
        QCOMPARE(reported.last(), size);
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        if (QByteArray(QTest::currentDataTag()).startsWith("xfs"))
            QCOMPARE(sharedBytes(targetPath, 0, size), size);
    }

    // A cancel (early, or as the last step after a clone) and a failure leave the previous target
    // as it was and nothing else.
    void wholeFileCopyLeavesNothingHalfDone_data()
    {
        QTest::addColumn<QString>("source");   // empty: a 20 MiB file
        QTest::addColumn<QString>("cancel");   // "first" or "last" progress call; empty: none
        QTest::addColumn<int>("code");
        for (const char *fileSystem : {"xfs", "local"}) {
            const auto tag = [fileSystem](const char *name) { return QByteArray(fileSystem) + ": " + name; };
            QTest::newRow(tag("cancelled at once")) << QString() << "first" << int(media::MediaError::Cancelled);
            QTest::newRow(tag("cancelled at the end")) << QString() << "last" << int(media::MediaError::Cancelled);
            QTest::newRow(tag("missing source")) << "missing.mov" << QString() << int(media::MediaError::FileMissing);
            QTest::newRow(tag("a folder")) << "." << QString() << int(media::MediaError::CannotOpen);
            // Size 0 by stat, then a read error.
            QTest::newRow(tag("kernel file, unreadable")) << "/proc/self/mem" << QString()
                                                          << int(media::MediaError::CannotOpen);
            // Size 0 by stat, yet readable.
            QTest::newRow(tag("kernel file, readable")) << "/proc/self/status" << QString()
                                                        << int(media::MediaError::CannotOpen);
        }
    }
    void wholeFileCopyLeavesNothingHalfDone()
    {
        QFETCH(QString, source);
        QFETCH(QString, cancel);
        QFETCH(int, code);
        if (source.startsWith("/proc") && !QFile::exists(source))
            QSKIP("no /proc on this system");
        const QString sourcePath = source.isEmpty()        ? m_folder + "/source.mov"
                                   : source.startsWith('/') ? source
                                                            : m_folder + '/' + source;
        if (source.isEmpty())
            QVERIFY(writeFile(sourcePath, randomBytes(20 << 20, 6)));
        QVERIFY(QDir().mkpath(m_folder + "/copy"));
        const QString targetPath = m_folder + "/copy/TestVideo.mp4";
        QVERIFY(writeFile(targetPath, "the previous copy"));

        const auto error = media::copyFile(sourcePath, targetPath, [&cancel](int64_t copied, int64_t total) {
            return cancel.isEmpty() || (cancel == "last" && copied < total);
        });
        QVERIFY(error);
        QCOMPARE(error->code, code);
        QCOMPARE(readFile(targetPath), QByteArray("the previous copy"));
        QCOMPARE(QDir(m_folder + "/copy").entryList(QDir::Files | QDir::Hidden), QStringList{"TestVideo.mp4"});
    }
};

QTEST_GUILESS_MAIN(TestFileRangeCopier)
#include "tst_filerangecopier.moc"
