#pragma once

#include "ServiceScene.h"

#include <QHash>
#include <QQuickItem>
#include <QTest>

// One screen of the app offscreen by its short name, with the engine over an empty documents
// folder; the parts screen shows three parts at the original quality, the welcome screen has
// finished its entrance.
struct ScreenScene : ServiceScene
{
    // `name`: onboarding, welcome, home, selectVideo, parts, reversed, settings; `size` is the window's.
    bool load(const QString &name, QSize size = {430, 900})
    {
        startService();
        QVariantMap properties{{QStringLiteral("environment"), QVariant::fromValue(env.build())}};
        const QHash<QString, QString> files{
            {QStringLiteral("onboarding"), QStringLiteral("screens/onboarding/OnboardingView.qml")},
            {QStringLiteral("welcome"), QStringLiteral("screens/welcome/WelcomeView.qml")},
            {QStringLiteral("home"), QStringLiteral("screens/home/HomeView.qml")},
            {QStringLiteral("selectVideo"), QStringLiteral("screens/select_video/SelectVideoView.qml")},
            {QStringLiteral("parts"), QStringLiteral("screens/video_parts/VideoPartsView.qml")},
            {QStringLiteral("reversed"), QStringLiteral("screens/reversed_video/ReversedVideoView.qml")},
            {QStringLiteral("settings"), QStringLiteral("screens/settings/SettingsView.qml")},
        };
        if (name == QLatin1String("parts")) {
            properties.insert(QStringLiteral("partCount"), 3);
            properties.insert(QStringLiteral("quality"), 0);
        }
        if (name == QLatin1String("selectVideo")) {
            properties.insert(QStringLiteral("platform"), 0);
            properties.insert(QStringLiteral("cutPartSeconds"), 60.0);
        }
        if (!scene.load(files.value(name), properties, size))
            return false;
        if (name != QLatin1String("welcome"))
            return true;
        // The welcome screen's staged entrance runs on the scheduler; the button fades in last.
        return QTest::qWaitFor([&] {
            env.scheduler.runAll();
            const QQuickItem *button = scene.findVisibleItem(QStringLiteral("getStartedButton"));
            return button && button->opacity() == 1.0;
        });
    }
    QQuickWindow *window() const { return scene.window(); }
    // The visible item of that name once it shows (within 5 s), or nullptr.
    QQuickItem *shown(const QString &objectName) const
    {
        QQuickItem *item = nullptr;
        return QTest::qWaitFor([&] { return (item = scene.findVisibleItem(objectName)) != nullptr; }, 5000) ? item
                                                                                                          : nullptr;
    }
    bool isShown(const QString &objectName) const { return scene.findVisibleItem(objectName) != nullptr; }
    void key(Qt::Key key) const { QTest::keyClick(window(), key); }
};
