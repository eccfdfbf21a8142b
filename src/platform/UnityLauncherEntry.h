#pragma once

#include "platform/LauncherProgress.h"

#include <QString>
#include <QVariantMap>

// The progress on the app's launcher entry through com.canonical.Unity.LauncherEntry, which KDE
// Plasma's task manager and the GNOME docks read: an Update signal on the session bus naming the
// app's desktop entry. A signal waits for nobody; where no dock listens the bus drops it.
class UnityLauncherEntry : public LauncherProgress
{
public:
    // desktopFileName: the app's desktop entry without ".desktop" (QGuiApplication::desktopFileName()).
    explicit UnityLauncherEntry(const QString &desktopFileName);
    // An entry left showing progress would keep it after the app has gone.
    ~UnityLauncherEntry() override;

    void show(double fraction) override;
    void hide() override;

private:
    void update(const QVariantMap &properties) const;

    QString m_appUri;
    // What the dock was last told, in whole percent; -1 while hidden. A dock draws no finer
    // steps, so the bus carries one signal per percent at most.
    int m_shownPercent = -1;
};
