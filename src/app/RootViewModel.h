#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class AppEnvironment;

// The window's root: holds back the content until the launch step is over, then shows the
// onboarding once, or the navigation stack for good.
class RootViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppEnvironment *environment READ environment WRITE setEnvironment NOTIFY environmentChanged)
    Q_PROPERTY(bool isATTReady READ isATTReady NOTIFY isATTReadyChanged)
    Q_PROPERTY(bool showsOnboarding READ showsOnboarding NOTIFY showsOnboardingChanged)

public:
    static inline const QString snapshotTestingKey = QStringLiteral("IS_SNAPSHOT_TESTING");
    static constexpr std::chrono::milliseconds trackingPromptDelay{1000};

    using QObject::QObject;

    AppEnvironment *environment() const { return m_environment; }
    void setEnvironment(AppEnvironment *environment);

    bool isATTReady() const { return m_isATTReady; }
    bool showsOnboarding() const;

    // Once per launch when the content is installed: keep the screen awake, count the launch.
    Q_INVOKABLE void appear();
    // Asks a returning user who never answered the tracking question, then reveals the content.
    Q_INVOKABLE void runLaunchStep();
    // The onboarding's last button or Skip.
    Q_INVOKABLE void finishOnboarding();

signals:
    void environmentChanged();
    void isATTReadyChanged();
    void showsOnboardingChanged();

private:
    void reveal();

    QPointer<AppEnvironment> m_environment;
    bool m_isATTReady = false;
    bool m_launchStepStarted = false;
};
