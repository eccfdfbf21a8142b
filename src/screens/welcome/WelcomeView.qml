import QtQuick
import QtQuick.Controls
import Partwise

// The root of the navigation: the app's mark with its staged entrance, "Get Started", the
// settings button and the promoted apps.
ScreenPage {
    id: page

    hidesNavigationBar: true
    isCovered: vm.showSettings

    WelcomeViewModel {
        id: vm
        environment: page.environment
        isOnScreen: page.isOnScreen
    }

    // The background, drawn once into a texture with its glows: they never move, and each frame
    // of the loops then draws one picture in their place.
    drawsBackground: false
    Item {
        anchors.fill: parent
        layer.enabled: true

        BackgroundGradient {
            anchors.fill: parent
        }
        SoftGlow {
            color: Theme.withOpacity(Theme.accentGreen, 0.16)
            glowWidth: 380; glowHeight: 260; blurRadius: 90
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -80
            anchors.verticalCenterOffset: -160
        }
        SoftGlow {
            color: Theme.withOpacity(Theme.accentBlue, 0.10)
            glowWidth: 280; glowHeight: 280; blurRadius: 80
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 140
            anchors.verticalCenterOffset: -40
        }
        SoftGlow {
            color: Theme.withOpacity(Theme.accentGreen, 0.07)
            glowWidth: 300; glowHeight: 160; blurRadius: 60
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 260
        }
    }

    // The loops: the mark floats, its halo breathes, the button's glow pulses. Each moves or
    // fades a picture drawn once.
    AmbientClock {
        id: loops
        objectName: "welcomeLoops"
        running: vm.loopsRunning
        // The slowest and softest loops of the app: under a pixel of motion per tick even at this
        // rate, and the welcome screen is where the app waits longest.
        frameRate: 10
    }
    readonly property real iconFloat: -10 * loops.wave(Theme.durationFloat)
    readonly property real glowScale: 1.0 + (peakGlowScale - 1.0) * loops.wave(Theme.durationBreathe)
    readonly property real peakGlowScale: 1.18
    readonly property real buttonGlow: 0.4 + 0.25 * loops.wave(Theme.durationPulse)

    StackView.onActivated: vm.appear()
    Component.onCompleted: Qt.callLater(vm.appear)

    Connections {
        target: vm
        // A restart of the loops, or loops that run again: from their rest values.
        function onLoopGenerationChanged() { loops.reset() }
        function onLoopsRunningChanged() {
            if (vm.loopsRunning)
                loops.reset()
        }
    }

    AbstractButton {
        objectName: "settingsButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingXL
        anchors.top: parent.top
        anchors.topMargin: Theme.screenTopInset
        width: 38
        height: 38
        z: 1
        Accessible.name: qsTr("Settings")
        onClicked: vm.openSettings()
        FocusRing { controlRadius: parent.width / 2 }
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(1, 1, 1, parent.down ? 0.14 : 0.08)
        }
        contentItem: SymbolIcon {
            name: "gearshape.fill"
            size: 19
            color: Qt.rgba(1, 1, 1, 0.55)
        }
    }

    // The main column: free space split 1 : 2 above and below the hero group. A window too short
    // for all of it scrolls instead of laying one over another.
    Flickable {
        id: main
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, hero.height + actions.height + actions.anchors.bottomMargin
                                        + 2 * Theme.spacingXXL)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        readonly property real freeSpace: Math.max(0, contentHeight - hero.height - actions.height - actions.anchors.bottomMargin)

        Column {
            id: hero
            y: main.freeSpace / 3
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingXXL

            Item {
                id: mark
                objectName: "heroMark"
                Accessible.ignored: true
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.welcomeMarkSize
                height: Theme.welcomeMarkSize
                opacity: vm.heroVisible ? 1 : 0
                scale: vm.heroVisible ? 1 : 0.75
                transform: Translate { y: page.iconFloat }
                // A spring-like settle: quick, with a slight overshoot.
                Behavior on opacity { NumberAnimation { duration: Theme.durationMarkFade; easing.type: Easing.OutCubic } }
                Behavior on scale { NumberAnimation { duration: Theme.durationMarkSettle; easing.type: Easing.OutBack; easing.overshoot: 1.3 } }

                // The halo grows and strengthens as it breathes: green at 10 % times its scale.
                SoftGlow {
                    anchors.centerIn: parent
                    color: Theme.withOpacity(Theme.accentGreen, 0.1 * page.peakGlowScale)
                    glowWidth: Theme.welcomeMarkSize; glowHeight: Theme.welcomeMarkSize; blurRadius: 30
                    layer.enabled: true
                    scale: page.glowScale
                    opacity: page.glowScale / page.peakGlowScale
                }
                SoftGlow {
                    anchors.centerIn: parent
                    color: Theme.withOpacity(Theme.accentGreen, 0.22)
                    glowWidth: 130; glowHeight: 130; blurRadius: 28
                }
                // Tile shadow: green at 60 %, radius 30, 12 down.
                SoftGlow {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 12
                    color: Theme.withOpacity(Theme.accentGreen, 0.6)
                    glowWidth: Theme.welcomeTileSize; glowHeight: Theme.welcomeTileSize; blurRadius: 30
                }
                GradientFill {
                    anchors.centerIn: parent
                    width: Theme.welcomeTileSize
                    height: Theme.welcomeTileSize
                    radius: Theme.radiusTile
                    gradient: Theme.accentGradientDiagonal
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "square.split.2x1.fill"
                    size: Theme.welcomeSymbolSize
                    color: "white"
                    font.weight: Font.Bold
                }
            }

            Column {
                id: titleBlock
                objectName: "titleBlock"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingSM
                opacity: vm.titleVisible ? 1 : 0
                transform: Translate { y: vm.titleVisible ? 0 : 18; Behavior on y { NumberAnimation { duration: Theme.durationEntrance; easing.type: Easing.OutCubic } } }
                Behavior on opacity { NumberAnimation { duration: Theme.durationEntrance; easing.type: Easing.OutCubic } }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    Accessible.role: Accessible.Heading
                    text: "Partwise"
                    color: Theme.textPrimary
                    font: Theme.font("ProximaNova-Semibold", Theme.typeDisplay)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("LONG VIDEOS, STORY-SIZED")
                    color: Theme.accentGreen
                    font.family: "ProximaNova-Regular"
                    font.pixelSize: Theme.typeFootnote
                    font.letterSpacing: 4
                }
            }
        }

        Column {
            id: actions
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.actionBottomInset
            anchors.horizontalCenter: parent.horizontalCenter
            // At most actionMaxWidth wide on regular width; otherwise the width less the side margins.
            width: page.isRegularWidth ? Math.min(Theme.actionMaxWidth, page.width - 2 * Theme.spacingXXL)
                                       : page.width - 2 * Theme.spacingXXL
            spacing: Theme.welcomeActionGap

            AccentButton {
                id: getStarted
                objectName: "getStartedButton"
                width: parent.width
                size: AccentButton.Prominent
                text: qsTr("Get Started")
                symbolName: "arrow.right.circle.fill"
                glowOpacity: page.buttonGlow
                glowRadius: 28
                opacity: vm.buttonVisible ? 1 : 0
                transform: Translate { y: vm.buttonVisible ? 0 : 20; Behavior on y { NumberAnimation { duration: Theme.durationEntrance; easing.type: Easing.OutCubic } } }
                Behavior on opacity { NumberAnimation { duration: Theme.durationEntrance; easing.type: Easing.OutCubic } }
                onClicked: vm.getStarted()
            }

            Column {
                objectName: "crossPromoBlock"
                width: parent.width
                spacing: Theme.spacingML
                opacity: vm.promoVisible ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.durationEntrance; easing.type: Easing.OutCubic } }

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Also from us")
                    color: Theme.withOpacity(Theme.textSecondary, 0.5)
                    font.family: "ProximaNova-Regular"
                    font.pixelSize: Theme.typeOverline
                    font.letterSpacing: 1.5
                }
                CrossPromoApps {
                    width: parent.width
                    rows: [vm.firstPromoRow, vm.secondPromoRow]
                    onAppTapped: url => vm.openCrossPromo(url)
                }
            }
        }
    }

    // The settings sheet, presented while the view model's flag is set. Its bar at the top is
    // where a downward swipe closes it.
    BottomSheet {
        id: settingsSheet
        objectName: "settingsSheet"
        height: parent ? parent.height - 40 : 860
        grabHeight: Theme.navigationBarHeight
        contentItem: SettingsView {
            environment: page.environment
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTr("Settings")
            onCloseRequested: settingsSheet.close()
            transform: Translate { y: settingsSheet.dragOffset }
        }
        onClosed: vm.settingsDismissed()
    }

    Connections {
        target: vm
        function onShowSettingsChanged() {
            if (vm.showSettings)
                settingsSheet.open()
            else
                settingsSheet.close()
        }
    }
}
