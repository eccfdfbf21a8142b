/*
 * Stamps one time into the movie header and into the track and media headers of each track.
 * writeCreationTime converts the time to MP4 seconds and lets patchMovieBox load moov; its
 * callback then walks the tracks and has setHeaderTimes fill each header. An error at any header
 * ends the callback, and since patchMovieBox writes only after it succeeds, headers already
 * changed in memory never reach the file.
 */
#include "media/io/Mp4CreationTime.h"

#include "media/io/Mp4Boxes.h"

#include <QtEndian>

namespace media {

namespace {

// Seconds from 1904-01-01 (the MP4 epoch) to 1970-01-01.
constexpr qint64 mp4EpochOffset = 2082844800;

// Sets creation_time and modification_time of a full box (mvhd, tkhd, mdhd): version 1 keeps
// them as 64-bit values after the version and flags, version 0 as 32-bit ones.
std::optional<QString> setHeaderTimes(QByteArray &moov, const BoxView &header, quint64 seconds)
{
    if (header.end - header.payload < 20)
        return QStringLiteral("the %1 box is too short").arg(QString::fromLatin1(header.type));
    // Skips the version byte and the 3 bytes of flags. The two times are adjacent, so the second
    // starts 8 bytes later in version 1 and 4 in version 0.
    auto *fields = reinterpret_cast<uchar *>(moov.data()) + header.payload + 4;
    if (moov.at(header.payload) == 1) {
        if (header.end - header.payload < 28)
            return QStringLiteral("the %1 box is too short").arg(QString::fromLatin1(header.type));
        qToBigEndian<quint64>(seconds, fields);
        qToBigEndian<quint64>(seconds, fields + 8);
        return std::nullopt;
    }
    // A version 0 header can hold times up to early 2040; a later one is refused instead of being
    // cut to its low 32 bits.
    if (seconds > 0xffffffffu)
        return QStringLiteral("the time does not fit the %1 box").arg(QString::fromLatin1(header.type));
    qToBigEndian<quint32>(quint32(seconds), fields);
    qToBigEndian<quint32>(quint32(seconds), fields + 4);
    return std::nullopt;
}

} // namespace

std::optional<QString> writeCreationTime(const QString &path, const QDateTime &time)
{
    if (!time.isValid())
        return QStringLiteral("invalid time");
    // The start of 1970 becomes 2082844800; times between 1904 and 1970 are negative before the
    // addition and still valid after it.
    const qint64 sinceEpoch = time.toSecsSinceEpoch() + mp4EpochOffset;
    if (sinceEpoch < 0)
        return QStringLiteral("the time lies before 1904");
    const auto seconds = quint64(sinceEpoch);

    return patchMovieBox(path, [seconds](QByteArray &moov, const std::vector<BoxView> &children) -> std::optional<QString> {
        const BoxView *mvhd = findChild(children, "mvhd");
        if (!mvhd)
            return QStringLiteral("the movie header is missing");
        if (auto error = setHeaderTimes(moov, *mvhd, seconds))
            return error;
        for (const BoxView &trak : children) {
            if (trak.type != "trak")
                continue;
            const auto trackChildren = childBoxes(moov, trak.payload, trak.end);
            const BoxView *tkhd = findChild(trackChildren, "tkhd");
            const BoxView *mdia = findChild(trackChildren, "mdia");
            // Without mdia the list is empty, so the search for mdhd finds nothing and the check
            // below reports it.
            const auto mediaChildren = mdia ? childBoxes(moov, mdia->payload, mdia->end) : std::vector<BoxView>{};
            const BoxView *mdhd = findChild(mediaChildren, "mdhd");
            if (!tkhd || !mdhd)
                return QStringLiteral("a track header is missing");
            if (auto error = setHeaderTimes(moov, *tkhd, seconds))
                return error;
            if (auto error = setHeaderTimes(moov, *mdhd, seconds))
                return error;
        }
        return std::nullopt;
    });
}

} // namespace media
