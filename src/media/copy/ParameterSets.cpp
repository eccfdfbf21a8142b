/*
 * Turns H.264 and HEVC parameter sets and samples into NAL units behind big-endian lengths of a
 * chosen size, and inspects such samples. A decoder configuration record goes through a
 * bounds-checked cursor into one run of prefixed units, with its profile, level and length size.
 * The sample check, the end-of-sequence unit and the Annex B conversion take that length size from
 * the caller, so it must match the samples the result is joined to. Nothing is kept between calls.
 */
#include "media/copy/ParameterSets.h"

#include <QtEndian>

#include <cstdint>

namespace media {

namespace {

constexpr int h264AccessUnitDelimiter = 9;
constexpr int hevcAccessUnitDelimiter = 35;

// Reads do no bounds checks of their own, so has() must succeed for the bytes wanted first. The
// array is held by reference and must outlive the reader.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool has(qsizetype count) const { return count >= 0 && m_at + count <= m_bytes.size(); }
    quint8 u8() { return quint8(m_bytes[m_at++]); }
    quint16 u16()
    {
        const quint16 value = qFromBigEndian<quint16>(m_bytes.constData() + m_at);
        m_at += 2;
        return value;
    }
    QByteArray take(qsizetype count)
    {
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    void skip(qsizetype count) { m_at += count; }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// Writes the length high byte first: 0x0123 with a two-byte field gives 01 23. Higher bytes that
// don't fit are dropped silently, so callers rule out longer units beforehand.
void appendUnit(QByteArray &out, const QByteArray &unit, int lengthSize)
{
    const quint32 length = quint32(unit.size());
    for (int shift = (lengthSize - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((length >> shift) & 0xff));
    out.append(unit);
}

// `count` units each behind a 16-bit length, appended to `sets`; false when cut short.
bool readUnits(Reader &reader, int count, ParameterSets &sets)
{
    for (int i = 0; i < count; ++i) {
        if (!reader.has(2))
            return false;
        const quint16 length = reader.u16();
        if (length == 0 || !reader.has(length))
            return false;
        const QByteArray unit = reader.take(length);
        // A one-byte field holds at most 255, so a unit of 256 bytes is refused. Four-byte fields
        // skip the test, since shifting a 32-bit one by 32 is undefined.
        if (sets.lengthSize < 4 && quint32(length) >= (1u << (8 * sets.lengthSize)))
            return false;
        appendUnit(sets.units, unit, sets.lengthSize);
    }
    return true;
}

std::optional<ParameterSets> readAvcRecord(const QByteArray &record)
{
    Reader reader(record);
    if (!reader.has(6) || reader.u8() != 1)
        return std::nullopt;
    ParameterSets sets;
    const quint8 profile = reader.u8();
    reader.skip(1);   // compatibility
    sets.profile = profile;
    sets.level = reader.u8();
    // The low two bits store the size minus one: 3 means four bytes, while 2 would mean three and
    // is refused.
    sets.lengthSize = (reader.u8() & 0x3) + 1;
    if (sets.lengthSize == 3)
        return std::nullopt;
    if (!readUnits(reader, reader.u8() & 0x1f, sets) || !reader.has(1) || !readUnits(reader, reader.u8(), sets))
        return std::nullopt;
    // High profiles may add SPS extensions after four bytes of chroma and depth fields.
    const bool highProfile = profile == 100 || profile == 110 || profile == 122 || profile == 144;
    // The extension block is optional: a record ending after its PPS is still accepted.
    if (highProfile && reader.has(4)) {
        reader.skip(3);
        if (!readUnits(reader, reader.u8(), sets))
            return std::nullopt;
    }
    return sets.units.isEmpty() ? std::nullopt : std::optional(sets);
}

// The fixed part is 1 + 1 + 10 + 1 + 8 + 1 + 1 = 23 bytes, checked once before the unchecked
// reads.
std::optional<ParameterSets> readHevcRecord(const QByteArray &record)
{
    constexpr int vps = 32, sps = 33, pps = 34;
    Reader reader(record);
    if (!reader.has(23) || reader.u8() != 1)
        return std::nullopt;
    ParameterSets sets;
    sets.profile = reader.u8() & 0x1f;
    reader.skip(10);   // compatibility and constraint flags
    sets.level = reader.u8();
    reader.skip(8);
    sets.lengthSize = (reader.u8() & 0x3) + 1;
    if (sets.lengthSize == 3)
        return std::nullopt;
    const int arrays = reader.u8();
    // Parameter sets go in the order a decoder activates them, whatever the record's order.
    QByteArray byType[3];
    for (int a = 0; a < arrays; ++a) {
        if (!reader.has(3))
            return std::nullopt;
        const int type = reader.u8() & 0x3f;
        const int count = reader.u16();
        ParameterSets units{sets.lengthSize, {}};
        if (!readUnits(reader, count, units))
            return std::nullopt;
        // Arrays of other types are still parsed, to move the reader past them, then dropped.
        if (type >= vps && type <= pps)
            byType[type - vps] += units.units;
    }
    sets.units = byType[0] + byType[1] + byType[2];
    return byType[1].isEmpty() || byType[2].isEmpty() ? std::nullopt : std::optional(sets);
}

} // namespace

std::optional<ParameterSets> readParameterSets(const QByteArray &record, bool hevc)
{
    return hevc ? readHevcRecord(record) : readAvcRecord(record);
}

// Walks past parameter sets and other non-slice units to the first slice, whose type settles the
// answer. A bad length, or no slice at all, gives false.
bool isInstantRefresh(const QByteArray &sample, int lengthSize, bool hevc)
{
    qsizetype at = 0;
    while (at + lengthSize < sample.size()) {
        quint32 length = 0;
        for (int i = 0; i < lengthSize; ++i)
            length = length << 8 | quint8(sample[at + i]);
        at += lengthSize;
        if (length == 0 || length > quint32(sample.size() - at))
            return false;
        const quint8 header = quint8(sample[at]);
        if (hevc) {
            // HEVC keeps the type in bits 1 to 6, so header byte 0x26 gives 19; H.264 uses the low
            // five bits, so 0x65 gives 5.
            const int type = (header >> 1) & 0x3f;
            if (type < 32)   // the first slice decides: IDR, or CRA (its leading pictures are not copied)
                return type == 19 || type == 20 || type == 21;
        } else {
            const int type = header & 0x1f;
            if (type >= 1 && type <= 5)
                return type == 5;
        }
        at += length;
    }
    return false;
}

QByteArray endOfSequence(int lengthSize, bool hevc)
{
    QByteArray unit;
    appendUnit(unit, hevc ? QByteArray("\x48\x01", 2) : QByteArray("\x0a", 1), lengthSize);
    return unit;
}

// Bytes before the first start code are dropped, and input without one gives an empty array, not
// nullopt.
std::optional<QByteArray> lengthPrefixed(const QByteArray &annexB, int lengthSize, bool hevc)
{
    // Units start after 00 00 01 (a 00 before it belongs to the four-byte start code).
    QByteArray out;
    const qsizetype size = annexB.size();
    auto nextStart = [&](qsizetype from) {
        const qsizetype found = annexB.indexOf(QByteArrayView("\0\0\1", 3), from);
        return found < 0 ? size : found;
    };
    qsizetype start = nextStart(0);
    while (start < size) {
        const qsizetype unitBegin = start + 3;
        qsizetype next = nextStart(unitBegin);
        qsizetype unitEnd = next;
        // In 00 00 01 0a 00 00 00 01 the next match is at 5, and trimming the zero at 4 leaves the
        // unit 0a. In the last unit next equals size, so its trailing zeros stay.
        while (unitEnd > unitBegin && annexB[unitEnd - 1] == '\0' && next < size)
            --unitEnd;
        if (unitEnd > unitBegin) {
            const int type = hevc ? (quint8(annexB[unitBegin]) >> 1) & 0x3f : quint8(annexB[unitBegin]) & 0x1f;
            const bool delimiter = type == (hevc ? hevcAccessUnitDelimiter : h264AccessUnitDelimiter);
            const qsizetype length = unitEnd - unitBegin;
            if (lengthSize < 4 && length >= (qsizetype(1) << (8 * lengthSize)))
                return std::nullopt;
            if (!delimiter)
                appendUnit(out, annexB.mid(unitBegin, length), lengthSize);
        }
        start = next;
    }
    return out;
}

} // namespace media
