import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in for the onboarding pages: Skip and Get Started both finish it.
ScreenPage {
    id: page
    signal finish()
    hidesNavigationBar: true

    Column {
        anchors.centerIn: parent
        spacing: 24
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Welcome to Partwise")
            color: "white"
            font.pixelSize: 26
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "onboardingGetStartedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Get Started")
            onClicked: page.finish()
        }
    }

    Button {
        objectName: "onboardingSkipButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        flat: true
        text: qsTr("Skip")
        onClicked: page.finish()
    }
}
