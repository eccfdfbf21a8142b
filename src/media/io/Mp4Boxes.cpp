/*
 * Walks the size-and-type headers of MP4 boxes, both in an open file and in a byte buffer, and
 * edits the movie box in memory before writing it back. patchMovieBox finds moov with
 * readTopLevelBoxes, loads it, splits it with childBoxes and passes both to a callback.
 * limitPresentationDuration is built on that: its callback shortens the tracks first and then
 * derives the movie duration from the results. Boxes are addressed by offsets into the buffer,
 * which stay valid only while the buffer keeps its size.
 */
#include "media/io/Mp4Boxes.h"

#include "media/FFmpeg.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace media {

namespace {

// Checked before the box is read, because the size comes from the file and decides how much memory
// is allocated.
constexpr qint64 maximumMovieBoxSize = qint64(512) << 20;

// A duration field of 32 or 64 bits at a known offset of the buffer.
class DurationField
{
public:
    DurationField(QByteArray &data, qint64 offset, bool wide) : m_data(data), m_offset(offset), m_wide(wide) {}

    // Reads through constData(), so looking at a field never detaches a buffer that is still
    // shared with another QByteArray.
    quint64 value() const
    {
        const auto *bytes = reinterpret_cast<const uchar *>(m_data.constData()) + m_offset;
        return m_wide ? qFromBigEndian<quint64>(bytes) : qFromBigEndian<quint32>(bytes);
    }
    // A 32-bit field keeps only the low half of the value. The callers here store nothing larger
    // than what the field already held, so nothing is lost.
    void set(quint64 value)
    {
        auto *bytes = reinterpret_cast<uchar *>(m_data.data()) + m_offset;
        if (m_wide)
            qToBigEndian<quint64>(value, bytes);
        else
            qToBigEndian<quint32>(quint32(value), bytes);
    }

private:
    // Held by reference with an offset instead of a pointer: the first write may detach the buffer
    // and move its bytes.
    QByteArray &m_data;
    qint64 m_offset;
    bool m_wide;
};

quint32 readUInt32(const QByteArray &data, qint64 offset)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

// Cuts one track's edits to `limit` (movie timescale); returns the track's new duration.
std::optional<quint64> limitTrack(QByteArray &moov, const BoxView &trak, quint64 limit)
{
    const auto children = childBoxes(moov, trak.payload, trak.end);
    const BoxView *tkhd = findChild(children, "tkhd");
    if (!tkhd || tkhd->end == tkhd->payload)
        return std::nullopt;
    // The duration ends 36 bytes into a version 1 header, 24 into a version 0 one.
    const bool tkhdWide = moov.at(tkhd->payload) == 1;
    if (tkhd->end - tkhd->payload < (tkhdWide ? 36 : 24))
        return std::nullopt;
    // Version 1 has 64-bit times, which moves the duration from byte 20 to byte 28 of the payload.
    DurationField trackDuration(moov, tkhd->payload + (tkhdWide ? 28 : 20), tkhdWide);

    // Used as it stands when the track has no usable edit list.
    quint64 total = std::min<quint64>(trackDuration.value(), limit);
    if (const BoxView *edts = findChild(children, "edts")) {
        const auto edits = childBoxes(moov, edts->payload, edts->end);
        const BoxView *elst = findChild(edits, "elst");
        if (elst && elst->end - elst->payload >= 8) {
            const bool wide = moov.at(elst->payload) == 1;
            // An entry is a duration, a media time and a 4-byte rate: 8 + 8 + 4 bytes in version
            // 1, 4 + 4 + 4 in version 0. The entries follow 4 bytes of version and flags and the
            // 4-byte count.
            const qint64 entrySize = wide ? 20 : 12;
            const quint32 count = readUInt32(moov, elst->payload + 4);
            // The count comes from the file, so the whole table must fit the box before an entry
            // is touched. Widening to 64 bits first keeps the product from overflowing.
            if (count > 0 && elst->payload + 8 + qint64(count) * entrySize <= elst->end) {
                quint64 before = 0;
                for (quint32 i = 0; i + 1 < count; ++i)
                    before += DurationField(moov, elst->payload + 8 + i * entrySize, wide).value();
                DurationField last(moov, elst->payload + 8 + qint64(count - 1) * entrySize, wide);
                // With a limit of 5000 and edits of 1000 and 4500, before is 1000 and the last
                // edit becomes 4000. Requiring limit > before also keeps the unsigned subtraction
                // from wrapping.
                if (limit > before && last.value() > limit - before)
                    last.set(limit - before);
                total = std::min<quint64>(trackDuration.value(), before + last.value());
            }
        }
    }
    trackDuration.set(total);
    return total;
}

} // namespace

// A size of 16 at offset 100 gives start 100, payload 108 and end 116. Only one level is split;
// callers pass a child's payload and end to go deeper.
std::vector<BoxView> childBoxes(const QByteArray &data, qint64 begin, qint64 end)
{
    std::vector<BoxView> boxes;
    qint64 offset = begin;
    while (offset + 8 <= end) {
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData()) + offset;
        qint64 size = qFromBigEndian<quint32>(bytes);
        qint64 header = 8;
        // Size 1 means that the real size follows the type as 64 bits, which makes the header 16
        // bytes long.
        if (size == 1) {
            if (offset + 16 > end)
                break;
            size = qint64(qFromBigEndian<quint64>(bytes + 8));
            header = 16;
        } else if (size == 0) {
            size = end - offset;
        }
        // A size below the header length would stall the loop or move it backwards; a 64-bit size
        // with its top bit set turns negative and stops here too.
        if (size < header || size > end - offset)   // a 64-bit size may be near the largest qint64
            break;
        boxes.push_back({data.mid(offset + 4, 4), offset + header, offset + size, offset});
        offset += size;
    }
    return boxes;
}

// The result points into the vector, which has to outlive it.
const BoxView *findChild(const std::vector<BoxView> &boxes, const char *type)
{
    auto found = std::find_if(boxes.begin(), boxes.end(), [type](const BoxView &box) { return box.type == type; });
    return found == boxes.end() ? nullptr : &*found;
}

std::vector<Mp4Box> readTopLevelBoxes(QIODevice &file)
{
    std::vector<Mp4Box> boxes;
    const qint64 fileSize = file.size();
    qint64 offset = 0;
    while (offset + 8 <= fileSize) {
        if (!file.seek(offset))
            break;
        // Sixteen bytes cover a 64-bit size as well; a small box at the end of the file may yield
        // fewer, and 8 are enough for the ordinary header.
        const QByteArray header = file.read(16);
        if (header.size() < 8)
            break;
        const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
        qint64 size = qFromBigEndian<quint32>(bytes);
        if (size == 1) {
            if (header.size() < 16)
                break;
            size = qint64(qFromBigEndian<quint64>(bytes + 8));
        } else if (size == 0) {
            size = fileSize - offset;
        }
        if (size < 8 || size > fileSize - offset)
            break;
        boxes.push_back({header.mid(4, 4), offset, size});
        offset += size;
    }
    return boxes;
}

std::optional<QString> patchMovieBox(const QString &path, const MovieBoxPatch &patch)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    const auto boxes = readTopLevelBoxes(file);
    auto moovBox = std::find_if(boxes.begin(), boxes.end(), [](const Mp4Box &box) { return box.type == "moov"; });
    if (moovBox == boxes.end())
        return QStringLiteral("the file has no movie box");
    if (moovBox->size > maximumMovieBoxSize)
        return QStringLiteral("the movie box is too large");
    if (!file.seek(moovBox->offset))
        return file.errorString();
    QByteArray moov = file.read(moovBox->size);
    if (moov.size() != moovBox->size)
        return file.errorString();

    // Shares its bytes with moov until the patch first writes, then keeps the old content for the
    // comparison below.
    const QByteArray original = moov;
    const qint64 headerSize = readUInt32(moov, 0) == 1 ? 16 : 8;
    if (auto error = patch(moov, childBoxes(moov, headerSize, moov.size())))
        return error;
    // The bytes go back to the same place, so another length would no longer line up with the
    // boxes that follow.
    if (moov.size() != moovBox->size)
        return QStringLiteral("the movie box changed its size");
    // Only the bytes that changed are written: in a copy that shares its blocks with the file it
    // was cloned from, every block written becomes the copy's own.
    for (qint64 begin = 0; begin < moov.size();) {
        if (moov.at(begin) == original.at(begin)) {
            ++begin;
            continue;
        }
        // Gathers neighbouring changed bytes into one write: if only bytes 40 and 41 differ, 2
        // bytes are written at 40.
        qint64 end = begin + 1;
        while (end < moov.size() && moov.at(end) != original.at(end))
            ++end;
        const qint64 length = end - begin;
        if (!file.seek(moovBox->offset + begin) || file.write(moov.constData() + begin, length) != length)
            return file.errorString();
        begin = end;
    }
    // QFile buffers writes, so a failure may only show here.
    if (!file.flush())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> limitPresentationDuration(const QString &path, const MediaTime &duration)
{
    return patchMovieBox(path, [&duration](QByteArray &moov, const std::vector<BoxView> &children) -> std::optional<QString> {
        const BoxView *mvhd = findChild(children, "mvhd");
        // 32 bytes reach the end of the version 1 duration (24 + 8), which covers version 0 too.
        if (!mvhd || mvhd->end - mvhd->payload < 32)
            return QStringLiteral("the movie header is missing");
        const bool mvhdWide = moov.at(mvhd->payload) == 1;
        const quint32 movieTimescale = readUInt32(moov, mvhd->payload + (mvhdWide ? 20 : 12));
        if (movieTimescale == 0 || duration.timescale <= 0 || duration.value <= 0)
            return QStringLiteral("invalid timescale or duration");
        // Track header and edit durations count in the movie timescale, so one limit serves all
        // tracks: 75 at timescale 30 becomes 2500 at 1000.
        const quint64 limit = quint64(av_rescale(duration.value, movieTimescale, duration.timescale));

        quint64 longest = 0;
        for (const BoxView &box : children) {
            if (box.type != "trak")
                continue;
            if (auto trackDuration = limitTrack(moov, box, limit))
                longest = std::max(longest, *trackDuration);
        }
        DurationField movieDuration(moov, mvhd->payload + (mvhdWide ? 24 : 16), mvhdWide);
        // When no track gave a duration, the movie's own stays.
        if (longest > 0)
            movieDuration.set(std::min<quint64>(movieDuration.value(), longest));
        return std::nullopt;
    });
}

} // namespace media
