/*
 * Walks a list of video URLs by index and stores an outcome map for the current one. succeeded()
 * and failed() take the name from that index, so they must run before advance() moves it.
 */
#include "screens/select_video/VideoBatch.h"

#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>

VideoBatch::VideoBatch(QList<QUrl> sources)
    : m_sources(std::move(sources))
{
}

QString VideoBatch::currentName() const
{
    const QUrl source = current();
    return source.isLocalFile() ? QFileInfo(source.toLocalFile()).fileName() : source.fileName();
}

bool VideoBatch::advance()
{
    // With three sources the index stops at 2, since 2 + 1 >= 3; an empty list gives false at
    // once.
    if (m_current + 1 >= m_sources.size())
        return false;
    ++m_current;
    return true;
}

void VideoBatch::succeeded(const QString &folder, qint64 partCount)
{
    m_outcomes.append(QVariantMap{{QStringLiteral("name"), currentName()},
                                  {QStringLiteral("folder"), folder},
                                  {QStringLiteral("partCount"), partCount}});
    m_totalParts += partCount;
}

void VideoBatch::failed(const QString &reason)
{
    m_outcomes.append(QVariantMap{{QStringLiteral("name"), currentName()}, {QStringLiteral("error"), reason}});
}

QString VideoBatch::failureText() const
{
    QStringList lines;
    for (const QVariant &outcome : m_outcomes) {
        const QVariantMap video = outcome.toMap();
        // The key's presence decides, so a failure with an empty reason still gets its line.
        if (video.contains(QStringLiteral("error")))
            lines.append(video.value(QStringLiteral("name")).toString() + QStringLiteral(": ")
                         + video.value(QStringLiteral("error")).toString());
    }
    return lines.join(u'\n');
}
