#include "app/navigation/Router.h"

#include "platform/UserDefaults.h"

namespace {
constexpr int whatsappPlatform = 0;
constexpr int originalQuality = 0;
} // namespace

Router::Router(const UserDefaults &defaults, QObject *parent)
    : QObject(parent)
{
    // Fills the path without pathChanged, since nothing can be connected to the signal during
    // construction.
    if (defaults.boolForKey(snapshotScreenKey)) {
        m_path = {Route::choosePlatform(), Route::selectVideo(whatsappPlatform, 60.0),
                  Route::videoParts(3, originalQuality)};
    }
}

void Router::push(const Route &route)
{
    m_path.append(route);
    emit pathChanged();
}

void Router::removeLast()
{
    // Going back on an empty path is a silent no-op; QList::removeLast() must not be called on an
    // empty list.
    if (m_path.isEmpty())
        return;
    m_path.removeLast();
    emit pathChanged();
}
