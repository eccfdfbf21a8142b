#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <optional>

// Several videos split one after another with one choice of quality: which one is under way,
// what came of each (its parts' folder and count, or why it failed), and the texts that tell it.
class VideoBatch
{
public:
    explicit VideoBatch(QList<QUrl> sources);

    int size() const { return int(m_sources.size()); }
    int position() const { return m_current + 1; }   // counted from 1
    QUrl current() const { return m_sources.value(m_current); }
    // The current video's file name, as the parts screen and the failures name it.
    QString currentName() const;
    // On to the next video; false once every one had its turn.
    bool advance();

    // The quality chosen for all of them, once the dialog was answered.
    std::optional<int> quality;

    void succeeded(const QString &folder, qint64 partCount);
    void failed(const QString &reason);
    bool anySucceeded() const { return m_totalParts > 0; }
    qint64 totalParts() const { return m_totalParts; }
    // Every video in order for the parts screen: {name, folder, partCount} for a split one,
    // {name, error} for a failed one.
    QVariantList outcomes() const { return m_outcomes; }
    // "name: why" a line for each failed video.
    QString failureText() const;

private:
    QList<QUrl> m_sources;
    int m_current = 0;
    QVariantList m_outcomes;
    qint64 m_totalParts = 0;
};
