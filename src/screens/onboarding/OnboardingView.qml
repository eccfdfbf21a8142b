import QtQuick
import QtQuick.Controls
import Partwise

// First-run introduction (a single page for now): Skip and Get Started both finish it.
ScreenPage {
    id: page
    signal finish()
    hidesNavigationBar: true

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 20

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "square.split.2x1.fill"
            size: 72
            color: Theme.accentGreen
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Welcome to Partwise")
            color: Theme.textPrimary
            font: Theme.semibold(28)
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Cut long videos into parts that fit every story.")
            color: Theme.textSecondary
            font: Theme.regular(16)
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 12 }
        AbstractButton {
            objectName: "onboardingGetStartedButton"
            width: parent.width
            height: 54
            onClicked: page.finish()
            background: GradientFill {
                gradient: Theme.accentGradient
                radius: 16
            }
            contentItem: Text {
                text: qsTr("Get Started")
                color: Theme.textPrimary
                font: Theme.semibold(17)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    AbstractButton {
        objectName: "onboardingSkipButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 20
        width: 64
        height: 36
        onClicked: page.finish()
        contentItem: Text {
            text: qsTr("Skip")
            color: Theme.textSecondary
            font: Theme.semibold(16)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
