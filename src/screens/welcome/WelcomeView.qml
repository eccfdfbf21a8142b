import QtQuick
import QtQuick.Controls
import Partwise

// Stand-in for the welcome screen: Get Started opens the home screen.
ScreenPage {
    id: page
    hidesNavigationBar: true

    Column {
        anchors.centerIn: parent
        spacing: 24
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Partwise"
            color: "white"
            font.pixelSize: 34
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "getStartedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Get Started")
            onClicked: page.environment.router.pushChoosePlatform()
        }
    }
}
