#pragma once

#include "media/MediaTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace media {

// One box at the top level of an ISO media file.
struct Mp4Box
{
    QByteArray type;
    qint64 offset = 0;
    qint64 size = 0;   // header included
};

// The top-level boxes of an MP4 file in file order; stops at the first malformed header.
std::vector<Mp4Box> readTopLevelBoxes(QIODevice &file);

// A box inside a buffer: [payload, end) with the header already read; the box itself starts at `start`.
struct BoxView
{
    QByteArray type;
    qint64 payload = 0;
    qint64 end = 0;
    qint64 start = 0;
};

// Children of the byte range [begin, end) of `data`; stops at the first malformed header.
std::vector<BoxView> childBoxes(const QByteArray &data, qint64 begin, qint64 end);
// The first box of the type, or nullptr.
const BoxView *findChild(const std::vector<BoxView> &boxes, const char *type);

// Changes fields of a file's movie box (moov) in place: the box is read whole, handed to `patch`
// with its children, and only the bytes it changed are written back (so a cloned file keeps
// sharing every block the patch did not touch). The patch must keep its size; an error text
// from the patch leaves the file as it was.
using MovieBoxPatch = std::function<std::optional<QString>(QByteArray &moov, const std::vector<BoxView> &children)>;
std::optional<QString> patchMovieBox(const QString &path, const MovieBoxPatch &patch);

// Shortens the presentation of a finished MP4 to `duration`: the last edit of every track,
// the track durations and the movie duration are cut to it (never lengthened). The muxer
// sets them from the last presented sample, which overshoots when frames past the range
// are carried only because earlier frames reference them. Returns an error text on failure.
std::optional<QString> limitPresentationDuration(const QString &path, const MediaTime &duration);

} // namespace media
