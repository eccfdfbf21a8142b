/*
 * Turns the movie box of an ISO media file into flat arrays with one entry per sample, so that the
 * rest of the copy needs no box parsing. readMovieIndex() loads the box, settles which tracks to
 * keep and hands each to one TrackReader, which takes the headers over as raw boxes and unrolls
 * the sample tables. Results come in three kinds: an index, an empty optional for valid files that
 * libavformat should handle, and a MediaError for damage. One track that cannot be indexed leaves
 * the whole movie without an index. readSample() later fetches a sample's bytes by the offsets and
 * sizes checked here.
 */
#include "media/copy/MovieIndex.h"

#include "media/FFmpeg.h"
#include "media/io/Mp4Boxes.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace media {

namespace {

// A movie box larger than this is left to libavformat (a day of 60 fps video needs about 60 MB).
constexpr qint64 largestMovieBox = qint64(256) << 20;
// A track of more samples than this is left to libavformat: the index holds ~30 bytes a sample.
constexpr uint64_t mostSamples = uint64_t(1) << 25;
constexpr quint32 unitRate = 0x00010000;   // 1.0 in 16.16
// The edit list's times stay below this (in the track's timescale), so that a presentation time
// (a decoding time, at most 2^57 with the sample limit, plus an offset and the shift) and the
// planner's sums of a few of them never overflow.
constexpr int64_t latestTime = int64_t(1) << 60;

using NotIndexed = std::optional<TrackIndex>;

MediaError damaged(const QString &path, const QString &what)
{
    return errors::failure(MediaError::Damaged, QStringLiteral("The index of %1 is damaged: %2").arg(path, what));
}

// Big-endian fields of a byte range, never read past its end: a read that would is refused
// (returns 0) and the reader stays failed.
class FieldReader
{
public:
    FieldReader(const QByteArray &data, qint64 begin, qint64 end) : m_data(data), m_position(begin), m_end(end) {}

    // Divides instead of multiplying, so a huge count cannot wrap round. With 100 bytes left and
    // 12 bytes an entry, 100 / 12 = 8 entries fit and a count of 0xFFFFFFFF is refused before
    // anything loops over it or reserves memory for it.
    bool fits(uint64_t count, uint64_t bytesEach) const
    {
        return bytesEach == 0 || count <= uint64_t(remaining()) / bytesEach;
    }
    // Zero once a read has failed, so a loop that runs while enough bytes remain ends by itself.
    qint64 remaining() const { return m_ok ? m_end - m_position : 0; }
    bool ok() const { return m_ok; }
    qint64 position() const { return m_position; }

    // take() moves the position first, so the value lies just behind it; bytes() steps back in the
    // same way.
    quint8 u8() { return take(1) ? quint8(m_data.at(m_position - 1)) : 0; }
    quint32 u32() { return take(4) ? qFromBigEndian<quint32>(bytes(4)) : 0; }
    quint64 u64() { return take(8) ? qFromBigEndian<quint64>(bytes(8)) : 0; }
    // A 32- or 64-bit field, by the box's version.
    quint64 sized(bool wide) { return wide ? u64() : u32(); }
    // A skip past the end fails the reader like a read does, so a caller may skip and read several
    // fields and test ok() once afterwards.
    void skip(qint64 count) { take(count); }

private:
    // The one place the position moves. The count is compared with what is left, not added to the
    // position first, so a large count cannot overflow the sum.
    bool take(qint64 count)
    {
        if (!m_ok || count < 0 || count > m_end - m_position) {
            m_ok = false;
            return false;
        }
        m_position += count;
        return true;
    }
    const uchar *bytes(qint64 count) const
    {
        return reinterpret_cast<const uchar *>(m_data.constData()) + m_position - count;
    }

    // A reference, not a copy: the bytes must outlive the reader.
    const QByteArray &m_data;
    qint64 m_position;
    qint64 m_end;
    bool m_ok = true;
};

// The children of [begin, end), which they must fill (a few bytes of padding at the end aside).
std::optional<std::vector<BoxView>> childrenFilling(const QByteArray &data, qint64 begin, qint64 end)
{
    std::vector<BoxView> children = childBoxes(data, begin, end);
    const qint64 reached = children.empty() ? begin : children.back().end;
    // Eight bytes are enough for another box header, so that much left over means the walk stopped
    // at a child it could not take. With the end at 100, a last child ending at 93 passes and one
    // ending at 92 does not. A box with no children passes if its payload is shorter than 8 bytes.
    if (end - reached >= 8)
        return std::nullopt;
    return children;
}

// Header included, so the copy is a complete box that can be written out again, and it stays valid
// after the movie box's bytes are freed.
QByteArray wholeBox(const QByteArray &data, const BoxView &box)
{
    return data.mid(box.start, box.end - box.start);
}

// The type of the first entry of a sample description box (stsd), checked long enough when read.
QByteArray sampleEntryOf(const QByteArray &stsd)
{
    // A size field of 1 says that a 64-bit size follows the type, which makes the header 16 bytes
    // long instead of 8.
    const qint64 header = stsd.size() >= 4 && qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(stsd.constData())) == 1 ? 16 : 8;
    // Past the header come 8 bytes of version, flags and entry count, then the first entry's
    // 4-byte size; its type starts at byte 20 of a box with a short header. A box that ends sooner
    // gives fewer bytes or none, which match no known type.
    return stsd.mid(header + 8 + 4, 4);
}

// 3GPP timed text (what MP4 subtitles are) and QuickTime text, whose samples both begin with the
// text's length: libavformat reads both as mov_text.
bool isTimedText(const QByteArray &sampleEntry)
{
    return sampleEntry == "tx3g" || sampleEntry == "text";
}

// Reads one track after another from the same movie box. It holds references to the path and the
// box's bytes, so both must outlive it.
class TrackReader
{
public:
    TrackReader(const QString &path, const QByteArray &moov, qint64 fileSize, quint32 movieTimescale)
        : m_path(path), m_moov(moov), m_fileSize(fileSize), m_movieTimescale(movieTimescale)
    {
    }

    Result<NotIndexed> read(const BoxView &trak, bool isVideo);

private:
    MediaError damaged(const QString &what) const { return media::damaged(m_path, what); }
    // `supported` turns false for an edit list that is sound but more than a shift; the return
    // value is kept for damage. The caller sets it to true beforehand.
    std::optional<MediaError> readEdits(const BoxView &edts, TrackIndex &track, bool &supported) const;
    bool dataIsInThisFile(const BoxView &minf) const;
    Result<NotIndexed> readSampleTable(const BoxView &stbl, TrackIndex &track) const;

    const QString &m_path;
    const QByteArray &m_moov;
    qint64 m_fileSize;
    quint32 m_movieTimescale;
};

// The steps depend on each other: the timescale must be known before the edit list is converted to
// it, and the place of the data before sample offsets are measured against this file's size.
Result<NotIndexed> TrackReader::read(const BoxView &trak, bool isVideo)
{
    const auto children = childrenFilling(m_moov, trak.payload, trak.end);
    if (!children)
        return damaged(QStringLiteral("a track's boxes overrun it"));
    const BoxView *tkhd = findChild(*children, "tkhd");
    const BoxView *mdia = findChild(*children, "mdia");
    if (!tkhd || !mdia)
        return damaged(QStringLiteral("a track has no header or media"));

    TrackIndex track;
    track.isVideo = isVideo;
    track.trackHeader = wholeBox(m_moov, *tkhd);
    if (const BoxView *tref = findChild(*children, "tref"))
        track.references = wholeBox(m_moov, *tref);
    // The header and references have fields of their own, the media box is taken apart below, and
    // the edit list survives only as the shift and end that readEdits() works out. Whatever else
    // the track holds is carried along as it is.
    for (const BoxView &child : *children)
        if (child.type != "tkhd" && child.type != "mdia" && child.type != "edts" && child.type != "tref")
            track.trackExtras += wholeBox(m_moov, child);

    const auto media = childrenFilling(m_moov, mdia->payload, mdia->end);
    if (!media)
        return damaged(QStringLiteral("a track's media boxes overrun it"));
    const BoxView *mdhd = findChild(*media, "mdhd");
    const BoxView *hdlr = findChild(*media, "hdlr");
    const BoxView *minf = findChild(*media, "minf");
    if (!mdhd || !hdlr || !minf)
        return damaged(QStringLiteral("a track's media header, handler or information is missing"));
    FieldReader header(m_moov, mdhd->payload, mdhd->end);
    const bool wide = header.u8() == 1;
    // Version 1 stores the creation and modification times in 64 bits each, so the timescale sits
    // 20 bytes into the payload instead of 12.
    header.skip(3 + (wide ? 16 : 8));
    track.timescale = header.u32();
    // The box is kept whole for the part, so its full length is required here, not just the bytes
    // up to the timescale.
    if (!header.ok() || track.timescale == 0 || mdhd->end - mdhd->payload < (wide ? 36 : 24))
        return damaged(QStringLiteral("a track has no timescale"));
    const qint64 trackHeaderSize = tkhd->end - tkhd->payload;   // its version byte read only when there
    if (trackHeaderSize < 84 || trackHeaderSize < (m_moov.at(tkhd->payload) == 1 ? 96 : 84))
        return damaged(QStringLiteral("a track header is too short"));
    track.mediaHeader = wholeBox(m_moov, *mdhd);
    track.handler = wholeBox(m_moov, *hdlr);

    if (const BoxView *edts = findChild(*children, "edts")) {
        bool supported = true;
        if (auto error = readEdits(*edts, track, supported))
            return *error;
        if (!supported)
            return NotIndexed();
    }

    const auto information = childrenFilling(m_moov, minf->payload, minf->end);
    if (!information)
        return damaged(QStringLiteral("a track's media information overruns it"));
    const BoxView *stbl = findChild(*information, "stbl");
    if (!stbl)
        return damaged(QStringLiteral("a track has no sample table"));
    // Must come before the sample table is read: offsets that belong to another file would be
    // compared with this one's size there and be reported as damage.
    if (!dataIsInThisFile(*minf))
        return NotIndexed();
    for (const BoxView &child : *information)
        if (child.type != "stbl")
            track.mediaInformation += wholeBox(m_moov, child);
    auto read = readSampleTable(*stbl, track);
    // The inner optional is tested too, since a track left to libavformat comes back without an
    // error and without a value. The stored description box still has its header, which
    // sampleEntryOf() counts from.
    if (auto *indexed = std::get_if<NotIndexed>(&read); indexed && *indexed && !isVideo)
        (*indexed)->isText = isTimedText(sampleEntryOf((*indexed)->sampleDescriptions));
    return read;
}

// One edit that shows the media from a point on, after an optional empty edit, is a shift; other
// edit lists (several pieces, slow motion) are libavformat's to follow.
std::optional<MediaError> TrackReader::readEdits(const BoxView &edts, TrackIndex &track, bool &supported) const
{
    const auto children = childBoxes(m_moov, edts.payload, edts.end);
    const BoxView *elst = findChild(children, "elst");
    if (!elst)
        return std::nullopt;
    FieldReader edits(m_moov, elst->payload, elst->end);
    const bool wide = edits.u8() == 1;
    edits.skip(3);
    const quint32 count = edits.u32();
    // An entry is a duration, a media time and a rate: 8 + 8 + 4 bytes in the wide form, 4 + 4 + 4
    // in the other. With this checked, the reads in the loop below cannot run out.
    if (!edits.ok() || !edits.fits(count, wide ? 20 : 12))
        return damaged(QStringLiteral("the edit list is longer than its box"));
    uint64_t empty = 0;
    std::optional<int64_t> mediaTime;
    uint64_t shown = 0;
    for (quint32 i = 0; i < count; ++i) {
        const uint64_t duration = edits.sized(wide);
        // The narrow media time is signed and must pass through qint32: 0xFFFFFFFF has to become
        // -1, the mark of an empty edit, and not 4294967295.
        const int64_t time = wide ? int64_t(edits.u64()) : int64_t(qint32(edits.u32()));
        const quint32 rate = edits.u32();
        // Both are held to a quarter of the int64 range before they are added, so the sum is at
        // most half of it and converts to a signed value without loss.
        if (duration > uint64_t(INT64_MAX) / 4 || empty > uint64_t(INT64_MAX) / 4)
            return damaged(QStringLiteral("an edit lasts too long"));
        // Empty edits ahead of the first media edit add up to one delay.
        if (time == -1 && !mediaTime) {
            empty += duration;
            continue;
        }
        if (time < 0)
            return damaged(QStringLiteral("an edit starts before the media"));
        // A second stretch of media, or a speed other than 1.0, cannot be expressed as one shift.
        if (mediaTime || rate != unitRate) {
            supported = false;
            return std::nullopt;
        }
        mediaTime = time;
        shown = duration;
    }
    // In the track's timescale each may still be out of range (av_rescale gives INT64_MIN then).
    const int64_t delay = av_rescale(int64_t(empty), track.timescale, m_movieTimescale);
    const int64_t shownTicks = av_rescale(int64_t(shown), track.timescale, m_movieTimescale);
    if (delay < 0 || delay > latestTime || shownTicks < 0 || shownTicks > latestTime || mediaTime.value_or(0) > latestTime)
        return damaged(QStringLiteral("an edit lasts too long"));
    // Added to a sample's media time, this gives its time in the presentation. With a movie
    // timescale of 1000, a track timescale of 90000, an empty edit of 500 and a media time of
    // 3000, the delay is 45000 and the shift 42000: the sample at 3000 shows at 45000, half a
    // second in.
    track.presentationShift = delay - mediaTime.value_or(0);
    // Measured on the shifted time line, hence the delay in the sum. An edit with a duration of 0
    // sets no end, and neither does a list of empty edits alone.
    if (mediaTime && shown > 0)
        track.presentationEnd = delay + shownTicks;
    return std::nullopt;
}

// Every data reference must say "this file": a sample elsewhere is no part of the one file read.
bool TrackReader::dataIsInThisFile(const BoxView &minf) const
{
    const auto information = childBoxes(m_moov, minf.payload, minf.end);
    const BoxView *dinf = findChild(information, "dinf");
    if (!dinf)
        return true;
    const auto references = childBoxes(m_moov, dinf->payload, dinf->end);
    const BoxView *dref = findChild(references, "dref");
    if (!dref)
        return true;
    // The 8 bytes skipped are the version, flags and entry count ahead of the entries.
    for (const BoxView &entry : childBoxes(m_moov, dref->payload + 8, dref->end)) {
        if (entry.end - entry.payload < 4)
            return false;
        // Reads the version byte and the 24 flag bits as one word; the lowest bit says that the
        // data is in the same file as the movie box.
        const quint32 flags = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(m_moov.constData()) + entry.payload);
        if (!(flags & 1))
            return false;
    }
    return true;
}

// Unrolls the run-length tables into arrays with one entry per sample. The size table comes first
// because it sets the number of samples, which bounds every later loop. Entry counts are checked
// against their box before they are used. On success `track` is moved into the result, so the
// caller's object must not be used afterwards.
Result<NotIndexed> TrackReader::readSampleTable(const BoxView &stbl, TrackIndex &track) const
{
    const auto table = childrenFilling(m_moov, stbl.payload, stbl.end);
    if (!table)
        return damaged(QStringLiteral("a sample table overruns its box"));
    // Compact sample sizes, packed in fields of less than a word, are left to libavformat.
    if (findChild(*table, "stz2"))
        return NotIndexed();
    const BoxView *stsd = findChild(*table, "stsd");
    const BoxView *stts = findChild(*table, "stts");
    const BoxView *stsz = findChild(*table, "stsz");
    const BoxView *stsc = findChild(*table, "stsc");
    const BoxView *stco = findChild(*table, "stco");
    const BoxView *co64 = findChild(*table, "co64");
    if (!stsd || !stts || !stsz || !stsc || (!stco && !co64))
        return damaged(QStringLiteral("a sample table lacks a table"));

    FieldReader descriptions(m_moov, stsd->payload, stsd->end);
    descriptions.skip(4);
    // Kept for the chunk loop, where each run names a description by its number, starting at 1.
    const quint32 descriptionCount = descriptions.u32();
    if (!descriptions.ok() || descriptionCount == 0)
        return damaged(QStringLiteral("a track has no sample description"));
    track.sampleDescriptions = wholeBox(m_moov, *stsd);

    // Sizes: the count of samples every other table must agree with.
    FieldReader sizes(m_moov, stsz->payload, stsz->end);
    sizes.skip(4);
    const quint32 fixedSize = sizes.u32();
    const quint32 count = sizes.u32();
    // A size list must fit its box. A fixed size has no list to bound the count, so there the
    // samples together must fit the file: 0xFFFFFFFF samples of 4 bytes would be about 17 GB. The
    // product is taken in 64 bits so it cannot wrap.
    if (!sizes.ok() || (fixedSize == 0 && !sizes.fits(count, 4))
        || (fixedSize != 0 && uint64_t(count) * fixedSize > uint64_t(m_fileSize)))
        return damaged(QStringLiteral("the sample sizes do not fit"));
    // Tested before the arrays are sized, so the limit also caps the memory taken.
    if (count > mostSamples)
        return NotIndexed();
    // With a fixed size this already fills in each sample; otherwise the zeros are overwritten
    // from the list.
    track.sizes.resize(count, fixedSize);
    if (fixedSize == 0)
        for (quint32 i = 0; i < count; ++i)
            track.sizes[i] = sizes.u32();

    // Decoding times.
    FieldReader times(m_moov, stts->payload, stts->end);
    times.skip(4);
    const quint32 timeEntries = times.u32();
    if (!times.ok() || !times.fits(timeEntries, 8))
        return damaged(QStringLiteral("the time table is longer than its box"));
    track.decodeTimes.reserve(std::size_t(count) + 1);
    // One more entry than there are samples: sample i lasts from entry i to entry i + 1, and the
    // last entry is where the track ends. Runs of 3 samples of 1000 ticks and 1 of 500 give 0,
    // 1000, 2000, 3000, 3500.
    track.decodeTimes.push_back(0);
    for (quint32 entry = 0; entry < timeEntries; ++entry) {
        const quint32 samples = times.u32();
        const quint32 delta = times.u32();
        // The leading zero is no sample, hence the + 1. With 100 samples and a first run of 60,
        // the array holds 61 entries and 101 - 61 = 40 may still follow.
        if (samples > count + 1 - track.decodeTimes.size())
            return damaged(QStringLiteral("the time table lists more samples than there are"));
        for (quint32 i = 0; i < samples; ++i)
            track.decodeTimes.push_back(track.decodeTimes.back() + delta);
    }
    if (track.decodeTimes.size() != std::size_t(count) + 1)
        return damaged(QStringLiteral("the time table lists fewer samples than there are"));

    // Without this table the offsets stay empty instead of being filled with zeros.
    if (const BoxView *ctts = findChild(*table, "ctts")) {
        FieldReader offsets(m_moov, ctts->payload, ctts->end);
        offsets.skip(4);
        const quint32 entries = offsets.u32();
        if (!offsets.ok() || !offsets.fits(entries, 8))
            return damaged(QStringLiteral("the composition table is longer than its box"));
        track.compositionOffsets.reserve(count);
        for (quint32 entry = 0; entry < entries && track.compositionOffsets.size() < count; ++entry) {
            // Unlike in the time table, surplus samples are no damage here: a run that passes the
            // last sample is cut short and later runs are not read.
            const quint32 samples = std::min<quint32>(offsets.u32(), count - quint32(track.compositionOffsets.size()));
            const auto offset = qint32(offsets.u32());
            // Negative offsets (frames shown before they are decoded) are libavformat's to shift.
            if (offset < 0)
                return NotIndexed();
            track.compositionOffsets.insert(track.compositionOffsets.end(), samples, offset);
        }
        if (track.compositionOffsets.size() != count)
            return damaged(QStringLiteral("the composition table lists fewer samples than there are"));
    }

    // A missing table leaves the array empty, and in the format that means every sample is a sync
    // sample. A table with no entries is different: it gives an array of zeros.
    if (const BoxView *stss = findChild(*table, "stss")) {
        FieldReader syncSamples(m_moov, stss->payload, stss->end);
        syncSamples.skip(4);
        const quint32 entries = syncSamples.u32();
        if (!syncSamples.ok() || !syncSamples.fits(entries, 4))
            return damaged(QStringLiteral("the sync sample table is longer than its box"));
        track.sync.assign(count, 0);
        for (quint32 entry = 0; entry < entries; ++entry) {
            const quint32 number = syncSamples.u32();
            if (number == 0 || number > count)
                return damaged(QStringLiteral("a sync sample that does not exist"));
            // Sample numbers start at 1, which is why 0 was refused above. A number listed twice
            // does no harm.
            track.sync[number - 1] = 1;
        }
    }

    if (const BoxView *sdtp = findChild(*table, "sdtp")) {
        // This table has one byte per sample and no count of its own, so its length is compared
        // with the sample count. It is optional, and one that is too short is ignored instead of
        // failing the track.
        if (sdtp->end - sdtp->payload - 4 >= qint64(count))
            track.dependencies.assign(m_moov.constData() + sdtp->payload + 4, m_moov.constData() + sdtp->payload + 4 + count);
    }

    // Chunks: where the samples lie.
    const bool wideOffsets = !stco;
    // If both tables are there, the 32-bit one is used; the width of the entries read below
    // follows the same choice.
    const BoxView *chunkBox = wideOffsets ? co64 : stco;
    FieldReader chunks(m_moov, chunkBox->payload, chunkBox->end);
    chunks.skip(4);
    const quint32 chunkCount = chunks.u32();
    if (!chunks.ok() || !chunks.fits(chunkCount, wideOffsets ? 8 : 4))
        return damaged(QStringLiteral("the chunk table is longer than its box"));

    FieldReader layout(m_moov, stsc->payload, stsc->end);
    layout.skip(4);
    const quint32 runs = layout.u32();
    if (!layout.ok() || !layout.fits(runs, 12))
        return damaged(QStringLiteral("the sample-to-chunk table is longer than its box"));
    track.offsets.resize(count);
    track.descriptions.resize(count);
    // The run in force is held in these variables, and `layout` stands at the start of the run
    // after it.
    quint32 run = 0;
    quint32 firstChunk = layout.u32();
    quint32 perChunk = layout.u32();
    quint32 description = layout.u32();
    // The loop below needs a run in force from chunk 1 on. A table without runs is accepted only
    // for a track without samples, where the loop does not start.
    if (runs == 0 ? count > 0 : firstChunk != 1)
        return damaged(QStringLiteral("the sample-to-chunk table does not start at the first chunk"));
    std::size_t sample = 0;
    // A run holds from its first chunk until the next run's. Runs starting at chunk 1 with 3
    // samples and at chunk 5 with 2, over 6 chunks, place 4 x 3 + 2 x 2 = 16 samples. Chunks left
    // over once all samples are placed are ignored.
    for (quint32 chunk = 1; chunk <= chunkCount && sample < count; ++chunk) {
        while (run + 1 < runs) {
            // The next run's first chunk: peeked, taken once reached.
            FieldReader next(m_moov, layout.position(), stsc->end);
            const quint32 nextFirst = next.u32();
            // First chunks must strictly increase, otherwise a run would replace the one before it
            // without having covered a chunk.
            if (nextFirst <= firstChunk)
                return damaged(QStringLiteral("the sample-to-chunk table goes backwards"));
            if (nextFirst > chunk)
                break;
            firstChunk = layout.u32();
            perChunk = layout.u32();
            description = layout.u32();
            ++run;
        }
        // Keeps the inner loop within the arrays: a chunk may not hold more samples than are still
        // unplaced. A run of no samples is refused as well.
        if (perChunk == 0 || perChunk > count - sample || description == 0 || description > descriptionCount)
            return damaged(QStringLiteral("a chunk holds samples that do not exist"));
        // One offset is read per chunk, in step with `chunk`. The samples of a chunk lie back to
        // back, so with an offset of 1000 and sizes of 200 and 50 they start at 1000 and 1200.
        uint64_t position = chunks.sized(wideOffsets);
        for (quint32 i = 0; i < perChunk; ++i, ++sample) {
            const uint64_t size = track.sizes[sample];
            // The size is compared with what is left after the position instead of being added to
            // it, because a 64-bit offset near the maximum would wrap round and pass.
            if (position > uint64_t(m_fileSize) || size > uint64_t(m_fileSize) - position)
                return damaged(QStringLiteral("a sample lies outside the file"));
            track.offsets[sample] = int64_t(position);
            track.descriptions[sample] = description;
            position += size;
        }
    }
    if (sample != count)
        return damaged(QStringLiteral("the chunks hold fewer samples than there are"));
    return NotIndexed(std::move(track));
}

// Gives 0 for a header that is absent or too short, a number the format does not allow for a
// track. It is asked of every track, wanted or not, so it reports no damage.
quint32 trackIdOf(const QByteArray &moov, const BoxView &trak)
{
    const auto children = childBoxes(moov, trak.payload, trak.end);
    const BoxView *tkhd = findChild(children, "tkhd");
    if (!tkhd)
        return 0;
    FieldReader header(moov, tkhd->payload, tkhd->end);
    const bool wide = header.u8() == 1;
    header.skip(3 + (wide ? 16 : 8));
    return header.u32();
}

// What a track holds (its media handler: "vide", "soun"..., and its first sample entry) and whether
// its header enables it.
struct TrackKind
{
    QByteArray handler;
    QByteArray sampleEntry;
    bool enabled = false;
};

// Fills in what it finds and leaves the rest empty, so that a broken track nobody asked for does
// not stop the others from being read.
TrackKind kindOf(const QByteArray &moov, const BoxView &trak)
{
    TrackKind kind;
    const auto children = childBoxes(moov, trak.payload, trak.end);
    if (const BoxView *tkhd = findChild(children, "tkhd")) {
        FieldReader header(moov, tkhd->payload, tkhd->end);
        // The version byte and flags are read as one word; the lowest bit is the enabled flag.
        kind.enabled = header.u32() & 0x1;
    }
    const BoxView *mdia = findChild(children, "mdia");
    if (!mdia)
        return kind;
    const auto media = childBoxes(moov, mdia->payload, mdia->end);
    // The handler type comes after 4 bytes of version and flags and 4 more reserved ones, so 12
    // bytes must be there.
    if (const BoxView *hdlr = findChild(media, "hdlr"); hdlr && hdlr->end - hdlr->payload >= 12)
        kind.handler = moov.mid(hdlr->payload + 8, 4);
    const BoxView *minf = findChild(media, "minf");
    // A missing box gives an empty list, in which the next search finds nothing, so no early
    // return is needed.
    const auto information = minf ? childBoxes(moov, minf->payload, minf->end) : std::vector<BoxView>();
    const BoxView *stbl = findChild(information, "stbl");
    const auto table = stbl ? childBoxes(moov, stbl->payload, stbl->end) : std::vector<BoxView>();
    if (const BoxView *stsd = findChild(table, "stsd"))
        kind.sampleEntry = sampleEntryOf(wholeBox(moov, *stsd));
    return kind;
}

// A track reference box (tref) with only the references to `kept` tracks: a part holds no other.
// Empty when none is left.
QByteArray referencesTo(const QByteArray &tref, const std::vector<quint32> &kept)
{
    QByteArray references;
    const qint64 header = tref.size() >= 4 && qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(tref.constData())) == 1 ? 16 : 8;
    for (const BoxView &reference : childBoxes(tref, header, tref.size())) {
        QByteArray ids;
        FieldReader read(tref, reference.payload, reference.end);
        while (read.remaining() >= 4) {
            const quint32 id = read.u32();
            // The reader has already moved past the number, so its 4 bytes are copied from just
            // behind the position, still big-endian.
            if (std::find(kept.begin(), kept.end(), id) != kept.end())
                ids.append(tref.mid(read.position() - 4, 4));
        }
        // A kind of reference whose targets are all left out is dropped whole: with tracks 1 and 2
        // kept, a chapter reference to track 3 disappears.
        if (ids.isEmpty())
            continue;
        QByteArray box(4, '\0');
        // The size counts the 8 header bytes too: two kept numbers make a box of 8 + 8 = 16 bytes.
        qToBigEndian<quint32>(quint32(8 + ids.size()), box.data());
        references += box + reference.type + ids;
    }
    if (references.isEmpty())
        return {};
    QByteArray box(4, '\0');
    qToBigEndian<quint32>(quint32(8 + references.size()), box.data());
    return box + "tref" + references;
}

// The tracks another track names as its chapters (tref/chap): a chapter list, not subtitles.
std::vector<quint32> chapterTracks(const QByteArray &moov, const std::vector<BoxView> &children)
{
    // Collected from all tracks, including those a part will not keep. Duplicates may occur and do
    // not matter, as the list is only searched.
    std::vector<quint32> chapters;
    for (const BoxView &child : children) {
        if (child.type != "trak")
            continue;
        const auto boxes = childBoxes(moov, child.payload, child.end);
        const BoxView *tref = findChild(boxes, "tref");
        if (!tref)
            continue;
        for (const BoxView &reference : childBoxes(moov, tref->payload, tref->end)) {
            if (reference.type != "chap")
                continue;
            FieldReader ids(moov, reference.payload, reference.end);
            while (ids.remaining() >= 4)
                chapters.push_back(ids.u32());
        }
    }
    return chapters;
}

// The tracks a part keeps: the main video track (the first one enabled, else the first), then every
// sound track, then every timed text track but the chapters, as libavformat's demuxer ranks the same
// movie's streams (it reads the chapter track as data).
std::vector<quint32> tracksOfParts(const QByteArray &moov, const std::vector<BoxView> &children)
{
    std::optional<quint32> video;
    bool videoEnabled = false;
    std::vector<quint32> sound;
    std::vector<quint32> text;
    const std::vector<quint32> chapters = chapterTracks(moov, children);
    for (const BoxView &child : children) {
        if (child.type != "trak")
            continue;
        const TrackKind kind = kindOf(moov, child);
        const quint32 id = trackIdOf(moov, child);
        // A later video track replaces the chosen one only if it is enabled and the chosen one is
        // not. Of a disabled track followed by two enabled ones, the second of the three is taken.
        if (kind.handler == "vide" && (!video || (kind.enabled && !videoEnabled))) {
            video = id;
            videoEnabled = kind.enabled;
        } else if (kind.handler == "soun") {
            sound.push_back(id);
        } else if (isTimedText(kind.sampleEntry) && std::find(chapters.begin(), chapters.end(), id) == chapters.end()) {
            text.push_back(id);
        }
    }
    if (!video)
        return {};
    // The video has to come first: readMovieIndex() reads the first number of the list as the
    // video track.
    sound.insert(sound.begin(), *video);
    sound.insert(sound.end(), text.begin(), text.end());
    return sound;
}

} // namespace

// An empty `trackIds` leaves the choice to tracksOfParts(). Otherwise the tracks are indexed in
// the order given and the first is taken as the video, which copyMovie() relies on when it uses
// the front track.
Result<std::optional<MovieIndex>> readMovieIndex(int descriptor, const QString &path,
                                                 const std::vector<quint32> &trackIds)
{
    using NoIndex = std::optional<MovieIndex>;
    QFile file;
    // The descriptor stays open and remains the caller's, but its file position is moved by the
    // reads below.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return errors::failure(MediaError::CannotOpen, QStringLiteral("Opening %1: %2").arg(path, file.errorString()));
    MovieIndex index;
    index.fileSize = file.size();
    const std::vector<Mp4Box> boxes = readTopLevelBoxes(file);
    const Mp4Box *moovBox = nullptr;
    for (const Mp4Box &box : boxes) {
        if (box.type == "moof")
            return NoIndex();   // fragmented: the samples are listed outside the movie box
        if (box.type == "moov") {
            if (moovBox)
                return damaged(path, QStringLiteral("two movie boxes"));
            moovBox = &box;
        }
        // Only a file type box at the very start is kept, and the size limit keeps a false length
        // from causing a large read.
        if (box.type == "ftyp" && index.fileType.isEmpty() && box.offset == 0 && box.size <= 4096) {
            file.seek(0);
            index.fileType = file.read(box.size);
        }
    }
    // This test precedes the one for truncation: a file of another format, read as boxes, would
    // also seem to end in the middle of one and be called damaged. It also makes sure that there
    // is a last box to look at below.
    const QByteArrayList isoTypes{"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot", "uuid"};
    if (boxes.empty() || !isoTypes.contains(boxes.front().type))
        return NoIndex();   // not ISO media at all
    const qint64 reached = boxes.back().offset + boxes.back().size;
    // Without a movie box, boxes that stop short of the file's end mean damage, while boxes that
    // reach it exactly mean a file with nothing to index.
    if (!moovBox && reached < index.fileSize)
        return damaged(path, QStringLiteral("a box runs past the end of the file before the movie box"));
    if (!moovBox || moovBox->size > largestMovieBox)
        return NoIndex();
    QByteArray moov;
    if (!file.seek(moovBox->offset) || (moov = file.read(moovBox->size)).size() != moovBox->size)
        return errors::failure(MediaError::CannotOpen, QStringLiteral("Reading %1: %2").arg(path, file.errorString()));

    const qint64 header = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(moov.constData())) == 1 ? 16 : 8;
    const auto children = childrenFilling(moov, header, moov.size());
    if (!children)
        return damaged(path, QStringLiteral("the movie box's children overrun it"));
    // This box announces fragments, so the sample tables here need not be complete even when no
    // fragment was met above.
    if (findChild(*children, "mvex"))
        return NoIndex();
    const BoxView *mvhd = findChild(*children, "mvhd");
    if (!mvhd)
        return damaged(path, QStringLiteral("no movie header"));
    FieldReader movieHeader(moov, mvhd->payload, mvhd->end);
    const bool wide = movieHeader.u8() == 1;
    movieHeader.skip(3 + (wide ? 16 : 8));
    const quint32 movieTimescale = movieHeader.u32();
    const quint64 movieDuration = movieHeader.sized(wide);
    if (!movieHeader.ok() || movieTimescale == 0 || mvhd->end - mvhd->payload < (wide ? 112 : 100))
        return damaged(path, QStringLiteral("the movie has no timescale"));
    index.movieHeader = wholeBox(moov, *mvhd);
    // Seconds on the movie's own timescale. A duration of 0 is kept, and planRecoded() then does
    // not try to tell whether a range reaches the end.
    index.durationSeconds = double(movieDuration) / movieTimescale;
    for (const BoxView &child : *children)
        if (child.type == "udta" || child.type == "meta")
            index.movieMetadata += wholeBox(moov, child);

    TrackReader reader(path, moov, index.fileSize, movieTimescale);
    const std::vector<quint32> wanted = trackIds.empty() ? tracksOfParts(moov, *children) : trackIds;
    if (wanted.empty())
        return NoIndex();   // no video track
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const BoxView *trak = nullptr;
        // Goes through all children even after a match, because a second track with the same
        // number must be noticed.
        for (const BoxView &child : *children) {
            if (child.type == "trak" && trackIdOf(moov, child) == wanted[i]) {
                if (trak)
                    return NoIndex();   // two tracks of one number: libavformat decides which is which
                trak = &child;
            }
        }
        if (!trak)
            return NoIndex();
        auto read = reader.read(*trak, i == 0);
        if (auto *error = std::get_if<MediaError>(&read))
            return *error;
        auto &track = std::get<NotIndexed>(read);
        if (!track)
            return NoIndex();
        track->trackId = wanted[i];
        // Done here because the reader does not know which tracks are kept: it hands over the
        // reference box whole.
        track->references = referencesTo(track->references, wanted);
        index.tracks.push_back(std::move(*track));
    }
    return NoIndex(std::move(index));
}

// `into` must have room for the sample's full size, and `sample` must be below the track's sample
// count; neither is checked. A sample of size 0 succeeds without a read.
std::optional<MediaError> readSample(int descriptor, const TrackIndex &track, std::size_t sample, char *into)
{
    for (uint32_t read = 0; read < track.sizes[sample];) {
        // pread() takes the offset itself and leaves the descriptor's file position alone. It may
        // deliver less than asked for, so the loop goes on from what has arrived.
        const ssize_t result = pread(descriptor, into + read, track.sizes[sample] - read, track.offsets[sample] + read);
        if (result < 0 && errno == EINTR)
            continue;
        // A result of 0 is the end of the file. It has to end the loop, which would otherwise
        // repeat the same read forever.
        if (result <= 0)
            return errors::failure(MediaError::Damaged, QStringLiteral("The source ended before its samples did"));
        read += uint32_t(result);
    }
    return std::nullopt;
}

} // namespace media
