// The in-place patches of a finished MP4's movie box: the creation time and the presentation's
// end (edit lists, track and movie durations) on any bytes change nothing outside the movie box
// and never its size.
#include "FuzzInput.h"

#include "media/CreationTime.h"
#include "media/io/Mp4Boxes.h"

#include <QDateTime>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

QByteArray contents(int descriptor, std::size_t size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (pread(descriptor, bytes.data(), size, 0) != ssize_t(size))
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    static fuzz::InputFile *input = [] {
        fuzz::silenceLogs();
        return new fuzz::InputFile;
    }();
    if (!input->write(data, size))
        return 0;
    media::writeCreationTime(input->path(), QDateTime(QDate(2024, 2, 29), QTime(12, 30), Qt::UTC));
    media::limitPresentationDuration(input->path(), media::MediaTime{1001, 1000});
    media::limitPresentationDuration(input->path(), media::MediaTime{1, 90000});
    if (::lseek(input->descriptor(), 0, SEEK_END) != off_t(size))
        std::abort();   // a patch changed the file's size
    const QByteArray after = contents(input->descriptor(), size);
    // Outside the movie box every byte is as it was.
    qint64 offset = 0;
    QFile file;
    file.open(input->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    for (const media::Mp4Box &box : media::readTopLevelBoxes(file)) {
        if (box.type != "moov" && memcmp(after.constData() + box.offset, data + box.offset, std::size_t(box.size)) != 0)
            std::abort();
        offset = box.offset + box.size;
    }
    if (memcmp(after.constData() + offset, data + offset, size - std::size_t(offset)) != 0)
        std::abort();
    return 0;
}
