import QtQuick
import QtQuick.Controls
import Partwise

// The first-run pages: a pager that follows drags, swipes, Next and the arrow keys, with Skip,
// the page dots and Next / Get Started. The glow behind follows the accent of the page in front.
ScreenPage {
    id: view

    signal finish()
    hidesNavigationBar: true

    OnboardingViewModel {
        id: vm
        environment: view.environment
        onFinishRequested: view.finish()
    }

    // The pointer moving over the page wakes its resting loops.
    HoverHandler {
        onPointChanged: {
            if (pager.currentItem)
                pager.currentItem.wake()
        }
    }

    Shortcut {
        sequence: "Left"
        onActivated: vm.showPreviousPage()
    }
    Shortcut {
        sequence: "Right"
        onActivated: vm.showNextPage()
    }

    // The background with its glow in the accent of the page in front, drawn once into a texture
    // (again only while the accent changes); it takes no touches.
    property color glowAccent: vm.accent
    Behavior on glowAccent { ColorAnimation { duration: Theme.durationAccentChange; easing.type: Easing.InOutQuad } }
    drawsBackground: false
    Item {
        anchors.fill: parent
        layer.enabled: true

        BackgroundGradient {
            anchors.fill: parent
        }
        SoftGlow {
            objectName: "onboardingGlow"
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -60
            anchors.verticalCenterOffset: -200
            color: Theme.withOpacity(view.glowAccent, 0.18)
            glowWidth: 400; glowHeight: 300; blurRadius: 100
        }
        SoftGlow {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 130
            anchors.verticalCenterOffset: 120
            color: Theme.withOpacity(view.glowAccent, 0.10)
            glowWidth: 300; glowHeight: 300; blurRadius: 90
        }
    }

    AbstractButton {
        id: skipButton
        objectName: "onboardingSkipButton"
        anchors.top: parent.top
        anchors.topMargin: Theme.spacingS
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        leftPadding: Theme.spacingML
        rightPadding: Theme.spacingML
        topPadding: Theme.spacingS
        bottomPadding: Theme.spacingS
        opacity: vm.isLastPage ? 0 : 1
        enabled: !vm.isLastPage
        Behavior on opacity { NumberAnimation { duration: Theme.durationQuick; easing.type: Easing.InOutQuad } }
        Accessible.name: qsTr("Skip")
        onClicked: vm.skip()
        FocusRing { controlRadius: Theme.radiusM }
        background: null
        contentItem: Text {
            text: qsTr("Skip")
            color: Theme.textSecondary
            font: Theme.font("ProximaNova-Regular", Theme.typeCallout)
        }
    }

    SwipeView {
        id: pager
        objectName: "onboardingPager"
        anchors.top: skipButton.bottom
        anchors.bottom: dots.top
        anchors.bottomMargin: Theme.spacingS
        anchors.left: parent.left
        anchors.right: parent.right
        currentIndex: vm.selection
        onCurrentIndexChanged: vm.selection = currentIndex

        readonly property real viewportX: contentItem.contentX
        Accessible.name: qsTr("Introduction")
        // Spans the window: the ring runs inside its edge (a child of the pager would be a page).
        background: Item {
            FocusRing { control: pager; inset: true; controlRadius: Theme.radiusL }
        }

        Repeater {
            model: vm.pages
            OnboardingPageView {
                required property var modelData
                required property int index
                objectName: "onboardingPage_" + index
                page: modelData
                // In view while any part of it shows in the pager; its animations run only then.
                isInView: view.isOnScreen && x + width > pager.viewportX + 0.5 && x < pager.viewportX + pager.width - 0.5
            }
        }
    }

    Row {
        id: dots
        objectName: "pageDots"
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Page %1 of %2").arg(vm.selection + 1).arg(vm.pageCount)
        anchors.bottom: mainButton.top
        anchors.bottomMargin: Theme.pageDotsBottomInset
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacingS
        Repeater {
            model: vm.pageCount
            Rectangle {
                required property int index
                readonly property bool isActive: index === vm.selection
                objectName: "pageDot_" + index
                width: isActive ? 26 : height
                height: Theme.spacingS
                radius: height / 2
                color: isActive ? vm.accent : Qt.rgba(1, 1, 1, 0.18)
                Behavior on width { NumberAnimation { duration: Theme.durationStandard; easing.type: Easing.OutBack; easing.overshoot: 1.2 } }
                Behavior on color { ColorAnimation { duration: Theme.durationStandard; easing.type: Easing.OutCubic } }
            }
        }
    }

    AccentButton {
        id: mainButton
        objectName: "onboardingMainButton"
        // As wide as the welcome screen's button: a wide window does not stretch it edge to edge.
        width: view.isRegularWidth ? Math.min(Theme.actionMaxWidth, view.width - 2 * Theme.spacingXXL)
                                   : view.width - 2 * Theme.spacingXXL
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.actionBottomInset
        size: AccentButton.Prominent
        text: vm.isLastPage ? qsTr("Get Started") : qsTr("Next")
        symbolName: vm.isLastPage ? "checkmark.circle.fill" : "arrow.right.circle.fill"
        onClicked: vm.advanceOrFinish()
    }
}
