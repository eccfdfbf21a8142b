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
        qsizetype at = qFromBigEndian<quint32>(bytes) == 1 ? 16 : 8;
        type = box.mid(4, 4);
        wide = bytes[at] == 1;
        flags = qFromBigEndian<quint32>(bytes + at) & 0xffffff;
        at += 4;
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

    void write(BoxWriter &out) const
    {
        const bool asWide = wide || created > largest32 || modified > largest32 || duration > largest32;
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

// Run-length tables: (count, value) pairs of equal neighbours.
template<typename Value>
std::vector<std::pair<quint32, Value>> runsOf(std::size_t count, const auto &valueAt)
{
    std::vector<std::pair<quint32, Value>> runs;
    for (std::size_t i = 0; i < count; ++i) {
        const Value value = valueAt(i);
        if (!runs.empty() && runs.back().second == value)
            ++runs.back().first;
        else
            runs.push_back({1, value});
    }
    return runs;
}

class TrackWriter
{
public:
    TrackWriter(BoxWriter &out, const TrackIndex &source, const PartTrack &part, const PartLayout &layout,
                PartMovieBox &movie)
        : m_out(out), m_source(source), m_part(part), m_layout(layout), m_movie(movie)
    {
    }

    void write()
    {
        const qsizetype trak = m_out.open("trak");
        TimedHeader trackHeader(m_source.trackHeader, 8);
        trackHeader.duration = quint64(m_part.emptyDuration + m_part.shownDuration);
        trackHeader.write(m_out);
        writeEdits();
        const qsizetype mdia = m_out.open("mdia");
        TimedHeader mediaHeader(m_source.mediaHeader, 4);
        quint64 length = 0;
        for (const PartSample &sample : m_part.samples)
            length += quint64(sample.duration);
        mediaHeader.duration = length;
        mediaHeader.write(m_out);
        m_out.bytes(m_source.handler);
        const qsizetype minf = m_out.open("minf");
        m_out.bytes(m_source.mediaInformation);
        writeSampleTable();
        m_out.close(minf);
        m_out.close(mdia);
        m_out.bytes(m_source.trackExtras);
        m_out.close(trak);
    }

private:
    const std::vector<PartSample> &samples() const { return m_part.samples; }

    void writeEdits()
    {
        const qsizetype edts = m_out.open("edts");
        const bool wide = quint64(m_part.shownDuration) > largest32 || quint64(m_part.emptyDuration) > largest32
                          || m_part.mediaTime > 0x7fffffff;
        const qsizetype elst = m_out.openFull("elst", wide ? 1 : 0);
        m_out.u32(m_part.emptyDuration > 0 ? 2 : 1);
        auto entry = [&](int64_t duration, int64_t mediaTime) {
            wide ? m_out.u64(quint64(duration)) : m_out.u32(quint32(duration));
            wide ? m_out.u64(quint64(mediaTime)) : m_out.u32(quint32(qint32(mediaTime)));
            m_out.u32(unitRate);
        };
        if (m_part.emptyDuration > 0)
            entry(m_part.emptyDuration, -1);
        entry(m_part.shownDuration, m_part.mediaTime);
        m_out.close(elst);
        m_out.close(edts);
    }

    template<typename Value, typename Field>
    void writeRuns(const char *type, Field field)
    {
        const auto runs = runsOf<Value>(samples().size(), [&](std::size_t i) { return field(samples()[i]); });
        const qsizetype box = m_out.openFull(type, 0);
        m_out.u32(quint32(runs.size()));
        for (const auto &[count, value] : runs) {
            m_out.u32(count);
            m_out.u32(quint32(value));
        }
        m_out.close(box);
    }

    void writeSampleTable()
    {
        const qsizetype stbl = m_out.open("stbl");
        m_out.bytes(m_source.sampleDescriptions);
        writeRuns<int64_t>("stts", [](const PartSample &sample) { return sample.duration; });
        const bool reordered = std::any_of(samples().begin(), samples().end(),
                                           [](const PartSample &sample) { return sample.compositionOffset != 0; });
        if (reordered || !m_source.compositionOffsets.empty())
            writeRuns<int32_t>("ctts", [](const PartSample &sample) { return sample.compositionOffset; });

        std::vector<quint32> numbers;
        for (std::size_t i = 0; i < samples().size(); ++i)
            if (samples()[i].sync)
                numbers.push_back(quint32(i + 1));
        if (numbers.size() != samples().size()) {
            const qsizetype stss = m_out.openFull("stss", 0);
            m_out.u32(quint32(numbers.size()));
            for (quint32 number : numbers)
                m_out.u32(number);
            m_out.close(stss);
        }

        if (!m_source.dependencies.empty()) {
            const qsizetype sdtp = m_out.openFull("sdtp", 0);
            for (const PartSample &sample : samples())
                m_out.bytes(reinterpret_cast<const char *>(&sample.dependency), 1);
            m_out.close(sdtp);
        }

        const bool sameSize = std::adjacent_find(samples().begin(), samples().end(), [](const auto &a, const auto &b) {
                                  return a.size != b.size;
                              }) == samples().end();
        const qsizetype stsz = m_out.openFull("stsz", 0);
        m_out.u32(sameSize && !samples().empty() ? samples().front().size : 0);
        m_out.u32(quint32(samples().size()));
        if (!sameSize)
            for (const PartSample &sample : samples())
                m_out.u32(sample.size);
        m_out.close(stsz);

        writeChunks();
        m_out.close(stbl);
    }

    // A chunk is a run of samples that lie back to back in one piece, of one description.
    void writeChunks()
    {
        struct Chunk
        {
            SampleLocation location;
            quint32 samples;
            quint32 description;
        };
        std::vector<Chunk> chunks;
        for (std::size_t i = 0; i < samples().size(); ++i) {
            const PartSample &sample = samples()[i];
            if (i > 0) {
                const PartSample &before = samples()[i - 1];
                if (sample.location.written == before.location.written && sample.location.piece == before.location.piece
                    && sample.location.offset == before.location.offset + before.size
                    && sample.description == before.description) {
                    ++chunks.back().samples;
                    continue;
                }
            }
            chunks.push_back({sample.location, 1, sample.description});
        }

        std::vector<std::size_t> changes;   // chunks whose samples or description differ from the one before
        for (std::size_t c = 0; c < chunks.size(); ++c)
            if (c == 0 || chunks[c].samples != chunks[c - 1].samples || chunks[c].description != chunks[c - 1].description)
                changes.push_back(c);
        const qsizetype stsc = m_out.openFull("stsc", 0);
        m_out.u32(quint32(changes.size()));
        for (std::size_t c : changes) {
            m_out.u32(quint32(c + 1));
            m_out.u32(chunks[c].samples);
            m_out.u32(chunks[c].description);
        }
        m_out.close(stsc);

        const bool wide = m_layout.wideOffsets;
        const qsizetype stco = m_out.openFull(wide ? "co64" : "stco", 0);
        m_out.u32(quint32(chunks.size()));
        for (const Chunk &chunk : chunks) {
            m_movie.chunkOffsets.push_back({m_out.size(), chunk.location});
            wide ? m_out.u64(0) : m_out.u32(0);
        }
        m_out.close(stco);
    }

    BoxWriter &m_out;
    const TrackIndex &m_source;
    const PartTrack &m_part;
    const PartLayout &m_layout;
    PartMovieBox &m_movie;
};

// A chapter list (Nero's chpl, version 1): each chapter's start in 100 ns units and its title.
void writeChapters(BoxWriter &out, const std::vector<Chapter> &chapters)
{
    if (chapters.empty())
        return;
    const qsizetype chpl = out.openFull("chpl", 1);
    out.u32(0);
    const std::size_t count = std::min<std::size_t>(chapters.size(), 255);
    const quint8 stored = quint8(count);
    out.bytes(reinterpret_cast<const char *>(&stored), 1);
    for (std::size_t i = 0; i < count; ++i) {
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

PartMovieBox partMovieBox(const MovieIndex &index, const PartLayout &layout)
{
    PartMovieBox movie;
    BoxWriter out(movie.bytes);
    const qsizetype moov = out.open("moov");

    TimedHeader movieHeader(index.movieHeader, 4);
    qToBigEndian<quint32>(layout.movieTimescale, movieHeader.middle.data());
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
        TrackWriter(out, index.tracks[track.source], track, layout, movie).write();
    writeMovieMetadata(out, index.movieMetadata, layout.chapters);
    out.close(moov);
    return movie;
}

void PartMovieBox::placeChunks(const PartLayout &layout)
{
    for (const auto &[at, location] : chunkOffsets) {
        const int64_t start = location.written ? layout.written[location.piece].to : layout.ranges[location.piece].to;
        const quint64 offset = quint64(start + location.offset);
        if (layout.wideOffsets)
            qToBigEndian<quint64>(offset, bytes.data() + at);
        else
            qToBigEndian<quint32>(quint32(offset), bytes.data() + at);
    }
}

} // namespace media
