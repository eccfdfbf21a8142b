#pragma once

#include "app/navigation/Route.h"

#include <QList>
#include <QObject>

class UserDefaults;

// The navigation path above the welcome screen; the last route is the screen in front.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY pathChanged)

public:
    static inline const QString snapshotScreenKey = QStringLiteral("SNAPSHOT_SCREEN_4");

    // Reads the screenshot switch once: with it the path starts three screens deep.
    explicit Router(const UserDefaults &defaults, QObject *parent = nullptr);

    const QList<Route> &path() const { return m_path; }
    int depth() const { return int(m_path.size()); }

    Q_INVOKABLE Route routeAt(int index) const { return m_path.value(index); }
    Q_INVOKABLE void push(const Route &route);
    // The navigation stack's back action.
    Q_INVOKABLE void removeLast();

    // Convenience pushes for QML, which cannot build a Route value itself.
    Q_INVOKABLE void pushChoosePlatform() { push(Route::choosePlatform()); }
    Q_INVOKABLE void pushSelectVideo(int platform, double cutPartSeconds) { push(Route::selectVideo(platform, cutPartSeconds)); }
    Q_INVOKABLE void pushVideoParts(qint64 partCount, int quality) { push(Route::videoParts(partCount, quality)); }
    Q_INVOKABLE void pushReversedVideo() { push(Route::reversedVideo()); }

signals:
    void pathChanged();

private:
    QList<Route> m_path;
};
