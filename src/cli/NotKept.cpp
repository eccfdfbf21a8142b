/*
 * Reports the tracks left out of the parts in two forms made from the same list: JSON for programs
 * and indented lines for people. The reason is a fixed key in the first and a translated phrase in
 * the second, so scripts do not depend on the user's language.
 */
#include "cli/NotKept.h"

#include "cli/CommandLine.h"

#include <QJsonObject>

namespace cli {

namespace {

// Attachment leaves the switch by its break, so a value outside the enumerators also ends as
// "attachment" and the key is never empty.
QString reasonKey(media::DroppedTrack::Reason reason)
{
    switch (reason) {
    case media::DroppedTrack::Reason::BitmapSubtitles: return QStringLiteral("bitmapSubtitles");
    case media::DroppedTrack::Reason::Subtitles: return QStringLiteral("subtitles");
    case media::DroppedTrack::Reason::Video: return QStringLiteral("video");
    case media::DroppedTrack::Reason::Data: return QStringLiteral("data");
    case media::DroppedTrack::Reason::Attachment: break;
    }
    return QStringLiteral("attachment");
}

QString reasonText(media::DroppedTrack::Reason reason)
{
    switch (reason) {
    case media::DroppedTrack::Reason::BitmapSubtitles: return tr("bitmap subtitles, which MP4 cannot hold");
    case media::DroppedTrack::Reason::Subtitles: return tr("subtitles in a format that cannot be read");
    case media::DroppedTrack::Reason::Video: return tr("a further video track: a part has one");
    case media::DroppedTrack::Reason::Data: return tr("a data track (timecode, telemetry)");
    case media::DroppedTrack::Reason::Attachment: break;
    }
    return tr("an attached file or picture");
}

} // namespace

QJsonArray notKeptJson(const std::vector<media::DroppedTrack> &tracks)
{
    QJsonArray array;
    for (const media::DroppedTrack &track : tracks) {
        QJsonObject object{{QStringLiteral("index"), track.index},
                           {QStringLiteral("codec"), track.codecName},
                           {QStringLiteral("reason"), reasonKey(track.reason)}};
        // Left out rather than written empty, so a reader can test for the key's presence.
        if (!track.language.isEmpty())
            object.insert(QStringLiteral("language"), track.language);
        array.append(object);
    }
    return array;
}

QString notKeptText(const std::vector<media::DroppedTrack> &tracks)
{
    QString text;
    for (const media::DroppedTrack &track : tracks) {
        const QString language = track.language.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(track.language);
        // The three texts go into one arg() call, which fills their places together, so a percent
        // sign in a codec name is not taken for a placeholder.
        text += QStringLiteral("  #%1 %2%3: %4\n").arg(track.index).arg(track.codecName, language, reasonText(track.reason));
    }
    return text;
}

} // namespace cli
