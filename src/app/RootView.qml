import QtQuick
import QtQuick.Controls
import Partwise

// The window: the background alone until the launch step is over, then the onboarding on
// first use or the navigation stack.
ApplicationWindow {
    id: window

    required property AppEnvironment environment

    // A phone's proportions where the screen has room, and never more than the screen's free area
    // (less a title bar) at any scale factor: the bottom's buttons stay on screen.
    readonly property int screenMargin: 48
    width: Math.min(430, Screen.desktopAvailableWidth - screenMargin)
    height: Math.min(900, Screen.desktopAvailableHeight - screenMargin)
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Partwise"
    color: Theme.backgroundGradient.from

    RootViewModel {
        id: root
        environment: window.environment
    }

    // Shown until a screen covers the whole window: every screen draws the background itself,
    // and twice would cost a full-window pass in every frame.
    BackgroundGradient {
        anchors.fill: parent
        visible: content.opacity < 1 || (onboardingLoader.opacity < 1 && navigationLoader.opacity < 1)
    }

    Item {
        id: content
        objectName: "rootContent"
        anchors.fill: parent
        visible: opacity > 0
        opacity: root.isATTReady ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.durationQuick; easing.type: Easing.InQuad } }

        Loader {
            id: onboardingLoader
            anchors.fill: parent
            active: root.showsOnboarding || opacity > 0
            opacity: root.showsOnboarding ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.durationStandard; easing.type: Easing.InOutQuad } }
            sourceComponent: OnboardingView {
                environment: window.environment
                onFinish: root.finishOnboarding()
            }
        }

        Loader {
            id: navigationLoader
            anchors.fill: parent
            active: !root.showsOnboarding
            opacity: root.showsOnboarding ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Theme.durationStandard; easing.type: Easing.InOutQuad } }
            sourceComponent: NavigationHost { environment: window.environment }
        }
    }

    // The screen in front may hold work that closing would lose: it asks first, and closes the
    // window itself when the user leaves.
    property bool closeConfirmed: false
    onClosing: (close) => {
        if (closeConfirmed || !navigationLoader.item)
            return
        const leave = () => {
            window.closeConfirmed = true
            window.close()
        }
        if (!navigationLoader.item.mayLeave(leave))
            close.accepted = false
    }

    Component.onCompleted: {
        root.appear()
        root.runLaunchStep()
    }
}
