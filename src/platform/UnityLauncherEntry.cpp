/*
 * Turns progress fractions into Update signals on the session bus. m_shownPercent remembers the
 * last state announced, so show() and hide() send a signal only when it changes, and the
 * destructor's hide() is silent if the entry is already hidden.
 */
#include "platform/UnityLauncherEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>
#include <cmath>

namespace {

// Listeners match the interface and member only; the path is the app's own.
const QString entryPath = QStringLiteral("/app/partwise/Partwise/LauncherEntry");
const QString entryInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");

} // namespace

UnityLauncherEntry::UnityLauncherEntry(const QString &desktopFileName)
    : m_appUri(QStringLiteral("application://%1.desktop").arg(desktopFileName))
{
}

UnityLauncherEntry::~UnityLauncherEntry()
{
    hide();
}

void UnityLauncherEntry::show(double fraction)
{
    // Out-of-range fractions are clamped, so 1.7 shows as 100. 0.426 rounds to 43 and is sent as
    // 0.43; a following 0.434 is also 43 and sends nothing.
    const int percent = int(std::lround(std::clamp(fraction, 0.0, 1.0) * 100));
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    update({{QStringLiteral("progress"), percent / 100.0}, {QStringLiteral("progress-visible"), true}});
}

void UnityLauncherEntry::hide()
{
    if (m_shownPercent < 0)
        return;
    m_shownPercent = -1;
    update({{QStringLiteral("progress-visible"), false}});
}

void UnityLauncherEntry::update(const QVariantMap &properties) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(entryPath, entryInterface, QStringLiteral("Update"));
    signal << m_appUri << properties;
    bus.send(signal);
}
