// The in-place patches of a finished MP4's movie box: the creation time and the presentation's
// end (edit lists, track and movie durations) on any bytes change only the headers and edit
// lists they patch, and never the file's size.
// fuzz-sources: media/io/Mp4Boxes.cpp media/io/Mp4CreationTime.cpp
// fuzz-seeds: iso
#include "FuzzInput.h"

#include "media/CreationTime.h"
#include "media/io/Mp4Boxes.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <functional>

#include <cstdlib>
#include <unistd.h>

namespace {

// Whether every byte where `after` differs from `before` lies in a header or edit list of the
// movie box at [begin, end) (the boxes the patches may change).
bool changesOnlyPatchedBoxes(const QByteArray &before, const QByteArray &after, qint64 begin, qint64 end)
{
    std::vector<std::pair<qint64, qint64>> patchable;
    std::function<void(qint64, qint64)> collect = [&](qint64 from, qint64 to) {
        for (const media::BoxView &box : media::childBoxes(before, from, to)) {
            if (box.type == "mvhd" || box.type == "tkhd" || box.type == "mdhd" || box.type == "elst")
                patchable.emplace_back(box.payload, box.end);
            else if (box.type == "trak" || box.type == "mdia" || box.type == "edts")
                collect(box.payload, box.end);
        }
    };
    collect(begin, end);
    for (qint64 i = begin; i < end; ++i) {
        if (before.at(i) == after.at(i))
            continue;
        if (std::none_of(patchable.begin(), patchable.end(), [i](const auto &range) { return i >= range.first && i < range.second; }))
            return false;
    }
    return true;
}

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
    fuzz::InputFile *input = fuzz::sharedInput();
    if (!input->write(data, size))
        return 0;
    media::writeCreationTime(input->path(), QDateTime(QDate(2024, 2, 29), QTime(12, 30), Qt::UTC));
    media::limitPresentationDuration(input->path(), media::MediaTime{1001, 1000});
    media::limitPresentationDuration(input->path(), media::MediaTime{1, 90000});
    if (::lseek(input->descriptor(), 0, SEEK_END) != off_t(size))
        std::abort();   // a patch changed the file's size
    const QByteArray after = contents(input->descriptor(), size);
    // Outside the movie box's headers and edit lists every byte is as it was.
    const QByteArray before = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    qint64 offset = 0;
    QFile file;
    file.open(input->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    for (const media::Mp4Box &box : media::readTopLevelBoxes(file)) {
        if (box.type == "moov") {
            const qint64 header = qFromBigEndian<quint32>(data + box.offset) == 1 ? 16 : 8;
            if (!changesOnlyPatchedBoxes(before, after, box.offset + header, box.offset + box.size))
                std::abort();
        } else if (memcmp(after.constData() + box.offset, data + box.offset, std::size_t(box.size)) != 0) {
            std::abort();
        }
        offset = box.offset + box.size;
    }
    if (memcmp(after.constData() + offset, data + offset, size - std::size_t(offset)) != 0)
        std::abort();
    return 0;
}
