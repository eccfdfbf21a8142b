/*
 * Builds a part's moov box from the source's boxes and the part's samples, and works out that
 * box's size without building it. partMovieBox() writes the header, the tracks and the metadata in
 * turn, and each track feeds its samples through SampleTables, which gathers the tables as runs
 * and chunks. Chunk offsets are first written as zeros with their positions noted, because the box
 * comes before the media in the part and its length shifts what follows. Once the pieces have
 * their places, placeChunks() fills the zeros in without changing the length. MovieBoxSize adds up
 * the same boxes, so a change to what is written must be made in the size sums too.
 */
#include "media/copy/PartMovieBox.h"

#include "media/copy/MovieIndex.h"
#include "media/io/Mp4Boxes.h"

#include <QtEndian>

#include <algorithm>

namespace media {

namespace {

constexpr quint64 largest32 = 0xffffffffu;
constexpr quint32 unitRate = 0x00010000;   // 1.0 in 16.16

// Appends big-endian fields and boxes whose sizes are filled in when they close.
class BoxWriter
{
public:
    explicit BoxWriter(QByteArray &out) : m_out(out) {}

    // Returns where the box starts as a position, not a pointer, since appending can move the
    // array's storage. `type` must point to at least four characters.
    qsizetype open(const char *type)
    {
        const qsizetype start = m_out.size();
        u32(0);
        m_out.append(type, 4);
        return start;
    }
    qsizetype openFull(const char *type, quint8 version, quint32 flags = 0)
    {
        const qsizetype start = open(type);
        u32(quint32(version) << 24 | (flags & 0xffffff));
        return start;
    }
    // The size runs from the box's start to the current end, header included: a box holding one
    // 32-bit field gets 12. Inner boxes must therefore be closed before the box around them.
    void close(qsizetype start)
    {
        qToBigEndian<quint32>(quint32(m_out.size() - start), m_out.data() + start);
    }
    void u16(quint16 value) { append(value); }
    void u32(quint32 value) { append(value); }
    void u64(quint64 value) { append(value); }
    void bytes(const QByteArray &data) { m_out.append(data); }
    void bytes(const char *data, qsizetype size) { m_out.append(data, size); }
    qsizetype size() const { return m_out.size(); }

private:
    template<typename T>
    void append(T value)
    {
        char raw[sizeof(T)];
        qToBigEndian<T>(value, raw);
        m_out.append(raw, sizeof(T));
    }

    QByteArray &m_out;
};

// A movie, track or media header: times and a duration around fields kept as they are.
// Version 0 holds them in 32 bits, version 1 in 64; `middle` is the timescale (mvhd, mdhd) or
// the track number and a reserved word (tkhd).
struct TimedHeader
{
    QByteArray type;
    quint32 flags = 0;
    bool wide = false;
    quint64 created = 0;
    quint64 modified = 0;
    QByteArray middle;
    quint64 duration = 0;
    QByteArray rest;

    // `box` was checked long enough when the index was read.
    TimedHeader(const QByteArray &box, qsizetype middleSize)
    {
        const auto *bytes = reinterpret_cast<const uchar *>(box.constData());
        // A size field of 1 means that a 64-bit size follows the type, so the version and flags
        // begin at byte 16 instead of 8. write() puts out a short header in either case.
        qsizetype at = qFromBigEndian<quint32>(bytes) == 1 ? 16 : 8;
        type = box.mid(4, 4);
        wide = bytes[at] == 1;
        flags = qFromBigEndian<quint32>(bytes + at) & 0xffffff;
        at += 4;
        // Reads one field and moves `at` past it, so the calls below must stay in the order the
        // fields have in the box.
        auto field = [&](bool wideField) {
            const quint64 value = wideField ? qFromBigEndian<quint64>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
            at += wideField ? 8 : 4;
            return value;
        };
        created = field(wide);
        modified = field(wide);
        middle = box.mid(at, middleSize);
        at += middleSize;
        duration = field(wide);
        rest = box.mid(at);
    }

    // Leaves the duration out because the part replaces it, while the times are fixed by the
    // source. A header that was version 1 stays so even when its values would fit 32 bits.
    bool timesAreWide() const { return wide || created > largest32 || modified > largest32; }
    bool asWide() const { return timesAreWide() || duration > largest32; }
    // 8 bytes of box header, 4 of version and flags, and three 32-bit fields make the 24. Version
    // 1 widens those three fields by 4 bytes each, the 12 that HeaderSize::with() adds.
    qsizetype narrowSize() const { return 24 + middle.size() + rest.size(); }

    void write(BoxWriter &out) const
    {
        // One version covers both times and the duration, so a single value past 32 bits widens
        // all three.
        const bool asWide = this->asWide();
        const qsizetype box = out.openFull(type.constData(), asWide ? 1 : 0, flags);
        auto field = [&](quint64 value) { asWide ? out.u64(value) : out.u32(quint32(value)); };
        field(created);
        field(modified);
        out.bytes(middle);
        field(duration);
        out.bytes(rest);
        out.close(box);
    }
};

// Run-length coding as stts and ctts store it: 10, 10, 20 becomes {2, 10}, {1, 20}. Only the last
// run is compared, so a value that comes back later starts a new run.
template<typename Value>
void addToRuns(std::vector<std::pair<quint32, Value>> &runs, Value value)
{
    if (!runs.empty() && runs.back().second == value)
        ++runs.back().first;
    else
        runs.push_back({1, value});
}

// A chunk is a run of samples that lie back to back in one piece, of one description; a sample
// with a written prefix lies in a piece of its own.
bool continuesChunk(const PartSample &before, const PartSample &sample)
{
    return before.prefix == 0 && sample.prefix == 0 && sample.location.written == before.location.written
           && sample.location.piece == before.location.piece
           && sample.location.offset == before.location.offset + before.size && sample.description == before.description;
}

// An edit list: an empty edit first when the track begins later than the part.
bool editsAreWide(const PartTrack &track)
{
    // The media time is signed in a version 0 entry, as -1 marks an empty edit, so its limit is
    // half that of the unsigned durations.
    return quint64(track.shownDuration) > largest32 || quint64(track.emptyDuration) > largest32
           || track.mediaTime > 0x7fffffff;
}

// Must agree with writeEdits(): 8 bytes for edts, 16 for elst's header, version and count, then 12
// or 20 per entry. A narrow list with an empty edit takes 8 + 16 + 2 * 12 = 48.
qsizetype editsSize(const PartTrack &track)
{
    return 8 + 16 + (track.emptyDuration > 0 ? 2 : 1) * (editsAreWide(track) ? 20 : 12);
}

void writeEdits(BoxWriter &out, const PartTrack &track)
{
    const qsizetype edts = out.open("edts");
    const bool wide = editsAreWide(track);
    const qsizetype elst = out.openFull("elst", wide ? 1 : 0);
    out.u32(track.emptyDuration > 0 ? 2 : 1);
    auto entry = [&](int64_t duration, int64_t mediaTime) {
        wide ? out.u64(quint64(duration)) : out.u32(quint32(duration));
        wide ? out.u64(quint64(mediaTime)) : out.u32(quint32(qint32(mediaTime)));
        out.u32(unitRate);
    };
    // A media time of -1 tells the player to show nothing for that duration, which delays the
    // track's start. Without a delay the entry is left out, and the count above follows the same
    // test.
    if (track.emptyDuration > 0)
        entry(track.emptyDuration, -1);
    entry(track.shownDuration, track.mediaTime);
    out.close(elst);
    out.close(edts);
}

// The headers of one source track with a part's durations.
struct TrackHeaders
{
    TimedHeader track;
    TimedHeader media;

    // The 8 bytes are the track number and a reserved word, the 4 are the media timescale. Both
    // pass through unchanged between the times and the duration.
    explicit TrackHeaders(const TrackIndex &source) : track(source.trackHeader, 8), media(source.mediaHeader, 4) {}
    void setDurations(const PartTrack &edit, const SampleTables &tables)
    {
        // The track header counts in the movie timescale and covers the empty edit too. The media
        // header counts in the track's own timescale and sums the stored samples, including those
        // the edit hides.
        track.duration = quint64(edit.emptyDuration + edit.shownDuration);
        media.duration = tables.mediaDuration();
    }
};

void writeTrack(BoxWriter &out, const TrackIndex &source, const PartTrack &part, bool wideOffsets, PartMovieBox &movie)
{
    // The samples are gathered before anything is written because the media header, which comes
    // ahead of the tables, needs their total duration.
    SampleTables tables(source);
    for (const PartSample &sample : part.samples)
        tables.append(sample);
    TrackHeaders headers(source);
    headers.setDurations(part, tables);

    const qsizetype trak = out.open("trak");
    headers.track.write(out);
    out.bytes(source.references);
    writeEdits(out, part);
    const qsizetype mdia = out.open("mdia");
    headers.media.write(out);
    out.bytes(source.handler);
    const qsizetype minf = out.open("minf");
    out.bytes(source.mediaInformation);
    const qsizetype stbl = out.open("stbl");
    out.bytes(source.sampleDescriptions);
    tables.write(movie.bytes, movie, wideOffsets);   // `out` writes to movie.bytes too
    out.close(stbl);
    out.close(minf);
    out.close(mdia);
    out.bytes(source.trackExtras);
    out.close(trak);
}

// A chapter list (Nero's chpl, version 1): each chapter's start in 100 ns units and its title.
void writeChapters(BoxWriter &out, const std::vector<Chapter> &chapters)
{
    if (chapters.empty())
        return;
    const qsizetype chpl = out.openFull("chpl", 1);
    out.u32(0);
    // The count is stored in one byte, so chapters past the 255th are left out.
    const std::size_t count = std::min<std::size_t>(chapters.size(), 255);
    const quint8 stored = quint8(count);
    out.bytes(reinterpret_cast<const char *>(&stored), 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Microseconds times 10 give 100 ns units: a chapter at 1,000,000 (one second) is stored
        // as 10,000,000. A start before the part's beginning is moved to 0.
        out.u64(quint64(std::max<qint64>(chapters[i].span.start, 0)) * 10);
        const QByteArray title = chapters[i].title.toUtf8().left(255);
        const quint8 length = quint8(title.size());
        out.bytes(reinterpret_cast<const char *>(&length), 1);
        out.bytes(title);
    }
    out.close(chpl);
}

// The source's movie metadata (udta, meta) with its chapter list, which describes the whole
// source, replaced by the part's.
void writeMovieMetadata(BoxWriter &out, const QByteArray &metadata, const std::vector<Chapter> &chapters)
{
    // Set at the first udta, which takes the new list. Further udta boxes still lose their chpl
    // but get none, so the part never has two lists.
    bool written = false;
    for (const BoxView &box : childBoxes(metadata, 0, metadata.size())) {
        if (box.type != "udta") {
            out.bytes(metadata.constData() + box.start, box.end - box.start);
            continue;
        }
        const qsizetype udta = out.open("udta");
        for (const BoxView &child : childBoxes(metadata, box.payload, box.end))
            if (child.type != "chpl")
                out.bytes(metadata.constData() + child.start, child.end - child.start);
        if (!written)
            writeChapters(out, chapters);
        written = true;
        out.close(udta);
    }
    // A source without a udta gets one just for the list. Its 8-byte header is what
    // MovieBoxSize::of() adds when m_metadataHasUserData is false.
    if (!written && !chapters.empty()) {
        const qsizetype udta = out.open("udta");
        writeChapters(out, chapters);
        out.close(udta);
    }
}

} // namespace

QByteArray partFileType(const MovieIndex &index)
{
    if (!index.fileType.isEmpty())
        return index.fileType;
    QByteArray box;
    BoxWriter out(box);
    const qsizetype ftyp = out.open("ftyp");
    out.bytes("qt  ", 4);
    out.u32(0x20050300);
    out.bytes("qt  ", 4);
    out.close(ftyp);
    return box;
}

// The chunk offsets in the result are still zero, so placeChunks() must run before the bytes are
// used. `layout` needs its tracks, movie timescale, chapters and wideOffsets set by now, but not
// the places of its pieces.
PartMovieBox partMovieBox(const MovieIndex &index, const PartLayout &layout)
{
    PartMovieBox movie;
    BoxWriter out(movie.bytes);
    const qsizetype moov = out.open("moov");

    TimedHeader movieHeader(index.movieHeader, 4);
    // The edits and track durations are in the layout's movie timescale, so the header must state
    // that one and not the source's.
    qToBigEndian<quint32>(layout.movieTimescale, movieHeader.middle.data());
    // The movie lasts as long as its longest track, delay included. The track numbers are the
    // source's, so with tracks 1 and 3 in the part the next free number is 4.
    quint64 longest = 0;
    quint32 lastTrackId = 0;
    for (const PartTrack &track : layout.tracks) {
        longest = std::max(longest, quint64(track.emptyDuration + track.shownDuration));
        lastTrackId = std::max(lastTrackId, index.tracks[track.source].trackId);
    }
    movieHeader.duration = longest;
    // The next track number closes the header.
    if (movieHeader.rest.size() >= 4)
        qToBigEndian<quint32>(lastTrackId + 1, movieHeader.rest.data() + movieHeader.rest.size() - 4);
    movieHeader.write(out);

    for (const PartTrack &track : layout.tracks)
        writeTrack(out, index.tracks[track.source], track, layout.wideOffsets, movie);
    writeMovieMetadata(out, index.movieMetadata, layout.chapters);
    out.close(moov);
    return movie;
}

// What the source has decides which optional tables are kept: an sdtp only if it had one, and a
// ctts even when the part's offsets are all zero.
SampleTables::SampleTables(const TrackIndex &source)
    : m_sourceHasOffsets(!source.compositionOffsets.empty()), m_sourceHasDependencies(!source.dependencies.empty())
{
}

void SampleTables::append(const PartSample &sample)
{
    // Sample numbers in stss count from 1, so this is taken before the sample's size is added.
    const quint32 number = quint32(m_sizes.size() + 1);
    addToRuns(m_durations, sample.duration);
    // Comparing with the first run's value is enough: if each offset equals the first, they are
    // all equal. It must come before addToRuns(), so that the first sample is not compared with
    // itself.
    if (!m_offsets.empty())
        m_offsetsVary = m_offsetsVary || sample.compositionOffset != m_offsets.front().second;
    m_smallestOffset = m_offsets.empty() ? sample.compositionOffset : std::min(m_smallestOffset, sample.compositionOffset);
    addToRuns(m_offsets, sample.compositionOffset);
    m_anyOffset = m_anyOffset || sample.compositionOffset != 0;
    if (sample.sync)
        m_syncNumbers.push_back(number);
    m_dependencies.push_back(sample.dependency);
    // Counts changes of size, not distinct sizes: 100, 200, 100 makes three runs. One run or none
    // means that stsz can do without its table.
    if (m_sizes.empty() || m_sizes.back() != sample.size)
        ++m_sizeRuns;
    m_sizes.push_back(sample.size);
    m_mediaDuration += quint64(sample.duration);

    if (m_last && continuesChunk(*m_last, sample)) {
        ++m_chunks.back().samples;
    } else {
        // Until a new chunk begins, the last one can still grow, so whether it starts a stsc entry
        // is open. It is settled here, before push_back() makes another chunk the last. With
        // chunks of 3, 3 and 2 samples the stored count goes 0, 1, 1, and chunkChanges() then
        // returns 2.
        if (!m_chunks.empty())
            m_changesBeforeLastChunk = chunkChanges();
        m_chunks.push_back({sample.location, 1, sample.description});
    }
    m_last = sample;
}

bool SampleTables::writesCompositionOffsets() const
{
    return m_anyOffset || m_sourceHasOffsets;
}

// The chunks that begin an entry of the sample-to-chunk table: the first, and each whose samples
// or description differ from the one before.
std::size_t SampleTables::chunkChanges() const
{
    // Only the last two chunks are looked at, the earlier ones being already counted, so the size
    // stays cheap to ask for after each sample.
    const std::size_t count = m_chunks.size();
    if (count == 0)
        return 0;
    const bool lastChanges = count == 1 || m_chunks[count - 1].samples != m_chunks[count - 2].samples
                             || m_chunks[count - 1].description != m_chunks[count - 2].description;
    return m_changesBeforeLastChunk + (lastChanges ? 1 : 0);
}

// Must match write() byte for byte. The 16 is box header, version with flags, and entry count;
// stsz has a common size field as well, making 20, and sdtp has no count, leaving 12. Sizes of
// 100, 100 and 200 give an stsz of 20 + 3 * 4 = 32 bytes.
qsizetype SampleTables::size(bool wideOffsets) const
{
    const qsizetype count = qsizetype(m_sizes.size());
    qsizetype bytes = 16 + 8 * qsizetype(m_durations.size());                                        // stts
    if (writesCompositionOffsets())
        bytes += 16 + 8 * qsizetype(m_offsets.size());                                               // ctts
    if (writesSyncSamples())
        bytes += 16 + 4 * qsizetype(m_syncNumbers.size());                                           // stss
    if (m_sourceHasDependencies)
        bytes += 12 + count;                                                                         // sdtp
    bytes += 20 + (sameSize() ? 0 : 4 * count);                                                      // stsz
    bytes += 16 + 12 * qsizetype(chunkChanges());                                                    // stsc
    bytes += 16 + (wideOffsets ? 8 : 4) * qsizetype(m_chunks.size());                                // stco, co64
    return bytes;
}

// `bytes` must be the array of `movie` itself, since the positions noted for the chunk offsets
// count from its start and placeChunks() writes at them there.
void SampleTables::write(QByteArray &bytes, PartMovieBox &movie, bool wideOffsets) const
{
    BoxWriter out(bytes);
    auto writeRuns = [&out](const char *type, const auto &runs) {
        const qsizetype box = out.openFull(type, 0);
        out.u32(quint32(runs.size()));
        for (const auto &[count, value] : runs) {
            out.u32(count);
            out.u32(quint32(value));
        }
        out.close(box);
    };
    writeRuns("stts", m_durations);
    if (writesCompositionOffsets())
        writeRuns("ctts", m_offsets);
    // A track without stss is read as having only sync samples, so the table is left out just when
    // that is true. If no sample is sync, an empty table is written to say so.
    if (writesSyncSamples()) {
        const qsizetype stss = out.openFull("stss", 0);
        out.u32(quint32(m_syncNumbers.size()));
        for (quint32 number : m_syncNumbers)
            out.u32(number);
        out.close(stss);
    }
    // The box has no count of its own: readers take it from stsz, so there must be one byte per
    // sample.
    if (m_sourceHasDependencies) {
        const qsizetype sdtp = out.openFull("sdtp", 0);
        out.bytes(reinterpret_cast<const char *>(m_dependencies.data()), qsizetype(m_dependencies.size()));
        out.close(sdtp);
    }

    const qsizetype stsz = out.openFull("stsz", 0);
    // A common size here stands for the whole table, while 0 announces one size per sample. A
    // track without samples writes 0 for both fields.
    out.u32(sameSize() && !m_sizes.empty() ? m_sizes.front() : 0);
    out.u32(quint32(m_sizes.size()));
    if (!sameSize())
        for (uint32_t size : m_sizes)
            out.u32(size);
    out.close(stsz);

    const qsizetype stsc = out.openFull("stsc", 0);
    out.u32(quint32(chunkChanges()));
    for (std::size_t c = 0; c < m_chunks.size(); ++c) {
        // An entry holds until the next one's first chunk, so a chunk like the one before needs
        // none. The test must stay the opposite of the one in chunkChanges(), which gave the count
        // written above.
        if (c > 0 && m_chunks[c].samples == m_chunks[c - 1].samples && m_chunks[c].description == m_chunks[c - 1].description)
            continue;
        out.u32(quint32(c + 1));
        out.u32(m_chunks[c].samples);
        out.u32(m_chunks[c].description);
    }
    out.close(stsc);

    const qsizetype stco = out.openFull(wideOffsets ? "co64" : "stco", 0);
    out.u32(quint32(m_chunks.size()));
    for (const Chunk &chunk : m_chunks) {
        // The position is taken before the zero is appended, so it points to the field itself.
        movie.chunkOffsets.push_back({out.size(), chunk.location});
        wideOffsets ? out.u64(0) : out.u32(0);
    }
    out.close(stco);
}

// Gathers once what stays the same whatever samples a part has, so that of() can be called
// repeatedly while a part grows.
MovieBoxSize::MovieBoxSize(const MovieIndex &index)
{
    const auto headerSize = [](const TimedHeader &header) { return HeaderSize{header.narrowSize(), header.timesAreWide()}; };
    for (const TrackIndex &source : index.tracks) {
        const TrackHeaders headers(source);
        // trak, mdia, minf and stbl around the copied boxes
        const qsizetype boxes = 4 * 8 + source.references.size() + source.handler.size() + source.mediaInformation.size()
                                + source.sampleDescriptions.size() + source.trackExtras.size();
        m_tracks.push_back({headerSize(headers.track), headerSize(headers.media), boxes});
    }
    m_movieHeader = headerSize(TimedHeader(index.movieHeader, 4));

    // Measured by writing it with no chapters, since the source's own size would count its chpl,
    // and the udta header is written anew.
    QByteArray metadata;
    BoxWriter out(metadata);
    writeMovieMetadata(out, index.movieMetadata, {});
    m_metadataWithoutChapters = metadata.size();
    for (const BoxView &box : childBoxes(index.movieMetadata, 0, index.movieMetadata.size()))
        m_metadataHasUserData = m_metadataHasUserData || box.type == "udta";
}

// Each track's tables must come from the source track that its edit names, and `wideOffsets` must
// be the value the part will be written with. The sum starts with moov's own 8 bytes.
qsizetype MovieBoxSize::of(const std::vector<Track> &tracks, const std::vector<Chapter> &chapters, bool wideOffsets) const
{
    qsizetype bytes = 8;
    quint64 longest = 0;
    for (const Track &track : tracks) {
        const TrackSizes &sizes = m_tracks[track.edit->source];
        const quint64 shown = quint64(track.edit->emptyDuration + track.edit->shownDuration);
        bytes += sizes.boxes + sizes.track.with(shown) + sizes.media.with(track.tables->mediaDuration())
                 + editsSize(*track.edit) + track.tables->size(wideOffsets);
        longest = std::max(longest, shown);
    }
    bytes += m_movieHeader.with(longest) + m_metadataWithoutChapters;
    // The list is written to a scratch array because its length depends on the UTF-8 titles and on
    // the limits writeChapters() applies.
    if (!chapters.empty()) {
        QByteArray list;
        BoxWriter out(list);
        writeChapters(out, chapters);
        bytes += list.size() + (m_metadataHasUserData ? 0 : 8);
    }
    return bytes;
}

// layout.wideOffsets must be as it was when the box was built: it sets the width of the fields,
// and a wider write would run over the next one. The fields are overwritten in place, so nothing
// moves.
void PartMovieBox::placeChunks(const PartLayout &layout)
{
    for (const auto &[at, location] : chunkOffsets) {
        // `piece` indexes a different list for written blocks than for copied ranges. For a range
        // placed at 4096, a chunk 100 bytes into it gets the offset 4196, counted from the start
        // of the part.
        const int64_t start = location.written ? layout.written[location.piece].to : layout.ranges[location.piece].to;
        const quint64 offset = quint64(start + location.offset);
        if (layout.wideOffsets)
            qToBigEndian<quint64>(offset, bytes.data() + at);
        else
            qToBigEndian<quint32>(quint32(offset), bytes.data() + at);
    }
}

} // namespace media
